/*
 * Loads CZyDialog from XML strings, sends it element messages and compares what its child elements
 * saw with an expected log. The recording elements append "id:event" strings to one static list,
 * which the fixture empties before each test and tests empty again between steps. SetUp puts the
 * test tags into the shared tag factory, so a tag such as "rec" becomes a recording element when a
 * dialog loads its children. Loading alone gives no rectangles: tests about layout, hits or
 * painting go through LoadAndPlace, which follows the load with WM_WINDOWPOSCHANGED. The two tests
 * at the end work on the tag table and the factory without a fixture.
 */
#include <gtest/gtest.h>

#include <tinyxml.h>

#include <functional>
#include <string>
#include <vector>

#include "ElementFixtures.h"
#include "zywin/core/CZyDialog.h"
#include "zywin/core/IZyControlCreator.h"
#include "zywin/core/ZyTagFactory.h"
#include "zywin/core/ZyWindowRegistry.h"

namespace {

// What the recording elements saw, as "id:event" lines.
std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

// Entries keep the order of the calls, so comparing the whole vector checks order and number of
// events together.
void Record(int id, const std::string& what) { Events().push_back(std::to_string(id) + ":" + what); }

// A plain element that records its element messages, host messages and real-window
// calls.
class RecElement : public CZyWindow {
public:
    // GetClassName is virtual, so the derived elements answer to their own tag without overriding
    // this, and no longer to "rec".
    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "rec"; }
    // Logs first and then hands the message to the base class, so showing, placing and destroying
    // still work as for an ordinary element.
    BOOL HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        if (message == WM_DESTROY) Record(id_, "destroy");
        if (message == WM_PAINT) Record(id_, "paint");
        if (message == WM_MOUSEMOVE) Record(id_, "move");
        return CZyWindow::HandleMessage(window, message, wParam, lParam, result);
    }
    // Puts the message number into the text, so WM_MOVE, which is 3, becomes "1:host3" for element
    // 1.
    void OnHostWindowMessage(UINT message, WPARAM, LPARAM) override { Record(id_, "host" + std::to_string(message)); }
    // The entry shows both that this element was asked at all and which extra value reached it.
    UINT HitTest(int x, int y, LPARAM extra) override {
        Record(id_, "hit" + std::to_string(extra));
        return CZyWindow::HitTest(x, y, extra);
    }
};

// A recording element whose mouse move runs the test's hook (a hover handler) once; the
// hook may destroy the element, which is not touched after it.
std::function<void()>& MoveHook() {
    // One hook is shared by the tests and all hooked elements. A test's hook captures its locals
    // by reference, so it must be emptied before that test returns.
    static std::function<void()> hook;
    return hook;
}
class HookedElement : public RecElement {
public:
    const char* GetClassName() const override { return "hooked"; }
    BOOL HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        // The base handling comes first because it uses the element, which may be gone once the
        // hook has run. After the hook only this local is read.
        const BOOL handled = RecElement::HandleMessage(window, message, wParam, lParam, result);
        if (message == WM_MOUSEMOVE && MoveHook()) {
            // Swapping into a local empties the shared hook before the call, so a further move
            // cannot run it a second time. It also keeps the function object alive while it runs,
            // even if MoveHook is assigned meanwhile.
            std::function<void()> hook;
            hook.swap(MoveHook());
            hook();
        }
        return handled;
    }
};

// An element hosting a real window, for the panels' ShowRealWindows.
class RealElement : public RecElement {
public:
    const char* GetClassName() const override { return "testreal"; }
    // Not virtual: the call arrives through the ShowReal operation that RegisterTestTags stores
    // beside the "testreal" tag.
    void ShowRealWindow(bool show) { Record(id_, show ? "real-show" : "real-hide"); }
};

// A control creator that records the tags it is asked and makes "ext" elements.
class RecordingCreator : public IZyControlCreator {
public:
    // Tags are noted before the decision, so refused ones appear in the list too. A null result
    // makes the dialog skip that XML element.
    CZyWindow* CreateControl(const char* tag) override {
        asked.push_back(tag);
        return std::string(tag) == "ext" ? new RecElement : nullptr;
    }
    std::vector<std::string> asked;
};

// Runs before each test although the factory outlives them. Repeats do no harm, because Add keeps
// the first entry of a tag and only returns false for later ones.
void RegisterTestTags() {
    ZyTagTable& factory = ZyTagFactory::Instance();
    factory.Add("rec", ZyTagTable::New<RecElement>);
    factory.Add("hooked", ZyTagTable::New<HookedElement>);
    factory.Add("testreal", ZyTagTable::New<RealElement>, ZyTagTable::ShowReal<RealElement>);
}

