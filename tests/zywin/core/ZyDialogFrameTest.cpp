/*
 * Checks the decisions a dialog makes about its borders, cursors, links, client area and message
 * routing, and how a layer's XML attributes become window styles and sizes. The dialog functions
 * are called on the class itself with plain numbers, structures or handles, so no dialog object is
 * built. The attribute tests parse a short XML text, read its root element into a
 * ZyLayerAttributes and compare the resulting fields.
 */
#include <gtest/gtest.h>

#include <tinyxml.h>

#include "zywin/core/ZyDialogFrame.h"
#include "zywin/core/ZyLayerAttributes.h"

namespace {

// The text must hold a root element, because the result of FirstChildElement is dereferenced
// without a check. The start value is taken by copy, so a caller can reuse it for several reads
// and see which fields a missing attribute leaves alone.
ZyLayerAttributes ReadLayer(const char* xml, ZyLayerAttributes start = ZyLayerAttributes()) {
    TiXmlDocument document;
    document.Parse(xml);
    start.Read(*document.FirstChildElement());
    return start;
}

}  // namespace

// On a 200 x 100 window, a point 2 pixels from an edge is on the border and (10, 10) is inside. A
// corner wins over the two sides that meet there: (198, 2) gives HTTOPRIGHT, not HTRIGHT or HTTOP.
// A fixed or child window answers HTCLIENT even at (2, 50).
TEST(DialogViewFrame, HitTestCodesOfAResizableView) {
    struct Case {
        bool resizable, child;
        int x, y, code;
    } cases[] = {
        {true, false, 2, 50, HTLEFT},      {true, false, 198, 2, HTTOPRIGHT}, {true, false, 100, 98, HTBOTTOM},
        {true, false, 10, 10, HTCLIENT},   {true, false, 1, 1, HTTOPLEFT},    {true, false, 198, 98, HTBOTTOMRIGHT},
        {true, false, 198, 50, HTRIGHT},   {true, false, 100, 1, HTTOP},      {true, false, 1, 98, HTBOTTOMLEFT},
        {false, false, 2, 50, HTCLIENT},   {true, true, 2, 50, HTCLIENT},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.code, ZyDialogFrame::HitTest(c.resizable, c.child, 200, 100, c.x, c.y)) << c.x << "," << c.y;
    }
    // A window without width has no border to grab, although x = 2 would otherwise count as the
    // left one.
    EXPECT_EQ(HTCLIENT, ZyDialogFrame::HitTest(true, false, 0, 100, 2, 50));
}

TEST(DialogViewFrame, CursorsOfTheBorderCodes) {
    EXPECT_EQ(IDC_SIZEWE, ZyDialogFrame::CursorOfHitCode(HTLEFT));
    EXPECT_EQ(IDC_SIZEWE, ZyDialogFrame::CursorOfHitCode(HTRIGHT));
    EXPECT_EQ(IDC_SIZENS, ZyDialogFrame::CursorOfHitCode(HTBOTTOM));
    EXPECT_EQ(IDC_SIZENWSE, ZyDialogFrame::CursorOfHitCode(HTBOTTOMRIGHT));
    EXPECT_EQ(IDC_SIZENESW, ZyDialogFrame::CursorOfHitCode(HTTOPRIGHT));
    EXPECT_EQ(nullptr, ZyDialogFrame::CursorOfHitCode(HTCLIENT));
}

// The check must match the whole scheme: "httpx" begins with "http" and is still refused, as are a
// bare program name, a file URL and null.
TEST(DialogViewFrame, OnlyWebAddressesAreOpened) {
    EXPECT_FALSE(ZyDialogFrame::OpenLink(L"notepad.exe"));
    EXPECT_FALSE(ZyDialogFrame::OpenLink(L"file:///c:/windows/notepad.exe"));
    EXPECT_FALSE(ZyDialogFrame::OpenLink(L"httpx://example"));
    EXPECT_FALSE(ZyDialogFrame::OpenLink(nullptr));
}

