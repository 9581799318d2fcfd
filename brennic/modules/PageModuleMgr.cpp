#include "brennic/modules/PageModuleMgr.h"

#include <cstdlib>

#include "KAutoLock.h"
#include "Log.h"
#include "PathHelpers.h"
#include "UnusedStack.h"
#include "brennic/PageModuleTelvo.h"
#include "brennic/TaskSchedulerMgr.h"
#include "brennic/modules/DelayTaskMgr.h"
#include "brennic/modules/DllPageModuleImpl.h"
#include "brennic/modules/PageModuleDlls.h"
#include "brennic/modules/SentMessageWait.h"
#include "brennic/modules/WaitBudget.h"
#include "cf/IBundle.h"
#include "cf/taskmgr/Class_ThisCallFunc_0.h"
#include "cf/taskmgr/Class_ThisCallFunc_2.h"
#include "rcmdentry/RcmdEntryCfgMgr.h"

namespace {

const int kHostVersion = 3;
const wchar_t kConfirmQuitAction[] = L"pgmd_showed_confirm_quit_dlg";
const DWORD kDelayTasksAfterMs = 100;

// Pre-loading order; the ids travel to the worker as pointers to these constant texts.
// Pre-loading stops once the spaced delays reach kPreloadEndMs: seven ids fill it.
const wchar_t* const kPreloadOrder[] = {
    L"PageModuleId_HealthyCheck", L"PageModuleId_TrashClean", L"PageModuleId_PrivacyClean",
    L"PageModuleId_SysSlim",      L"PageModuleId_Defrag",     L"PageModuleId_AdBlock",
    L"PageModuleId_SoftUninstall",
};
const DWORD kPreloadFirstMs = 150;
const DWORD kPreloadStepMs = 150;
const DWORD kPreloadEndMs = 1200;
const unsigned int kPreloadInitBaseMs = 2000;

}  // namespace

PageModuleMgr::PageModuleMgr()
    : telvo_(new PageModuleTelvo()), delayTaskMgr_(new DelayTaskMgr()), scheduler_(new TaskSchedulerMgr()) {
    FillFactoryTable();
}

PageModuleMgr::~PageModuleMgr() {
    // Uninit has normally emptied the list; if it did not run, the worker still must
    // stop before the modules and their DLLs go.
    scheduler_->SetRunner(nullptr);
    delayTaskMgr_->GetTaskManager()->Stop();
    for (PageModuleImpl* record : modules_.TakeAll()) delete record;
    delete telvo_;
    delete delayTaskMgr_;
    delete scheduler_;
}

void PageModuleMgr::FillFactoryTable() {
    CString dir = GetExeDir();
    for (const PageModuleDlls::Entry* entry = PageModuleDlls::Begin(); entry != PageModuleDlls::End(); ++entry) {
        CString id = entry->id;
        CString path = dir + entry->dll;
        factories_[id] = [this, id, path]() -> PageModuleImpl* { return new DllPageModuleImpl(this, id, path); };
    }
}

// ---- lumora::IPageModuleHost ----------------------------------------------------------

int PageModuleMgr::GetHostVersion() { return kHostVersion; }

int PageModuleMgr::ActivateModule(lumora::IPageModule* module) {
    PageModuleImpl* record = modules_.FindByInterface(module);
    return record ? ActivateModule(record) : -1;
}

int PageModuleMgr::SelectPage(const wchar_t* id) {
    if (!id || !mainWindow_) return -1;
    return mainWindow_->SelectPage(id);
}

lumora::IPageModule* PageModuleMgr::GetActiveModule() { return active_ ? active_->Module() : nullptr; }

void PageModuleMgr::Notify(cf::IBundle* bundle, void* /*reserved*/) {
    if (!bundle) return;
    const wchar_t* action = bundle->GetString(L"action", nullptr);
    if (action && wcscmp(action, kConfirmQuitAction) == 0) quitDialogShown_ = 1;
}

HWND PageModuleMgr::GetMainHwnd() { return mainWindow_ ? mainWindow_->GetHwnd() : nullptr; }

int PageModuleMgr::SendModuleCommand(const wchar_t* id, cf::IBundle* in, cf::IBundle* out) {
    PageModuleImpl* record = GetModule(id);
    if (!record || !record->IsReady()) return -1;
    record->Command(in, out);
    return 0;
}

const wchar_t* PageModuleMgr::GetModuleId(lumora::IPageModule* module) {
    PageModuleImpl* record = modules_.FindByInterface(module);
    return record ? record->Id().GetString() : nullptr;
}

void PageModuleMgr::ShowMainMenu(const POINT* point) {
    if (mainWindow_) mainWindow_->ShowMainMenu(point);
}

