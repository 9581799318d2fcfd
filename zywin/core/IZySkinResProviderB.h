#pragma once
// The skin DLL's second resource provider (optional).
// COM-style slots: 0-2 IUnknown, 3-4 unused by this program, 5 resource lookup.
// Crosses DLL boundaries, where modules may use the vendor's C++ ABI: no overloaded
// virtual functions, no virtual destructor, no class-type return values, bool results
// one byte. scripts/abi-check checks them for the list in tests/abi/CrossDllInterfaces.h.
#include <windows.h>
#include <unknwn.h>

// {38F52A6D-5429-414D-93F6-D7D0C21676AC}
static const GUID IID_IZySkinResProviderB = {0x38F52A6D, 0x5429, 0x414D, {0x93, 0xF6, 0xD7, 0xD0, 0xC2, 0x16, 0x76, 0xAC}};

class IZySkinResProviderB : public IUnknown {
public:
    virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetResource(LPCWSTR type, LPCWSTR name, void** out) = 0;
};
