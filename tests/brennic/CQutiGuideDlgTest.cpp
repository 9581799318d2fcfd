// The quit-guide pop-up as a real window: layout 105 from the built program, the
// entry's texts in place, each button ending it with its code, and a layout without its
// quit button ending at once.
#include <gtest/gtest.h>

#include <cstring>

#include "brennic/CQutiGuideDlg.h"
#include "brennic/QuitGuidePop.h"
#include "modules/ShellTestFolder.h"
#include "zywin/core/QueueTestWindow.h"
#include "zywin/controls/CZyDialogButton.h"
#include "zywin/controls/CZyRichText2Wnd.h"
#include "zywin/core/ZyResManager.h"

namespace {

const wchar_t kTitle[] = L"<text>电脑里还有垃圾</text><break/><text id=\"5\" notifymsg=\"1\">清理</text>";

// The rounded buttons of the layout come from a control library of their own; here a
// plain dialog button stands in for them.
class RoundButtonStandIn : public IZyControlCreator {
public:
    explicit RoundButtonStandIn(IZyControlCreator* creator) : creator_(creator) {}
    CZyWindow* CreateControl(const char* tag) override {
        if (!tag || std::strcmp(tag, "roundrectdlgbtn") != 0) return nullptr;
        CZyDialogButton* button = new CZyDialogButton();
        button->SetControlCreator(creator_);
        return button;
    }

private:
    IZyControlCreator* creator_;
};

// The pop-up with stand-in buttons.
class GuideDialog : public CQutiGuideDlg {
public:
    GuideDialog() : CQutiGuideDlg(kTitle, L"img_trash", L"立即清理"), buttons_(&GetControlCreator()) {
        GetControlCreator().SetNext(&buttons_);
    }

    BEGIN_MSG_MAP(GuideDialog)
        MESSAGE_HANDLER(WM_SYSCOMMAND, OnSysCommand)
        CHAIN_MSG_MAP(CQutiGuideDlg)
    END_MSG_MAP()

private:
    // A press on a free spot would start the system's move loop, which hangs without a
    // held button.
    LRESULT OnSysCommand(UINT, WPARAM, LPARAM, BOOL&) { return 0; }

    RoundButtonStandIn buttons_;
};

bool UseProgramResources() {
    const std::wstring program = ProgramFolder::BuildFolder() + L"\\quorvex.exe";
    HMODULE module = LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ZyResManager::Instance().SetResourceModule(module);
    return module != nullptr;
}

GuideDialog* g_dialog = nullptr;
int g_clickId = 0;

// Clicks the element in the middle, as the mouse would, once the pop-up runs.
void CALLBACK ClickWhenShown(HWND, UINT, UINT_PTR timer, DWORD) {
    if (!g_dialog || !g_dialog->IsWindow() || !g_dialog->IsWindowVisible()) return;
    KillTimer(nullptr, timer);
    CZyWindow* element = g_dialog->FindChildByCmdID(g_clickId);
    if (!element) {
        g_dialog->EndDialog(-99);
        return;
    }
    // Without the skin library the close button has no size of its own: give it the
    // place its skin would.
    if (IsRectEmpty(&element->Rect())) element->SetRect(RECT{333, 7, 353, 27});
    const RECT& r = element->Rect();
    const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    g_dialog->SendMessageW(WM_MOUSEMOVE, 0, at);
    g_dialog->SendMessageW(WM_LBUTTONDOWN, MK_LBUTTON, at);
    g_dialog->SendMessageW(WM_LBUTTONUP, 0, at);
}

}  // namespace

QV_CHILD(quit_guide_dialog_content) {
    CHILD_CHECK(UseProgramResources());
    GuideDialog dialog;
    CHILD_CHECK(dialog.Create(nullptr) != nullptr);
    CZyWindow* label = dialog.FindChildByCmdID(CQutiGuideDlg::kIdActionText);
    CHILD_CHECK(label && label->GetText() == CString(L"立即清理"));
    CZyWindow* title = dialog.FindChildByCmdID(CQutiGuideDlg::kIdTitle);
    CHILD_CHECK(title && title->IsClass("richtext2"));
    auto* richText = static_cast<CZyRichText2Wnd*>(title);
    CHILD_CHECK(richText->Objects().size() == 3);
    CHILD_CHECK(!richText->IsLayoutDirty());  // laid out right after creation
    CHILD_CHECK(richText->Objects()[2]->GetText() == CString(L"清理"));
    CHILD_CHECK(dialog.FindChildByCmdID(CQutiGuideDlg::kIdImage) != nullptr);
    // Bad markup leaves the title as it was.
    CHILD_CHECK(!dialog.SetItemRichText(CQutiGuideDlg::kIdTitle, L"<text>unclosed"));
    CHILD_CHECK(!dialog.SetItemRichText(CQutiGuideDlg::kIdImage, L"<text>x</text>"));
    CHILD_CHECK(richText->Objects().size() == 3);
    dialog.ShowWindow(SW_SHOWNA);
    dialog.UpdateWindow();
    // The title's text is drawn (dark) on the white pop-up.
    const CZyBitmap& picture = dialog.GetBackBuffer();
    CHILD_CHECK((picture.GetPixel(5, 60) & 0xFFFFFF) == 0xFFFFFF);
    int dark = 0;
    const RECT& area = title->Rect();
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) dark += (picture.GetPixel(x, y) & 0xFFFFFF) < 0x808080;
    CHILD_CHECK(dark > 0);
    CHILD_CHECK(PumpUntil([&] {
        HRGN region = CreateRectRgn(0, 0, 0, 0);
        const int kind = GetWindowRgn(dialog, region);
        DeleteObject(region);
        return kind != ERROR;
    }));
    dialog.DestroyWindow();
    return 0;
}

