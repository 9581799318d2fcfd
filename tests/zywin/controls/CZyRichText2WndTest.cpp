// Rich text 2: markup loading, line flow by whole characters, breaks and offsets,
// painting inside the control, and the mouse notices to the host window.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>
#include <vector>

#include "ControlTestSupport.h"
#include "ElementFixtures.h"
#include "PixelCanvas.h"
#include "zywin/controls/CRichTextGdiGraphics.h"
#include "zywin/controls/CZyRichText2Wnd.h"
#include "zywin/controls/CZyRichtextObj.h"
#include "zywin/core/ZyDialogNotify.h"
#include "zywin/core/ZyStylePool.h"

namespace {

// The line heights of 20 and 16 pixels are what the expected positions below are built on. "hot"
// differs from "plain" by its hover colour, which is enough to make a run react to the mouse
// without a notification value. "red" and "gred" share their colours but paint through different
// back ends.
const char kStyles[] =
    "<style>"
    "<class name=\"rt\" linespacing=\"20\"/>"
    "<class name=\"rtm\" linespacing=\"16\" x-margin=\"5\" y-margin=\"3\"/>"
    "<class name=\"plain\" crtext=\"000000\"/>"
    "<class name=\"hot\" crtext=\"000000\" crhover=\"0000FF\"/>"
    "<class name=\"red\" crtext=\"FFFFFF\" crbg=\"FF0000\"/>"
    "<class name=\"gred\" gdiplus=\"1\" crtext=\"FFFFFF\" crbg=\"FF0000\" crbghover=\"00FF00\"/>"
    "</style>";

// The tag is kept only as a null test, because the record behind it need not outlive the message.
struct Notice {
    UINT code;
    int id;
    bool nullTag;
};

// One list for the whole process, since a window procedure has no access to the fixture; SetUp
// empties it for each test.
std::vector<Notice>& Notices() {
    static std::vector<Notice> notices;
    return notices;
}

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Element notices carry -1 as wParam. Other WM_NOTIFY messages go to the default procedure and
    // are not recorded.
    if (message == WM_NOTIFY && wParam == static_cast<WPARAM>(-1)) {
        const auto* record = reinterpret_cast<const ZyDialogNotify*>(lParam);
        // A record whose sender is not the host window itself is swallowed without being stored,
        // so it shows up as a missing notice in the counts.
        if (record->hdr.idFrom == static_cast<UINT_PTR>(-1) && record->hdr.hwndFrom == window)
            Notices().push_back(Notice{record->hdr.code, record->id, record->tag == nullptr});
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// A control loaded from markup, placed at a rectangle, hosted by a recording window.
class RichText2Test : public testing::Test {
protected:
    void SetUp() override {
        UseStyles(kStyles);
        host_ = MakeTestWindow(L"RichText2Host", HostProc, nullptr, 0, 300, 200);
        ASSERT_NE(nullptr, host_);
        // Cleared after the window exists, so nothing sent during its creation is counted.
        Notices().clear();
        screen_ = GetDC(nullptr);
    }
    void TearDown() override {
        ReleaseDC(nullptr, screen_);
        DestroyWindow(host_);
    }

    // Loads "<richtext2 class=... broadcaststate=...>markup</richtext2>" at the rectangle.
    void Make(const std::string& markup, RECT rect, const char* extra = "") {
        // The extra text lands inside the opening tag, so it must be written as attributes, such
        // as broadcaststate="1".
        const std::string xml = std::string("<richtext2 class=\"rt\" ") + extra + ">" + markup + "</richtext2>";
        ASSERT_EQ(1, LoadFromXml(rt_, xml.c_str()));
        rt_.SetContainerHwnd(host_);
        rt_.SetRect(rect);
        // The layout is computed here without a paint, so tests can read fragment rectangles
        // straight after Make. It has to follow SetRect, as lines break at the right edge of that
        // rectangle.
        rt_.CalcLayout(screen_);
    }

    // Gives null for a break or an offset, and at() throws past the end. The index counts all
    // objects, so a run after an offset has index 1, not 0.
    CZyRichtextObj* Run(size_t index) { return dynamic_cast<CZyRichtextObj*>(rt_.Objects().at(index).get()); }

    static LPARAM At(int x, int y) { return PointParam(x, y); }
    // A point inside the first fragment of a run.
    static LPARAM Inside(CZyRichtextObj* run) {
        // Needs a run that has been laid out: front() on an empty fragment list is undefined, and
        // SetText or new markup empties it until the next CalcLayout.
        const RichRectF& r = run->Fragments().front()->Rect();
        return At(static_cast<int>(r.left + r.Width() / 2), static_cast<int>(r.top + r.Height() / 2));
    }
    float TextWidth(const wchar_t* text) {
        // Measures with the GDI back end and the "plain" style, the same pair the tested runs use,
        // so a width computed here can be used to choose where a line must break.
        CRichTextGdiGraphics g(screen_, false, *ZyStylePool::Instance().GetStyle("plain"), 0);
        float width = 0, height = 0;
        g.Measure(text, -1, &width, &height);
        return width;
    }

    HWND host_ = nullptr;
    HDC screen_ = nullptr;
    CZyRichText2Wnd rt_;
};

// Puts the fragments back together in order, to show that wrapping neither loses nor repeats a
// character.
std::wstring Joined(CZyRichtextObj* run) {
    std::wstring text;
    for (const auto& f : run->Fragments()) text += static_cast<const wchar_t*>(f->GetText());
    return text;
}

}  // namespace

// Six tags go in and four objects come out: "Text" is dropped because tag names are
// case-sensitive, and "img" because it is not known here.
TEST_F(RichText2Test, MarkupMakesOneObjectPerKnownTagWithItsAttributes) {
    Make("<text class=\"plain\" id=\"7\" notifymsg=\"1\" adjust=\"2\">清理 a</text><Text>x</Text>"
         "<break id=\"3\"/><offset length=\"12\"/><img/><text>b</text>",
         RECT{0, 0, 200, 100});
    const auto& objects = rt_.Objects();
    ASSERT_EQ(4u, objects.size());
    EXPECT_STREQ("text", objects[0]->GetClassName());
    EXPECT_STREQ("break", objects[1]->GetClassName());
    EXPECT_STREQ("offset", objects[2]->GetClassName());
    EXPECT_TRUE(objects[3]->IsClass("text"));
    EXPECT_FALSE(objects[3]->IsClass("Text"));
    EXPECT_EQ(CString(L"清理 a"), objects[0]->GetText());
    EXPECT_EQ(7, objects[0]->GetId());
    EXPECT_EQ(1, objects[0]->GetNotifyValue());
    EXPECT_EQ(0, objects[1]->GetNotifyValue());  // an id without a notification value
    EXPECT_EQ(CStringA("plain"), Run(0)->GetStyleName());
    // No "class": the default style.
    EXPECT_EQ(ZyStylePool::Instance().GetStyle(""), Run(3)->GetStyle());
    EXPECT_FALSE(rt_.IsLayoutDirty());
}

TEST_F(RichText2Test, LongRunSplitsByCharactersOntoFollowingLines) {
    const float w = TextWidth(L"WWWW");
    // The cast drops less than a pixel and the added 2 makes up for it, so four W fit while a
    // fifth, wider than 2 pixels, does not. Ten W then split as 4, 4 and 2.
    const LONG right = 10 + static_cast<LONG>(w) + 2;  // room for four W and a bit
    Make("<text class=\"plain\">WWWWWWWWWW</text><text class=\"plain\">i</text>", RECT{10, 5, right, 200});
    CZyRichtextObj* run = Run(0);
    ASSERT_GE(run->Fragments().size(), 3u);
    EXPECT_EQ(L"WWWWWWWWWW", Joined(run));
    float lastTop = -1;
    for (size_t i = 0; i < run->Fragments().size(); ++i) {
        const RichRectF& r = run->Fragments()[i]->Rect();
        EXPECT_EQ(10.0f, r.left);
        // The right bound is part of the control's rectangle, so no fragment may reach beyond it
        // even by the rounding of a character's width.
        EXPECT_LE(r.right, static_cast<float>(right));
        EXPECT_GT(r.top, lastTop);  // each fragment on a line of its own
        lastTop = r.top;
        // Full lines hold the longest prefix that fits: four characters.
        if (i + 1 < run->Fragments().size()) {
            EXPECT_EQ(4, run->Fragments()[i]->GetText().GetLength()) << i;
        }
    }
    // Lines are 20 pixels apart: the bottom-aligned fragments step by the line height.
    const RichRectF& first = run->Fragments()[0]->Rect();
    const RichRectF& second = run->Fragments()[1]->Rect();
    EXPECT_EQ(20.0f, second.top - first.top);
    // The next run continues on the last line, after the last fragment.
    const RichRectF& last = run->Fragments().back()->Rect();
    const RichRectF& next = Run(1)->Fragments().front()->Rect();
    EXPECT_EQ(last.top, next.top);
    EXPECT_GE(next.left, last.right);
}

TEST_F(RichText2Test, CharacterWiderThanTheLineStandsAloneCutAtTheBound) {
    // No W fits into 3 pixels. Each line still takes one character, otherwise the flow would never
    // advance, and its rectangle is cut at 3 while the text stays whole.
    Make("<text class=\"plain\">WWW</text>", RECT{0, 0, 3, 200});
    CZyRichtextObj* run = Run(0);
    ASSERT_EQ(3u, run->Fragments().size());
    for (size_t i = 0; i < 3; ++i) {
        const RichRectF& r = run->Fragments()[i]->Rect();
        EXPECT_EQ(1, run->Fragments()[i]->GetText().GetLength());
        EXPECT_EQ(0.0f, r.left);
        EXPECT_EQ(3.0f, r.right);
        if (i) {
            EXPECT_EQ(20.0f, r.top - run->Fragments()[i - 1]->Rect().top);
        }
    }
}

TEST_F(RichText2Test, RunEndingAtTheRightBoundSendsTheNextRunToTheNextLine) {
    const float w = TextWidth(L"abc");
    ASSERT_GT(w, 0.0f);
    // The right bound is the measured width of "abc", so the first run fills the line exactly and
    // nothing is left for the "d".
    Make("<text class=\"plain\">abc</text><text class=\"plain\">d</text>", RECT{0, 0, static_cast<LONG>(w), 200});
    ASSERT_EQ(1u, Run(0)->Fragments().size());
    const RichRectF& next = Run(1)->Fragments().front()->Rect();
    EXPECT_EQ(0.0f, next.left);
    EXPECT_EQ(20.0f, next.top - Run(0)->Fragments().front()->Rect().top);
}

TEST_F(RichText2Test, BreaksAndOffsetsMoveThePenWithinTheMargins) {
    struct Case {
        const char* markup;
        float left;  // of the text run after them, relative to the bounds' left
        float line;  // its line
    } cases[] = {
        {"<offset length=\"90\"/><offset length=\"30\"/>", 20, 1},
        {"<offset length=\"250\"/>", 50, 2},
        {"<offset length=\"40\"/><break/>", 0, 1},
        {"<break/><break/><offset length=\"7\"/>", 7, 2},
        {"<offset length=\"100\"/>", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        // Style "rtm": margins 5 and 3 (not scaled), lines 16 apart; line width 100.
        const std::string xml = std::string("<richtext2 class=\"rtm\">") + c.markup +
                                "<text class=\"plain\">x</text></richtext2>";
        // A fresh control for each case, without a container window: layout alone needs only a
        // rectangle and a device context.
        CZyRichText2Wnd rt;
        ASSERT_EQ(1, LoadFromXml(rt, xml.c_str()));
        // The margins turn 20 to 130 into a line from 25 to 125, which is the width of 100 the
        // cases count with. The first line starts at 10 + 3 = 13.
        rt.SetRect(RECT{20, 10, 130, 300});
        rt.CalcLayout(screen_);
        auto* run = dynamic_cast<CZyRichtextObj*>(rt.Objects().back().get());
        ASSERT_TRUE(run && !run->Fragments().empty());
        const RichRectF& r = run->Fragments().front()->Rect();
        EXPECT_EQ(25.0f + c.left, r.left);
        // Bottom-aligned in its 16-pixel line.
        EXPECT_EQ(13.0f + 16.0f * c.line + 16.0f, r.bottom);
    }
}

TEST_F(RichText2Test, AdjustMovesFragmentsDownAndTextChangeMarksTheLayoutDirty) {
    Make("<text class=\"plain\">a</text><text class=\"plain\" adjust=\"2\">a</text>", RECT{0, 0, 200, 100});
    // Both runs have the same text and style and share a line, so the difference of their tops is
    // the adjustment alone.
    EXPECT_EQ(2.0f, Run(1)->Fragments()[0]->Rect().top - Run(0)->Fragments()[0]->Rect().top);
    Run(0)->SetText(L"changed");
    // The old fragments go at once, because they hold pieces of the old text; until the next
    // layout the run has no rectangle to hit or paint.
    EXPECT_TRUE(Run(0)->Fragments().empty());
    EXPECT_TRUE(rt_.IsLayoutDirty());
    rt_.CalcLayout(screen_);
    // Placing the control at the rectangle it already has must keep the layout, so a repeated
    // notice costs no new measuring.
    WINDOWPOS same = {nullptr, nullptr, 0, 0, 200, 100, CZyWindow::kPosExactRect};
    rt_.SendElementMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&same));
    EXPECT_FALSE(rt_.IsLayoutDirty());
    // Only the top differs, and the size is the same. Fragment rectangles include the control's
    // position, so a pure move also makes them stale.
    WINDOWPOS moved = {nullptr, nullptr, 0, 5, 200, 100, CZyWindow::kPosExactRect};
    rt_.SendElementMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&moved));
    EXPECT_TRUE(rt_.IsLayoutDirty());
}