class DialogTest : public ::testing::Test {
protected:
    // Tags must be registered before a test loads XML, since an unregistered tag would be skipped
    // and the child would be missing.
    void SetUp() override {
        RegisterTestTags();
        UseStyles("<style/>");
        Events().clear();
    }
    // Loads the dialog and places it at the rectangle (which places its children).
    void LoadAndPlace(CZyDialog& dlg, const char* xml, RECT rect) {
        // ASSERT_EQ can only be used in a function returning void, which is why this helper hands
        // nothing back.
        ASSERT_EQ(1, LoadFromXml(dlg, xml));
        // WINDOWPOS holds a position and a size, not two corners: the rectangle 100,50,300,150
        // becomes x 100, y 50, width 200 and height 100.
        WINDOWPOS pos = {nullptr, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                         CZyWindow::kPosExactRect};
        dlg.SendElementMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    }
};

// Lists direct children only; deeper ones have to be reached through their own container.
std::vector<int> ChildIds(const CZyContainerWnd& c) {
    std::vector<int> ids;
    for (int i = 0; i < c.GetChildCount(); ++i) ids.push_back(c.GetChildAt(i)->GetId());
    return ids;
}

// RECT has no comparison operator, and text also makes a failed expectation readable.
std::string Str(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

TEST_F(DialogTest, BuildsChildrenByTagInDocumentOrder) {
    CZyDialog dlg;
    // The load still returns 1 with an unknown tag inside: such a tag costs its own subtree but
    // not the siblings after it, as element 4 shows.
    ASSERT_EQ(1, LoadFromXml(dlg, "<dlg id=\"100\"><rec id=\"1\"/><dlg id=\"2\"><rec id=\"3\"/></dlg>"
                                  "<unknown id=\"9\"><rec id=\"10\"/></unknown><rec id=\"4\"/></dlg>"));
    EXPECT_EQ(std::vector<int>({1, 2, 4}), ChildIds(dlg));
    // The unknown tag is skipped with its subtree.
    EXPECT_EQ(nullptr, dlg.FindChildById(9));
    EXPECT_EQ(nullptr, dlg.FindChildById(10));
    CZyWindow* nested = dlg.GetChildAt(1);
    ASSERT_TRUE(nested->IsContainer());
    EXPECT_TRUE(nested->IsClass("dlg"));
    EXPECT_EQ(std::vector<int>({3}), ChildIds(*static_cast<CZyContainerWnd*>(nested)));
    // Parent links are handles, not pointers, and name the direct parent: element 3 refers to the
    // nested dialog, not to the outer one.
    for (int i = 0; i < dlg.GetChildCount(); ++i) EXPECT_EQ(dlg.GetHandle(), dlg.GetChildAt(i)->GetParentHandle());
    EXPECT_EQ(nested->GetHandle(), dlg.FindChildById(3)->GetParentHandle());
}

TEST_F(DialogTest, ChildAtIndex) {
    CZyDialog dlg;
    ASSERT_EQ(1, LoadFromXml(dlg, "<dlg><rec id=\"1\"/><rec id=\"2\"/></dlg>"));
    EXPECT_EQ(2, dlg.GetChildCount());
    EXPECT_EQ(1, dlg.GetChildAt(0)->GetId());
    EXPECT_EQ(2, dlg.GetChildAt(1)->GetId());
    // With two children, index 2 is one past the end. Both it and a negative index give null.
    EXPECT_EQ(nullptr, dlg.GetChildAt(2));
    EXPECT_EQ(nullptr, dlg.GetChildAt(-1));
}

TEST_F(DialogTest, UnknownTagsGoToTheCreatorWhichIsHandedDown) {
    RecordingCreator creator;
    CZyDialog dlg;
    // The creator has to be set before loading, because children are made during the load.
    dlg.SetControlCreator(&creator);
    ASSERT_EQ(1, LoadFromXml(dlg, "<dlg><ext id=\"1\"/><rec id=\"2\"/><nope id=\"3\"/>"
                                  "<dlg id=\"4\"><ext id=\"5\"/></dlg></dlg>"));
    // Element 3 is missing because the creator returned null for "nope". The second "ext" in the
    // creator's list comes from the nested dialog, which asks the same creator.
    EXPECT_EQ(std::vector<int>({1, 2, 4}), ChildIds(dlg));
    // Built-in tags never reach the creator; each unknown one reaches it once.
    EXPECT_EQ(std::vector<std::string>({"ext", "nope", "ext"}), creator.asked);
    ASSERT_NE(nullptr, dlg.FindChildById(5));
    EXPECT_EQ(&creator, static_cast<CZyDialog*>(dlg.FindChildById(4))->GetControlCreator());
}

TEST_F(DialogTest, WithoutCreatorUnknownTagsYieldTheOthersInOrder) {
    CZyDialog dlg;
    ASSERT_EQ(1, LoadFromXml(dlg, "<dlg><rec id=\"1\"/><ext id=\"2\"/><rec id=\"3\"/></dlg>"));
    EXPECT_EQ(std::vector<int>({1, 3}), ChildIds(dlg));
    // With no creator set, a tag the factory lacks gives null, and so does a null tag.
    EXPECT_EQ(nullptr, dlg.CreateChildByTag("ext"));
    EXPECT_EQ(nullptr, dlg.CreateChildByTag(nullptr));
    // Tags are compared exactly.
    EXPECT_EQ(nullptr, dlg.CreateChildByTag("DLG"));
    EXPECT_EQ(nullptr, dlg.CreateChildByTag("dlg "));
}

TEST_F(DialogTest, CreateChildFromXmlParentsLoadsAndAppends) {
    RecordingCreator creator;
    CZyDialog dlg;
    dlg.SetControlCreator(&creator);
    // The handle is only stored and compared, so no window has to exist for it.
    HWND window = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x1234));
    dlg.SetContainerHwnd(window);
    TiXmlDocument doc;
    doc.Parse("<dlg id=\"7\"><ext id=\"8\"/></dlg>");
    // The call also appends the new child, so no AddChild follows; the child is found at index 0
    // afterwards.
    CZyWindow* child = dlg.CreateChildFromXml(doc.RootElement());
    ASSERT_NE(nullptr, child);
    EXPECT_EQ(7, child->GetId());
    EXPECT_EQ(dlg.GetHandle(), child->GetParentHandle());
    EXPECT_EQ(window, child->GetContainerHwnd());
    EXPECT_EQ(child, dlg.GetChildAt(0));
    // The new dialog got the creator before it loaded its own children.
    ASSERT_NE(nullptr, dlg.FindChildById(8));
    // The container window reaches the grandchild as well as the child itself.
    EXPECT_EQ(window, dlg.FindChildById(8)->GetContainerHwnd());
    EXPECT_EQ(nullptr, dlg.CreateChildFromXml(nullptr));
}