// The base rectangle is 100 x 50 at (10, 20). With SWP_NOMOVE the position comes from it and the
// new size is added, so right is 10 + 300 = 310. A minimum of 400 x 60 raises 300 x 50, and a held
// size of 90 x 80 replaces the requested one.
TEST(DialogViewFrame, ClientAreaIsTheWholeWindow) {
    const RECT base = {10, 20, 110, 70};
    struct Case {
        UINT flags;
        int x, y, cx, cy;
        int minWidth, minHeight;
        bool holdSize;
        RECT expected;
    } cases[] = {
        {0, 5, 6, 300, 200, 0, 0, false, {5, 6, 305, 206}},
        {SWP_NOMOVE, 5, 6, 300, 200, 0, 0, false, {10, 20, 310, 220}},
        {0, 0, 0, 300, 50, 400, 60, false, {0, 0, 400, 60}},
        {0, 0, 0, 300, 50, 0, 0, true, {0, 0, 90, 80}},
        {SWP_NOSIZE, 0, 0, 300, 50, 0, 0, false, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        WINDOWPOS pos = {nullptr, nullptr, c.x, c.y, c.cx, c.cy, c.flags};
        NCCALCSIZE_PARAMS params = {};
        // A recognisable rectangle, so the SWP_NOSIZE row can show that the function leaves it
        // untouched.
        params.rgrc[0] = RECT{1, 2, 3, 4};
        params.lppos = &pos;
        ZyDialogFrame::CalcClientArea(&params, base, c.minWidth, c.minHeight, c.holdSize, 90, 80);
        EXPECT_TRUE(EqualRect(&c.expected, &params.rgrc[0])) << params.rgrc[0].left << "," << params.rgrc[0].top
                                                              << "," << params.rgrc[0].right << ","
                                                              << params.rgrc[0].bottom;
    }
}

// The target is the dialog's direct child on the path to the window: a grandchild is traced up to
// its parent, and a direct child is its own target. A window outside the dialog comes back
// unchanged.
TEST(DialogViewFrame, PreTranslateTarget) {
    HWND dialog = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    HWND child = CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 20, 20, dialog, nullptr, nullptr, nullptr);
    HWND grandChild = CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 5, 5, child, nullptr, nullptr, nullptr);
    HWND other = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(child, ZyDialogFrame::PreTranslateTarget(dialog, grandChild));
    EXPECT_EQ(child, ZyDialogFrame::PreTranslateTarget(dialog, child));
    EXPECT_EQ(other, ZyDialogFrame::PreTranslateTarget(dialog, other));
    EXPECT_EQ(nullptr, ZyDialogFrame::PreTranslateTarget(dialog, nullptr));
    DestroyWindow(other);
    // Destroying the dialog destroys its child and grandchild too, so they need no calls of their
    // own.
    DestroyWindow(dialog);
}

// In the second row, text that is no number gives width 0, and the style gains 0x00050000 along
// with resizable. The child row ignores resize, layered and nomove: it stays unresizable and
// movable.
TEST(ZyLayerAttributes, StylesAndSizes) {
    struct Case {
        const char* xml;
        DWORD style, exStyle;
        int width, minWidth, resizable, movable;
    } cases[] = {
        {"<layer width='300' min_width='400'/>", 0x800A0000, 0x10300, 300, 400, 0, 1},
        {"<layer width='abc' resize='1' nomove='1'/>", 0x800F0000, 0x10300, 0, 0, 1, 0},
        {"<layer noborder='1' appwin='1' layered='1'/>", 0x800A0000, 0xD0088, 0, 0, 0, 1},
        {"<layer child='1' resize='1' layered='1' nomove='1'/>", 0x46010000, 0x10000, 0, 0, 0, 1},
        // Beyond any screen: cut to the largest a screen has.
        {"<layer width='99999999999' min_width='-2147483647'/>", 0x800A0000, 0x10300, 8192, -8192, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        const ZyLayerAttributes a = ReadLayer(c.xml);
        EXPECT_EQ(c.style, a.style);
        EXPECT_EQ(c.exStyle, a.exStyle);
        EXPECT_EQ(c.width, a.width);
        EXPECT_EQ(c.minWidth, a.minWidth);
        EXPECT_EQ(c.resizable, a.resizable);
        EXPECT_EQ(c.movable, a.movable);
    }
}

TEST(ZyLayerAttributes, DpiFlagAndFrameAndTitle) {
    ZyLayerAttributes start;
    start.dpiAware = 1;
    ZyLayerAttributes a = ReadLayer("<layer title='Plain title' frame='bg_skin'/>", start);
    EXPECT_EQ(1, a.dpiAware) << "a missing dpiaware keeps the flag";
    EXPECT_STREQ("bg_skin", a.frameSkin.GetString());
    EXPECT_STREQ(L"Plain title", a.title.GetString());
    // This read begins again from start, not from the previous result, so the empty frameSkin
    // below shows the default and not a cleared "bg_skin".
    a = ReadLayer("<layer dpiaware='0' title='%str5'/>", start);
    EXPECT_EQ(0, a.dpiAware);
    EXPECT_STREQ(L"%str5", a.title.GetString()) << "a reference without its closing % stays";
    EXPECT_STREQ("", a.frameSkin.GetString());
}
