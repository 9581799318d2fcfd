/*
 * Answers the shell's calls on a page module by recording them and by acting out what the side
 * files named after the DLL ask for. Initialize keeps the host, may post the making of the page
 * window and arms the page's own dialog; Show and SetPos build the window on first need; Uninit
 * takes the window, the posted work and the host away again. Dialogs and menus run nested message
 * loops, so Uninit may arrive while code of this object is still on the stack. For that, beneath_
 * names the running code, and Show, SetPos and CanQuit test host_ before using it.
 */
#include "PageModuleStandin.h"

#include "BundleStrings.h"
#include "ModalDialog.h"
#include "PageDialogWays.h"
#include "PageWindow.h"
#include "PostedCall.h"
#include "brennic/ITaskSchedulerMgr.h"
#include "brennic/modules/IPageModuleHost.h"
#include "cf/KBundle.h"
#include "recorder/ProcessResources.h"

namespace {

std::wstring Num(long long v) { return std::to_wstring(v); }

// Names the page's own code on the stack while it runs.
class BeneathScope {
public:
    // Keeps a reference to the caller's pointer and puts the former value back at the end, so
    // nested scopes unwind correctly. The variable must outlive the scope.
    BeneathScope(const wchar_t*& beneath, const wchar_t* what) : beneath_(beneath), was_(beneath) { beneath_ = what; }
    ~BeneathScope() { beneath_ = was_; }
    BeneathScope(const BeneathScope&) = delete;
    BeneathScope& operator=(const BeneathScope&) = delete;

private:
    const wchar_t*& beneath_;
    const wchar_t* was_;
};

}  // namespace

PageModuleStandin::PageModuleStandin(HMODULE module, const StandinRecorder& recorder, const StandinRecorder& pages,
                                     const std::wstring& who)
    : module_(module), recorder_(recorder), pages_(pages), who_(who) {}

void PageModuleStandin::Record(const std::wstring& operation, std::vector<std::wstring> args) {
    // The module's own log takes the arguments as given; only then is the DLL name put in front
    // for the shared one. Show(1) gives "Show, 1" here and "Show, <who_>, 1" there.
    recorder_.Record(operation, args);
    args.insert(args.begin(), who_);
    pages_.Record(operation, args);
}

bool PageModuleStandin::Side(const wchar_t* suffix) const { return recorder_.SideFileExists((who_ + suffix).c_str()); }

// The page's dialog ways go first, while the members their callbacks reach through `this` still
// exist.
PageModuleStandin::~PageModuleStandin() { dialogWays_.reset(); }

int PageModuleStandin::AddRef() {
    Record(L"AddRef");
    return InterlockedIncrement(&refs_);
}

int PageModuleStandin::Release() {
    Record(L"Release");
    // The count starts at 1 for the creator. The new count is held in a local because refs_ is
    // gone once the object deletes itself.
    LONG left = InterlockedDecrement(&refs_);
    if (left == 0) delete this;
    return left;
}

int PageModuleStandin::PreInit() {
    Record(L"PreInit", {Num(GetCurrentThreadId())});
    std::wstring ms = recorder_.SideFileText((who_ + L".preinit_ms").c_str());
    // Blocks the calling thread: a file holding "250" sleeps 250 ms. Text that is no number reads
    // as 0.
    if (!ms.empty()) Sleep(static_cast<DWORD>(_wtoi(ms.c_str())));
    Record(L"PreInitDone");
    return 0;
}

int PageModuleStandin::Initialize(lumora::IPageModuleHost* host) {
    bool fail = Side(L".failinit");
    Record(L"Initialize", {Num(GetCurrentThreadId()), fail ? L"fail" : L"ok"});
    // A failed start leaves host_ null, so nothing is posted or armed.
    if (fail) return 1;
    host_ = host;
    if (Side(L".pushtask") && host->GetTaskSchedulerMgr()) host->GetTaskSchedulerMgr()->PushRunningTask(who_.c_str());
    if (Side(L".postwindow")) {
        posted_.reset(new PostedCall(module_));
        // Stays false if the post fails, and Show then makes the window directly instead of
        // waiting for a call that will not come.
        windowPosted_ = posted_->Post([this]() { MakePostedWindow(); });
    }
    ArmPageDialog();
    return 0;
}

void PageModuleStandin::ArmPageDialog() {
    pageDialogWay_ = recorder_.SideFileText((who_ + L".pagedialog").c_str());
    // A click needs no polling: MakeWindow hooks it to the page window. The way is stored before
    // this return because MakeWindow reads it.
    if (pageDialogWay_.empty() || pageDialogWay_ == L"click") return;
    const std::wstring trigger = who_ + L".opendialog";
    dialogWays_.reset(new PageDialogWays(
        module_, host_->GetMainHwnd(), pageDialogWay_,
        [this, trigger]() { return recorder_.SideFileExists(trigger.c_str()); },
        [this](const std::wstring& way) { RunPageDialog(way); }));
}

void PageModuleStandin::RunPageDialog(const std::wstring& way) {
    if (pageDialogShown_) return;
    // Set before the dialog runs, because its message loop can dispatch another trigger that
    // enters here again.
    pageDialogShown_ = true;
    const HWND owner = host_ ? host_->GetMainHwnd() : nullptr;
    BeneathScope beneath(beneath_, L"PageDialog");
    Record(L"PageDialog", {way});
    ModalDialog dialog(module_);
    const bool closed = dialog.Run(owner, true);
    Record(L"PageDialogEnded", {closed ? L"closed" : L"quit"});
}

