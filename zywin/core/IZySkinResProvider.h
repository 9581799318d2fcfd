#pragma once
// The skin DLL's resource provider (required), got through its DllGetClassObject.
// COM-style slots: 0-2 IUnknown, 3-5 unused by this program, 6 resource lookup.
// Crosses DLL boundaries, where modules may use the vendor's C++ ABI: no overloaded
// virtual functions, no virtual destructor, no class-type return values, bool results
// one byte. scripts/abi-check checks them for the list in tests/abi/CrossDllInterfaces.h.
#include <windows.h>
#include <unknwn.h>

// {E8A2EC03-39A6-4481-A3F5-2A0F7EFB9037}
static const GUID IID_IZySkinResProvider = {0xE8A2EC03, 0x39A6, 0x4481, {0xA3, 0xF5, 0x2A, 0x0F, 0x7E, 0xFB, 0x90, 0x37}};

class IZySkinResProvider : public IUnknown {
public:
    virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0;
    // A resource of the owner program ("quorvex.exe", or "common" for shared ones).
    virtual HRESULT STDMETHODCALLTYPE GetResource(LPCWSTR owner, LPCWSTR type, LPCWSTR name, void** out) = 0;
};
