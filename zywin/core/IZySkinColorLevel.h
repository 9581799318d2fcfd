#pragma once
// Asked of the skin provider by QueryInterface: the colour level of the suite's look.
// COM-style slots: 0-2 IUnknown, 3-8 unused by this program, 9 the query.
// Crosses DLL boundaries, where modules may use the vendor's C++ ABI: no overloaded
// virtual functions, no virtual destructor, no class-type return values, bool results
// one byte. scripts/abi-check checks them for the list in tests/abi/CrossDllInterfaces.h.
#include <windows.h>
#include <unknwn.h>

#include "zywin/core/ZySkinProviderInfo.h"

// {7E408C5B-7AD3-471E-9E96-80CA6F6783B8}
static const GUID IID_IZySkinColorLevel = {0x7E408C5B, 0x7AD3, 0x471E, {0x9E, 0x96, 0x80, 0xCA, 0x6F, 0x67, 0x83, 0xB8}};

class IZySkinColorLevel : public IUnknown {
public:
    virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved6() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved7() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved8() = 0;
    // Writes the colour level into the record.
    virtual HRESULT STDMETHODCALLTYPE QueryInfo(ZySkinProviderInfo* info) = 0;
};