// Every close comes this way, one at a time: a page's own dialog in CanQuit and the quit
// guide run nested loops that may deliver another request, which is dropped. No lock is
// held across them: the pre-loading worker holds the host's lock while it loads a DLL,
// and a window must answer meanwhile. Once the session ends, nobody is asked.
void PageModuleMgr::RequestClose(const wchar_t* reason) {
    if (closing_ || sessionEnding_) {
        LOG_INFO << L"PageModuleMgr::RequestClose " << (reason ? reason : L"") << L" dropped: "
                 << (sessionEnding_ ? L"the session ends" : L"a close is being decided");
        return;
    }
    closing_ = true;
    if (ModulesAgreeToQuit() && !sessionEnding_ && mainWindow_) mainWindow_->Quit(reason);
    closing_ = false;
}

bool PageModuleMgr::ModulesAgreeToQuit() {
    quitDialogShown_ = 0;
    if (active_ && active_->Module() && active_->Host() && !active_->CanQuit()) return false;
    for (PageModuleImpl* record : modules_.Copy()) {
        if (sessionEnding_) return false;
        if (record == active_ || !record->Module()) continue;
        if (!record->CanQuit()) return false;
    }
    return true;
}

void PageModuleMgr::SetDisplayMode(int mode) {
    if (mainWindow_) mainWindow_->SetDisplayMode(mode);
}

int PageModuleMgr::GetDisplayMode() { return mainWindow_ ? mainWindow_->GetDisplayMode() : 1; }

void PageModuleMgr::BeginDragMove() {
    if (mainWindow_) mainWindow_->BeginDragMove();
}

void PageModuleMgr::AddDisplayModeListener(IWndDisplayModeListener* listener) {
    if (listener) displayModeListeners_.insert(listener);
}

void PageModuleMgr::RemoveDisplayModeListener(IWndDisplayModeListener* listener) {
    if (listener) displayModeListeners_.erase(listener);
}

void* PageModuleMgr::Reserved15() { return nullptr; }

lumora::IPageMoudleTelvo* PageModuleMgr::GetPageTelvo() { return telvo_; }

void PageModuleMgr::PostCommandLine(const wchar_t* text) {
    if (text && mainWindow_) mainWindow_->PostCommandLine(text);
}

lumora::ITaskSchedulerMgr* PageModuleMgr::GetTaskSchedulerMgr() { return scheduler_; }

opt_rcmdentry::IRcmdEntryCfgMgr* PageModuleMgr::CreateRcmdEntryCfgMgr() {
    // Made with one reference, which the caller owns.
    return new opt_rcmdentry::RcmdEntryCfgMgr();
}

// ---- The shell's own operations --------------------------------------------------------

void PageModuleMgr::Init(IMainWindow* mainWindow) {
    if (initialized_) return;
    cf::taskmgr::TaskManager* worker = delayTaskMgr_->GetTaskManager();
    worker->Start();
    worker->PostTask(cf::taskmgr::NewThisCallFunc0(delayTaskMgr_, &DelayTaskMgr::PostDelayTasks),
                     cf::taskmgr::KeyOf(delayTaskMgr_), kDelayTasksAfterMs);
    initialized_ = true;
    mainWindow_ = mainWindow;
    telvo_->Init(this);
    scheduler_->SetRunner(worker);
}

bool PageModuleMgr::StopDelayTaskWorker(DWORD waitMs, bool pageWork) {
    cf::taskmgr::TaskManager* worker = delayTaskMgr_->GetTaskManager();
    const cf::taskmgr::TaskKey pages = cf::taskmgr::KeyOf(this);
    const cf::taskmgr::TaskKey keys[] = {cf::taskmgr::KeyOf(delayTaskMgr_), pages};
    for (cf::taskmgr::TaskKey key : keys) worker->CancelTaskByKey(key, false);
    // A task still running may be waiting on this thread. Pre-loading (keyed by the host)
    // touches no module that is wound down meanwhile: a record is listed only once its DLL
    // loaded, and its PreInit holds the record's own lock.
    const auto running = [&]() { return worker->IsBusy() && (pageWork || !worker->HasTaskByKey(pages)); };
    if (!WaitServingSentMessages(running, waitMs) || worker->IsBusy()) return false;
    worker->Stop();
    return true;
}

void PageModuleMgr::Uninit() {
    scheduler_->DetachRunner();
    StopDelayTaskWorker(INFINITE, true);
    delayTaskMgr_->OnTaskLaunchDataProcess();
    displayModeListeners_.clear();
    const std::vector<PageModuleImpl*> records = modules_.TakeAll();
    active_ = nullptr;
    for (PageModuleImpl* record : records) record->Uninit();
    for (PageModuleImpl* record : records) delete record;
    initialized_ = false;
    telvo_->Uninit();
}

