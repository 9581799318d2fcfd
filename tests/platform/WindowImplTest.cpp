// Window implementations on real windows: binding before the first message, class
// names, message-map chaining and the handled flag, the final message, subclassing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CWindowImpl.h"

namespace {

// The offsets 1 to 5 from WM_APP return in the tests' expectations: handlers build their log text
// and their result from msg - WM_APP, so renumbering a constant changes strings such as "base 2"
// and results such as 1002.
const UINT kBaseAndDerived = WM_APP + 1;  // both handle it: the derived map wins
const UINT kDerivedPasses = WM_APP + 2;   // derived clears the flag: the base answers
const UINT kNobody = WM_APP + 3;          // nobody: the default procedure answers 0
const UINT kNestedThenPass = WM_APP + 4;  // derived clears the flag, then a nested message is handled
const UINT kPassToDefault = WM_APP + 5;   // derived clears the flag, no base entry

// Records every message the map sees, and whether the object was bound at that moment.
class RecordingWindow : public CWindowImpl<RecordingWindow, CWindow, CWinTraits<WS_OVERLAPPEDWINDOW, 0>> {
public:
    struct Seen { UINT msg; bool bound; };
    std::vector<Seen> seen;
    std::vector<std::string> events;
    // Set this only for an object made with new; the tests that keep the object on the stack must
    // leave it false.
    bool deleteOnFinal = false;
    // Points to a flag outside the object, because the object's own members cannot be read once it
    // has deleted itself.
    bool* finalFlag = nullptr;

    BEGIN_MSG_MAP(RecordingWindow)
        MESSAGE_RANGE_HANDLER(0, 0xFFFF, OnAny)
        MESSAGE_HANDLER(WM_CLOSE, OnClose)
    END_MSG_MAP()