void PageModuleStandin::MakePostedWindow() {
    Record(L"PostedWindow");
    // Cleared first, so that a later Show acts on the window itself.
    windowPosted_ = false;
    if (!host_) return;
    MakeWindow();
    // A SetPos that came earlier has already left its rectangle in the PageWindow object, so the
    // window is created in the right place; the last Show asked for is then applied.
    window_->Ensure(host_->GetMainHwnd());
    window_->Show(shown_);
}

void PageModuleStandin::MakeWindow() {
    if (window_) return;
    // Makes only the object; the real window waits for Ensure. SetPos can therefore store a
    // position before there is a handle.
    window_.reset(new PageWindow(module_, PageText()));
    if (pageDialogWay_ == L"click") window_->SetClickAction([this]() { RunPageDialog(L"click"); });
    if (!Side(L".pagemenu")) return;
    window_->SetMenuNotice([this](bool tracking) {
        beneath_ = tracking ? L"PageMenu" : nullptr;
        Record(tracking ? L"PageMenu" : L"PageMenuEnded");
    });
}

// The object alone does not count: it may not have a handle yet, or its window may have been
// destroyed along with the parent.
bool PageModuleStandin::HasPageWindow() const { return window_ && window_->Hwnd() && IsWindow(window_->Hwnd()); }

int PageModuleStandin::Uninit() {
    if (beneath_)
        Record(L"Uninit", {std::wstring(L"inside ") + beneath_});
    else
        Record(L"Uninit");
    // Only stopped, not destroyed: this Uninit may be running beneath the dialog those ways
    // opened. The destructor does the waiting.
    if (dialogWays_) dialogWays_->Stop();
    // Destroying the message window drops a posted making of the page window that has not run yet.
    posted_.reset();
    windowPosted_ = false;
    window_.reset();
    host_ = nullptr;
    return 0;
}

int PageModuleStandin::Command(cf::IBundle* in, cf::IBundle* out) {
    std::vector<std::wstring> args;
    if (in) {
        unsigned int size = 0;
        const unsigned char* bytes = static_cast<const unsigned char*>(in->Serialize(&size));
        for (const BundleStrings::Item& item : BundleStrings::Parse(bytes, size)) args.push_back(item.first + L"=" + item.second);
    }
    Record(L"Command", args);
    // Recorded only in a module started with .postwindow, as posted_ is null otherwise. A render
    // command that overtakes the posted call gives "nowindow".
    for (const std::wstring& arg : args)
        if (posted_ && arg == L"action=force_render_to_screen") Record(L"Render", {HasPageWindow() ? L"window" : L"nowindow"});
    // A soak of the shell reads the process's GDI and USER objects with each of its
    // commands (marked "soak"), which only code inside the process can count under Wine.
    for (const std::wstring& arg : args)
        if (arg.compare(0, 5, L"soak=") == 0)
            Record(L"Resources", {Num(process_resources::CountGdiObjects()), Num(process_resources::CountWindows()),
                                  Num(process_resources::CountUserObjects()), arg});
    if (out) out->SetString(L"standin", who_.c_str());
    return 0;
}

std::wstring PageModuleStandin::PageText() {
    const wchar_t* id = host_ ? host_->GetModuleId(this) : nullptr;
    return who_ + L": " + (id ? id : L"?");
}

int PageModuleStandin::Show(int show) {
    Record(L"Show", {Num(show)});
    // Noted before the early return, since MakePostedWindow applies it later.
    shown_ = show != 0;
    if (windowPosted_) return 0;
    // Hiding never creates a window, and after Uninit there is no host to create one under.
    if (show && host_) MakeWindow();
    if (window_ && show) window_->Ensure(host_ ? host_->GetMainHwnd() : nullptr);
    if (window_) window_->Show(show != 0);
    return 0;
}

int PageModuleStandin::SetPos(int x, int y, int width, int height) {
    Record(L"SetPos", {Num(x), Num(y), Num(width), Num(height)});
    // Done even while the window is still posted: Move then just stores the rectangle, as no
    // handle exists.
    if (host_) MakeWindow();
    if (window_) window_->Move(x, y, width, height);
    return 0;
}

int PageModuleStandin::Reserved8() {
    Record(L"Reserved8");
    return 0;
}

bool PageModuleStandin::CanQuit() {
    if (host_ && Side(L".confirmquit")) {
        cf::KBundle bundle;
        bundle.SetString(L"action", L"pgmd_showed_confirm_quit_dlg");
        host_->Notify(&bundle, nullptr);
    }
    if (Side(L".quitdialog")) {
        BeneathScope beneath(beneath_, L"CanQuit");
        Record(L"QuitDialog");
        ModalDialog dialog(module_);
        // The dialog's loop can let an Uninit through, so nothing after this line uses host_.
        const bool closed = dialog.Run(host_ ? host_->GetMainHwnd() : nullptr, !Side(L".keepquit"));
        Record(L"QuitDialogEnded", {closed ? L"closed" : L"quit"});
    }
    // Looked up after the dialog, so a file put there while it was open still decides the answer.
    bool refuse = Side(L".refusequit");
    Record(L"CanQuit", {refuse ? L"0" : L"1"});
    return !refuse;
}

int PageModuleStandin::OnDisplayModeChanged(int mode) {
    Record(L"OnDisplayModeChanged", {Num(mode)});
    return 0;
}
