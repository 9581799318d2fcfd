/*
 * Loads the skin DLL and passes resource requests on to the providers it hands out. Init must
 * succeed before the lookups answer: it loads the module, finds its class-object export and asks
 * that for two providers, of which only the first is required. The module and the providers stay
 * in the single instance, so a later Init repeats only the steps still lacking. Until then lookups
 * return false and the colour level is 1.
 */
#include "zywin/core/VroSkinManager.h"

#include "Log.h"
#include "PathHelpers.h"
#include "zywin/core/IZySkinColorLevel.h"
#include "zywin/core/IZySkinResProvider.h"
#include "zywin/core/IZySkinResProviderB.h"

namespace {

const wchar_t kSkinDll[] = L"nyxskin.dll";

// The class id the skin DLL is asked with: IUnknown's.
const GUID kUnknownId = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

using DllGetClassObjectFn = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, LPVOID*);

}  // namespace

VroSkinManager& VroSkinManager::Instance() {
    static VroSkinManager manager;
    return manager;
}

VroSkinManager::VroSkinManager() : m_skinModule(nullptr), m_providerA(nullptr), m_providerB(nullptr) {}

VroSkinManager::~VroSkinManager() {
    // Providers go before the module: their code lives in the DLL, so a Release after FreeLibrary
    // would call into unmapped memory.
    if (m_providerA) m_providerA->Release();
    if (m_providerB) m_providerB->Release();
    if (m_skinModule) FreeLibrary(m_skinModule);
}

HMODULE VroSkinManager::LoadSkinDll() {
    CString path = GetExeDirWithSlash();
    path += kSkinDll;
    HMODULE module = LoadLibraryW(path);
    if (!module) module = LoadLibraryW(path);  // once more: a scanner may have held the file
    if (!module) {
        // Elsewhere only from the system's safe places: never the current directory,
        // where anyone could have put a DLL of that name.
        module = LoadLibraryExW(kSkinDll, nullptr, LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    }
    return module;
}

bool VroSkinManager::Init() {
    // The second provider is not part of this test: once the first is held, a missing second one
    // is not asked for again.
    if (m_skinModule && m_providerA) return true;
    m_exeName = L"quorvex.exe";
    if (!m_skinModule) {
        m_skinModule = LoadSkinDll();
        if (!m_skinModule) {
            // Saved before logging, which may change the thread's last error, and set again for
            // the caller.
            DWORD error = GetLastError();
            LOG_ERROR << L"skin DLL not loaded, error " << static_cast<unsigned>(error);
            SetLastError(error);
            return false;
        }
    }
    auto getClassObject =
        reinterpret_cast<DllGetClassObjectFn>(GetProcAddress(m_skinModule, "DllGetClassObject"));
    if (!getClassObject) {
        LOG_ERROR << L"skin DLL without DllGetClassObject";
        SetLastError(ERROR_PROC_NOT_FOUND);
        return false;
    }
    HRESULT result = E_NOINTERFACE;
    if (!m_providerA) {
        result = getClassObject(kUnknownId, IID_IZySkinResProvider, reinterpret_cast<void**>(&m_providerA));
        if (m_providerA) m_providerA->AddRef();
    }
    if (!m_providerB) {
        getClassObject(kUnknownId, IID_IZySkinResProviderB, reinterpret_cast<void**>(&m_providerB));
        if (m_providerB) m_providerB->AddRef();
    }
    if (!m_providerA) {
        // A success code without a provider would leave the caller a last error that reads as
        // success, so it becomes E_NOINTERFACE.
        if (SUCCEEDED(result)) result = E_NOINTERFACE;
        LOG_ERROR << L"skin DLL gave no resource provider, result " << static_cast<unsigned>(result);
        SetLastError(static_cast<DWORD>(result));
        return false;
    }
    LOG_INFO << L"skin DLL loaded";
    return true;
}

// Success is judged by *out alone, not by the provider's result, so the caller should set it to
// null first. When this returns early, *out is not touched.
bool VroSkinManager::GetResource(LPCWSTR type, LPCWSTR name, void** out) {
    if (!m_providerA || !out) return false;
    m_providerA->GetResource(m_exeName, type, name, out);
    return *out != nullptr;
}

bool VroSkinManager::GetCommonResource(LPCWSTR type, LPCWSTR name, void** out) {
    if (!m_providerA || !out) return false;
    m_providerA->GetResource(L"common", type, name, out);
    return *out != nullptr;
}

// This provider takes no program name, and as it is optional this can fail although Init
// succeeded.
bool VroSkinManager::GetResourceB(LPCWSTR type, LPCWSTR name, void** out) {
    if (!m_providerB || !out) return false;
    m_providerB->GetResource(type, name, out);
    return *out != nullptr;
}

int VroSkinManager::QueryColorLevel() const {
    int level = 1;
    if (!m_providerA) return level;
    IZySkinColorLevel* colorLevel = nullptr;
    m_providerA->QueryInterface(IID_IZySkinColorLevel, reinterpret_cast<void**>(&colorLevel));
    if (!colorLevel) return level;
    // The texts start as null, which SysFreeString accepts, so the loop below can run even when
    // QueryInfo fails or fills only some of them.
    ZySkinProviderInfo info = {1, 0, {nullptr, nullptr, nullptr, nullptr}};
    if (SUCCEEDED(colorLevel->QueryInfo(&info))) level = info.colorLevel;
    colorLevel->Release();
    for (BSTR text : info.texts) SysFreeString(text);
    return level;
}