TEST_F(RichText2Test, PaintFillsFragmentsAndStaysInsideTheControl) {
    EnsureGdiplus();
    // The canvas starts as zero everywhere, so the block checks below can recognise a pixel that
    // was never painted by its value 0.
    PixelCanvas canvas(120, 60, Argb(0, 0, 0, 0));
    // A red run far longer than the control: it would spill below without the clip.
    Make("<text class=\"red\">WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW</text>", RECT{10, 10, 60, 30});
    SetBkMode(canvas.Dc(), TRANSPARENT);  // as the dialog view paints
    rt_.SendElementMessage(WM_PAINT, reinterpret_cast<WPARAM>(canvas.Dc()), 0);
    const RichRectF& r = Run(0)->Fragments().front()->Rect();
    const RECT inside = r.Truncated();
    ASSERT_LT(inside.left + 1, inside.right - 1);
    // Somewhere in the first fragment the red background shows.
    bool red = false;
    // White letters may cover part of the background, so one red pixel anywhere along a row near
    // the bottom is enough.
    for (int x = inside.left; x < inside.right && !red; ++x)
        red = (canvas.At(x, inside.bottom - 2) & 0xFFFFFF) == 0xFF0000;
    EXPECT_TRUE(red);
    // The control is 20 pixels high and holds a single line. The second line would begin at y =
    // 30, the first row tested here.
    EXPECT_EQ("", CheckBlockRgb(canvas.Bitmap(), 0, 30, 120, 60, 0)) << "below the control";
    EXPECT_EQ("", CheckBlockRgb(canvas.Bitmap(), 60, 0, 120, 60, 0)) << "right of the control";
    EXPECT_FALSE(rt_.IsLayoutDirty());
}