TEST_F(DialogTest, FindChildByIdPrefersDirectChildren) {
    CZyDialog dlg;
    // Id 5 occurs twice, once inside dialog 1 and once as a direct child. Id 6 is one level down
    // and id 7 two levels down, so the search has to recurse.
    ASSERT_EQ(1, LoadFromXml(dlg, "<dlg><dlg id=\"1\"><rec id=\"5\"/><rec id=\"6\"/></dlg>"
                                  "<rec id=\"5\"/><dlg id=\"2\"><dlg id=\"3\"><rec id=\"7\"/></dlg></dlg></dlg>"));
    EXPECT_EQ(dlg.GetChildAt(1), dlg.FindChildById(5));  // the direct child, not the deeper one first in order
    ASSERT_NE(nullptr, dlg.FindChildById(7));
    EXPECT_EQ(7, dlg.FindChildById(7)->GetId());
    EXPECT_EQ(6, dlg.FindChildById(6)->GetId());
    EXPECT_EQ(nullptr, dlg.FindChildById(42));
}

TEST_F(DialogTest, LoadingChildrenAgainDestroysTheOldOnes) {
    CZyDialog dlg;
    ASSERT_EQ(1, LoadFromXml(dlg, "<dlg><rec id=\"1\"/><rec id=\"2\"/></dlg>"));
    // The handle is kept instead of the pointer, which dangles after the reload. Looking the
    // handle up is how the test sees that the element has left the registry.
    const UINT first = dlg.GetChildAt(0)->GetHandle();
    TiXmlDocument doc;
    doc.Parse("<x><rec id=\"3\"/></x>");
    // LoadChildren takes the first of the sibling elements, not their parent, hence the step down
    // from the root.
    EXPECT_EQ(1, dlg.LoadChildren(doc.RootElement()->FirstChildElement()));
    EXPECT_EQ(std::vector<std::string>({"1:destroy", "2:destroy"}), Events());
    EXPECT_EQ(nullptr, ZyWindowRegistry::Instance().Lookup(first));
    EXPECT_EQ(std::vector<int>({3}), ChildIds(dlg));
}

