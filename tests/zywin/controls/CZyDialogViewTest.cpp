/*
 * Real windows are made from test layouts through TestDialog, either created directly or run in
 * the modal loop, and checked by their size, styles, pixels and recorded notes. Direct tests send
 * messages to the window and read the results back at once. Modal tests do their work in the
 * onCreated hook, which the loop runs from a message, and end the loop there. The hook runs again
 * for WM_APP, so a test can queue input first and WM_APP after it to continue once the input was
 * handled. Tests of process-wide settings run their DISABLED_ suites in a child process, where the
 * settings cannot affect the other tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ChildSuite.h"
#include "DialogViewFixtures.h"
#include "PixelCanvas.h"
#include "SystemDpi.h"
#include "zywin/controls/CZyRichText.h"
#include "zywin/controls/CZyRichText2Wnd.h"
#include "zywin/core/ZyDialogFrame.h"
#include "zywin/core/ZyItemMessages.h"
#include "zywin/core/ZyString.h"

namespace {

// Joins the recorded notes as "code:id:tag ", with a space after each, so one string comparison
// checks content and order together. A note of code 1 for id 22 with tag rec gives "1:22:rec ".
// The tag "<null>" leaves out the second colon, while an empty tag keeps it: "1:1: ".
std::string Notes(const TestDialog& dialog) {
    std::string text;
    for (const DialogNote& n : dialog.notes) {
        text += std::to_string(n.code) + ":" + std::to_string(n.id);
        if (n.tag != "<null>") text += ":" + n.tag;
        text += " ";
    }
    return text;
}

// Removes a WM_QUIT a test left in the queue, so it ends no later loop.
void DrainQuit() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

// A plain window standing in for an owner.
HWND MakeOwner() {
    return CreateWindowExW(0, L"STATIC", L"owner", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr,
                           nullptr);
}

// Gives each test a fresh dialog with its window already made from kViewLayout, and so an empty
// note list of its own.
class CreatedView : public testing::Test {
protected:
    void SetUp() override {
        // The object is made before the assertion because googletest still calls TearDown when
        // SetUp fails, and TearDown dereferences dialog_. A failed assertion here skips the test
        // body.
        dialog_.reset(new TestDialog(kViewLayout));
        ASSERT_NE(nullptr, dialog_->Create(nullptr));
    }
    void TearDown() override {
        // A test may have destroyed the window itself, so its existence is asked first. The window
        // goes before the C++ object that receives its messages.
        if (dialog_->IsWindow()) dialog_->DestroyWindow();
        dialog_.reset();
    }
    TestDialog& D() { return *dialog_; }

    std::unique_ptr<TestDialog> dialog_;
};

}  // namespace

// --- Layout and window creation -----------------------------------------------------

TEST(DialogViewCreate, SizeClassAndStylesFromTheLayer) {
    // In the first row the minimum of 400 wins over the width of 300. Between the first two rows,
    // resize adds 0x00050000 to the style (WS_THICKFRAME and WS_MAXIMIZEBOX), and appwin adds
    // 0x00040000 to the extended style (WS_EX_APPWINDOW).
    struct Case {
        const char* xml;
        int width, height;
        DWORD style, exStyle;
        int resizable;
    } cases[] = {
        {"<layer width='300' height='50' min_width='400'/>", 400, 50, 0x800A0000, 0x10300, 0},
        {"<layer width='300' height='60' resize='1' appwin='1'/>", 300, 60, 0x800F0000, 0x50300, 1},
        {"<layer width='200' height='70' noborder='1' layered='1'/>", 200, 70, 0x800A0000, 0x90088, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        TestDialog dialog(kViewLayout);
        // The XML takes the place of the layout named by the constructor's id, so it has to be
        // loaded before Create, which takes size and styles from it.
        ASSERT_TRUE(dialog.LoadLayoutXml(c.xml));
        HWND window = dialog.Create(nullptr);
        ASSERT_NE(nullptr, window);
        EXPECT_EQ(c.style, dialog.GetStyle());
        EXPECT_EQ(c.exStyle, dialog.GetExStyle());
        RECT rect = {};
        GetWindowRect(window, &rect);
        EXPECT_EQ(c.width, rect.right - rect.left);
        EXPECT_EQ(c.height, rect.bottom - rect.top);
        // Made at that size: a window made empty and sized afterwards first reaches the
        // display as 1x1, which a late window manager applies to the shown window.
        EXPECT_EQ(c.width, dialog.sizeAtCreate.cx);
        EXPECT_EQ(c.height, dialog.sizeAtCreate.cy);
        RECT client = {};
        GetClientRect(window, &client);
        EXPECT_EQ(c.width, client.right) << "the whole window is client area";
        const DWORD actual = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
        // Just the bits that matter are compared with the real window, since the system changes
        // others by itself: it adds WS_CLIPSIBLINGS to a popup, for example. The exact values are
        // checked above on what the dialog reports.
        EXPECT_EQ(c.style & (WS_POPUP | WS_THICKFRAME), actual & (WS_POPUP | WS_THICKFRAME));
        const DWORD actualEx = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
        EXPECT_EQ(c.exStyle & (WS_EX_LAYERED | WS_EX_TOPMOST | WS_EX_TOOLWINDOW),
                  actualEx & (WS_EX_LAYERED | WS_EX_TOPMOST | WS_EX_TOOLWINDOW));
        EXPECT_NE(std::wstring(ZY_MAIN_DIALOG_CLASS_NAME), ClassOf(window)) << "other dialogs get generated names";
        // Asks the hit test directly about a point 2 pixels from the left edge, halfway down a 200
        // x 100 window. It counts as the sizing border just when the layout allows resizing.
        EXPECT_EQ(c.resizable != 0, ZyDialogFrame::HitTest(c.resizable != 0, false, 200, 100, 2, 50) == HTLEFT);
        dialog.DestroyWindow();
    }
}

// No window is larger than the screens together show (at least 1024 pixels each way, at
// most the layout bound): not as the layout asks, nor when sized afterwards. Its back
// buffer and each full paint grow with it.
TEST(DialogViewCreate, TheWindowIsNoLargerThanTheScreensShow) {
    const SIZE largest = ZyDialogFrame::LargestWindow();
    const int screensX = GetSystemMetrics(SM_CXVIRTUALSCREEN), screensY = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    // The inner min applies the upper bound first and the outer max the lower one: a screen width
    // of 800 gives 1024, 1920 stays 1920, and 10000 gives 8192.
    EXPECT_EQ(std::max(1024, std::min(8192, screensX)), largest.cx);
    EXPECT_EQ(std::max(1024, std::min(8192, screensY)), largest.cy);
    // The second row shows that a minimum is bounded too, and that it then holds as a lower limit:
    // asked for 300, the window stays at the largest size. The third row has no minimum, and its
    // 1000 fits on any screen because the bound is at least 1024.
    const struct {
        const char* xml;
        int width, height;   // as made
        int sizedTo;         // then sized to this square
        int widthAfter, heightAfter;
    } cases[] = {
        {"<layer width='2147483647' height='4096'/>", largest.cx, largest.cy, 100000, largest.cx, largest.cy},
        {"<layer width='10' height='10' min_width='99999' min_height='99999'/>", largest.cx, largest.cy, 300,
         largest.cx, largest.cy},
        {"<layer width='930' height='580'/>", 930, 580, 1000, 1000, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        TestDialog dialog(kViewLayout);
        ASSERT_TRUE(dialog.LoadLayoutXml(c.xml));
        HWND window = dialog.Create(nullptr);
        ASSERT_NE(nullptr, window);
        // The client area is the whole window and the size of the back buffer, from the
        // window's creation on.
        EXPECT_EQ(c.width, dialog.sizeAtCreate.cx);
        EXPECT_EQ(c.height, dialog.sizeAtCreate.cy);
        RECT client = {};
        GetClientRect(window, &client);
        EXPECT_EQ(c.width, client.right);
        EXPECT_EQ(c.height, client.bottom);
        // Sizes the window from outside, past the layout code, so the limits have to hold in the
        // window's own message handling and not just at creation.
        SetWindowPos(window, nullptr, 0, 0, c.sizedTo, c.sizedTo, SWP_NOZORDER | SWP_NOACTIVATE);
        GetClientRect(window, &client);
        EXPECT_EQ(c.widthAfter, client.right);
        EXPECT_EQ(c.heightAfter, client.bottom);
        dialog.DestroyWindow();
    }
}

// Resize and layered belong to top-level windows. The expected style has WS_CHILD but neither
// WS_POPUP nor WS_THICKFRAME, and since layered is dropped, the translucency question is answered
// with 0.
TEST(DialogViewCreate, ChildLayoutIgnoresResizeAndLayered) {
    HWND parent = MakeOwner();
    TestDialog dialog(kViewLayout);
    ASSERT_TRUE(dialog.LoadLayoutXml("<layer width='100' height='50' child='1' resize='1' layered='1'/>"));
    HWND window = dialog.Create(parent);
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(0x46010000u, dialog.GetStyle());
    EXPECT_EQ(static_cast<DWORD>(WS_EX_CONTROLPARENT), dialog.GetExStyle());
    EXPECT_EQ(parent, GetParent(window));
    EXPECT_EQ(0, SendMessageW(window, ZyMsgIsTranslucent, 0, 0));
    dialog.DestroyWindow();
    DestroyWindow(parent);
}

// Finding the class under the test program's own module handle shows that it was registered for
// this instance. Its style is compared whole, so an additional class style would fail as well.
TEST(DialogViewCreate, MainWindowClassOnlyWhereDeclared) {
    MainClassDialog main;
    HWND window = main.Create(nullptr);
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(std::wstring(ZY_MAIN_DIALOG_CLASS_NAME), ClassOf(window));
    WNDCLASSEXW info = {};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetClassInfoExW(GetModuleHandleW(nullptr), ZY_MAIN_DIALOG_CLASS_NAME, &info));
    EXPECT_EQ(static_cast<UINT>(CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS), info.style);
    main.DestroyWindow();
}

TEST(DialogViewCreate, BadLayoutsFail) {
    // Nested past the parser's bound: refused before it is parsed.
    std::string deep = "<layer width='10' height='10'><body>";
    for (int i = 0; i < 300; ++i) deep += "<dlg pos='0,0,-0,-0'>";
    for (int i = 0; i < 300; ++i) deep += "</dlg>";
    deep += "</body></layer>";
    // The first row shows that id 0 without XML makes no window. The rows with XML use id 0 too,
    // so no other layout can step in after the XML is refused. Two rows differ from a good layout
    // in the case of the root name alone: names are case-sensitive.
    struct Case {
        int id;
        const char* xml;
    } cases[] = {{0, nullptr}, {6999, nullptr}, {kBadRootLayout, nullptr}, {0, "<layer width='1'"},
                 {0, "<LAYER width='10' height='10'/>"}, {0, "<Layer/>"}, {0, deep.c_str()}};
    HWND owner = MakeOwner();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        TestDialog dialog(c.id);
        if (c.xml) {
            EXPECT_FALSE(dialog.LoadLayoutXml(c.xml));
        }
        EXPECT_EQ(nullptr, dialog.Create(nullptr));
        // DoModal is tried on the same object after Create failed. It has to answer 0 without
        // entering a loop, which nothing here would end.
        EXPECT_EQ(0, dialog.DoModal(owner));
        EXPECT_TRUE(IsWindowEnabled(owner)) << "the owner is enabled again";
    }
    DestroyWindow(owner);
}

TEST_F(CreatedView, PanelsFillTheClientArea) {
    RECT client = {};
    D().GetClientRect(&client);
    EXPECT_EQ(300, client.right);
    EXPECT_EQ(200, client.bottom);
    // The header takes the top 40 pixels and the footer the bottom 30 (170 to 200), which leaves
    // 40 to 170 for the body. Element 21 lies 10 below the body's top, hence 50 in window
    // coordinates.
    const RECT header = D().GetHeader()->Rect(), body = D().GetBody()->Rect(), footer = D().GetFooter()->Rect();
    EXPECT_EQ(0, header.top);
    EXPECT_EQ(40, header.bottom);
    EXPECT_EQ(300, header.right);
    EXPECT_EQ(40, body.top);
    EXPECT_EQ(170, body.bottom);
    EXPECT_EQ(170, footer.top);
    EXPECT_EQ(200, footer.bottom);
    ASSERT_NE(nullptr, D().Element(21));
    EXPECT_EQ(10, D().Element(21)->Rect().left);
    EXPECT_EQ(50, D().Element(21)->Rect().top) << "body children are placed inside the body";
    CString title;
    D().GetWindowText(title);
    EXPECT_STREQ(L"View test", title.GetString());
}

TEST(DialogViewCreate, FullHeaderFillsTheWindow) {
    TestDialog dialog(kResizableLayout);
    ASSERT_NE(nullptr, dialog.Create(nullptr));
    EXPECT_EQ(100, dialog.GetHeader()->Rect().bottom);
    EXPECT_EQ(200, dialog.GetHeader()->Rect().right);
    dialog.DestroyWindow();
}

TEST(DialogViewCreate, FooterAndBodySplitTheRest) {
    TestDialog dialog(kViewLayout);
    // The footer is placed from the bottom edge, 580 - 40 = 540, and the body, which names no
    // height, gets what lies between: 100 to 540.
    ASSERT_TRUE(dialog.LoadLayoutXml(
        "<layer width='930' height='580'><header height='100'/><body/><footer height='40'/></layer>"));
    ASSERT_NE(nullptr, dialog.Create(nullptr));
    EXPECT_EQ(540, dialog.GetFooter()->Rect().top);
    EXPECT_EQ(580, dialog.GetFooter()->Rect().bottom);
    EXPECT_EQ(100, dialog.GetBody()->Rect().top);
    EXPECT_EQ(540, dialog.GetBody()->Rect().bottom);
    dialog.DestroyWindow();
}

// --- Modal loop ----------------------------------------------------------------------------

TEST(DialogViewModal, EndDialogEndsTheLoopWithTheResult) {
    HWND owner = MakeOwner();
    TestDialog dialog(kViewLayout);
    bool ownerDisabled = false;
    HWND during = nullptr;
    // The hook runs inside DoModal, so the state of the owner and the window handle have to be
    // copied out here. By the time DoModal returns, the owner is enabled and the window is gone.
    dialog.onCreated = [&](TestDialog& d) {
        ownerDisabled = !IsWindowEnabled(owner);
        during = d.m_hWnd;
        d.EndDialog(42);
    };
    EXPECT_EQ(42, dialog.DoModal(owner));
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_FALSE(IsWindow(during)) << "the window is destroyed after the loop";
    DestroyWindow(owner);
}

// The loop learns of the end only through the posted wake-up; its post's result is the
// answer. (A failed post cannot be made here: Wine posts to a thread without limit.)
TEST(DialogViewModal, EndDialogPostsTheWakeUpAndAnswersThePostsResult) {
    // No window is made here: EndDialog works on the thread's message queue, not through a window
    // handle.
    TestDialog dialog(kViewLayout);
    MSG msg;
    // A thread gets its message queue with its first call of such a function. Until then a post to
    // the thread would fail, and so would EndDialog.
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // this thread has a queue
    EXPECT_TRUE(dialog.EndDialog(3));
    // Taking the wake-up out of the queue proves that it was posted and keeps it from the loops of
    // later tests.
    EXPECT_TRUE(PeekMessageW(&msg, nullptr, WM_NULL, WM_NULL, PM_REMOVE));
}

// Reading and writing pass the value differently: the get call writes through the pointer, while
// the set call takes the number itself in the pointer argument.
DWORD ForegroundLockTimeout() {
    DWORD value = 0;
    SystemParametersInfoW(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &value, 0);
    return value;
}
void SetForegroundLockTimeout(DWORD value) {
    // The last argument is 0, so the change is neither saved to the user's profile nor announced
    // to other windows.
    SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, reinterpret_cast<void*>(static_cast<UINT_PTR>(value)), 0);
}

// Coming to the front lifts the system's foreground lock only while the window is brought
// up; the user's value is back once it is there.
TEST(DialogViewModal, ForegroundLockTimeOutIsPutBack) {
    const DWORD original = ForegroundLockTimeout();
    // An unusual value, so that neither a 0 left from lifting the lock nor a default could pass
    // for the restored one.
    SetForegroundLockTimeout(123457);
    // The system may refuse the change. Without this check the comparisons below would then say
    // nothing about the dialog.
    ASSERT_EQ(123457u, ForegroundLockTimeout());
    TestDialog dialog(kViewLayout);
    DWORD during = 0;
    dialog.onCreated = [&](TestDialog& d) {
        during = ForegroundLockTimeout();
        d.EndDialog(1);
    };
    EXPECT_EQ(1, dialog.DoModal(nullptr));
    EXPECT_EQ(123457u, during) << "back before the loop runs";
    EXPECT_EQ(123457u, ForegroundLockTimeout());
    SetForegroundLockTimeout(original);
}

// The outer dialog never calls EndDialog, so just the quit can end it. If the inner loop took
// WM_QUIT out of the queue for good, the outer DoModal would not return.
TEST(DialogViewModal, QuitEndsNestedLoopsAndStaysQueued) {
    TestDialog outer(kViewLayout), inner(kLayeredLayout);
    std::vector<std::string> order;
    inner.onCreated = [&](TestDialog&) { PostQuitMessage(7); };
    outer.onCreated = [&](TestDialog& d) {
        // Runs a second loop inside a message of the first, owned by the outer window. The order
        // list is filled after each loop returns, and its size of 2 shows that both did.
        inner.DoModal(d.m_hWnd);
        order.push_back("inner ended");
    };
    outer.DoModal(nullptr);
    order.push_back("outer ended");
    MSG msg;
    EXPECT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE)) << "the quit stays for enclosing loops";
    DrainQuit();
    ASSERT_EQ(2u, order.size());
    EXPECT_EQ("inner ended", order[0]);
}

namespace {

// A child window that consumes what the modal loop offers it, or not.
struct PreTranslateProbe {
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        // The loop passes its whole MSG by pointer in lParam. Answering 1 means the message was
        // used up and is not to be dispatched, 0 lets it go on to the window.
        if (message == ZyMsgPreTranslate) {
            offered.push_back(reinterpret_cast<const MSG*>(lParam)->message);
            return consume ? 1 : 0;
        }
        if (message == WM_KEYDOWN) keyDowns++;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    static HWND Create(HWND parent) {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"DialogViewPreTranslateProbe";
        // The result is ignored: registering the name a second time fails, but the class from the
        // first call is still there for CreateWindowExW.
        RegisterClassW(&wc);
        return CreateWindowExW(0, wc.lpszClassName, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 10, 10, parent,
                               nullptr, wc.hInstance, nullptr);
    }
    static std::vector<UINT> offered;
    static int keyDowns;
    static bool consume;
};
std::vector<UINT> PreTranslateProbe::offered;
int PreTranslateProbe::keyDowns = 0;
bool PreTranslateProbe::consume = true;

}  // namespace

// The loop runs what the window's creation posted before the window's first paint (a
// page told to render must find its relayout and its own posted work done).
TEST(DialogViewModal, PostedWorkRunsBeforeTheFirstPaint) {
    TestDialog dialog(kViewLayout);
    bool shown = false, unpainted = false;
    dialog.onCreated = [&](TestDialog& d) {
        shown = d.IsWindowVisible() != FALSE;
        RECT pending = {};
        // GetUpdateRect answers nonzero while part of the window still waits for WM_PAINT. The
        // system hands out WM_PAINT after the posted messages, so a hook run from posted work
        // should find the window visible but not yet painted.
        unpainted = GetUpdateRect(d.m_hWnd, &pending, FALSE) != FALSE;
        d.EndDialog(1);
    };
    EXPECT_EQ(1, dialog.DoModal(nullptr));
    EXPECT_TRUE(shown);
    EXPECT_TRUE(unpainted);
}

TEST(DialogViewModal, FocusedChildIsOfferedKeysFirst) {
    TestDialog dialog(kViewLayout);
    PreTranslateProbe::offered.clear();
    PreTranslateProbe::keyDowns = 0;
    PreTranslateProbe::consume = true;
    int runs = 0;
    // The second run comes after the key has been through the loop and ends it.
    dialog.onCreated = [&runs](TestDialog& d) {
        if (runs++ > 0) {
            d.EndDialog(1);
            return;
        }
        // The probe needs the focus, since the loop offers keys to the focused child. The key is
        // posted rather than sent because a sent message would go straight to the window procedure
        // and bypass the loop.
        HWND probe = PreTranslateProbe::Create(d.m_hWnd);
        SetFocus(probe);
        PostMessageW(probe, WM_KEYDOWN, 'A', 0);
        // Queued behind the key, so the hook's second run comes after the loop has dealt with it.
        PostMessageW(d.m_hWnd, WM_APP, 0, 0);
    };
    EXPECT_EQ(1, dialog.DoModal(nullptr));
    // An assertion, because the next line reads the first entry. Later entries are left open, as
    // further messages may be offered as well.
    ASSERT_FALSE(PreTranslateProbe::offered.empty());
    EXPECT_EQ(static_cast<UINT>(WM_KEYDOWN), PreTranslateProbe::offered[0]);
    EXPECT_EQ(0, PreTranslateProbe::keyDowns) << "a consumed key is not dispatched";
}

TEST(DialogViewModal, EnterInAnEditBoxIsAClickOnIdOk) {
    TestDialog dialog(kViewLayout);
    int runs = 0;
    dialog.onCreated = [&runs](TestDialog& d) {
        if (runs++ == 0) {
            // A single-line edit box without ES_WANTRETURN. The Enter posted to it should come out
            // as a command of the dialog instead of staying with the box.
            HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 50, 20, d.m_hWnd,
                                        nullptr, nullptr, nullptr);
            SetFocus(edit);
            PostMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
            PostMessageW(d.m_hWnd, WM_APP, 0, 0);
        } else {
            d.EndDialog(5);
        }
    };
    EXPECT_EQ(5, dialog.DoModal(nullptr));
    // Searches instead of comparing whole, since other notes may surround this one. "1:1: " is
    // code 1 (click) for id 1 (IDOK) with an empty tag.
    EXPECT_NE(std::string::npos, Notes(dialog).find("1:1: ")) << Notes(dialog);
}

// No element has to stand behind IDOK (1) and IDCANCEL (2): the command alone produces the click
// note, with an empty tag.
TEST_F(CreatedView, OkAndCancelCommandsAreClicks) {
    D().SendMessage(WM_COMMAND, IDOK, 0);
    D().SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ("1:1: 1:2: ", Notes(D()));
}

TEST_F(CreatedView, ItemHelpers) {
    EXPECT_TRUE(D().SetItemText(22, L"new text"));
    EXPECT_STREQ(L"new text", D().Element(22)->GetText().GetString());
    EXPECT_TRUE(D().SetItemVisible(22, false));
    EXPECT_FALSE(D().Element(22)->IsVisible(false));
    EXPECT_TRUE(D().SetItemAttribute(22, "tip", "later tip", FALSE));
    EXPECT_STREQ(L"later tip", D().Element(22)->GetTipText().GetString());
    // Id 999 is not in the layout. Each helper reports that by answering false, so callers need
    // not look up the element first.
    EXPECT_FALSE(D().SetItemText(999, L"x"));
    EXPECT_FALSE(D().SetItemVisible(999, true));
    EXPECT_FALSE(D().SetItemAttribute(999, "tip", "x", FALSE));

    // The cast checks nothing, so the element's class is asserted before its objects are read.
    auto* rich = static_cast<CZyRichText2Wnd*>(D().FindChildByCmdID(31));
    ASSERT_NE(nullptr, rich);
    ASSERT_TRUE(rich->IsClass("richtext2"));
    EXPECT_TRUE(D().SetItemRichText(31, L"<text>Hello</text><break/><text>again</text>"));
    // Text, break and text make three objects. The count is taken again after the failed call
    // below: markup is replaced as a whole or not at all.
    EXPECT_EQ(3u, rich->Objects().size());
    EXPECT_FALSE(D().SetItemRichText(31, L"<text>unclosed")) << "markup that does not parse";
    EXPECT_EQ(3u, rich->Objects().size());
    // Element 21 exists, so this covers the wrong kind of element, while 999 in the next call
    // covers a missing one.
    EXPECT_FALSE(D().SetItemRichText(21, L"<text>x</text>")) << "not a rich text";
    EXPECT_FALSE(D().SetItemRichTextUtf8(999, "<text>x</text>"));
}

TEST_F(CreatedView, SetsTheMarkupOfInlineRichText) {
    auto* rich = static_cast<CZyRichText*>(D().FindChildByCmdID(32));
    ASSERT_NE(nullptr, rich);
    ASSERT_TRUE(rich->IsClass("richtext"));
    // Gives three items: the plain a, the bold b and the link c. The rejected markup below must
    // leave these three in place.
    EXPECT_TRUE(D().SetItemRichText(32, L"a<b>b</b><a id=\"1\">c</a>"));
    EXPECT_EQ(3u, rich->ParseItems().size());
    EXPECT_FALSE(D().SetItemRichText(32, L"<b>unclosed")) << "markup that does not parse";
    EXPECT_EQ(3u, rich->ParseItems().size());
}

// --- Painting --------------------------------------------------------------------------------

TEST_F(CreatedView, PaintsTheElementColours) {
    EnsureGdiplus();
    // The canvas has the size of the client area, so its coordinates are those of the window.
    // WM_PRINT draws straight into it, and the window need not be on screen.
    PixelCanvas canvas(300, 200);
    D().SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(canvas.Dc()), PRF_CLIENT);
    struct Spot {
        int x, y;
        DWORD rgb;
    } spots[] = {
        {250, 20, Argb(0, 255, 0, 0)},   {20, 150, Argb(0, 0, 255, 0)},  {150, 185, Argb(0, 0, 0, 255)},
        {50, 70, Argb(0, 255, 255, 0)},  {150, 70, Argb(0, 0, 255, 255)}, {30, 130, Argb(0, 255, 0, 255)},
    };
    for (const Spot& s : spots) {
        // CheckBlockRgb answers an empty string when the block matches, and otherwise its text
        // becomes the failure message. Blocks of 2 x 2 pixels inside an element keep clear of its
        // edges.
        EXPECT_EQ("", CheckBlockRgb(canvas.Bitmap(), s.x, s.y, s.x + 2, s.y + 2, s.rgb)) << s.x << "," << s.y;
    }
    // The border line darkens the edge, except at the cut corners.
    auto red = [&](int x, int y) { return (canvas.At(x, y) >> 16) & 0xFF; };
    EXPECT_LT(red(150, 0), 200u);
    EXPECT_LT(red(0, 20), 200u);
    EXPECT_EQ(255u, red(0, 0));
    EXPECT_EQ(255u, red(150, 2));
}

TEST_F(CreatedView, ShownWindowPaintsIncrementally) {
    D().ShowWindow(SW_SHOWNA);
    D().UpdateWindow();
    EXPECT_EQ("", CheckBlockRgb(D().GetBackBuffer(), 20, 60, 30, 70, Argb(0, 255, 255, 0)));
    // Kept from the first full paint. If the border is partly transparent, drawing it again over
    // itself would change this pixel, so an equal value means that the second paint left it alone.
    const DWORD border = D().GetBackBuffer().GetPixel(150, 0);
    ASSERT_TRUE(D().SetItemAttribute(21, "crbg", "000080", FALSE));
    // UpdateWindow paints at once, but just when some area is marked invalid. The new colour below
    // therefore also proves that setting the attribute marked the element for repaint.
    D().UpdateWindow();
    EXPECT_EQ(border, D().GetBackBuffer().GetPixel(150, 0)) << "the border is not blended again outside the repaint";
    EXPECT_EQ("", CheckBlockRgb(D().GetBackBuffer(), 20, 60, 30, 70, Argb(0, 0, 0, 128)));
    EXPECT_EQ("", CheckBlockRgb(D().GetBackBuffer(), 130, 60, 140, 70, Argb(0, 0, 255, 255)));
    HDC screen = GetDC(D().m_hWnd);
    // GetPixel answers a COLORREF, which has red in the low byte, the reverse of Argb, hence RGB
    // here. The pixel is read from the window itself, past the back buffer.
    EXPECT_EQ(RGB(0, 0, 128), GetPixel(screen, 25, 65)) << "the back buffer reached the window";
    ReleaseDC(D().m_hWnd, screen);
    EXPECT_FALSE(D().SetItemAttribute(999, "crbg", "000000", FALSE));
}

TEST(DialogViewPaint, TranslucencyAnswer) {
    TestDialog layered(kLayeredLayout), plain(kViewLayout);
    ASSERT_NE(nullptr, layered.Create(nullptr));
    ASSERT_NE(nullptr, plain.Create(nullptr));
    EXPECT_EQ(1, layered.SendMessage(ZyMsgIsTranslucent));
    EXPECT_EQ(0, plain.SendMessage(ZyMsgIsTranslucent));
    HWND host = nullptr;
    EXPECT_EQ(1, plain.SendMessage(ZyMsgGetHostWindow, 0, reinterpret_cast<LPARAM>(&host)));
    EXPECT_EQ(plain.m_hWnd, host);
    // Without a place to store the handle, the message is still answered with 1 and nothing is
    // written.
    EXPECT_EQ(1, plain.SendMessage(ZyMsgGetHostWindow, 0, 0));
    layered.DestroyWindow();
    plain.DestroyWindow();
}

TEST(DialogViewPaint, PrivatePointersFromOtherThreadsAreNotFollowed) {
    TestDialog dialog(kViewLayout);
    ASSERT_NE(nullptr, dialog.Create(nullptr));
    HWND host = nullptr;
    // Neither possible answer is -1, so this value means the other thread's call has not come back
    // yet.
    std::atomic<LRESULT> answer{-1};
    std::thread sender([&] {
        answer = SendMessageW(dialog.m_hWnd, ZyMsgGetHostWindow, 0, reinterpret_cast<LPARAM>(&host));
    });
    // Sent messages from the other thread are delivered while this thread waits for messages.
    const DWORD start = GetTickCount();
    // SendMessageW blocks the sender until this thread handles the message, so this thread has to
    // keep taking messages. The 50 ms limit makes the loop look at the answer again even when
    // nothing arrives. The unsigned subtraction stays right when the tick count wraps around.
    while (answer == -1 && GetTickCount() - start < 10000) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
    sender.join();
    // The pointer belongs to the same process and could be written to. It is refused because of
    // the sending thread: the same message from the window's own thread is answered with 1 in the
    // test above.
    EXPECT_EQ(0, answer);
    EXPECT_EQ(nullptr, host);
    dialog.DestroyWindow();
}

TEST(DialogViewPaint, LayeredWindowUpdate) {
    TestDialog layered(kLayeredLayout);
    ASSERT_NE(nullptr, layered.Create(nullptr));
    layered.ShowWindow(SW_SHOWNA);
    // Sent directly, so the view paints its back buffer now, whether or not the system holds an
    // update region for the window.
    layered.SendMessage(WM_PAINT);
    EXPECT_EQ("", CheckBlockRgb(layered.GetBackBuffer(), 10, 10, 20, 20, Argb(0, 255, 0, 0)));
    EXPECT_TRUE(layered.GetBackBuffer().UpdateLayeredWindow(layered.m_hWnd, nullptr, 255));
    // Both failures are reported as false: here the window is missing, below the source is missing
    // while the window is valid.
    EXPECT_FALSE(layered.GetBackBuffer().UpdateLayeredWindow(nullptr, nullptr, 255));
    RECT rect = {0, 0, 10, 10};
    EXPECT_FALSE(UpdateLayeredWindowFromBitmap(nullptr, layered.m_hWnd, rect, nullptr, 255));
    layered.DestroyWindow();
}

// --- Mouse routing and notifications ------------------------------------------------------

TEST_F(CreatedView, HoverMovesBetweenElements) {
    D().SendMouse(WM_MOUSEMOVE, D().CentreOf(21));
    EXPECT_TRUE(D().Element(21)->GetState() & CZyWindow::kStateHover);
    D().SendMouse(WM_MOUSEMOVE, D().CentreOf(22));
    EXPECT_FALSE(D().Element(21)->GetState() & CZyWindow::kStateHover);
    EXPECT_TRUE(D().Element(22)->GetState() & CZyWindow::kStateHover);
    // Code 3 announces that the pointer entered an element, code 4 that it left. The new element's
    // 3 comes before the old one's 4, so a receiver must not assume that the old element was left
    // first.
    EXPECT_EQ("3:21 3:22 4:21 ", Notes(D()));
    EXPECT_EQ(WM_MOUSELEAVE, D().Element(21)->messages.back());
    D().notes.clear();
    D().SendMessage(WM_MOUSELEAVE);
    EXPECT_EQ("4:22 ", Notes(D()));
    EXPECT_EQ(0u, D().GetHoverElement());
}

// The press takes the mouse capture and the release gives it back. Code 7 is the press and code 1
// the click, which follows because both happened on one element. The click carries a tag, the
// press does not.
TEST_F(CreatedView, ClickOnTheSameElement) {
    const POINT p = D().CentreOf(22);
    D().SendMouse(WM_LBUTTONDOWN, p, MK_LBUTTON);
    EXPECT_TRUE(D().Element(22)->GetState() & CZyWindow::kStatePushed);
    EXPECT_EQ(D().m_hWnd, GetCapture());
    D().SendMouse(WM_LBUTTONUP, p);
    EXPECT_FALSE(D().Element(22)->GetState() & CZyWindow::kStatePushed);
    EXPECT_EQ(nullptr, GetCapture());
    EXPECT_EQ("7:22 1:22:rec ", Notes(D()));
    const std::vector<UINT> expected = {WM_LBUTTONDOWN, WM_LBUTTONUP};
    EXPECT_EQ(expected, D().Element(22)->messages);
}

// Losing the capture ends the press without a note. If the view went by its own record of the
// pressed element instead of the capture, it would ignore every later press.
TEST_F(CreatedView, PressAfterTheCaptureWasTakenAway) {
    D().SendMouse(WM_LBUTTONDOWN, D().CentreOf(21), MK_LBUTTON);
    D().SendMouse(WM_LBUTTONDOWN, D().CentreOf(22), MK_LBUTTON);
    EXPECT_EQ("7:21 ", Notes(D())) << "no second press while the view holds the capture";
    ReleaseCapture();
    D().SendMouse(WM_LBUTTONDOWN, D().CentreOf(22), MK_LBUTTON);
    EXPECT_EQ("7:21 7:22 ", Notes(D()));
    // Ends the last press, so the capture is not still held when the window is destroyed.
    D().SendMouse(WM_LBUTTONUP, D().CentreOf(22));
}

// While the button is down, element 22 under the pointer gets neither a message nor an enter note.
// The release over it becomes a leave (4) for element 21 in place of a click (1).
TEST_F(CreatedView, ReleaseElsewhereIsALeave) {
    D().SendMouse(WM_LBUTTONDOWN, D().CentreOf(21), MK_LBUTTON);
    D().SendMouse(WM_MOUSEMOVE, D().CentreOf(22), MK_LBUTTON);
    D().SendMouse(WM_LBUTTONUP, D().CentreOf(22));
    EXPECT_EQ("7:21 4:21 ", Notes(D()));
    const std::vector<UINT> a = {WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP, WM_MOUSELEAVE};
    EXPECT_EQ(a, D().Element(21)->messages) << "moves go to the pressed element";
    EXPECT_TRUE(D().Element(22)->messages.empty());
}

TEST_F(CreatedView, ElementWithoutIdAndDisabledElement) {
    // A point on element 21, used near the end to move the hover away from the disabled element.
    const POINT noId = D().CentreOf(21);
    const POINT zeroPoint = {30, 125};  // the element without id
    D().SendMouse(WM_LBUTTONDOWN, zeroPoint);
    D().SendMouse(WM_LBUTTONUP, zeroPoint);
    // The press is noted with id 0, but the release adds no 1:0, since a receiver could not tell
    // which element was clicked.
    EXPECT_EQ("7:0 ", Notes(D())) << "no click for an element without id";
    D().notes.clear();
    D().SendMouse(WM_MOUSEMOVE, zeroPoint);
    EXPECT_EQ("3:0 ", Notes(D()));

    // The first argument holds the state bits to add, the second those to remove.
    D().Element(24)->ModifyState(CZyWindow::kStateDisabled, 0);
    D().notes.clear();
    D().SendMouse(WM_MOUSEMOVE, D().CentreOf(24));
    // A disabled element still becomes the hover element and is announced with a 3, but it gets no
    // messages itself and does not show the hover state. Code depending on the hover handle
    // therefore has to check for the disabled state separately.
    EXPECT_EQ("3:24 4:0 ", Notes(D()));
    EXPECT_TRUE(D().Element(24)->messages.empty());
    EXPECT_FALSE(D().Element(24)->GetState() & CZyWindow::kStateHover);
    EXPECT_EQ(D().Element(24)->GetHandle(), D().GetHoverElement());
    D().notes.clear();
    D().SendMouse(WM_MOUSEMOVE, noId);
    EXPECT_EQ("3:21 ", Notes(D())) << "a disabled hover element gets no leave";
    D().notes.clear();
    D().SendMouse(WM_LBUTTONDOWN, D().CentreOf(24));
    EXPECT_EQ("", Notes(D())) << "a disabled element is not pressed";
}

TEST_F(CreatedView, LinkThatIsNoWebAddressIsNotOpened) {
    const POINT p = D().CentreOf(23);
    D().SendMouse(WM_LBUTTONDOWN, p);
    D().SendMouse(WM_LBUTTONUP, p);
    EXPECT_EQ("7:23 ", Notes(D())) << "an element with href sends no click";
}

// Code 9 is the right press and 13 the right click. A release over another element gives no 13
// and, unlike with the left button, no leave note either. The capture is free again after both.
TEST_F(CreatedView, RightButton) {
    const POINT p = D().CentreOf(21);
    D().SendMouse(WM_RBUTTONDOWN, p);
    D().SendMouse(WM_RBUTTONUP, p);
    D().SendMouse(WM_RBUTTONDOWN, p);
    D().SendMouse(WM_RBUTTONUP, D().CentreOf(22));
    EXPECT_EQ("9:21 13:21 9:21 ", Notes(D()));
    EXPECT_EQ(nullptr, GetCapture());
}

// A press on the header or on a text in it is turned into a system command that moves the window,
// with no note to the receiver. A button or radio in the header keeps its own press.
TEST_F(CreatedView, HeaderSpotsMoveTheWindowControlsArePressed) {
    D().SendMouse(WM_LBUTTONDOWN, D().CentreOf(11));  // a text element
    D().SendMouse(WM_LBUTTONDOWN, POINT{250, 20});     // the header itself
    ASSERT_EQ(2u, D().sysCommands.size());
    // HTCAPTION in the low bits starts the move as if a title bar had been dragged: 0xF010 | 2 =
    // 0xF012. A plain SC_MOVE would wait for the keyboard instead.
    EXPECT_EQ(static_cast<WPARAM>(SC_MOVE | HTCAPTION), D().sysCommands[0]);
    EXPECT_EQ("", Notes(D()));
    D().SendMouse(WM_LBUTTONDOWN, D().CentreOf(12));  // a button
    D().SendMouse(WM_LBUTTONUP, D().CentreOf(12));
    EXPECT_EQ(2u, D().sysCommands.size());
    EXPECT_EQ("7:12 1:12:button ", Notes(D()));
    D().notes.clear();
    D().SendMouse(WM_LBUTTONDBLCLK, D().CentreOf(13));
    EXPECT_EQ("8:13:radio ", Notes(D())) << "no maximising in a view that cannot resize";
}

TEST_F(CreatedView, MaximisingAViewThatCannotResizeIsUndone) {
    D().ShowWindow(SW_MAXIMIZE);
    EXPECT_FALSE(D().IsZoomed());
    RECT rect = {}, work = {};
    D().GetWindowRect(&rect);
    EXPECT_EQ(300, rect.right - rect.left) << "the layout size is the largest";
    EXPECT_EQ(200, rect.bottom - rect.top);
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // A tolerance of 1 pixel, because each centre is halved in whole numbers and may be rounded by
    // itself.
    EXPECT_NEAR((work.left + work.right) / 2, (rect.left + rect.right) / 2, 1) << "centred again";
    EXPECT_NEAR((work.top + work.bottom) / 2, (rect.top + rect.bottom) / 2, 1);
}

// In a resizable view the double click becomes SC_MAXIMIZE + HTCAPTION (0xF030 + 2 = 0xF032) and
// leaves no note: the later press is the sole entry in the list. In a fixed view the same click is
// noted as 8:13.
TEST(DialogViewMouse, DoubleClickOnAHeaderRadioMaximisesAResizableView) {
    TestDialog dialog(kResizableLayout);
    ASSERT_NE(nullptr, dialog.Create(nullptr));
    dialog.SendMouse(WM_LBUTTONDBLCLK, dialog.CentreOf(13));
    ASSERT_EQ(1u, dialog.sysCommands.size());
    EXPECT_EQ(static_cast<WPARAM>(SC_MAXIMIZE + HTCAPTION), dialog.sysCommands[0]);
    dialog.SendMouse(WM_LBUTTONDOWN, dialog.CentreOf(13));
    EXPECT_EQ("7:13 ", Notes(dialog)) << "a button down presses the radio";
    dialog.DestroyWindow();
}

TEST_F(CreatedView, TooltipTextFollowsTheHover) {
    HWND tip = D().GetTooltip();
    ASSERT_NE(nullptr, tip);
    auto text = [&] {
        // The tool is identified by the dialog's window handle (TTF_IDISHWND), and the same
        // structure names the buffer for the answer. The 128 passed along counts characters, not
        // bytes, so the text cannot run past the buffer.
        wchar_t buffer[128] = {};
        TTTOOLINFOW info = CToolTipCtrl::MakeToolInfo(TTF_IDISHWND, nullptr, reinterpret_cast<UINT_PTR>(D().m_hWnd),
                                                      nullptr, buffer);
        SendMessageW(tip, TTM_GETTEXTW, 128, reinterpret_cast<LPARAM>(&info));
        return std::wstring(buffer);
    };
    D().SendMouse(WM_MOUSEMOVE, D().CentreOf(21));
    EXPECT_EQ(L"first tip", text());
    D().SendMouse(WM_MOUSEMOVE, D().CentreOf(22));
    // Element 22 has no tip, and entering it must clear the text of element 21 rather than leave
    // it showing.
    EXPECT_EQ(L"", text());
    D().SendMessage(ZyMsgSetTipText, reinterpret_cast<WPARAM>(L"set by a control"));
    EXPECT_EQ(L"set by a control", text());
    EXPECT_EQ(5000, SendMessageW(tip, TTM_GETMAXTIPWIDTH, 0, 0));
    // The tooltip is owned by the dialog window, so the system destroys it along with the dialog.
    // The handle kept by the view has to be cleared then, or the next window would go on using a
    // dead one.
    EXPECT_EQ(D().m_hWnd, GetWindow(tip, GW_OWNER));
    D().DestroyWindow();
    EXPECT_FALSE(IsWindow(tip));
    EXPECT_EQ(nullptr, D().GetTooltip()) << "no handle of a destroyed tooltip is kept";
    ASSERT_NE(nullptr, D().Create(nullptr));
    EXPECT_NE(nullptr, D().GetTooltip()) << "a new window gets a new tooltip";
}

TEST_F(CreatedView, ItemMessagesReachTheElementUnderThePoint) {
    auto items = [&](int id) {
        std::string text;
        for (UINT m : D().Element(id)->itemMessages) {
            text += m == ZyItemMouseMoveMessage ? "move " : m == ZyItemHoverChangedMessage ? "changed " : "leave ";
        }
        return text;
    };
    const POINT a = D().CentreOf(21), b = D().CentreOf(22);
    D().SendMessage(ZyItemMouseMoveMessage, 0, MAKELPARAM(a.x, a.y));
    D().SendMessage(ZyItemMouseMoveMessage, 0, MAKELPARAM(b.x, b.y));
    D().SendMessage(ZyItemMouseLeaveMessage, 0, 0);
    D().SendMessage(ZyItemMouseLeaveMessage, 0, 0);
    // Moving from 21 to 22 tells the old element that the hover changed and the new one that the
    // mouse moved. The first leave reaches 22, and the second finds no target.
    EXPECT_EQ("move changed ", items(21));
    // The point arrives in lParam of the view's message and is handed to the element in wParam,
    // with x in the low word and y in the high word.
    EXPECT_EQ(static_cast<WPARAM>(MAKELPARAM(a.x, a.y)), D().Element(21)->itemWParams[0]) << "the packed point";
    EXPECT_EQ("move leave ", items(22)) << "the target is cleared after the leave";
}

// --- Process-wide settings, in child processes ----------------------------------------------

TEST(DialogViewCreate, DpiAwareLayoutScalesItsSizeButNotItsMinimum) {
    // The settings are read from a data folder next to the program, so the test program is copied
    // into a folder of its own. The file names that copy, without .exe, as the process it applies
    // to. A debugdpi of 144 against the usual 96 means a scale of 1.5.
    ProgramFolder folder;
    ASSERT_TRUE(folder.Write(L"data\\dpiconfig.ini",
                             "[basesetting]\r\ndebug=1\r\ndebugdpi=144\r\nsupportprocess=zyctrl_dpiview\r\n"));
    EXPECT_EQ(0, RunSuiteInCopy(folder, L"zyctrl_dpiview.exe", "DISABLED_InChildDialogViewDpi.*"));
}

TEST(DISABLED_InChildDialogViewDpi, SizeAtScaleOneAndAHalf) {
    // In the first row 300 x 1.5 = 450 is above the minimum of 400; a scaled minimum would have
    // given 600. In the third, 200 x 1.5 = 300 falls below it and becomes 400.
    struct Case {
        const char* xml;
        int width;
    } cases[] = {
        {"<layer width='300' height='100' min_width='400' dpiaware='1'/>", 450},
        {"<layer width='300' height='100' min_width='400'/>", 400},
        {"<layer width='200' height='100' min_width='400' dpiaware='1'/>", 400},
        // The largest window (what the screens show, here less than the layout bound of
        // 8192) is the largest once scaled too, not 1.5 times it.
        {"<layer width='100000' height='10' dpiaware='1'/>", ZyDialogFrame::LargestWindow().cx},
        {"<layer width='6000' height='10' dpiaware='1'/>", ZyDialogFrame::LargestWindow().cx},
    };
    // Makes sure the 6000 row is over the limit even before scaling. With a largest width of 1920,
    // a bound applied just before scaling would let through 1920 x 1.5 = 2880.
    ASSERT_LT(ZyDialogFrame::LargestWindow().cx, 6000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        TestDialog dialog(kViewLayout);
        ASSERT_TRUE(dialog.LoadLayoutXml(c.xml));
        ASSERT_NE(nullptr, dialog.Create(nullptr));
        RECT rect = {};
        dialog.GetWindowRect(&rect);
        EXPECT_EQ(c.width, rect.right - rect.left);
        dialog.DestroyWindow();
    }
    // The scale is known once the layout is loaded, before any window exists: 10 x 1.5 = 15, and
    // back again.
    TestDialog aware(kViewLayout);
    ASSERT_TRUE(aware.LoadLayoutXml("<layer width='10' height='10' dpiaware='1'/>"));
    EXPECT_EQ(15, aware.DpiScale(10));
    EXPECT_EQ(10, aware.DpiUnscale(15));
}

// A program without a manifest gets DPI-unaware threads, which read the screens in logical
// pixels; at 150 % and 200 % a scaled window is still bounded by the screens and centred
// on them in physical pixels, its own units.
TEST(DialogViewCreate, ScaledWindowOnAnUnawareThreadFitsTheScreen) {
    for (const DWORD dpi : {144ul, 192ul}) {
        SCOPED_TRACE(dpi);
        ProgramFolder folder;
        ASSERT_TRUE(folder.Write(L"data\\dpiconfig.ini", "[basesetting]\r\ndebug=1\r\ndebugdpi=" + std::to_string(dpi) +
                                                              "\r\nsupportprocess=zyctrl_unaware\r\n"));
        // Lives until the end of the pass, so the system setting covers the whole run of the child
        // process started in the next line.
        SystemDpi system(dpi);
        EXPECT_EQ(0, RunSuiteInCopy(folder, L"zyctrl_unaware.exe", "DISABLED_InChildUnawareThread.*"));
    }
}

TEST(DISABLED_InChildUnawareThread, ScaledWindowBoundAndCentredInPhysicalPixels) {
    // Checks that the system offers the call at all before the next line uses it. That line
    // changes this thread's awareness and would answer null on failure.
    ASSERT_TRUE(SystemDpi::SetThreadContext());
    ASSERT_TRUE(SystemDpi::SetThreadContext()(DPI_AWARENESS_CONTEXT_UNAWARE));
    // Measured in physical pixels, the units of the scaled window. The same calls made directly on
    // this thread give smaller, logical values.
    const SIZE screens =
        SystemDpi::Physically([] { return SIZE{GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)}; });
    const RECT work = SystemDpi::Physically([] {
        RECT area = {};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
        return area;
    });
    ASSERT_LT(GetSystemMetrics(SM_CXVIRTUALSCREEN), screens.cx) << "the thread reads the screens in logical pixels";
    TestDialog dialog(kViewLayout);
    ASSERT_TRUE(dialog.LoadLayoutXml("<layer width='930' height='580' dpiaware='1'/>"));
    // 930 x 1.5. The same value is expected in the run at 192 as in the one at 144, and likewise
    // 870 = 580 x 1.5 for the height below.
    ASSERT_EQ(1395, dialog.DpiScale(930));
    ASSERT_NE(nullptr, dialog.Create(nullptr));
    dialog.CenterWindow(nullptr);
    const RECT rect = SystemDpi::Physically([&] {
        RECT r = {};
        dialog.GetWindowRect(&r);
        return r;
    });
    // Repeats the limits of LargestWindow on physical sizes. LONG is used throughout because
    // std::min and std::max need both arguments to have one type.
    const auto largest = [](LONG screen) { return std::max(1024L, std::min(8192L, screen)); };
    EXPECT_EQ(std::min(1395L, largest(screens.cx)), rect.right - rect.left);
    EXPECT_EQ(std::min(870L, largest(screens.cy)), rect.bottom - rect.top);
    const bool onScreen =
        rect.left >= work.left && rect.top >= work.top && rect.right <= work.right && rect.bottom <= work.bottom;
    EXPECT_TRUE(onScreen) << "window " << rect.left << "," << rect.top << " - " << rect.right << "," << rect.bottom
                          << " on the work area " << work.right << " x " << work.bottom;
    dialog.DestroyWindow();
}

TEST(DialogViewCreate, TitlePlaceholders) { EXPECT_EQ(0, RunSuiteInChild("DISABLED_InChildDialogViewTitle.*")); }

TEST(DISABLED_InChildDialogViewTitle, StringsReplaceReferences) {
    // The string table is a single object shared by the whole process, so these strings are loaded
    // in a child process and cannot change titles in other tests.
    ASSERT_TRUE(ZyString::Instance().LoadStringsFromDocuments({CStringA("<string><s id='5'>A</s><s id='6'>B</s></string>")}));
    // A reference needs a percent sign at both ends. The first title has two side by side and
    // becomes AB; in the second the closing sign is missing, so the text stays as written.
    struct Case {
        const char* xml;
        const wchar_t* title;
    } cases[] = {
        {"<layer width='50' height='50' title='%str5%%str6%'/>", L"AB"},
        {"<layer width='50' height='50' title='x %str5'/>", L"x %str5"},
    };
    for (const Case& c : cases) {
        TestDialog dialog(kViewLayout);
        ASSERT_TRUE(dialog.LoadLayoutXml(c.xml));
        ASSERT_NE(nullptr, dialog.Create(nullptr));
        CString title;
        dialog.GetWindowText(title);
        EXPECT_STREQ(c.title, title.GetString());
        dialog.DestroyWindow();
    }
}

TEST(DialogViewModal, WithoutActiveWindowNothingIsDisabled) {
    HWND bystander = MakeOwner();
    // Comes after the bystander is made, since creating a visible window can make it the active
    // one.
    SetActiveWindow(nullptr);
    TestDialog dialog(kViewLayout);
    bool enabledDuring = false;
    dialog.onCreated = [&](TestDialog& d) {
        enabledDuring = IsWindowEnabled(bystander) != FALSE;
        d.EndDialog(3);
    };
    EXPECT_EQ(3, dialog.DoModal(nullptr));
    EXPECT_TRUE(enabledDuring);
    DestroyWindow(bystander);
}

// Destroyed from a message another thread sent while the loop waited for its next message
// (a close sent by another program ends so too): the loop ends, though no message of the
// window's is left to wake it.
TEST(DialogViewModal, DestroyedInsideAMessageSentFromAnotherThreadEndsTheLoop) {
    TestDialog dialog(kViewLayout);
    // Tells the other thread that the window exists, and which one it is. It is atomic because
    // both threads use it, while runs is touched by the dialog's thread alone.
    std::atomic<HWND> window{nullptr};
    int runs = 0;
    dialog.onCreated = [&](TestDialog& d) {
        // The first run hands out the handle. The second is caused by the WM_APP from the other
        // thread and destroys the window while that message is still being handled.
        if (runs++ == 0) window = d.m_hWnd;
        else d.DestroyWindow();
    };
    std::atomic<bool> ended{false}, woken{false};
    const DWORD uiThread = GetCurrentThreadId();
    std::thread other([&] {
        const DWORD begun = GetTickCount();
        while (!window && GetTickCount() - begun < 30000) Sleep(10);
        Sleep(500);  // the loop waits for its next message
        // Sent rather than posted, so nothing enters the queue: the message is handled inside the
        // loop's wait, which does not return because of it. When this call comes back, the window
        // is already destroyed.
        SendMessageW(window, WM_APP, 0, 0);
        const DWORD sent = GetTickCount();
        while (!ended && GetTickCount() - sent < 5000) Sleep(10);
        // A loop still waiting is woken, so that the test ends and says so.
        if (!ended) woken = PostThreadMessageW(uiThread, WM_NULL, 0, 0) != FALSE;
    });
    dialog.DoModal(nullptr);
    // Set before the join, or the other thread would wait its full 5 seconds and then post a
    // wake-up that nobody needs. After the join, woken has its final value.
    ended = true;
    other.join();
    EXPECT_EQ(2, runs);
    EXPECT_FALSE(woken) << "the loop still waited 5 s after its window was destroyed";
}
