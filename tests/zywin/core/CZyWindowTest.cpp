/*
 * Checks the parts of an element that need no painting: text with place-holders, loading from XML,
 * attributes, state and visibility through the parents, answers to messages, and the registry of
 * handles and groups. An element gets its handle on creation, and parents, hit tests and the
 * registry refer to it by that number instead of a pointer. The string table and the registry are
 * single instances that live on between tests. Tests therefore load the strings they need and use
 * group names of their own.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ChildSuite.h"
#include "ElementFixtures.h"
#include "zywin/core/ZyString.h"
#include "zywin/core/ZyWindowRegistry.h"

namespace {

const char* const kStrings =
    "<string><s id=\"1\">A</s><s id=\"2\">B</s><s id=\"60000\">Title</s></string>";

// A place-holder is "%str", a positive number and a closing "%". Zero, a negative number, letters
// or a missing end leave the text as it stands. In "%str1%%str0%%str2%" the first becomes A, the
// second is bad, and the third stays although id 2 exists.
TEST(ZyStringPlaceholders, Expand) {
    ASSERT_TRUE(ZyString::Instance().LoadStringsFromDocuments({CStringA(kStrings)}));
    struct Case {
        const wchar_t* text;
        const wchar_t* result;
    } cases[] = {
        {L"%str1%%str2%", L"AB"},
        {L"%str60000%", L"Title"},
        {L"x%str1%y", L"xAy"},
        {L"%str0%", L"%str0%"},
        {L"%strx%", L"%strx%"},
        {L"%str-3%", L"%str-3%"},
        {L"abc%str5", L"abc%str5"},
        {L"[%str99%]", L"[]"},                 // an unknown id gives the empty text
        {L"%str1%%str0%%str2%", L"A%str0%%str2%"},  // a bad place-holder ends the replacing
        {L"no place-holder", L"no place-holder"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CString(c.result), ZyString::Instance().ExpandPlaceholders(c.text)) << CStringA(c.text).GetString();
}

TEST(CZyWindowLoad, TextPlaceholdersAndShow) {
    // The table is shared, so the test loads the strings itself and does not rely on the one
    // before it.
    ASSERT_TRUE(ZyString::Instance().LoadStringsFromDocuments({CStringA(kStrings)}));
    TestElement e;
    // LoadFromXml answers 1 on success. The place-holders are already replaced when the text is
    // read back.
    ASSERT_EQ(1, LoadFromXml(e, "<t width=\"10\" height=\"10\" show=\"0\">%str1%-%str2%</t>"));
    EXPECT_EQ(CString(L"A-B"), e.GetText());
    // With false only the element's own flag is asked, which show="0" has cleared.
    EXPECT_FALSE(e.IsVisible(false));

    TestElement cdata;
    // Inside CDATA the angle brackets are plain text and do not start a child element.
    ASSERT_EQ(1, LoadFromXml(cdata, "<t width=\"10\" height=\"10\"><![CDATA[<b>é</b>]]></t>"));
    EXPECT_EQ(CString(L"<b>\u00e9</b>"), cdata.GetText());
    // A null node is refused with 0.
    EXPECT_EQ(0, TestElement().Load(nullptr));
}

// Width and height each get one mode: "full", fixed for a number above zero, or automatic for
// everything else, including a missing value, zero, a negative number and "Full" with a capital. A
// valid pos sets both to automatic and leaves out the two float bits altogether.
TEST(CZyWindowLoad, SizeModes) {
    using W = CZyWindow;
    struct Case {
        const char* xml;
        DWORD mode;
        // Only a fixed size reaches the rectangle at load time; a full side stays 0.
        LONG right, bottom;
    } cases[] = {
        {"<t width=\"full\" height=\"30\"/>", W::kSizeFullWidth | W::kSizeFixedHeight | W::kSizeNotFloat, 0, 30},
        {"<t width=\"40\" height=\"full\" float=\"1\"/>", W::kSizeFixedWidth | W::kSizeFullHeight | W::kSizeFloat, 40, 0},
        {"<t/>", W::kSizeAutoWidth | W::kSizeAutoHeight | W::kSizeNotFloat, 0, 0},  // empty text measures 0 x 0
        {"<t width=\"-5\" height=\"0\" float=\"0\"/>", W::kSizeAutoWidth | W::kSizeAutoHeight | W::kSizeNotFloat, 0, 0},
        {"<t width=\"Full\" height=\"7\"/>", W::kSizeAutoWidth | W::kSizeFixedHeight | W::kSizeNotFloat, 0, 7},
        // A valid pos ignores width, height and float.
        {"<t pos=\"10,10\" width=\"full\" height=\"30\" float=\"1\"/>", W::kSizeAutoWidth | W::kSizeAutoHeight, 0, 0},
        // A pos with three items is no pos.
        {"<t pos=\"1,2,3\" width=\"5\" height=\"6\"/>", W::kSizeFixedWidth | W::kSizeFixedHeight | W::kSizeNotFloat, 5, 6},
    };
    for (const Case& c : cases) {
        TestElement e;
        ASSERT_EQ(1, LoadFromXml(e, c.xml)) << c.xml;
        EXPECT_EQ(c.mode, e.GetSizeMode()) << c.xml;
        EXPECT_EQ(c.right, e.Rect().right) << c.xml;
        EXPECT_EQ(c.bottom, e.Rect().bottom) << c.xml;
    }
}

// Both 0 and 1 mean that the attribute was accepted, and only E_FAIL says that the name is
// unknown. As an HRESULT 1 is a success code, a caller must use SUCCEEDED or FAILED and not
// compare with zero. Names are case-sensitive, so "ID" fails where "id" works. "show" and "width"
// fail here although loading from XML understands them.
TEST(CZyWindowAttributes, ResultCodes) {
    struct Case {
        const char* name;
        const char* value;
        HRESULT result;
    } cases[] = {
        {"class", "x", 0},          {"id", "5", 1},          {"alphatxt", "9", 0},       {"crbg", "FF0000", 1},
        {"crtext", "00FF00", 1},    {"font", "0204", 1},     {"href", "http://a", 1},    {"tip", "t", 1},
        {"pos", "1,2", 1},          {"transparent", "1", 1}, {"headacceptlbtndownmsg", "1", 1},
        {"notify", "3", 1},         {"forceupdatestyle", "1", 0}, {"autofixtextrect", "0", 0},
        {"border", "1", 0},         {"correctdrawbg", "0", 0},    {"layout_width", "10", 0},
        {"layout_float", "1", 0},   {"layout_margin_left", "3", 0},
        {"unknown", "1", E_FAIL},   {"layout_", "1", E_FAIL},      {"layout_nothing", "1", E_FAIL},
        {"ID", "1", E_FAIL},        {"show", "1", E_FAIL},         {"width", "1", E_FAIL},
    };
    for (const Case& c : cases) {
        TestElement e;
        EXPECT_EQ(c.result, e.SetAttribute(c.name, c.value, TRUE)) << c.name;
    }
}

TEST(CZyWindowAttributes, Fields) {
    // The tip is given as the three UTF-8 bytes of U+4F60 and must come back as one wide
    // character.
    TestElement e;
    ASSERT_EQ(1, LoadFromXml(e, "<t id=\"7\" class=\"cls\" crtext=\"102030\" alphatxt=\"99\" tip=\"\xE4\xBD\xA0\" "
                                "href=\"h\" transparent=\"1\" headacceptlbtndownmsg=\"1\" notify=\"2\" "
                                "layout_width=\"-2\" layout_height=\"50\" layout_max_width=\"80\" width=\"3\" height=\"4\"/>"));
    EXPECT_EQ(7, e.GetId());
    EXPECT_STREQ("cls", e.GetStyleName());
    // The text is in the order red, green, blue, while a COLORREF keeps red in its lowest byte; a
    // plain hex conversion would swap the two ends.
    EXPECT_EQ(RGB(0x10, 0x20, 0x30), e.GetTextColorAttr());
    EXPECT_EQ(99, e.GetTextAlpha());
    EXPECT_EQ(CString(L"\u4f60"), e.GetTipText());
    EXPECT_EQ(CString(L"h"), e.GetHref());
    EXPECT_EQ(1, e.IsTransparent());
    EXPECT_EQ(1, e.GetHeadAcceptLButtonDownMsg());
    EXPECT_EQ(2, e.GetNotify());
    // The layout values are kept apart from width="3" and height="4", and a negative one is stored
    // as given.
    EXPECT_EQ(-2, e.GetLayoutParam().width);
    EXPECT_EQ(50, e.GetLayoutParam().height);
    EXPECT_EQ(80, e.GetLayoutParam().maxWidth);
}

TEST(CZyWindowState, ModifyStateAndVisibility) {
    TestElement e;
    e.ModifyState(CZyWindow::kStateHover, 0);
    // ModifyState sets the bits of its first argument, clears those of the second and answers the
    // state from before the change. Here it answers 1 and leaves 1 | 4 = 5; the next call answers
    // 5 and leaves 4.
    EXPECT_EQ(1u, e.ModifyState(4, 0));
    EXPECT_EQ(5u, e.GetState());
    EXPECT_EQ(5u, e.ModifyState(0, 1));
    EXPECT_EQ(4u, e.GetState());

    FakeContainer parent;
    TestElement child;
    child.SetParentHandle(parent.GetHandle());
    EXPECT_TRUE(child.IsVisible(true));
    // Hiding the parent does not touch the child's own flag. The child is hidden only when its
    // ancestors are asked too, and the disabled state below works the same way.
    parent.SetVisible(false);
    EXPECT_TRUE(child.IsVisible(false));
    EXPECT_FALSE(child.IsVisible(true));
    parent.ModifyState(CZyWindow::kStateDisabled, 0);
    EXPECT_FALSE(child.IsDisabled(false));
    EXPECT_TRUE(child.IsDisabled(true));

    // Visibility changes reach the parent as "show", only when they change something.
    child.SetVisible(true);
    child.SetVisible(false);
    child.SendElementMessage(WM_SHOWWINDOW, 0, 0);
    child.SendElementMessage(WM_SHOWWINDOW, 1, 0);
    // Of the four calls only two change something: SetVisible(false) hides the child and the
    // message with 1 shows it again. The first call finds it visible already, and the message with
    // 0 finds it hidden already.
    EXPECT_EQ((std::vector<std::string>{"show", "show"}), parent.changes);
}

// A child may outlive its parent. The stored handle is then unknown to the registry, the walk ends
// there, and only the child's own flag decides.
TEST(CZyWindowState, AncestorWalkStopsAtUnknownHandle) {
    TestElement child;
    {
        FakeContainer parent;
        parent.SetVisible(false);
        child.SetParentHandle(parent.GetHandle());
        EXPECT_FALSE(child.IsVisible(true));
    }
    EXPECT_TRUE(child.IsVisible(true));
    child.SetVisible(false);  // nobody to tell, no crash
}

// A result of 0 can come from a handled or an unhandled message, so IsHandled has to be checked as
// well.
TEST(CZyWindowMessages, BaseHandler) {
    struct Case {
        UINT message;
        bool handled;
        LRESULT result;
    } cases[] = {
        {WM_CREATE, true, 1},     {WM_DESTROY, true, 0},      {WM_LBUTTONDOWN, true, 0}, {WM_LBUTTONUP, true, 0},
        {WM_MOUSELEAVE, true, 0}, {WM_MOUSEMOVE, true, 0},    {WM_KEYDOWN, false, 0},    {WM_TIMER, false, 0},
    };
    for (const Case& c : cases) {
        TestElement e;
        EXPECT_EQ(c.result, e.SendElementMessage(c.message, 0, 0)) << c.message;
        EXPECT_EQ(c.handled, e.IsHandled()) << c.message;
    }
}

// The left and top edges belong to the element, the right and bottom ones do not: 29,39 is the
// last pixel inside. A miss answers 0, which is no element's handle.
TEST(CZyWindowMessages, HitTest) {
    TestElement e;
    e.SetRect(RECT{10, 20, 30, 40});
    EXPECT_EQ(e.GetHandle(), e.HitTest(10, 20, 0));
    EXPECT_EQ(e.GetHandle(), e.HitTest(29, 39, 0));
    EXPECT_EQ(0u, e.HitTest(30, 25, 0));
    EXPECT_EQ(0u, e.HitTest(15, 40, 0));
}

TEST(CZyWindowMessages, CursorOfTheStyle) {
    UseStyles("<style><class name=\"link\" cursor=\"hand\"/></style>");
    TestElement link, plain;
    LoadFromXml(link, "<t class=\"link\" width=\"1\" height=\"1\"/>");
    LoadFromXml(plain, "<t width=\"1\" height=\"1\"/>");
    link.UpdateCursor();
    // The system cursors are shared, so loading one again gives the same handle and the two can be
    // compared.
    EXPECT_EQ(LoadCursorW(nullptr, IDC_HAND), GetCursor());
    // Runs after the hand was set, which shows that an element without a cursor style puts the
    // arrow back.
    plain.UpdateCursor();
    EXPECT_EQ(LoadCursorW(nullptr, IDC_ARROW), GetCursor());
}

// A handle kept after its element is gone must find nothing, not some newer element. The numbers
// therefore only go up.
TEST(ZyWindowRegistry, HandlesNeverReused) {
    ZyWindowRegistry& registry = ZyWindowRegistry::Instance();
    UINT first;
    {
        TestElement a;
        first = a.GetHandle();
        EXPECT_EQ(&a, registry.Lookup(first));
    }
    EXPECT_EQ(nullptr, registry.Lookup(first));
    TestElement b;
    EXPECT_GT(b.GetHandle(), first);
    EXPECT_EQ(nullptr, registry.Lookup(0));
}

// Handles count up for the whole process, and other tests may have created elements before this
// one. The check therefore runs in a child process, where the count starts fresh.
TEST(ZyWindowRegistry, FirstHandleIsOne) { EXPECT_EQ(0, RunSuiteInChild("DISABLED_InChildRegistry.*")); }

// The DISABLED_ prefix keeps this out of a normal run, where the first handle would depend on the
// tests before it.
TEST(DISABLED_InChildRegistry, FirstHandleIsOne) {
    TestElement first;
    EXPECT_EQ(1u, first.GetHandle());
    TestElement second;
    EXPECT_EQ(2u, second.GetHandle());
}

TEST(ZyWindowRegistry, Groups) {
    ZyWindowRegistry& registry = ZyWindowRegistry::Instance();
    TestElement a, b, c;
    for (TestElement* e : {&a, &b, &c}) ASSERT_TRUE(registry.AddToGroup(e, "grp-select"));
    // Setting the bit directly does not enforce a single choice, so two members can be checked at
    // once until SelectInGroup clears the others.
    a.ModifyState(CZyWindow::kStateChecked, 0);
    c.ModifyState(CZyWindow::kStateChecked, 0);
    registry.SelectInGroup(&b, "grp-select");
    EXPECT_FALSE(a.GetState() & CZyWindow::kStateChecked);
    EXPECT_TRUE(b.GetState() & CZyWindow::kStateChecked);
    EXPECT_FALSE(c.GetState() & CZyWindow::kStateChecked);
    EXPECT_TRUE(registry.IsAnyCheckedInGroup("grp-select"));

    // Selecting an element that is no member still checks it.
    TestElement outsider;
    // The members are unchecked all the same: b loses its mark, and the group has no checked
    // member left.
    registry.SelectInGroup(&outsider, "grp-select");
    EXPECT_TRUE(outsider.GetState() & CZyWindow::kStateChecked);
    EXPECT_FALSE(registry.IsAnyCheckedInGroup("grp-select"));

    EXPECT_FALSE(registry.IsAnyCheckedInGroup("grp-never-named"));
    EXPECT_FALSE(registry.AddToGroup(nullptr, "grp-select"));
}

TEST(ZyWindowRegistry, RemoveEveryOccurrence) {
    ZyWindowRegistry& registry = ZyWindowRegistry::Instance();
    TestElement a;
    a.ModifyState(CZyWindow::kStateChecked, 0);
    // Adding the same element twice is accepted and makes two entries. One removal must take both,
    // or the element, which is still checked, would be found again below.
    ASSERT_TRUE(registry.AddToGroup(&a, "grp-twice"));
    ASSERT_TRUE(registry.AddToGroup(&a, "grp-twice"));
    EXPECT_TRUE(registry.IsAnyCheckedInGroup("grp-twice"));
    registry.RemoveFromGroup(&a, "grp-twice");
    EXPECT_FALSE(registry.IsAnyCheckedInGroup("grp-twice"));
}

// The group keeps no hold on its members. An element takes itself out when it is destroyed, so
// nobody has to call RemoveFromGroup first.
TEST(ZyWindowRegistry, DestroyedElementLeavesItsGroups) {
    ZyWindowRegistry& registry = ZyWindowRegistry::Instance();
    {
        TestElement gone;
        gone.ModifyState(CZyWindow::kStateChecked, 0);
        ASSERT_TRUE(registry.AddToGroup(&gone, "grp-destroyed"));
    }
    EXPECT_FALSE(registry.IsAnyCheckedInGroup("grp-destroyed"));
    TestElement other;
    registry.SelectInGroup(&other, "grp-destroyed");  // no dangling member touched
    EXPECT_TRUE(other.GetState() & CZyWindow::kStateChecked);
}

}  // namespace
