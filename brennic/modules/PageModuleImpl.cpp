/*
 * Takes one page module through pre-initialisation, initialisation, use, wind-down and release,
 * with state_ and two flags deciding which start and stop calls reach it. PreInit and the
 * wind-down hold preInitLock_ while the module's own code runs; Initialize takes the lock only
 * through PreInit. Once woundDown_ is set it stays set, and new calls to PreInit and Initialize
 * then leave the module alone.
 */
#include "brennic/modules/PageModuleImpl.h"

#include "KAutoLock.h"
#include "Log.h"

PageModuleImpl::PageModuleImpl(lumora::IPageModuleHost* host, const wchar_t* id) : host_(host), id_(id) {}

PageModuleImpl::~PageModuleImpl() { ReleaseModule(); }

void PageModuleImpl::ReleaseModule() {
    if (!module_) return;
    module_->Release();
    // Makes a second call do nothing: a derived destructor releases first, then the base
    // destructor comes here again.
    module_ = nullptr;
}

bool PageModuleImpl::PreInit(bool wait) {
    // The lock is taken by hand because only one of the two modes may block; once it is entered,
    // the method must reach the Unlock below.
    if (wait) {
        preInitLock_.Lock();
    } else if (!TryEnterCriticalSection(preInitLock_.Get())) {
        LOG_INFO << L"PageModuleImpl PreInit runs elsewhere, not waited for, module id =" << id_.GetString();
        return false;
    }
    if (!preInitialized_ && !woundDown_ && module_ && host_) {
        DWORD start = GetTickCount();
        {
            CallScope call;
            module_->PreInit();
        }
        preInitialized_ = true;
        LOG_INFO << L"PageModuleImpl PreInit module id =" << id_.GetString() << L"use time="
                 << static_cast<unsigned long>(GetTickCount() - start);
    }
    const bool done = preInitialized_;
    preInitLock_.Unlock();
    return done;
}

bool PageModuleImpl::IsPreInitialized() {
    KAutoLock lock(preInitLock_);
    return preInitialized_;
}

bool PageModuleImpl::Initialize(bool waitForPreInit) {
    if (!module_ || !host_ || woundDown_) return false;
    // Without waiting, a false answer leaves state_ untouched, so a later call can try again; with
    // waiting, the answer is not looked at.
    if (!PreInit(waitForPreInit) && !waitForPreInit) return false;
    // woundDown_ is read again because Uninit may have run while PreInit waited for the lock.
    if (state_ == kNotInitialized && !woundDown_) {
        DWORD start = GetTickCount();
        int result = 0;
        {
            CallScope call;
            result = module_->Initialize(host_);
        }
        state_ = result == 0 ? kInitialized : kInitFailed;
        LOG_INFO << L"PageModuleImpl Initialize module id =" << id_.GetString() << L",use time="
                 << static_cast<unsigned long>(GetTickCount() - start);
        // The page stays empty and is not asked again: say why.
        if (result != 0)
            LOG_WARNING << L"page module failed to initialise, its page stays empty, module id =" << id_.GetString()
                        << L" result=" << result;
    }
    return state_ == kInitialized;
}

void PageModuleImpl::SetPos(int x, int y, int width, int height) {
    if (!IsReady()) return;
    RECT rect = {x, y, x + width, y + height};
    // Position 10,20 with size 300 by 200 is kept as {10, 20, 310, 220}; the same request again
    // stops here.
    if (EqualRect(&rect, &rect_)) return;
    rect_ = rect;
    CallScope call;
    module_->SetPos(x, y, width, height);
}

void PageModuleImpl::Uninit() {
    KAutoLock lock(preInitLock_);
    UninitLocked();
}

bool PageModuleImpl::TryUninit() {
    // Held by another thread: the module's PreInit runs there.
    if (!TryEnterCriticalSection(preInitLock_.Get())) return false;
    // A critical section lets its owner in again, so a call from inside the module's PreInit on
    // this thread gets this far; the stack check is what can still refuse it.
    const bool beneath = CodeBeneathCurrentCall();
    if (!beneath) UninitLocked();
    preInitLock_.Unlock();
    return !beneath;
}

void PageModuleImpl::UninitLocked() {
    woundDown_ = true;
    // A failed initialisation passes this test, so that module still gets its Uninit; one never
    // started is only marked as wound down.
    if (!preInitialized_ && state_ == kNotInitialized) return;
    if (module_) {
        CallScope call;
        module_->Uninit();
    }
    preInitialized_ = false;
    state_ = kNotInitialized;
}

// Here and in the three methods below module_ is used unchecked, so the caller must know that the
// record has an interface.
void PageModuleImpl::Command(cf::IBundle* in, cf::IBundle* out) {
    CallScope call;
    module_->Command(in, out);
}

bool PageModuleImpl::CanQuit() {
    CallScope call;
    return module_->CanQuit();
}

void PageModuleImpl::Show(int show) {
    CallScope call;
    module_->Show(show);
}

void PageModuleImpl::OnDisplayModeChanged(int mode) {
    CallScope call;
    module_->OnDisplayModeChanged(mode);
}