TEST_F(DialogTest, DestroyMessageDeletesChildrenDeleteAlone) {
    // Declared outside the block so that the handles can still be looked up after the dialog has
    // been deleted.
    UINT handles[2];
    {
        CZyDialog dlg;
        ASSERT_EQ(1, LoadFromXml(dlg, "<dlg><rec id=\"1\"/><dlg id=\"2\"><rec id=\"3\"/></dlg></dlg>"));
        handles[0] = dlg.FindChildById(3)->GetHandle();
        // WM_DESTROY empties the dialog but leaves it usable: it is loaded again below. The nested
        // dialog records nothing itself, so only elements 1 and 3 appear in the log.
        dlg.SendElementMessage(WM_DESTROY, 0, 0);
        EXPECT_EQ(0, dlg.GetChildCount());
        // The nested dialog passed the message on before it went.
        EXPECT_EQ(std::vector<std::string>({"1:destroy", "3:destroy"}), Events());
        EXPECT_EQ(nullptr, ZyWindowRegistry::Instance().Lookup(handles[0]));

        Events().clear();
        ASSERT_EQ(1, LoadFromXml(dlg, "<dlg><rec id=\"4\"/></dlg>"));
        // Taken before the block ends, where the destructor deletes this child.
        handles[1] = dlg.GetChildAt(0)->GetHandle();
    }
    // Deleting the dialog deletes its children without messages.
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(nullptr, ZyWindowRegistry::Instance().Lookup(handles[1]));
}

TEST_F(DialogTest, ContainerWindowAndHostMessagesReachEveryChild) {
    CZyDialog dlg;
    ASSERT_EQ(1, LoadFromXml(dlg, "<dlg><rec id=\"1\"/><dlg id=\"2\"><rec id=\"3\"/></dlg></dlg>"));
    HWND window = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x4321));
    dlg.SetContainerHwnd(window);
    EXPECT_EQ(window, dlg.GetContainerHwnd());
    EXPECT_EQ(window, dlg.FindChildById(3)->GetContainerHwnd());
    // The two dialogs record nothing themselves. The entry from element 3 shows that the nested
    // dialog passes the message on to its own children.
    dlg.OnHostWindowMessage(WM_MOVE, 0, 0);
    EXPECT_EQ(std::vector<std::string>({"1:host3", "3:host3"}), Events());
}

struct PlaceCase {
    // One child element as XML and the rectangle it should get, in the same coordinates as the
    // dialog's rectangle and not relative to it.
    const char* child;
    RECT expected;
};

TEST_F(DialogTest, PlacesChildrenByPosInTheContentRectangle) {
    // These margins shrink the dialog's 100,50,300,150 to a content rectangle of 105,53,295,147,
    // from which the expected values below are measured.
    UseStyles("<style><class name=\"m\" x-margin=\"5\" y-margin=\"3\"/></style>");
    // Negative values count from the right or bottom edge: x -20 gives 295 - 20 = 275. A bar
    // counts from the centre: |-5 gives 200 - 5 = 195. Four values set all edges, so 10,20,-10,-20
    // gives 115, 73, 285 and 127.
    const PlaceCase cases[] = {
        {"<rec pos=\"0,0\" layout_width=\"10\" layout_height=\"10\"/>", {105, 53, 115, 63}},
        {"<rec pos=\"-20,-10\" layout_width=\"20\" layout_height=\"10\"/>", {275, 137, 295, 147}},
        {"<rec pos=\"|-5,|0\" layout_width=\"10\" layout_height=\"4\"/>", {195, 100, 205, 104}},
        {"<rec pos=\"10,20,-10,-20\"/>", {115, 73, 285, 127}},
        // Without pos: the content rectangle's top-left corner.
        {"<rec layout_width=\"8\" layout_height=\"6\"/>", {105, 53, 113, 59}},
        // -2 takes the content size.
        {"<rec pos=\"0,0\" layout_width=\"-2\" layout_height=\"-2\"/>", {105, 53, 295, 147}},
        // Fixed "width" and "height" attributes.
        {"<rec width=\"30\" height=\"12\"/>", {105, 53, 135, 65}},
        {"<rec width=\"full\" height=\"full\"/>", {105, 53, 295, 147}},
    };
    for (const PlaceCase& c : cases) {
        CZyDialog dlg;
        // The temporary string lives until the whole call has ended, so the pointer stays valid
        // during loading.
        LoadAndPlace(dlg, (std::string("<dlg class=\"m\">") + c.child + "</dlg>").c_str(), RECT{100, 50, 300, 150});
        ASSERT_EQ(1, dlg.GetChildCount()) << c.child;
        EXPECT_EQ(Str(c.expected), Str(dlg.GetChildAt(0)->Rect())) << c.child;
    }
}

