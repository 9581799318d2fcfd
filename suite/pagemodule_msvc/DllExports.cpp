// The module's only export, DllGetClassObject, and the little a module without C
// runtime must supply itself.
#include "RecordLine.h"
#include "VendorPageModule.h"

// Referenced by code that uses floating point under this ABI.
extern "C" int _fltused = 0;

namespace {

// The DLL's base name ("nyxfopt" for ...\nyxfopt.dll).
void BaseName(wchar_t* who, int size) {
    wchar_t path[520];
    DWORD n = GetModuleFileNameW(sys::ThisModule(), path, 520);
    DWORD start = n;
    while (start > 0 && path[start - 1] != L'\\' && path[start - 1] != L'/') --start;
    int at = 0;
    for (DWORD i = start; i < n && path[i] != L'.' && at < size - 1; ++i) who[at++] = path[i];
    who[at] = 0;
}

bool SameGuid(const GUID& a, const GUID& b) {
    const unsigned char* x = reinterpret_cast<const unsigned char*>(&a);
    const unsigned char* y = reinterpret_cast<const unsigned char*>(&b);
    for (unsigned i = 0; i < sizeof(GUID); ++i)
        if (x[i] != y[i]) return false;
    return true;
}

}  // namespace

// Exported under its plain name by the link (/export), also where __stdcall decorates it.
extern "C" HRESULT WINAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) {
    (void)clsid;
    if (!out) return E_POINTER;
    wchar_t who[64];
    BaseName(who, 64);
    bool known = SameGuid(iid, lumora::IID_IPageModule);
    RecordLine(L"DllGetClassObject").Arg(known ? L"object" : L"none").Arg(L"msvc").Write(who);
    if (!known) return E_NOINTERFACE;
    *out = static_cast<lumora::IPageModule*>(new VendorPageModule(who));
    return S_OK;
}
