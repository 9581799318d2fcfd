#include "brennic/modules/PageModuleImpl.h"

#include "KAutoLock.h"
#include "Log.h"

PageModuleImpl::PageModuleImpl(lumora::IPageModuleHost* host, const wchar_t* id) : host_(host), id_(id) {}

PageModuleImpl::~PageModuleImpl() { ReleaseModule(); }

void PageModuleImpl::ReleaseModule() {
    if (!module_) return;
    module_->Release();
    module_ = nullptr;
}

bool PageModuleImpl::PreInit() {
    KAutoLock lock(preInitLock_);
    if (!preInitialized_ && module_ && host_) {
        DWORD start = GetTickCount();
        module_->PreInit();
        preInitialized_ = true;
        LOG_INFO << L"PageModuleImpl PreInit module id =" << id_.GetString() << L"use time="
                 << static_cast<unsigned long>(GetTickCount() - start);
    }
    return preInitialized_;
}

bool PageModuleImpl::IsPreInitialized() {
    KAutoLock lock(preInitLock_);
    return preInitialized_;
}

bool PageModuleImpl::Initialize() {
    if (!module_ || !host_) return false;
    PreInit();
    if (state_ == kNotInitialized) {
        DWORD start = GetTickCount();
        int result = module_->Initialize(host_);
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
    if (EqualRect(&rect, &rect_)) return;
    rect_ = rect;
    module_->SetPos(x, y, width, height);
}

void PageModuleImpl::Uninit() {
    KAutoLock lock(preInitLock_);
    if (!preInitialized_ && state_ == kNotInitialized) return;
    if (module_) module_->Uninit();
    preInitialized_ = false;
    state_ = kNotInitialized;
}
