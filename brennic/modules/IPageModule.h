#pragma once
// The page-module object a page DLL hands out through DllGetClassObject. The DLLs are
// built apart from the shell: keep every slot where it is (no virtual destructor, no
// slot inserted or moved).
// Crosses DLL boundaries, where modules may use the vendor's C++ ABI: no overloaded
// virtual functions, no virtual destructor, no class-type return values, bool results
// one byte. scripts/abi-check checks them for the list in tests/abi/CrossDllInterfaces.h.
#include <windows.h>

namespace cf {
class IBundle;
}

namespace lumora {

class IPageModuleHost;

// Interface id that DllGetClassObject answers with a page module.
// {AE0259F0-904F-4196-8799-0750A48980D6}
static const GUID IID_IPageModule = {0xAE0259F0, 0x904F, 0x4196, {0x87, 0x99, 0x07, 0x50, 0xA4, 0x89, 0x80, 0xD6}};

class IPageModule {
public:
    virtual int AddRef() = 0;                                    // 0: not called by the shell
    virtual int Release() = 0;                                   // 1
    virtual int PreInit() = 0;                                   // 2
    virtual int Initialize(IPageModuleHost* host) = 0;           // 3: 0 success
    virtual int Uninit() = 0;                                    // 4
    virtual int Command(cf::IBundle* in, cf::IBundle* out) = 0;  // 5
    virtual int Show(int show) = 0;                              // 6: 1 show, 0 hide
    virtual int SetPos(int x, int y, int width, int height) = 0; // 7: main window client coordinates
    virtual int Reserved8() = 0;                                 // 8: not called by the shell
    virtual bool CanQuit() = 0;                                  // 9: false vetoes closing
    virtual int OnDisplayModeChanged(int mode) = 0;              // 10

protected:
    ~IPageModule() {}
};

// Signature of the page DLL's export "DllGetClassObject".
typedef HRESULT(WINAPI* PfnDllGetClassObject)(REFCLSID clsid, REFIID iid, void** out);

}  // namespace lumora
