// The dialog view with closure queue and timer multiplexer: both bound to the dialog's
// window from its creation to its destruction, handed out through the dialog context,
// and the view's own map still answering behind them.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "ChildSuite.h"
#include "DialogViewFixtures.h"
#include "QueueTestWindow.h"
#include "zywin/controls/ZyDialogViewExtend.h"
#include "zywin/core/ClassFunc_0.h"
#include "zywin/core/WndShadowHelper.h"
#include "zywin/core/ZyDialogMessages.h"
#include "zywin/core/ZyHostRequest.h"
#include "zywin/core/ZySkinResources.h"

namespace {

class ExtendedDialog : public ZyWin::ZyDialogViewExtend<ExtendedDialog> {
public:
    ExtendedDialog() : ZyWin::ZyDialogViewExtend<ExtendedDialog>(kViewLayout) {}

    BEGIN_MSG_MAP(ExtendedDialog)
        MESSAGE_HANDLER(WM_SYSCOMMAND, OnSysCommand)
        CHAIN_MSG_MAP(ZyWin::ZyDialogViewExtend<ExtendedDialog>)
    END_MSG_MAP()

    void Count() {
        ++runs;
        runThread = GetCurrentThreadId();
    }
    // What a control does on the dialog's thread: asks for its host window and sets a tip.
    void AskAsAControl() {
        ZyHostRequest::Send(m_hWnd, ZyMsgGetHostWindow, 0, reinterpret_cast<LPARAM>(&askedHost), &askedHost);
        const wchar_t* tip = L"tip of a control";
        ZyHostRequest::Send(m_hWnd, ZyMsgSetTipText, reinterpret_cast<WPARAM>(tip), 0, tip);
    }
    HWND askedHost = nullptr;
    std::atomic<int> runs{0};
    DWORD runThread = 0;

private:
    // A move command would enter the system's move loop.
    LRESULT OnSysCommand(UINT, WPARAM, LPARAM, BOOL&) { return 0; }
};

// A dialog with the soft shadow, as the main window has it.
class ShadowedDialog : public ZyWin::ZyDialogViewExtend<ShadowedDialog>,
                       public ZyWin::WndShadowHelper<ShadowedDialog> {
public:
    ShadowedDialog() : ZyWin::ZyDialogViewExtend<ShadowedDialog>(kViewLayout) { Init(); }

    BEGIN_MSG_MAP(ShadowedDialog)
        MESSAGE_HANDLER(WM_SYSCOMMAND, OnSysCommand)
        CHAIN_MSG_MAP(ZyWin::ZyDialogViewExtend<ShadowedDialog>)
    END_MSG_MAP()

private:
    LRESULT OnSysCommand(UINT, WPARAM, LPARAM, BOOL&) { return 0; }
};

class Owner : public ZyTimer::IZyWndTimerCallback {
public:
    void OnTimer(UINT) override { ++ticks; }
    int ticks = 0;
};

TEST(ZyDialogViewExtendTest, TimersAndClosuresRunOnTheDialogFromCreationToDestruction) {
    ExtendedDialog dialog;
    ZyWin::IZyDialogWndContext* context = &dialog;
    Owner owner;
    EXPECT_FALSE(context->GetTimerMgr()->SetTimer(&owner, 1, 10)) << "no window yet";
    ASSERT_NE(nullptr, dialog.Create(nullptr));
    EXPECT_TRUE(dialog.GetWndTimerMgr().IsBound());
    ASSERT_TRUE(context->GetTimerMgr()->SetTimer(&owner, 1, 10));
    EXPECT_TRUE(PumpUntil([&] { return owner.ticks >= 3; }));

    ZyWin::IZyRunnableContext* queue = context->GetRunnableContext();
    std::thread worker([&] { queue->Post(ZyWin::MakeClassFunc_0(&dialog, &ExtendedDialog::Count), 0, 20); });
    worker.join();
    EXPECT_TRUE(PumpUntil([&] { return dialog.runs == 1; }));
    EXPECT_EQ(GetCurrentThreadId(), dialog.runThread);
    EXPECT_TRUE(queue->Send(ZyWin::MakeClassFunc_0(&dialog, &ExtendedDialog::Count)));
    EXPECT_EQ(2, dialog.runs.load());

    // The view behind the extension still answers its own messages.
    HWND host = nullptr;
    ::SendMessageW(dialog, ZyMsgGetHostWindow, 0, reinterpret_cast<LPARAM>(&host));
    EXPECT_EQ(static_cast<HWND>(dialog), host);

    dialog.DestroyWindow();
    EXPECT_FALSE(dialog.GetWndTimerMgr().IsBound());
    EXPECT_EQ(0u, dialog.GetWndTimerMgr().EntryCount());
    EXPECT_EQ(0, queue->Post(ZyWin::MakeClassFunc_0(&dialog, &ExtendedDialog::Count), 0, 0));
}

// A closure handed over by another thread through Send runs while the dialog's thread
// answers that thread's message; the requests its controls make are still their own.
TEST(ZyDialogViewExtendTest, ControlRequestsInsideAClosureSentFromAnotherThreadAreAnswered) {
    ExtendedDialog dialog;
    ASSERT_NE(nullptr, dialog.Create(nullptr));
    ZyWin::IZyRunnableContext* queue = dialog.GetRunnableContext();
    std::atomic<bool> sent{false};
    std::thread worker([&] {
        queue->Send(ZyWin::MakeClassFunc_0(&dialog, &ExtendedDialog::AskAsAControl));
        sent = true;
    });
    EXPECT_TRUE(PumpUntil([&] { return sent.load(); }));
    worker.join();
    EXPECT_EQ(static_cast<HWND>(dialog), dialog.askedHost);
    wchar_t buffer[64] = {};
    TTTOOLINFOW info = CToolTipCtrl::MakeToolInfo(TTF_IDISHWND, nullptr, reinterpret_cast<UINT_PTR>(dialog.m_hWnd),
                                                  nullptr, buffer);
    ASSERT_NE(nullptr, dialog.GetTooltip());
    SendMessageW(dialog.GetTooltip(), TTM_GETTEXTW, 64, reinterpret_cast<LPARAM>(&info));
    EXPECT_STREQ(L"tip of a control", buffer);

    // The same request sent by the other thread itself is still refused.
    HWND host = nullptr;
    std::atomic<LRESULT> answer{-1};
    std::thread foreign([&] { answer = SendMessageW(dialog, ZyMsgGetHostWindow, 0, reinterpret_cast<LPARAM>(&host)); });
    EXPECT_TRUE(PumpUntil([&] { return answer != -1; }));
    foreign.join();
    EXPECT_EQ(0, answer.load());
    EXPECT_EQ(nullptr, host);
    dialog.DestroyWindow();
}

TEST(ZyDialogViewExtendTest, ShadowHelperHooksTheViewsShadow) {
    ShadowedDialog dialog;
    EXPECT_EQ(static_cast<IShadowPaintHook*>(&dialog), dialog.GetShadowWnd().GetPaintHook());
    EXPECT_EQ(12, dialog.GetShadowWnd().GetShadowSize());
    ASSERT_NE(nullptr, dialog.GetShadowDrawable());
    // No shadow skin in this program: nothing to draw, margins of an empty picture.
    RECT empty = {0, 0, -1, -1};
    EXPECT_TRUE(EqualRect(&empty, &dialog.GetShadowDrawable()->GetMargins()));
    ASSERT_NE(nullptr, dialog.Create(nullptr));
    ASSERT_TRUE(dialog.GetShadowWnd().IsWindow()) << "the view made the shadow window";
    dialog.ShowWindow(SW_SHOWNA);
    dialog.UpdateWindow();
    EXPECT_TRUE(PumpUntil([&] { return dialog.GetShadowWnd().IsWindowVisible() != 0; }));
    RECT window = {}, shadow = {};
    dialog.GetWindowRect(&window);
    dialog.GetShadowWnd().GetWindowRect(&shadow);
    EXPECT_EQ(window.left - 12, shadow.left);
    EXPECT_EQ(window.bottom + 12, shadow.bottom);
    HWND shadowWindow = dialog.GetShadowWnd();
    dialog.DestroyWindow();
    EXPECT_FALSE(IsWindow(shadowWindow));
}

// With the skin DLL's 25 x 25 shadow skin: the margins halve it and the shadow window
// shows the soft edge around the dialog, transparent over the dialog itself.
TEST(ZyDialogViewExtendTest, ShadowFromTheSkinDllsShadowSkin) {
    ProgramFolder folder({L"nyxskin.dll"});
    EXPECT_EQ(0, RunSuiteInCopy(folder, L"zyctrl_shadowskin.exe", "DISABLED_InChildShadowSkin.*"));
}

TEST(DISABLED_InChildShadowSkin, NinePatchAroundTheDialog) {
    ASSERT_TRUE(InitSkinResources());
    ShadowedDialog dialog;
    ASSERT_NE(nullptr, dialog.GetShadowDrawable());
    RECT margins = {12, 12, 12, 12};
    EXPECT_TRUE(EqualRect(&margins, &dialog.GetShadowDrawable()->GetMargins()));
    ASSERT_NE(nullptr, dialog.Create(nullptr));
    dialog.ShowWindow(SW_SHOWNA);
    dialog.UpdateWindow();
    const CZyBitmap& picture = dialog.GetShadowWnd().GetBitmap();
    ASSERT_TRUE(PumpUntil([&] { return !picture.IsNull(); }));
    EXPECT_NE(0u, picture.GetPixel(6, picture.GetHeight() / 2) >> 24) << "soft edge on the left";
    EXPECT_EQ(0u, picture.GetPixel(picture.GetWidth() / 2, picture.GetHeight() / 2) >> 24) << "clear middle";
    dialog.DestroyWindow();
}

}  // namespace
