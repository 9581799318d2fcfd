// Stand-in for the suite's skin DLL: UI resources (see nyxskin.rc) and the two resource
// providers through DllGetClassObject, recording each call.
#include <windows.h>
#include <objbase.h>

#include <string>

#include "SkinProviders.h"

namespace {

// Read once, when SkinRecorder() first builds its recorder.
HMODULE thisModule = nullptr;

std::wstring GuidText(REFGUID id) {
    wchar_t text[64] = {};
    StringFromGUID2(id, text, 64);
    return text;
}

// A plain substring search, so "ab" and "a b" both refuse the two providers.
bool Refused(const wchar_t* which) {
    std::wstring text = SkinRecorder().SideFileText(L"nyxskin.noprovider");
    return text.find(which) != std::wstring::npos;
}

}  // namespace

StandinRecorder& SkinRecorder() {
    static StandinRecorder recorder(L"nyxskin", thisModule);
    return recorder;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        // Has to come before the Record call below, which builds the recorder with this handle.
        thisModule = instance;
        SkinRecorder().Record(L"DllMain", {L"attach"});
    }
    return TRUE;
}

extern "C" HRESULT __stdcall DllGetClassObject(REFCLSID classId, REFIID id, void** out) {
    // Recorded ahead of the checks, so failed requests are logged too.
    SkinRecorder().Record(L"DllGetClassObject", {GuidText(classId), GuidText(id)});
    if (!out) return E_POINTER;
    *out = nullptr;
    // The interface id alone picks the provider; the class id is only recorded.
    if (IsEqualGUID(id, IID_IZySkinResProvider)) {
        if (Refused(L"a")) return E_NOINTERFACE;
        *out = static_cast<IZySkinResProvider*>(new SkinProviderA);
        // The new object starts with a count of one, and that reference passes to the caller,
        // hence no AddRef.
        return S_OK;
    }
    if (IsEqualGUID(id, IID_IZySkinResProviderB)) {
        if (Refused(L"b")) return E_NOINTERFACE;
        *out = new SkinProviderB;
        return S_OK;
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}
