/*
 * Checks how control tags become elements: CZyControlCreator makes the extension tags,
 * ZyTagFactory the built-in ones, and unknown tags go on to a chained creator. Containers carry
 * the creator along, so layouts nested in them can use the same tags at greater depth. The tests
 * compare both tag tables with fixed lists, make every listed tag once, follow the chain with a
 * recording creator, and finally load whole layouts through a dialog. Elements made directly by a
 * creator belong to the test, which deletes them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContainerFixtures.h"
#include "zywin/controls/CZyControlCreator.h"
#include "zywin/controls/ZyBuiltinControls.h"
#include "zywin/controls/ZyLinearLayout.h"
#include "zywin/core/CZyDialog.h"
#include "zywin/core/ZyTagFactory.h"

using namespace containers_test;

namespace {

// A creator that records what it is asked and passes it on to a target, if any.
class RecordingCreator : public IZyControlCreator {
public:
    // With both arguments null it makes nothing and just records. The target is neither owned nor
    // deleted.
    explicit RecordingCreator(IZyControlCreator* target = nullptr, const char* makes = nullptr)
        : target_(target), makes_(makes) {}
    CZyWindow* CreateControl(const char* tag) override {
        // Recorded before anything is decided, so tags that end in null are listed too.
        asked.push_back(tag);
        if (makes_ && std::string(tag) == makes_) return new TestElement;
        return target_ ? target_->CreateControl(tag) : nullptr;
    }
    std::vector<std::string> asked;

private:
    IZyControlCreator* target_;
    const char* makes_;
};

// Whether every tag of `tags` is one of `known`, in the same order.
::testing::AssertionResult InOrderOf(const std::vector<std::string>& tags, const std::vector<std::string>& known) {
    // The position never moves back and steps past each match, so a tag given twice fails. With
    // known a, b, c the tags a, c pass, while c, a fail: c is found at 2, the search goes on from
    // 3 and a is no longer met. Known tags that are absent from `tags` do not matter.
    size_t at = 0;
    for (const std::string& tag : tags) {
        while (at < known.size() && known[at] != tag) ++at;
        if (at == known.size()) return ::testing::AssertionFailure() << "\"" << tag << "\" unknown or out of order";
        ++at;
    }
    return ::testing::AssertionSuccess();
}

// The order counts, not completeness: a table may lack some of these names, but a new tag must be
// added here at its place in the table.
const std::vector<std::string> kBuiltinOrder = {
    "dlg",           "text",        "button",     "img",          "imgbg",       "scrollimg",
    "progress",      "progressex",  "imgbtn",     "skinbtn",      "realwnd",     "realwnd2",
    "hr",            "check",       "icon",       "tabctrl",      "radio",       "customradio",
    "richtext",      "link",        "memimage",   "storageimage", "storageimageex", "imgbtnsized",
    "imggray",       "imgex",       "imgrotale",  "slider",       "dlgbtn",      "hicon"};

const std::vector<std::string> kExtensionOrder = {
    "listwnd",      "listitem",      "rundrect",      "rundrectpath",    "expendimg",       "realwndex",
    "shadowtext",   "richtextex",    "imgex2",        "hrex",            "listscrollbar",   "dlgbtnEx2",
    "richtext2",    "lineviewex",    "drawableview",  "ownereventdlg",   "syncstatusbtn",   "sliderviewex",
    "linearlayout", "scrollwnd",     "composeprogress", "roundrectdlgbtn", "lineargradient", "rotateimg",
    "rotatescaleimg"};

TEST(CZyControlCreator, TablesHoldOnlyKnownTagsInTheirOrder) {
    CZyControlCreator creator;  // also registers the built-in controls
    EXPECT_TRUE(InOrderOf(CZyControlCreator::Table().Tags(), kExtensionOrder));
    EXPECT_TRUE(InOrderOf(ZyBuiltinControls::Tags(), kBuiltinOrder));
    for (const std::string& tag : ZyBuiltinControls::Tags()) EXPECT_TRUE(ZyTagFactory::Instance().Contains(tag.c_str())) << tag;
    // Asked for by name, because the checks above would also pass if "dlg" were absent from the
    // table.
    EXPECT_TRUE(ZyTagFactory::Instance().Contains("dlg"));
}

// The containers that build children by tag and are handed the creator.
const std::vector<std::string> kGetsCreator = {"dlg",           "dlgbtn",       "listwnd",    "listitem",
                                               "ownereventdlg", "syncstatusbtn", "sliderviewex", "linearlayout",
                                               "scrollwnd",     "composeprogress", "roundrectdlgbtn"};

bool GetsCreator(const std::string& tag) {
    for (const std::string& t : kGetsCreator)
        if (t == tag) return true;
    return false;
}

// Every tag makes an element of its own class; the containers above get the creator and
// the other containers ("dlgbtnEx2", "tabctrl") none.
void CheckEveryTagMakesItsClass(const std::vector<std::string>& tags, IZyControlCreator* creator,
                                CZyWindow* (*make)(const char*, IZyControlCreator*)) {
    for (const std::string& tag : tags) {
        // The maker is a plain function pointer, which a lambda converts to only without captures;
        // that is why the creator travels as an argument.
        CZyWindow* made = make(tag.c_str(), creator);
        // A fatal assertion leaves just this helper, so the caller still goes on to its next
        // table.
        ASSERT_NE(nullptr, made) << tag;
        EXPECT_TRUE(made->IsClass(tag.c_str())) << tag;
        EXPECT_STREQ(tag.c_str(), made->GetClassName()) << tag;
        // The cast gives null for elements that are no panels. Those have no creator to check, but
        // a tag in kGetsCreator must be a panel.
        CZyPanel* panel = dynamic_cast<CZyPanel*>(made);
        if (GetsCreator(tag)) {
            ASSERT_NE(nullptr, panel) << tag;
            EXPECT_EQ(creator, panel->GetControlCreator()) << tag;
        } else if (panel) {
            EXPECT_EQ(nullptr, panel->GetControlCreator()) << tag;
        }
        delete made;
    }
}

TEST(CZyControlCreator, EveryTagMakesItsOwnClass) {
    CZyControlCreator creator;
    CheckEveryTagMakesItsClass(CZyControlCreator::Table().Tags(), &creator,
                               [](const char* tag, IZyControlCreator* c) { return c->CreateControl(tag); });
    CheckEveryTagMakesItsClass(ZyBuiltinControls::Tags(), &creator, [](const char* tag, IZyControlCreator* c) {
        return ZyTagFactory::Instance().Create(tag, c);
    });
}

TEST(CZyControlCreator, MakesItsTagsExactlyAndHandsItselfToContainers) {
    CZyControlCreator creator;
    CZyWindow* made = creator.CreateControl("linearlayout");
    ASSERT_NE(nullptr, made);
    EXPECT_TRUE(made->IsClass("linearlayout"));
    EXPECT_EQ(&creator, static_cast<CZyDialog*>(made)->GetControlCreator());
    delete made;
    // Case and a trailing space matter, and "dlg" belongs to the built-in factory, so this creator
    // without a chained one gives null for it.
    for (const char* tag : {"LinearLayout", "ListWnd", "linearlayout ", "", "dlg"})
        EXPECT_EQ(nullptr, creator.CreateControl(tag)) << tag;
    EXPECT_EQ(nullptr, creator.CreateControl(nullptr));
}

TEST(CZyControlCreator, AsksTheChainedCreatorOnceForUnknownTags) {
    RecordingCreator behind(nullptr, "special");
    CZyControlCreator creator(&behind);
    EXPECT_EQ(&behind, creator.GetNext());

    CZyWindow* made = creator.CreateControl("special");
    ASSERT_NE(nullptr, made);
    // The class is the recorder's test element, which shows that the chained creator's result is
    // handed back as it is.
    EXPECT_TRUE(made->IsClass("testelem"));
    delete made;
    EXPECT_EQ(nullptr, creator.CreateControl("neither"));
    delete creator.CreateControl("linearlayout");
    // Known tags never reach it; each unknown one exactly once.
    EXPECT_EQ(std::vector<std::string>({"special", "neither"}), behind.asked);
}

TEST(CZyControlCreator, ALoopOfChainedCreatorsEndsWithNull) {
    CZyControlCreator first;
    RecordingCreator middle(&first);
    first.SetNext(&middle);
    // The request goes from first to middle and back to first, which must not ask middle again.
    // One recorded entry proves that the round ended there.
    EXPECT_EQ(nullptr, first.CreateControl("unknown"));
    EXPECT_EQ(std::vector<std::string>({"unknown"}), middle.asked);
    // The loop is still usable for known tags, and asked again afterwards.
    delete first.CreateControl("linearlayout");
    EXPECT_EQ(nullptr, first.CreateControl("again"));
    // The second entry is "again": the stop holds for one request and is lifted when that request
    // returns.
    EXPECT_EQ(2u, middle.asked.size());

    // A creator chained to itself is not accepted, and the earlier link stays in place.
    first.SetNext(&first);  // refused
    EXPECT_EQ(&middle, first.GetNext());
}

// A dialog that asks the extension control creator for the tags it does not know.
class CreatorDialog : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterBox();
        // Must come before the layout is loaded, because the children are made during loading. The
        // creator is declared ahead of the dialog, so it is destroyed after the dialog that points
        // to it.
        dlg.SetControlCreator(&creator);
    }
    CZyControlCreator creator;
    CZyDialog dlg;
};

TEST_F(CreatorDialog, ContainersItMakesBuildItsTagsToo) {
    ASSERT_EQ(1, LoadFromXml(dlg, "<dlg><linearlayout id=\"1\"><box id=\"2\"/><dlg id=\"3\"><linearlayout id=\"4\">"
                              "<linearlayout id=\"5\"><box id=\"6\"/></linearlayout></linearlayout></dlg>"
                              "</linearlayout><ListWnd id=\"7\"/></dlg>"));
    // Id 4 sits in a built-in "dlg" inside a linearlayout, so it exists only if both containers
    // passed the creator on. Id 7 is missing because of the capitals in its tag.
    for (int id : {1, 2, 3, 4, 5, 6}) EXPECT_NE(nullptr, dlg.FindChildById(id)) << id;
    EXPECT_EQ(nullptr, dlg.FindChildById(7));
    EXPECT_TRUE(dlg.FindChildById(5)->IsClass("linearlayout"));

    // Without a creator the dialog skips them with their subtrees.
    CZyDialog plain;
    ASSERT_EQ(1, LoadFromXml(plain, "<dlg><linearlayout id=\"1\"><box id=\"2\"/></linearlayout><box id=\"3\"/></dlg>"));
    // Only box 3 is left: box 2 is a known tag, but it went with the linearlayout around it.
    EXPECT_EQ(1, plain.GetChildCount());
    EXPECT_EQ(3, plain.GetChildAt(0)->GetId());
}

TEST_F(CreatorDialog, ListRowsHoldCreatorContainers) {
    ASSERT_EQ(1, LoadFromXml(dlg, "<dlg><listwnd id=\"1\" pos=\"0,0,-0,-0\"><listitem id=\"2\" height=\"30\">"
                                  "<linearlayout id=\"3\" pos=\"0,0,-0,-0\"><box id=\"4\"/></linearlayout>"
                                  "</listitem></listwnd></dlg>"));
    CZyWindow* list = dlg.FindChildById(1);
    ASSERT_NE(nullptr, list);
    ASSERT_TRUE(list->IsClass("listwnd"));
    // The list window keeps its rows out of the id search: the row is asked directly.
    CZyWindow* row = static_cast<CZyContainerWnd*>(list)->GetChildAt(0);
    ASSERT_NE(nullptr, row);
    ASSERT_TRUE(row->IsClass("listitem"));
    CZyWindow* layout = static_cast<CZyContainerWnd*>(row)->FindChildById(3);
    ASSERT_NE(nullptr, layout);
    EXPECT_TRUE(layout->IsClass("linearlayout"));
    // The creator has come down through list and row to the layout, which needs it for its own
    // children.
    EXPECT_EQ(&creator, static_cast<CZyDialog*>(layout)->GetControlCreator());
    EXPECT_NE(nullptr, static_cast<CZyContainerWnd*>(row)->FindChildById(4));
    dlg.SendElementMessage(WM_DESTROY, 0, 0);
}

}  // namespace
