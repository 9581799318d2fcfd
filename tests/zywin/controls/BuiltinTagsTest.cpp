/*
 * Checks the built-in control tags end to end: a tag goes through ZyTagFactory, straight or by way
 * of a layout loaded from XML, and the resulting element is asked for its class name, hit area or
 * effect on a real window. Most tests call ZyBuiltinControls::Register first. One leaves that out
 * on purpose and runs in a child process, because the factory is shared by the whole process.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ChildSuite.h"
#include "ContainerFixtures.h"
#include "ControlTestSupport.h"
#include "zywin/controls/CZyDialogButton.h"
#include "zywin/controls/CZyRealWnd.h"
#include "zywin/controls/ZyBuiltinControls.h"
#include "zywin/core/CZyDialog.h"
#include "zywin/core/ZyTagFactory.h"

using namespace containers_test;

namespace {

TEST(BuiltinTags, EachTagMakesTheControlOfThatName) {
    ZyBuiltinControls::Register();
    const char* const kTags[] = {"text",   "button",      "img",      "progress", "progressex", "imgbtn",
                                 "skinbtn", "realwnd",    "realwnd2", "hr",       "check",      "radio",
                                 "customradio", "link",   "imgbtnsized", "imggray", "slider",   "dlgbtn"};
    for (const char* tag : kTags) {
        std::unique_ptr<CZyWindow> made(ZyTagFactory::Instance().Create(tag, nullptr));
        ASSERT_NE(nullptr, made) << tag;
        EXPECT_STREQ(tag, made->GetClassName());
    }
    // Tags are matched with their case, so "Text" makes nothing although "text" does.
    EXPECT_EQ(nullptr, ZyTagFactory::Instance().Create("Text", nullptr));
}

TEST(DialogButton, TakesTheMouseAsAWholeWhateverTheLayoutSays) {
    ZyBuiltinControls::Register();
    CZyDialog root;
    ASSERT_EQ(1, LoadFromXml(root, "<dlg><dlgbtn id=\"2000\" onlydrawchild=\"0\" width=\"80\" height=\"30\">"
                                   "<text id=\"5\" pos=\"10,5\" width=\"20\" height=\"10\">x</text></dlgbtn></dlg>"));
    PlaceAt(root, RECT{0, 0, 200, 100});
    auto* button = dynamic_cast<CZyDialogButton*>(root.FindChildById(2000));
    ASSERT_NE(nullptr, button);
    EXPECT_EQ(1, button->GetOnlyDrawChild());
    CZyWindow* text = root.FindChildById(5);
    ASSERT_NE(nullptr, text);
    // The child covers x 10..30 and y 5..15 of the button, so (15,8) lies on it and (70,25) only
    // on the 80 x 30 button.
    EXPECT_EQ(button->GetHandle(), root.HitTest(15, 8, 0));  // on the child: still the button
    EXPECT_EQ(button->GetHandle(), root.HitTest(70, 25, 0));
}

// In a fresh process nothing has made a control creator or registered anything by hand.
TEST(BuiltinTags, LayoutLoadedBeforeAnyCreatorKeepsItsBuiltinChildren) {
    // The DISABLED_ prefix keeps the inner test out of ordinary runs, where an earlier test may
    // already have registered the tags.
    EXPECT_EQ(0, RunSuiteInChild("DISABLED_InChildBuiltinTags.*"));
}

TEST(DISABLED_InChildBuiltinTags, LayoutLoadedBeforeAnyCreator) {
    CZyDialog root;
    ASSERT_EQ(1, LoadFromXml(root, "<dlg><text id=\"5\">x</text><hr id=\"6\"/><dlgbtn id=\"7\"/></dlg>"));
    ASSERT_EQ(3, root.GetChildCount());
    for (int id : {5, 6, 7}) EXPECT_NE(nullptr, root.FindChildById(id)) << id;
    EXPECT_STREQ("text", root.FindChildById(5)->GetClassName());
}

TEST(BuiltinTags, PanelsShowRealWindowsOfPlaceholders) {
    ZyBuiltinControls::Register();
    ControlHost host;
    // The window's control id 77 equals the id of the realwnd2 placeholder below. It is made
    // without WS_VISIBLE, so the first check can only pass once the panel has shown it.
    HWND real = CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 5, 5, host.Child(),
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(77)), GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(nullptr, real);
    CZyDialog root;
    root.SetContainerHwnd(host.Child());
    ASSERT_EQ(1, LoadFromXml(root, "<dlg><realwnd2 id=\"77\" width=\"20\" height=\"20\"/></dlg>"));
    root.SetContainerHwnd(host.Child());
    root.ShowRealWindows(true);
    // The style bit is read because IsWindowVisible also depends on the parent windows.
    EXPECT_TRUE(GetWindowLongW(real, GWL_STYLE) & WS_VISIBLE);
    root.ShowRealWindows(false);
    EXPECT_FALSE(GetWindowLongW(real, GWL_STYLE) & WS_VISIBLE);
}

}  // namespace