TEST_F(DialogTest, NestedDialogsPlaceTheirChildren) {
    CZyDialog dlg;
    // The nested dialog lies at 10,10,90,90. Its child starts 5 before the right and bottom edges,
    // at 85, and is 5 wide and high, which ends it at 90.
    LoadAndPlace(dlg, "<dlg><dlg pos=\"10,10,-10,-10\"><rec pos=\"-5,-5\" layout_width=\"5\" layout_height=\"5\"/>"
                      "</dlg></dlg>", RECT{0, 0, 100, 100});
    const CZyWindow* inner = static_cast<CZyContainerWnd*>(dlg.GetChildAt(0))->GetChildAt(0);
    EXPECT_EQ("85,85,90,90", Str(inner->Rect()));
}

TEST_F(DialogTest, AddChildPlacesAllChildrenAgain) {
    CZyDialog dlg;
    LoadAndPlace(dlg, "<dlg><rec id=\"1\" pos=\"5,5\" layout_width=\"10\" layout_height=\"10\"/></dlg>",
                 RECT{0, 0, 100, 100});
    CZyWindow* first = dlg.GetChildAt(0);
    // Moves the first child away from its place, so that only a new placing of all children can
    // bring it back to 5,5,15,15.
    first->SetRect(RECT{50, 50, 51, 51});

    RecElement* added = new RecElement;
    ASSERT_EQ(1, LoadFromXml(*added, "<rec id=\"2\" pos=\"-10,-10\" layout_width=\"10\" layout_height=\"10\"/>"));
    // Once added, the element belongs to the dialog, which deletes it with its other children; the
    // test must not delete it.
    EXPECT_TRUE(dlg.AddChild(added));
    EXPECT_EQ(dlg.GetHandle(), added->GetParentHandle());
    EXPECT_EQ("90,90,100,100", Str(added->Rect()));
    EXPECT_EQ("5,5,15,15", Str(first->Rect()));
    EXPECT_EQ(2, dlg.GetChildCount());
}

TEST_F(DialogTest, AddChildRefusesWhatWouldBreakTheTree) {
    CZyDialog dlg;
    ASSERT_EQ(1, LoadFromXml(dlg, "<dlg><dlg id=\"1\"/></dlg>"));
    CZyDialog* inner = static_cast<CZyDialog*>(dlg.GetChildAt(0));
    // Null is refused, and so are links that would list an element twice or close a loop. A child
    // is deleted by its parent, so a double entry would mean a double delete, and a loop would
    // never end the recursion.
    EXPECT_FALSE(dlg.AddChild(nullptr));
    EXPECT_FALSE(dlg.AddChild(&dlg));
    EXPECT_FALSE(dlg.AddChild(inner));    // already a child
    EXPECT_FALSE(inner->AddChild(&dlg));  // its own ancestor
    EXPECT_EQ(1, dlg.GetChildCount());
    EXPECT_EQ(0, inner->GetChildCount());
}

// --- Hit testing ------------------------------------------------------------------------

struct HitCase {
    // Printed with a failure to tell the cases apart.
    const char* name;
    const char* children;  // ids 1.. in order; rectangles set below by "pos"
    POINT point;
    int expectedId;        // 0: the dialog itself, -1: nothing
};

TEST_F(DialogTest, HitTests) {
    // Among overlapping children the later one wins unless an earlier one floats. Right edges are
    // exclusive: x 60 is outside a child ending at 60, so the dialog itself answers. The floating
    // child has no pos and therefore stands at the top-left corner, covering 0,0,60,60.
    const HitCase cases[] = {
        {"later child on top", "<rec id=\"1\" pos=\"0,0,60,60\"/><rec id=\"2\" pos=\"40,40,100,100\"/>", {50, 50}, 2},
        {"only the earlier one", "<rec id=\"1\" pos=\"0,0,60,60\"/><rec id=\"2\" pos=\"40,40,100,100\"/>", {10, 10}, 1},
        {"no child", "<rec id=\"1\" pos=\"0,0,60,60\"/>", {150, 150}, 0},
        {"outside", "<rec id=\"1\" pos=\"0,0,60,60\"/>", {250, 10}, -1},
        {"right edge exclusive", "<rec id=\"1\" pos=\"0,0,60,60\"/>", {60, 10}, 0},
        {"floating earlier wins", "<rec id=\"1\" float=\"1\" width=\"60\" height=\"60\"/>"
                                  "<rec id=\"2\" pos=\"0,0,100,100\"/>", {30, 30}, 1},
        {"transparent never hit", "<rec id=\"1\" pos=\"0,0,60,60\"/><rec id=\"2\" transparent=\"1\" "
                                  "pos=\"0,0,60,60\"/>", {30, 30}, 1},
        {"transparent alone", "<rec id=\"2\" transparent=\"1\" pos=\"0,0,60,60\"/>", {30, 30}, 0},
        {"hidden skipped", "<rec id=\"1\" pos=\"0,0,60,60\"/><rec id=\"2\" show=\"0\" pos=\"0,0,60,60\"/>",
         {30, 30}, 1},
        {"nested child", "<dlg id=\"1\" pos=\"0,0,100,100\"><rec id=\"2\" pos=\"10,10,20,20\"/></dlg>", {15, 15}, 2},
        {"nested dialog itself", "<dlg id=\"1\" pos=\"0,0,100,100\"><rec id=\"2\" pos=\"10,10,20,20\"/></dlg>",
         {50, 50}, 1},
        {"only draw child", "<dlg id=\"1\" onlydrawchild=\"1\" pos=\"0,0,100,100\"><rec id=\"2\" "
                            "pos=\"10,10,20,20\"/></dlg>", {15, 15}, 1},
    };
    for (const HitCase& c : cases) {
        CZyDialog dlg;
        LoadAndPlace(dlg, (std::string("<dlg>") + c.children + "</dlg>").c_str(), RECT{0, 0, 200, 200});
        // HitTest returns the handle of the element hit, or 0 for a point outside the dialog, so
        // expected ids are turned into handles below.
        const UINT hit = dlg.HitTest(c.point.x, c.point.y, 1);
        if (c.expectedId < 0) {
            EXPECT_EQ(0u, hit) << c.name;
        } else if (c.expectedId == 0) {
            EXPECT_EQ(dlg.GetHandle(), hit) << c.name;
        } else {
            CZyWindow* expected = dlg.FindChildById(c.expectedId);
            ASSERT_NE(nullptr, expected) << c.name;
            EXPECT_EQ(expected->GetHandle(), hit) << c.name;
        }
    }
}

