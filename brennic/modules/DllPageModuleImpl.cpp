#include "brennic/modules/DllPageModuleImpl.h"

#include "Log.h"

namespace {
// The page DLLs are asked with the class id of IUnknown.
const GUID kClsidIUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
}  // namespace

DllPageModuleImpl::DllPageModuleImpl(lumora::IPageModuleHost* host, const wchar_t* id, const wchar_t* dllPath)
    : PageModuleImpl(host, id) {
    // The DLL's own code runs in its load and in DllGetClassObject.
    CallScope call;
    dll_ = dllPath ? LoadLibraryW(dllPath) : nullptr;
    if (!dll_) {
        LOG_INFO << L"DllPageModuleImpl load failed, module id =" << id_.GetString() << L" error="
                 << static_cast<unsigned long>(GetLastError());
        return;
    }
    code_ = ModuleCode(dll_);
    auto getClassObject =
        reinterpret_cast<lumora::PfnDllGetClassObject>(GetProcAddress(dll_, "DllGetClassObject"));
    if (!getClassObject) {
        LOG_INFO << L"DllPageModuleImpl no DllGetClassObject, module id =" << id_.GetString();
        return;
    }
    void* object = nullptr;
    // Only whether the pointer was set counts, not the status.
    getClassObject(kClsidIUnknown, lumora::IID_IPageModule, &object);
    module_ = static_cast<lumora::IPageModule*>(object);
    if (!module_) LOG_INFO << L"DllPageModuleImpl no module object, module id =" << id_.GetString();
}

DllPageModuleImpl::~DllPageModuleImpl() {
    ReleaseModule();
    if (dll_) FreeLibrary(dll_);
}