    LRESULT OnAny(UINT msg, WPARAM, LPARAM, BOOL& bHandled) {
        // The null test keeps an unbound object from counting as bound when both handles are null.
        seen.push_back({msg, m_hWnd != nullptr && m_hWnd == GetCurrentMessage()->hwnd});
        if (msg == WM_NCDESTROY) events.push_back("ncdestroy");
        // Clearing the flag makes this a pure observer: WM_CLOSE goes on to the next map entry,
        // and the creation messages still get the default processing that lets Create succeed.
        bHandled = FALSE;
        return 0;
    }
    LRESULT OnClose(UINT, WPARAM, LPARAM, BOOL&) {
        events.push_back("close begins");
        // Destruction is synchronous, so WM_NCDESTROY passes through OnAny before this call
        // returns. The object must outlive the call, since the next line still writes to events.
        DestroyWindow();
        events.push_back("close ends");
        return 0;
    }
    void OnFinalMessage(HWND hWnd) override {
        // The object is already released from the window (which has had WM_NCDESTROY).
        events.push_back(std::string("final") + (m_hWnd == nullptr && hWnd != nullptr ? " after destruction" : " too early"));
        if (finalFlag) *finalFlag = true;
        // Nothing may touch a member after this, so it stays the last statement and finalFlag is
        // written before it.
        if (deleteOnFinal) delete this;
    }
    bool Saw(UINT msg) const {
        for (const Seen& s : seen)
            if (s.msg == msg) return true;
        return false;
    }
};

// A window with a sizing frame gets WM_GETMINMAXINFO before WM_NCCREATE, so an object that is
// bound only at WM_NCCREATE would miss it. No style is passed, so WS_THICKFRAME comes from the
// class's traits.
TEST(WindowImplTest, ObjectIsBoundBeforeTheFirstMessageOfAResizableWindow) {
    RecordingWindow w;
    ASSERT_TRUE(w.Create(nullptr, CWindow::rcDefault) != nullptr) << GetLastError();
    ASSERT_TRUE(w.GetStyle() & WS_THICKFRAME);
    ASSERT_FALSE(w.seen.empty());
    EXPECT_TRUE(w.Saw(WM_GETMINMAXINFO));
    EXPECT_TRUE(w.Saw(WM_NCCREATE));
    EXPECT_TRUE(w.Saw(WM_CREATE));
    for (const auto& s : w.seen) EXPECT_TRUE(s.bound) << "message " << s.msg << " reached an unbound object";
    // The window goes first, because its messages are dispatched to the stack object w.
    w.DestroyWindow();
}

class HandledBase : public CWindowImpl<HandledBase> {
public:
    std::vector<std::string> calls;
    BEGIN_MSG_MAP(HandledBase)
        MESSAGE_HANDLER(kBaseAndDerived, OnBase)
        MESSAGE_HANDLER(kDerivedPasses, OnBase)
        MESSAGE_HANDLER(kNestedThenPass, OnBase)
    END_MSG_MAP()
    LRESULT OnBase(UINT msg, WPARAM, LPARAM, BOOL&) {
        calls.push_back("base " + std::to_string(static_cast<int>(msg) - WM_APP));
        return 1000 + (static_cast<int>(msg) - WM_APP);
    }
};

// Messages enter at this map although CWindowImpl is instantiated for HandledBase. The chain entry
// stands last, so the base sees only what the entries above it left unhandled.
class HandledDerived : public HandledBase {
public:
    BEGIN_MSG_MAP(HandledDerived)
        MESSAGE_HANDLER(kBaseAndDerived, OnDerived)
        MESSAGE_HANDLER(kDerivedPasses, OnDerivedPasses)
        MESSAGE_HANDLER(kNestedThenPass, OnNestedThenPass)
        MESSAGE_HANDLER(kPassToDefault, OnDerivedPasses)
        MESSAGE_HANDLER(WM_SETTEXT, OnDerivedPasses)
        CHAIN_MSG_MAP(HandledBase)
    END_MSG_MAP()
    LRESULT OnDerived(UINT msg, WPARAM, LPARAM, BOOL&) {
        calls.push_back("derived " + std::to_string(static_cast<int>(msg) - WM_APP));
        return 2000 + (static_cast<int>(msg) - WM_APP);
    }
    LRESULT OnDerivedPasses(UINT msg, WPARAM, LPARAM, BOOL& bHandled) {
        // The cast keeps the subtraction signed: WM_SETTEXT (12) gives 12 - 32768 = -32756, a
        // negative number in the log.
        calls.push_back("derived passes " + std::to_string(static_cast<int>(msg) - WM_APP));
        bHandled = FALSE;
        // An arbitrary value that must not reach the sender: with the flag cleared, the result
        // comes from the base or the default procedure.
        return 7;
    }
    // Adds no entry of its own to calls, so the log of this case holds only the nested handler and
    // the base.
    LRESULT OnNestedThenPass(UINT, WPARAM, LPARAM, BOOL& bHandled) {
        bHandled = FALSE;
        // The nested message is handled (its flag is TRUE); ours must stay cleared.
        nestedResult = SendMessage(kBaseAndDerived);
        flagAfterNested = IsMsgHandled();
        return 0;
    }
    LRESULT nestedResult = 0;
    // Starts as TRUE so that the test's EXPECT_FALSE can pass only if the handler has run and
    // stored a cleared flag.
    BOOL flagAfterNested = TRUE;
};

// One message with the result its sender must get and the handlers that must run, in order.
struct ChainCase {
    UINT msg;
    LRESULT result;
    std::vector<std::string> calls;
};

TEST(WindowImplTest, MapsChainFromDerivedToBaseWithTheHandledFlag) {
    HandledDerived w;
    ASSERT_TRUE(w.Create(nullptr, nullptr, L"t", WS_POPUP) != nullptr);
    // In the second case OnDerivedPasses logs "derived passes 2" and clears the flag, the chain
    // reaches OnBase, and 1000 + 2 = 1002 replaces the 7.
    const ChainCase cases[] = {
        {kBaseAndDerived, 2001, {"derived 1"}},
        {kDerivedPasses, 1002, {"derived passes 2", "base 2"}},
        {kNobody, 0, {}},
        {kPassToDefault, 0, {"derived passes 5"}},
    };
    for (const ChainCase& c : cases) {
        w.calls.clear();
        EXPECT_EQ(c.result, w.SendMessage(c.msg)) << c.msg - WM_APP;
        EXPECT_EQ(c.calls, w.calls) << c.msg - WM_APP;
    }
    // A handler that clears the flag lets the default procedure do its work.
    w.calls.clear();
    EXPECT_TRUE(w.SetWindowText(L"from default"));
    CString text;
    w.GetWindowText(text);
    EXPECT_STREQ(L"from default", text);
    EXPECT_EQ(std::vector<std::string>{"derived passes -" + std::to_string(WM_APP - WM_SETTEXT)}, w.calls);
    w.DestroyWindow();
}

TEST(WindowImplTest, HandledFlagIsRestoredAroundNestedMessages) {
    HandledDerived w;
    ASSERT_TRUE(w.Create(nullptr, nullptr, L"t", WS_POPUP) != nullptr);
    // The nested send is answered by OnDerived with 2000 + 1 and counts as handled. The outer flag
    // is still cleared afterwards, so the chain goes on to OnBase, which returns 1000 + 4.
    EXPECT_EQ(1004, w.SendMessage(kNestedThenPass));  // went on to the base
    EXPECT_EQ(2001, w.nestedResult);
    EXPECT_FALSE(w.flagAfterNested);
    EXPECT_EQ((std::vector<std::string>{"derived 1", "base 4"}), w.calls);
    EXPECT_TRUE(w.IsMsgHandled());  // back to its value between messages
    w.DestroyWindow();
}

TEST(WindowImplTest, FinalMessageComesAfterDestruction) {
    RecordingWindow w;
    ASSERT_TRUE(w.Create(nullptr, nullptr, L"t", WS_POPUP) != nullptr);
    w.DestroyWindow();
    EXPECT_EQ((std::vector<std::string>{"ncdestroy", "final after destruction"}), w.events);
    EXPECT_EQ(nullptr, w.m_hWnd);
}

// After WM_CLOSE the pointer w dangles, so the checks use only the raw handle and the local flag.
TEST(WindowImplTest, FinalMessageMayDeleteTheObject) {
    bool finalCalled = false;
    auto* w = new RecordingWindow;
    w->deleteOnFinal = true;
    w->finalFlag = &finalCalled;
    HWND hWnd = w->Create(nullptr, nullptr, L"t", WS_POPUP);
    ASSERT_TRUE(hWnd != nullptr);
    ::SendMessageW(hWnd, WM_CLOSE, 0, 0);
    EXPECT_TRUE(finalCalled);
    EXPECT_FALSE(::IsWindow(hWnd));
}

// DestroyWindow runs inside OnClose, so the final message has to wait until that handler has
// returned. If it came at WM_NCDESTROY, an object that deletes itself there would be gone while
// OnClose was still using it.
TEST(WindowImplTest, FinalMessageOrderWithDestroyInsideAHandler) {
    RecordingWindow w;
    ASSERT_TRUE(w.Create(nullptr, nullptr, L"t", WS_POPUP) != nullptr);
    w.SendMessage(WM_CLOSE);
    EXPECT_EQ((std::vector<std::string>{"close begins", "ncdestroy", "close ends", "final after destruction"}),
              w.events);
}

class DeclaredName : public CWindowImpl<DeclaredName> {
public:
    DECLARE_WND_CLASS(L"QvTestDeclaredClass")
    BEGIN_MSG_MAP(DeclaredName)
    END_MSG_MAP()
};
// GeneratedA and GeneratedB differ only in type, which shows that a generated class name is shared
// by the objects of one type but not between types.
class GeneratedA : public CWindowImpl<GeneratedA> {
public:
    BEGIN_MSG_MAP(GeneratedA)
    END_MSG_MAP()
};
class GeneratedB : public CWindowImpl<GeneratedB> {
public:
    BEGIN_MSG_MAP(GeneratedB)
    END_MSG_MAP()
};

std::wstring ClassOf(HWND hWnd) {
    // Zero-filled, so a failed call yields an empty string. The test checks for a non-empty name
    // because two failures would otherwise compare equal.
    wchar_t name[256] = {};
    ::GetClassNameW(hWnd, name, 256);
    return name;
}

TEST(WindowImplTest, ClassesAreRegisteredUnderDeclaredOrGeneratedNames) {
    DeclaredName d;
    GeneratedA a1, a2;
    GeneratedB b;
    ASSERT_TRUE(d.Create(nullptr, nullptr, nullptr, WS_POPUP));
    ASSERT_TRUE(a1.Create(nullptr, nullptr, nullptr, WS_POPUP));
    ASSERT_TRUE(a2.Create(nullptr, nullptr, nullptr, WS_POPUP));
    ASSERT_TRUE(b.Create(nullptr, nullptr, nullptr, WS_POPUP));
    EXPECT_EQ(L"QvTestDeclaredClass", ClassOf(d));
    EXPECT_EQ(ClassOf(a1), ClassOf(a2));
    EXPECT_NE(ClassOf(a1), ClassOf(b));
    EXPECT_FALSE(ClassOf(a1).empty());
    WNDCLASSEXW info = {};
    info.cbSize = sizeof(info);
    // A window class is looked up by module as well as name, so the query needs the instance it
    // was registered with.
    ASSERT_TRUE(::GetClassInfoExW(CWndClassInfo::ModuleInstance(), L"QvTestDeclaredClass", &info));
    EXPECT_EQ(static_cast<UINT>(CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS), info.style);
    // Creating again while a window exists is refused.
    EXPECT_EQ(nullptr, d.Create(nullptr, nullptr, nullptr, WS_POPUP));
    for (CWindow* w : std::vector<CWindow*>{&d, &a1, &a2, &b}) w->DestroyWindow();
}

TEST(WindowImplTest, TraitsStyleAppliesOnlyWhenNoneIsGiven) {
    DeclaredName child;
    CWindow parent;
    ASSERT_TRUE(parent.Create(L"STATIC", nullptr, nullptr, nullptr, WS_POPUP));
    // No style is given here, unlike the WS_POPUP of the other tests. The traits supply WS_CHILD,
    // which is why a parent has to exist first.
    ASSERT_TRUE(child.Create(parent, nullptr));
    const DWORD traits = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    EXPECT_EQ(traits, child.GetStyle() & traits);
    // Destroying the parent destroys the child window too, while the child object is still in
    // scope.
    parent.DestroyWindow();
}

class SubclassOfStatic : public CWindowImpl<SubclassOfStatic> {
public:
    BEGIN_MSG_MAP(SubclassOfStatic)
        MESSAGE_HANDLER(WM_APP, OnApp)
    END_MSG_MAP()
    LRESULT OnApp(UINT, WPARAM, LPARAM, BOOL&) { return 77; }
};

TEST(WindowImplTest, SubclassingServesAnExistingWindowAndGivesItBack) {
    CWindow stat;
    ASSERT_TRUE(stat.Create(L"STATIC", nullptr, nullptr, L"text", WS_POPUP));
    LONG_PTR original = stat.GetWindowLongPtr(GWLP_WNDPROC);
    SubclassOfStatic sub;
    ASSERT_TRUE(sub.SubclassWindow(stat));
    // Sent through the plain CWindow, so the 77 shows that the window's own procedure now leads to
    // sub.
    EXPECT_EQ(77, stat.SendMessage(WM_APP));
    // Unhandled messages reach the control's own procedure.
    CString text;
    stat.GetWindowText(text);
    EXPECT_STREQ(L"text", text);
    SubclassOfStatic second;
    EXPECT_FALSE(second.SubclassWindow(stat));  // one object per window
    // The refused second attempt must not have disturbed sub, which still hands back the handle it
    // holds.
    EXPECT_EQ(static_cast<HWND>(stat), sub.UnsubclassWindow());
    EXPECT_EQ(original, stat.GetWindowLongPtr(GWLP_WNDPROC));
    EXPECT_EQ(0, stat.SendMessage(WM_APP));
    stat.DestroyWindow();
}

}  // namespace
