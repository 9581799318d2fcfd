#pragma once
// Host of the page modules: knows which DLL supplies which page, loads and initialises
// modules on first need (pre-loading them in the background after start), switches,
// places and commands them for the main window, asks them before closing, and hands
// them the host interface with the shell's services. Owned by the main window.
#include <atomic>
#include <functional>
#include <map>
#include <set>

#include "CString.h"
#include "KCritSec.h"
#include "brennic/modules/IMainWindow.h"
#include "brennic/modules/IPageModuleHost.h"
#include "brennic/modules/PageModuleImpl.h"
#include "brennic/modules/PageModuleList.h"

class DelayTaskMgr;
class PageModuleTelvo;
class TaskSchedulerMgr;

class PageModuleMgr final : public lumora::IPageModuleHost {
public:
    using Factory = std::function<PageModuleImpl*()>;

    PageModuleMgr();
    ~PageModuleMgr();
    PageModuleMgr(const PageModuleMgr&) = delete;
    PageModuleMgr& operator=(const PageModuleMgr&) = delete;

    // lumora::IPageModuleHost, in slot order.
    int GetHostVersion() override;
    int ActivateModule(lumora::IPageModule* module) override;
    int SelectPage(const wchar_t* id) override;
    lumora::IPageModule* GetActiveModule() override;
    void Notify(cf::IBundle* bundle, void* reserved) override;
    HWND GetMainHwnd() override;
    int SendModuleCommand(const wchar_t* id, cf::IBundle* in, cf::IBundle* out) override;
    const wchar_t* GetModuleId(lumora::IPageModule* module) override;
    void ShowMainMenu(const POINT* point) override;
    void RequestClose(const wchar_t* reason) override;
    void SetDisplayMode(int mode) override;
    int GetDisplayMode() override;
    void BeginDragMove() override;
    void AddDisplayModeListener(IWndDisplayModeListener* listener) override;
    void RemoveDisplayModeListener(IWndDisplayModeListener* listener) override;
    void* Reserved15() override;
    lumora::IPageMoudleTelvo* GetPageTelvo() override;
    void PostCommandLine(const wchar_t* text) override;
    lumora::ITaskSchedulerMgr* GetTaskSchedulerMgr() override;
    opt_rcmdentry::IRcmdEntryCfgMgr* CreateRcmdEntryCfgMgr() override;

    // Once, from the main window's WM_INITDIALOG: starts the delayed-task worker with
    // the start-up tasks, the usage reporter and the scheduler's runner.
    void Init(IMainWindow* mainWindow);
    // Once, at exit on the UI thread: stops the workers, then uninitialises and
    // releases every module with its DLL, and sends the pending usage records.
    void Uninit();
    // The session ends: from now on no close asks anything (a request under way stops
    // before its next question), and no module is made or pre-loaded. Any thread reads it.
    void BeginSessionEnd() { sessionEnding_ = true; }
    bool IsSessionEnding() const { return sessionEnding_; }
    // The session ends, and the process with it at any moment after the answer. The first
    // call waits at most kSessionEndWaitMs in all: the scheduler's runner is detached (its
    // state file cleared), the worker stopped once its running task ended (a page's load
    // or PreInit is not waited for: it is left to finish), and every module none of whose
    // code is beneath this call or runs its PreInit elsewhere is told to wind down (slot
    // 4), in order, once. A module left is wound down by a later call once its code
    // returned, or by Uninit. Answers how many were left.
    size_t EndSession();
    static const DWORD kSessionEndWaitMs = 1500;

    // The initialised module of the id (loaded and initialised on first need), or null.
    PageModuleImpl* GetModule(const wchar_t* id);
    // 0 done or already active, -1 for null.
    int ActivateModule(PageModuleImpl* module);
    // The given rectangle, or the main window's page rectangle, to the active module.
    void UpdateLayout(const RECT* rect);
    void NotifyModulesDisplayMode();
    void NotifyDisplayModeListeners();

    // On the delayed-task worker: posts the pre-loading of every page, spaced out.
    void PreloadMoudlesImpl();
    // On the delayed-task worker: find or create, pre-initialise, then have the UI
    // thread initialise the module base + 100..500 ms later.
    void PreLoadPageModule(const wchar_t* id, unsigned int baseDelayMs);

    int GetQuitDialogShown() const { return quitDialogShown_; }
    PageModuleImpl* GetActiveRecord() const { return active_; }
    PageModuleTelvo* GetTelvo() const { return telvo_; }
    TaskSchedulerMgr* GetScheduler() const { return scheduler_; }
    DelayTaskMgr* GetDelayTaskMgr() const { return delayTaskMgr_; }

private:
    void FillFactoryTable();
    // The record of the id (ignoring case), else, under the host's lock, a new one from
    // the factory table (exact id); null when neither gives one.
    PageModuleImpl* FindOrCreate(const wchar_t* id);
    // Cancels the worker's pending tasks and stops it once the running one ended; false
    // when it still ran after waitMs (then it runs on). Without `pageWork`, a running
    // page load or PreInit is not waited for.
    bool StopDelayTaskWorker(DWORD waitMs, bool pageWork);
    // Every module agrees (CanQuit); false at the first refusal or once the session ends.
    bool ModulesAgreeToQuit();

    PageModuleList modules_;
    PageModuleImpl* active_ = nullptr;
    bool initialized_ = false;
    IMainWindow* mainWindow_ = nullptr;
    std::map<CString, Factory> factories_;
    std::set<IWndDisplayModeListener*> displayModeListeners_;
    // The host's lock: the find-or-create step with its factory calls (which load DLLs).
    KCritSec lock_;
    PageModuleTelvo* telvo_;
    DelayTaskMgr* delayTaskMgr_;
    TaskSchedulerMgr* scheduler_;
    int quitDialogShown_ = 0;
    bool closing_ = false;
    std::atomic<bool> sessionEnding_{false};
    bool sessionWorkersStopped_ = false;
};
