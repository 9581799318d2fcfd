#pragma once
// The host interface every page module receives in IPageModule::Initialize. Page DLLs
// call it by slot: keep the 20 operations in this order (no virtual destructor).
// Crosses DLL boundaries, where modules may use the vendor's C++ ABI: no overloaded
// virtual functions, no virtual destructor, no class-type return values, bool results
// one byte. scripts/abi-check checks them for the list in tests/abi/CrossDllInterfaces.h.
#include <windows.h>

namespace cf {
class IBundle;
}
namespace opt_rcmdentry {
class IRcmdEntryCfgMgr;
}

namespace lumora {

class IPageModule;
class IPageMoudleTelvo;
class ITaskSchedulerMgr;

class IPageModuleHost {
public:
    // Told after the main window's display mode changed; asks GetDisplayMode for it.
    class IWndDisplayModeListener {
    public:
        virtual void OnWndDisplayModeChanged() = 0;  // 0

    protected:
        ~IWndDisplayModeListener() {}
    };

    virtual int GetHostVersion() = 0;                                                   // 0
    virtual int ActivateModule(IPageModule* module) = 0;                                // 1
    virtual int SelectPage(const wchar_t* id) = 0;                                      // 2
    virtual IPageModule* GetActiveModule() = 0;                                         // 3
    virtual void Notify(cf::IBundle* bundle, void* reserved) = 0;                       // 4
    virtual HWND GetMainHwnd() = 0;                                                     // 5
    virtual int SendModuleCommand(const wchar_t* id, cf::IBundle* in, cf::IBundle* out) = 0;  // 6
    virtual const wchar_t* GetModuleId(IPageModule* module) = 0;                        // 7
    virtual void ShowMainMenu(const POINT* point) = 0;                                  // 8
    virtual void RequestClose(const wchar_t* reason) = 0;                               // 9
    virtual void SetDisplayMode(int mode) = 0;                                          // 10
    virtual int GetDisplayMode() = 0;                                                   // 11
    virtual void BeginDragMove() = 0;                                                   // 12
    virtual void AddDisplayModeListener(IWndDisplayModeListener* listener) = 0;         // 13
    virtual void RemoveDisplayModeListener(IWndDisplayModeListener* listener) = 0;      // 14
    virtual void* Reserved15() = 0;                                                     // 15: always null
    virtual IPageMoudleTelvo* GetPageTelvo() = 0;                                       // 16
    virtual void PostCommandLine(const wchar_t* text) = 0;                              // 17
    virtual ITaskSchedulerMgr* GetTaskSchedulerMgr() = 0;                               // 18
    virtual opt_rcmdentry::IRcmdEntryCfgMgr* CreateRcmdEntryCfgMgr() = 0;               // 19: caller releases

protected:
    ~IPageModuleHost() {}
};

}  // namespace lumora
