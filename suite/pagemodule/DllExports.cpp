// Entry points of the page-module stand-in DLL: DllGetClassObject hands out one page
// module for the page-module interface id; loading and freeing are recorded too.
#include <memory>

#include "PageModuleStandin.h"

namespace {

HMODULE g_module = nullptr;
std::unique_ptr<StandinRecorder> g_recorder;
// Shared by the six DLLs: the order of calls across them.
std::unique_ptr<StandinRecorder> g_pages;
std::wstring g_who;

std::wstring DllBaseName(HMODULE module) {
    wchar_t path[MAX_PATH * 2] = {};
    GetModuleFileNameW(module, path, static_cast<DWORD>(sizeof(path) / sizeof(path[0])));
    std::wstring p(path);
    size_t slash = p.find_last_of(L"\\/");
    std::wstring name = slash == std::wstring::npos ? p : p.substr(slash + 1);
    size_t dot = name.find_last_of(L'.');
    return dot == std::wstring::npos ? name : name.substr(0, dot);
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH) {
        g_module = instance;
        g_who = DllBaseName(instance);
        g_recorder.reset(new StandinRecorder(g_who.c_str(), instance));
        g_pages.reset(new StandinRecorder(L"pages", instance));
        g_recorder->Record(L"Load");
        g_pages->Record(L"Load", {g_who});
    } else if (reason == DLL_PROCESS_DETACH) {
        // reserved is null for FreeLibrary, set when the process ends.
        const wchar_t* how = reserved ? L"exit" : L"free";
        if (g_recorder) g_recorder->Record(L"Unload", {how});
        if (g_pages) g_pages->Record(L"Unload", {g_who, how});
        if (!reserved) {
            g_recorder.reset();
            g_pages.reset();
        }
    }
    return TRUE;
}

extern "C" HRESULT WINAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) {
    (void)clsid;
    if (!out) return E_POINTER;
    bool refuse = g_recorder->SideFileExists((g_who + L".noobject").c_str());
    g_recorder->Record(L"DllGetClassObject", {refuse ? L"none" : L"object"});
    g_pages->Record(L"DllGetClassObject", {g_who, refuse ? L"none" : L"object"});
    const std::wstring ms = g_recorder->SideFileText((g_who + L".classobject_ms").c_str());
    if (!ms.empty()) Sleep(static_cast<DWORD>(_wtoi(ms.c_str())));
    if (refuse || !IsEqualGUID(iid, lumora::IID_IPageModule)) return E_NOINTERFACE;
    *out = static_cast<lumora::IPageModule*>(new PageModuleStandin(g_module, *g_recorder, *g_pages, g_who));
    return S_OK;
}
