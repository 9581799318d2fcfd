#pragma once
// The least host a page module can be given: the floor's main window and the module's
// id, nothing else. The floor program hands it to the first page module as the shell
// hands its page-module host, so the module's calls up to the first paint are the same.
#include <windows.h>

#include "brennic/modules/IPageModule.h"
#include "brennic/modules/IPageModuleHost.h"

class FloorPageHost final : public lumora::IPageModuleHost {
public:
    FloorPageHost(HWND mainWindow, const wchar_t* moduleId) : mainWindow_(mainWindow), moduleId_(moduleId) {}

    int GetHostVersion() override { return 1; }
    int ActivateModule(lumora::IPageModule*) override { return 0; }
    int SelectPage(const wchar_t*) override { return -1; }
    lumora::IPageModule* GetActiveModule() override { return nullptr; }
    void Notify(cf::IBundle*, void*) override {}
    HWND GetMainHwnd() override { return mainWindow_; }
    int SendModuleCommand(const wchar_t*, cf::IBundle*, cf::IBundle*) override { return -1; }
    const wchar_t* GetModuleId(lumora::IPageModule*) override { return moduleId_; }
    void ShowMainMenu(const POINT*) override {}
    void RequestClose(const wchar_t*) override {}
    void SetDisplayMode(int) override {}
    int GetDisplayMode() override { return 1; }
    void BeginDragMove() override {}
    void AddDisplayModeListener(IWndDisplayModeListener*) override {}
    void RemoveDisplayModeListener(IWndDisplayModeListener*) override {}
    void* Reserved15() override { return nullptr; }
    lumora::IPageMoudleTelvo* GetPageTelvo() override { return nullptr; }
    void PostCommandLine(const wchar_t*) override {}
    lumora::ITaskSchedulerMgr* GetTaskSchedulerMgr() override { return nullptr; }
    opt_rcmdentry::IRcmdEntryCfgMgr* CreateRcmdEntryCfgMgr() override { return nullptr; }

private:
    HWND mainWindow_;
    const wchar_t* moduleId_;
};