TEST_F(RichText2Test, GdiplusRunsFlowAndFillTheirBackgroundOnlyWhenNormal) {
    EnsureGdiplus();
    PixelCanvas canvas(200, 80, Argb(0, 0, 0, 0));
    Make("<offset length=\"3\"/><text class=\"gred\">WWWWWWWWWWWWWWWWWWWWWWWW</text>", RECT{0, 0, 120, 80});
    // The offset is object 0, so the text run has index 1.
    CZyRichtextObj* run = Run(1);
    ASSERT_GE(run->Fragments().size(), 2u);
    for (const auto& f : run->Fragments()) EXPECT_LE(f->Rect().right, 120.0f);
    // Only the first fragment starts at the offset's 3 pixels; later ones begin at the left bound.
    EXPECT_EQ(3.0f, run->Fragments()[0]->Rect().left);
    EXPECT_GT(run->Fragments()[1]->Rect().top, run->Fragments()[0]->Rect().top);
    // Counts exact red only, so pixels blended with the white text are left out.
    auto redPixels = [&] {
        int count = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 120; ++x) count += (canvas.At(x, y) & 0xFFFFFF) == 0xFF0000;
        return count;
    };
    rt_.SendElementMessage(WM_PAINT, reinterpret_cast<WPARAM>(canvas.Dc()), 0);
    EXPECT_GT(redPixels(), 0);
    // Hovered, the GDI+ back end draws no background at all.
    FillBlock(canvas.Bitmap(), 0, 0, 200, 80, Argb(0, 0, 0, 0));
    // The state is set directly, so the result depends on no hit test and no mouse message.
    run->ChangeState(0, CZyRichtextObjBase::kStateHover);
    rt_.SendElementMessage(WM_PAINT, reinterpret_cast<WPARAM>(canvas.Dc()), 0);
    EXPECT_EQ(0, redPixels());
    EXPECT_EQ("", CheckBlockRgb(canvas.Bitmap(), 120, 0, 200, 80, 0)) << "right of the control";
}