TEST_F(DialogTest, HitTestPassesItsExtraArgumentDown) {
    CZyDialog dlg;
    LoadAndPlace(dlg, "<dlg><rec id=\"1\" pos=\"0,0,60,60\"/><dlg id=\"3\" pos=\"100,100,200,200\"><rec id=\"2\" "
                      "pos=\"0,0,10,10\"/></dlg></dlg>", RECT{0, 0, 200, 200});
    Events().clear();
    // The point lies in dialog 3 and in element 2, which covers 100,100,110,110. Element 1 ends at
    // 60 and has no entry in the log, so children away from the point are not asked.
    EXPECT_EQ(dlg.FindChildById(2)->GetHandle(), dlg.HitTest(105, 105, 7));
    EXPECT_EQ(std::vector<std::string>({"2:hit7"}), Events());
    Events().clear();
    EXPECT_EQ(dlg.FindChildById(1)->GetHandle(), dlg.HitTest(50, 50, 9));
    EXPECT_EQ(std::vector<std::string>({"1:hit9"}), Events());
}

TEST_F(DialogTest, OnlyDrawChildAnswersForTheWholeDialog) {
    CZyDialog dlg;
    // The child covers the whole dialog, so without the attribute it would win every hit inside.
    LoadAndPlace(dlg, "<dlg onlydrawchild=\"1\"><rec pos=\"0,0,100,100\"/></dlg>", RECT{0, 0, 100, 100});
    EXPECT_EQ(1, dlg.GetOnlyDrawChild());
    EXPECT_EQ(dlg.GetHandle(), dlg.HitTest(50, 50, 0));
    EXPECT_EQ(0u, dlg.HitTest(150, 50, 0));
    // The change counts from the next hit test on, with no reload or new placing.
    EXPECT_EQ(1, dlg.SetAttribute("onlydrawchild", "0", FALSE));
    EXPECT_EQ(dlg.GetChildAt(0)->GetHandle(), dlg.HitTest(50, 50, 0));
}

// --- Painting, mouse moves and real windows -------------------------------------------

TEST_F(DialogTest, PaintsShownChildrenInOrderWithinTheRegion) {
    CZyDialog dlg;
    LoadAndPlace(dlg, "<dlg><rec id=\"1\" pos=\"0,0,10,10\"/><rec id=\"2\" show=\"0\" pos=\"0,0,10,10\"/>"
                      "<rec id=\"3\" pos=\"50,50,60,60\"/></dlg>", RECT{0, 0, 100, 100});
    // A memory device context is enough, because the test looks at the paint messages and not at
    // pixels.
    HDC dc = CreateCompatibleDC(nullptr);
    // A null region sets no limit, so both shown children paint, while the hidden one gets no
    // message.
    EXPECT_TRUE(dlg.PaintRegion(dc, nullptr));
    EXPECT_EQ(std::vector<std::string>({"1:paint", "3:paint"}), Events());

    Events().clear();
    // This region meets element 1 at 0,0,10,10 but not element 3, which starts at 50.
    HRGN corner = CreateRectRgn(0, 0, 20, 20);
    EXPECT_TRUE(dlg.PaintRegion(dc, corner));
    EXPECT_EQ(std::vector<std::string>({"1:paint"}), Events());

    Events().clear();
    HRGN outside = CreateRectRgn(200, 200, 220, 220);
    // The region misses the dialog's rectangle altogether, which gives a false result and no child
    // messages.
    EXPECT_FALSE(dlg.PaintRegion(dc, outside));
    EXPECT_TRUE(Events().empty());
    DeleteObject(corner);
    DeleteObject(outside);
    DeleteDC(dc);
}

