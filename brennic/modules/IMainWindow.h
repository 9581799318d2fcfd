#pragma once
// What the page-module host needs of the main window (implemented by the main window;
// tests give the host a fake).
#include <windows.h>

namespace ZyWin {
class IZyDialogWndContext;
}

class IMainWindow {
public:
    virtual HWND GetHwnd() = 0;                                     // 0
    virtual RECT GetPageRect() = 0;                                 // 1: client coordinates
    virtual int ShowMainMenu(const POINT* point) = 0;               // 2: screen point or null
    virtual int Quit(const wchar_t* reason) = 0;                    // 3
    virtual void SetDisplayMode(int mode) = 0;                      // 4
    virtual int GetDisplayMode() = 0;                               // 5: 1 normal, 2 maximised, 3 minimised
    virtual void BeginDragMove() = 0;                               // 6
    virtual int SelectPage(const wchar_t* id) = 0;                  // 7: 0 selected, -1 not
    // Has PageModuleMgr::GetModule(id) run on the UI thread after the delay.
    virtual int PostPreloadPage(const wchar_t* id, int delayMs) = 0;  // 8
    virtual ZyWin::IZyDialogWndContext* GetDialogContext() = 0;     // 9
    virtual void PostCommandLine(const wchar_t* text) = 0;          // 10: handled later on the UI thread

protected:
    ~IMainWindow() {}
};