QV_CHILD(quit_guide_dialog_click) {
    CHILD_CHECK(UseProgramResources());
    const std::vector<std::wstring>& args = ChildProcess::Args();
    CHILD_CHECK(!args.empty());
    g_clickId = _wtoi(args[0].c_str());
    GuideDialog dialog;
    g_dialog = &dialog;
    SetTimer(nullptr, 0, 50, ClickWhenShown);
    return dialog.DoModal() + 10;
}

// The quit button's outline darkens under the pointer (its own hover colour) and lightens
// again when the pointer leaves.
QV_CHILD(quit_guide_quit_button_hover) {
    CHILD_CHECK(UseProgramResources());
    CQutiGuideDlg dialog(kTitle, L"img_trash", L"go");
    CHILD_CHECK(dialog.Create(nullptr) != nullptr);
    dialog.ShowWindow(SW_SHOWNA);
    dialog.UpdateWindow();
    CZyWindow* quit = dialog.FindChildByCmdID(CQutiGuideDlg::kIdQuit);
    CHILD_CHECK(quit != nullptr);
    const RECT r = quit->Rect();
    const int edgeX = (r.left + r.right) / 2, edgeY = r.top;
    auto edge = [&] {
        dialog.UpdateWindow();
        return dialog.GetBackBuffer().GetPixel(edgeX, edgeY) & 0xFFFFFF;
    };
    const DWORD rest = edge();
    dialog.SendMessageW(WM_MOUSEMOVE, 0, MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    const DWORD hover = edge();
    CHILD_CHECK(rest == 0xCBCBCB);
    CHILD_CHECK(hover == 0xA9A9A9);
    dialog.SendMessageW(WM_MOUSEMOVE, 0, MAKELPARAM(5, 60));
    CHILD_CHECK(edge() == 0xCBCBCB);
    dialog.DestroyWindow();
    return 0;
}

// Makes every control but the rounded buttons, as a skin library whose layout lacks
// them would leave the pop-up.
class WithoutRoundButtons : public IZyControlCreator {
public:
    explicit WithoutRoundButtons(IZyControlCreator* creator) : creator_(creator) {}
    CZyWindow* CreateControl(const char* tag) override {
        if (tag && std::strcmp(tag, "roundrectdlgbtn") == 0) return nullptr;
        return creator_->CreateControl(tag);
    }

private:
    IZyControlCreator* creator_;
};

class ButtonlessDialog : public CQutiGuideDlg {
public:
    ButtonlessDialog() : CQutiGuideDlg(kTitle, L"img_trash", L"go"), filter_(&GetControlCreator()) {
        for (CZyDialog* panel : {GetHeader(), GetBody(), GetFooter()}) panel->SetControlCreator(&filter_);
    }

private:
    WithoutRoundButtons filter_;
};

QV_CHILD(quit_guide_pop_without_buttons) {
    CHILD_CHECK(UseProgramResources());
    ButtonlessDialog dialog;
    // Ends by itself with 0; a pop-up left waiting would be ended by the test's time-out.
    return dialog.DoModal() + 10;
}

TEST(CQutiGuideDlgTest, ShowsTheEntrysTextsWithRoundedCorners) {
    EXPECT_EQ(0, ChildProcess::Run("quit_guide_dialog_content"));
}

TEST(CQutiGuideDlgTest, EachButtonEndsThePopUpWithItsCode) {
    const struct {
        int id;
        int code;
    } cases[] = {{CQutiGuideDlg::kIdAction, 1}, {CQutiGuideDlg::kIdQuit, 2}, {CQutiGuideDlg::kIdClose, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(c.code + 10, ChildProcess::Run("quit_guide_dialog_click", {std::to_wstring(c.id)})) << c.id;
}

TEST(CQutiGuideDlgTest, QuitButtonShowsItsHoverOutline) {
    EXPECT_EQ(0, ChildProcess::Run("quit_guide_quit_button_hover"));
}

TEST(CQutiGuideDlgTest, LayoutWithoutItsQuitButtonEndsAtOnce) {
    EXPECT_EQ(10, ChildProcess::Run("quit_guide_pop_without_buttons"));
}