TEST_F(DialogTest, ForwardsMouseMovesToShownChildrenUnderThePoint) {
    CZyDialog dlg;
    LoadAndPlace(dlg, "<dlg><rec id=\"1\" pos=\"0,0,50,50\"/><rec id=\"2\" pos=\"20,20,80,80\"/>"
                      "<rec id=\"3\" show=\"0\" pos=\"0,0,50,50\"/></dlg>", RECT{0, 0, 100, 100});
    // Unlike a hit test, a move goes to each shown child under the point and not just the topmost:
    // 30,30 lies in elements 1 and 2. Element 3 lies there too but is hidden.
    dlg.SendElementMessage(WM_MOUSEMOVE, 0, MAKELPARAM(30, 30));
    EXPECT_EQ(std::vector<std::string>({"1:move", "2:move"}), Events());
    Events().clear();
    dlg.SendElementMessage(WM_MOUSEMOVE, 0, MAKELPARAM(70, 70));
    EXPECT_EQ(std::vector<std::string>({"2:move"}), Events());
}

// A hover handler that adds a child to the panel: the move goes to the children there
// were when it came, and the new one under the point gets none of it.
TEST_F(DialogTest, ChildAddedByAHoverHandlerGetsNoPartOfThatMove) {
    CZyDialog dlg;
    LoadAndPlace(dlg, "<dlg><rec id=\"1\" pos=\"0,0,50,50\"/><hooked id=\"2\" pos=\"0,0,50,50\"/>"
                      "<rec id=\"3\" pos=\"0,0,50,50\"/></dlg>", RECT{0, 0, 100, 100});
    TiXmlDocument added;
    added.Parse("<rec id=\"9\"/>");
    // Runs inside element 2's move, while the dialog is still going through its children, so the
    // child list grows under that loop.
    MoveHook() = [&] {
        CZyWindow* made = dlg.CreateChildFromXml(added.RootElement());
        ASSERT_NE(nullptr, made);
        // Puts the new child under the point. Elsewhere it would get no move anyway, and its
        // absence from the log would prove nothing.
        made->SetRect(RECT{0, 0, 50, 50});
    };
    dlg.SendElementMessage(WM_MOUSEMOVE, 0, MAKELPARAM(30, 30));
    // Already empty if element 2 got its move. Otherwise this stops the hook, with its references
    // to this test's locals, from reaching a later test.
    MoveHook() = nullptr;
    EXPECT_EQ(std::vector<std::string>({"1:move", "2:move", "3:move"}), Events());
    EXPECT_EQ(4, dlg.GetChildCount());
    Events().clear();
    // A fresh move does include the new child, in last place, where it was appended.
    dlg.SendElementMessage(WM_MOUSEMOVE, 0, MAKELPARAM(30, 30));
    EXPECT_EQ(std::vector<std::string>({"1:move", "2:move", "3:move", "9:move"}), Events());
}

// A hover handler that builds the panel's children anew: the children destroyed by it get
// nothing more of the move, and the new ones none of it.
TEST_F(DialogTest, ChildrenRebuiltByAHoverHandlerEndTheMoveSafely) {
    CZyDialog dlg;
    LoadAndPlace(dlg, "<dlg><rec id=\"1\" pos=\"0,0,50,50\"/><hooked id=\"2\" pos=\"0,0,50,50\"/>"
                      "<rec id=\"3\" pos=\"0,0,50,50\"/><rec id=\"4\" pos=\"0,0,50,50\"/></dlg>",
                 RECT{0, 0, 100, 100});
    TiXmlDocument rebuilt;
    rebuilt.Parse("<dlg><rec id=\"7\" pos=\"0,0,50,50\"/><rec id=\"8\" pos=\"0,0,50,50\"/></dlg>");
    MoveHook() = [&] {
        // Destroys the old children, among them the hooked element whose handler is running at
        // this moment.
        dlg.LoadChildren(rebuilt.RootElement()->FirstChildElement());
        // Gives the new children their rectangles while the move is still under way, so they lie
        // under the point and would log a move if the dialog went on to them.
        dlg.PlaceChildren();
    };
    dlg.SendElementMessage(WM_MOUSEMOVE, 0, MAKELPARAM(30, 30));
    MoveHook() = nullptr;
    // Elements 1 and 2 had their move before the hook ran. Elements 3 and 4 go from waiting
    // straight to destroyed, and 7 and 8 leave no entry.
    EXPECT_EQ(std::vector<std::string>({"1:move", "2:move", "1:destroy", "2:destroy", "3:destroy", "4:destroy"}),
              Events());
    EXPECT_EQ(2, dlg.GetChildCount());
}