TEST_F(RichText2Test, TrackedRunReportsMovesClicksAndLeaving) {
    Make("<text class=\"plain\" id=\"7\" notifymsg=\"1\">link</text><offset length=\"20\"/>"
         "<text class=\"plain\" id=\"8\">quiet</text><text class=\"hot\" id=\"9\">hot</text>",
         RECT{0, 0, 280, 40});
    CZyRichtextObj* link = Run(0);
    CZyRichtextObj* quiet = Run(2);
    CZyRichtextObj* hot = Run(3);
    // A run can be hit when it has a notification value or looks different on hover. An id alone,
    // as on the quiet run, is not enough.
    EXPECT_EQ(link, rt_.ObjectAt(LOWORD(Inside(link)), HIWORD(Inside(link))));
    EXPECT_EQ(nullptr, rt_.ObjectAt(LOWORD(Inside(quiet)), HIWORD(Inside(quiet))));  // id but no notifymsg
    EXPECT_EQ(hot, rt_.ObjectAt(LOWORD(Inside(hot)), HIWORD(Inside(hot))));           // changes on hover

    rt_.SendElementMessage(WM_MOUSEMOVE, 0, Inside(link));
    // The second move over the same run is reported again: the move notice follows each message,
    // not just the entry.
    rt_.SendElementMessage(WM_MOUSEMOVE, 0, Inside(link));
    EXPECT_EQ(CZyRichtextObjBase::kStateHover, link->ObjectState());
    // Pressing adds the pushed bit to the hover bit and sends nothing by itself.
    rt_.SendElementMessage(WM_LBUTTONDOWN, 0, Inside(link));
    EXPECT_EQ(CZyRichtextObjBase::kStateHover | CZyRichtextObjBase::kStatePushed, link->ObjectState());
    rt_.SendElementMessage(WM_LBUTTONUP, 0, Inside(link));
    // Moving to the run that changes on hover: it has no notification value, so only
    // the link's leave is heard.
    rt_.SendElementMessage(WM_MOUSEMOVE, 0, Inside(hot));
    EXPECT_EQ(CZyRichtextObjBase::kStateHover, hot->ObjectState());
    EXPECT_EQ(0u, link->ObjectState());
    ASSERT_EQ(4u, Notices().size());
    // Two moves give 3 twice, the click gives 1 on release, and leaving the link gives 4. The
    // press between them has no code.
    const UINT codes[] = {3, 3, 1, 4};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(codes[i], Notices()[i].code);
        EXPECT_EQ(7, Notices()[i].id);
        EXPECT_TRUE(Notices()[i].nullTag);
    }

    // Pressed on the link, released elsewhere: no click, and the pushed state goes.
    Notices().clear();
    // The hover is still on the hot run from before, so this press is taken from the point in the
    // message, not from an earlier move.
    rt_.SendElementMessage(WM_LBUTTONDOWN, 0, Inside(link));
    rt_.SendElementMessage(WM_MOUSEMOVE, 0, Inside(hot));  // ignored while pressed
    rt_.SendElementMessage(WM_LBUTTONUP, 0, At(279, 39));
    EXPECT_EQ(0u, link->ObjectState() & CZyRichtextObjBase::kStatePushed);
    EXPECT_TRUE(Notices().empty());

    // The ignored move left the hot run hovered, and only this message takes that state away.
    rt_.SendElementMessage(WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(0u, hot->ObjectState());
    EXPECT_TRUE(Notices().empty());  // leaving the control sends nothing
}

