#pragma once
// The host's record of one page module: the module interface, its state and the last
// rectangle it was given. Pre-initialisation has its own lock, so slot 2 runs once even
// when the pre-loading worker and the UI thread ask at the same time. A module whose code
// lies beneath the current call (read from the thread's stack), or whose PreInit runs on
// another thread, is not wound down beneath it. A wound-down record is never started again.
#include <windows.h>

#include "CString.h"
#include "KCritSec.h"
#include "UnusedStack.h"
#include "brennic/modules/IPageModule.h"

namespace cf {
class IBundle;
}
namespace lumora {
class IPageModuleHost;
}

class PageModuleImpl {
public:
    enum State { kNotInitialized = 0, kInitialized = 1, kInitFailed = 2 };

    PageModuleImpl(lumora::IPageModuleHost* host, const wchar_t* id);
    // Releases the module interface (slot 1).
    virtual ~PageModuleImpl();
    PageModuleImpl(const PageModuleImpl&) = delete;
    PageModuleImpl& operator=(const PageModuleImpl&) = delete;

    // Slot 2 once, when there is an interface and a host; answers the pre-initialised flag.
    // Without `wait`, a pre-initialisation running on another thread is not waited for.
    bool PreInit(bool wait = true);
    // Pre-initialises, then slot 3 once: a failed module is never asked again.
    bool Initialize(bool waitForPreInit = true);
    // Slot 7 when initialised and the rectangle changed.
    void SetPos(int x, int y, int width, int height);
    // Slot 4 for a module that was pre-initialised or whose initialisation was tried;
    // the record is then back to its first state.
    void Uninit();
    // As Uninit, on the UI thread, but only when none of the module's code lies beneath
    // this call and its PreInit does not run elsewhere, and without waiting: false when it
    // was left as it is.
    bool TryUninit();
    bool IsWoundDown() const { return woundDown_; }

    // Slots 5, 9, 6 and 10, for a record with an interface.
    void Command(cf::IBundle* in, cf::IBundle* out);
    bool CanQuit();
    void Show(int show);
    void OnDisplayModeChanged(int mode);
    // True when the module's code lies beneath the calling thread's current call.
    virtual bool CodeBeneathCurrentCall() const { return false; }

    lumora::IPageModule* Module() const { return module_; }
    lumora::IPageModuleHost* Host() const { return host_; }
    int GetState() const { return state_; }
    bool IsPreInitialized();
    // Has an interface and initialised: may be shown, placed and commanded.
    bool IsReady() const { return module_ && state_ == kInitialized; }
    const CString& Id() const { return id_; }

protected:
    // Releases the interface now (derived records free their DLL only after this).
    void ReleaseModule();

    // Held around a call into the module: once the call returned, the stack the module's
    // code used below it is cleared, so no value it left there is later read as its code
    // beneath another call (ModuleCode).
    class CallScope {
    public:
        CallScope() = default;
        ~CallScope() { UnusedStack::ClearBelowCaller(); }
        CallScope(const CallScope&) = delete;
        CallScope& operator=(const CallScope&) = delete;
    };

    lumora::IPageModuleHost* host_;
    lumora::IPageModule* module_ = nullptr;
    int state_ = kNotInitialized;
    CString id_;
    RECT rect_ = {0, 0, 0, 0};
    KCritSec preInitLock_;
    bool preInitialized_ = false;
    // Set under the pre-initialisation lock by Uninit and TryUninit.
    bool woundDown_ = false;

private:
    void UninitLocked();
};