TEST_F(DialogTest, ShowsRealWindowsOnlyWhereEverythingAboveIsShown) {
    CZyDialog dlg;
    // Element 2 is hidden itself, while element 6 is shown but sits in hidden dialog 5. Element 7
    // has no real-window operation and so never appears in the log.
    ASSERT_EQ(1, LoadFromXml(dlg, "<dlg><testreal id=\"1\"/><testreal id=\"2\" show=\"0\"/>"
                                  "<dlg id=\"3\"><testreal id=\"4\"/></dlg>"
                                  "<dlg id=\"5\" show=\"0\"><testreal id=\"6\"/></dlg><rec id=\"7\"/></dlg>"));
    // Showing still sends an explicit hide to elements that are hidden, or whose dialog is,
    // instead of passing them over.
    dlg.ShowRealWindows(true);
    EXPECT_EQ(std::vector<std::string>({"1:real-show", "2:real-hide", "4:real-show", "6:real-hide"}), Events());

    Events().clear();
    dlg.ShowRealWindows(false);
    EXPECT_EQ(std::vector<std::string>({"1:real-hide", "2:real-hide", "4:real-hide", "6:real-hide"}), Events());

    // Hiding the dialog by element message hides them all.
    Events().clear();
    // The wParam of WM_SHOWWINDOW says whether to show or hide.
    dlg.SendElementMessage(WM_SHOWWINDOW, FALSE, 0);
    EXPECT_FALSE(dlg.IsVisible(false));
    EXPECT_EQ(std::vector<std::string>({"1:real-hide", "2:real-hide", "4:real-hide", "6:real-hide"}), Events());
    Events().clear();
    // Showing the dialog again does not change its descendants' own settings, so 2 and 6 stay
    // hidden.
    dlg.SendElementMessage(WM_SHOWWINDOW, TRUE, 0);
    EXPECT_EQ(std::vector<std::string>({"1:real-show", "2:real-hide", "4:real-show", "6:real-hide"}), Events());
}

TEST(ZyTagTable, FirstEntryOfATagStaysAndLookupIsExact) {
    ZyTagTable table;
    EXPECT_TRUE(table.Add("a", ZyTagTable::New<TestElement>));
    // The refused second entry must not replace the first: the element made for "a" below is still
    // a "testelem".
    EXPECT_FALSE(table.Add("a", ZyTagTable::New<CZyDialog>));
    EXPECT_FALSE(table.Add(nullptr, ZyTagTable::New<TestElement>));
    EXPECT_FALSE(table.Add("b", nullptr));
    EXPECT_TRUE(table.Add("dlg", ZyTagTable::NewWithCreator<CZyDialog>));
    // Tags are listed in the order they were added, and refused entries leave no trace.
    EXPECT_EQ(std::vector<std::string>({"a", "dlg"}), table.Tags());
    CZyWindow* made = table.Create("a", nullptr);
    ASSERT_NE(nullptr, made);
    EXPECT_TRUE(made->IsClass("testelem"));
    // An element made straight from the table has no parent to delete it, so the caller does.
    delete made;
    EXPECT_EQ(nullptr, table.Create("A", nullptr));
    EXPECT_EQ(nullptr, table.Create("", nullptr));
    EXPECT_EQ(nullptr, table.Create(nullptr, nullptr));

    RecordingCreator creator;
    CZyWindow* dlg = table.Create("dlg", &creator);
    ASSERT_NE(nullptr, dlg);
    EXPECT_EQ(&creator, static_cast<CZyDialog*>(dlg)->GetControlCreator());
    // No real-window operation for a class without one.
    EXPECT_FALSE(table.ShowRealWindow(dlg, true));
    delete dlg;
}

TEST(ZyTagFactory, StartsWithTheDialog) {
    // Stops the test here if the list is empty, because calling front on an empty vector is
    // undefined.
    ASSERT_FALSE(ZyTagFactory::Instance().Tags().empty());
    // Holds whether or not the dialog tests have run before in this process, since tags added
    // later go behind the existing ones.
    EXPECT_EQ("dlg", ZyTagFactory::Instance().Tags().front());
}

}  // namespace