TEST_F(RichText2Test, BroadcastStateHoversEveryObject) {
    Make("<text class=\"plain\" id=\"1\" notifymsg=\"5\">one</text><text class=\"plain\">two</text>"
         "<text class=\"hot\">three</text>",
         RECT{0, 0, 280, 40}, "broadcaststate=\"1\"");
    // With broadcasting, a move anywhere in the control puts all its objects into the hover state,
    // plain text included.
    rt_.SendElementMessage(WM_MOUSEMOVE, 0, At(279, 39));  // over no object
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(CZyRichtextObjBase::kStateHover, Run(i)->ObjectState()) << i;
    ASSERT_EQ(1u, Notices().size());  // only the object with a notification value
    EXPECT_EQ(3u, Notices()[0].code);
    rt_.SendElementMessage(WM_MOUSELEAVE, 0, 0);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(0u, Run(i)->ObjectState()) << i;
}

namespace {
// A host that replaces the markup while it handles a click, as a dialog may.
CZyRichText2Wnd* g_replaceOnNotify = nullptr;
LRESULT CALLBACK ReplacingHostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NOTIFY && g_replaceOnNotify) {
        // The document ends with this block while the test reads the new text later, so the loaded
        // objects must not point into it. The root's name does not matter, as just its first child
        // is passed on.
        TiXmlDocument doc;
        doc.Parse("<richtext><text>new</text></richtext>");
        g_replaceOnNotify->LoadObjects(doc.RootElement()->FirstChildElement());
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
}  // namespace