size_t PageModuleMgr::EndSession() {
    sessionEnding_ = true;
    const WaitBudget budget(kSessionEndWaitMs);
    if (!sessionWorkersStopped_) {
        sessionWorkersStopped_ = true;
        scheduler_->DetachRunner(budget.Left());
        if (!StopDelayTaskWorker(budget.Left(), false))
            LOG_INFO << L"PageModuleMgr::EndSession a task still runs on the worker, left to finish";
    }
    // A page DLL still loading on the worker is not listed yet: it is never pre-initialised
    // or initialised from now on, so it needs no winding down; the exit releases it.
    size_t left = 0;
    for (PageModuleImpl* record : modules_.Copy()) {
        if (record->IsWoundDown() || record->TryUninit()) continue;
        ++left;
        LOG_INFO << L"PageModuleMgr::EndSession module id =" << record->Id().GetString()
                 << L" runs code of its own, wound down once it returned";
    }
    return left;
}

// A listed record is found without the host's lock, so the UI thread does not wait for a
// DLL that the worker is loading for another page.
PageModuleImpl* PageModuleMgr::FindOrCreate(const wchar_t* id) {
    if (PageModuleImpl* record = modules_.FindById(id)) return record;
    KAutoLock lock(lock_);
    // Made meanwhile by the thread that held the lock.
    if (PageModuleImpl* record = modules_.FindById(id)) return record;
    // Once the session ends no module is made.
    if (sessionEnding_) return nullptr;
    auto factory = factories_.find(CString(id));
    if (factory == factories_.end()) return nullptr;
    PageModuleImpl* record = factory->second();
    if (record) modules_.Append(record);
    return record;
}

PageModuleImpl* PageModuleMgr::GetModule(const wchar_t* id) {
    if (!id) return nullptr;
    PageModuleImpl* record = FindOrCreate(id);
    if (!record) return nullptr;
    // Once the session ends, a pre-initialisation on the worker is not waited for.
    record->Initialize(!sessionEnding_);
    return record->IsReady() ? record : nullptr;
}

int PageModuleMgr::ActivateModule(PageModuleImpl* module) {
    if (!module) return -1;
    if (module == active_) return 0;
    if (active_ && active_->IsReady()) active_->Show(0);
    active_ = module;
    if (active_->IsReady()) active_->Show(1);
    UpdateLayout(nullptr);
    return 0;
}

void PageModuleMgr::UpdateLayout(const RECT* rect) {
    if (!mainWindow_ || !active_) return;
    RECT page = rect ? *rect : mainWindow_->GetPageRect();
    active_->SetPos(page.left, page.top, page.right - page.left, page.bottom - page.top);
}

void PageModuleMgr::NotifyModulesDisplayMode() {
    int mode = GetDisplayMode();
    if (active_ && active_->Module() && active_->Host()) active_->OnDisplayModeChanged(mode);
    for (PageModuleImpl* record : modules_.Copy()) {
        if (record == active_ || !record->Module() || !record->Host()) continue;
        record->OnDisplayModeChanged(mode);
    }
}

void PageModuleMgr::NotifyDisplayModeListeners() {
    if (displayModeListeners_.empty()) return;
    // A listener may remove itself or another one while being told.
    std::set<IWndDisplayModeListener*> copy = displayModeListeners_;
    for (IWndDisplayModeListener* listener : copy)
        if (displayModeListeners_.count(listener)) listener->OnWndDisplayModeChanged();
    // The listeners are the modules' code.
    UnusedStack::ClearBelowCaller();
}

void PageModuleMgr::PreloadMoudlesImpl() {
    LOG_DEBUG << L"PageModuleMgr::PreloadMoudlesImpl, start...";
    cf::taskmgr::TaskManager* worker = delayTaskMgr_->GetTaskManager();
    DWORD delay = kPreloadFirstMs;
    for (const wchar_t* id : kPreloadOrder) {
        if (delay >= kPreloadEndMs) break;
        worker->PostTask(cf::taskmgr::NewThisCallFunc2(this, &PageModuleMgr::PreLoadPageModule, id, kPreloadInitBaseMs),
                         cf::taskmgr::KeyOf(this), delay);
        delay += kPreloadStepMs;
    }
    LOG_DEBUG << L"PageModuleMgr::PreloadMoudlesImpl, end...";
}

void PageModuleMgr::PreLoadPageModule(const wchar_t* id, unsigned int baseDelayMs) {
    if (!id || sessionEnding_) return;
    LOG_DEBUG << L"PageModuleMgr::PreLoadPageModule : " << id;
    PageModuleImpl* record = FindOrCreate(id);
    // A load that ended after the session's end began goes no further: the record, listed
    // only now, may have been missed by the winding down.
    if (!record || sessionEnding_) return;
    record->PreInit();
    if (!mainWindow_ || sessionEnding_) return;
    srand(GetTickCount());
    int r = rand();
    int delay = static_cast<int>(baseDelayMs) + static_cast<int>(r * 400.0 / 32767.0 + 100.0);
    mainWindow_->PostPreloadPage(id, delay);
}