// Two runs with a notification value and broadcasting make one move notify several objects. The
// first notice already swaps the list, so the loop that sends them must not go on through the old
// one.
TEST_F(RichText2Test, HostReplacingTheObjectsDuringANoticeIsSafe) {
    Make("<text class=\"plain\" id=\"7\" notifymsg=\"1\">link</text><text class=\"plain\" id=\"8\" notifymsg=\"1\">b</text>",
         RECT{0, 0, 280, 40}, "broadcaststate=\"1\"");
    // Swapped in after Make, so that loading and layout run under the recording procedure.
    SetWindowLongPtrW(host_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ReplacingHostProc));
    g_replaceOnNotify = &rt_;
    // Taken before the first message, because that message replaces the run whose fragment is read
    // here.
    const LPARAM inside = Inside(Run(0));
    rt_.SendElementMessage(WM_MOUSEMOVE, 0, inside);
    // The new objects have no fragments yet, and Inside reads the first one.
    rt_.CalcLayout(screen_);
    rt_.SendElementMessage(WM_LBUTTONDOWN, 0, Inside(Run(0)));
    rt_.SendElementMessage(WM_LBUTTONUP, 0, Inside(Run(0)));
    // The pointer is global and the control dies with the fixture, so a later notice must not find
    // it set.
    g_replaceOnNotify = nullptr;
    ASSERT_EQ(1u, rt_.Objects().size());
    EXPECT_EQ(CString(L"new"), rt_.Objects()[0]->GetText());
}
