/*
 * Turns a call naming a page, a module or the active page into one posted task, which looks up the
 * page's code and sends a record from the worker. The page table is shared by the worker and the
 * callers of SetPageSource: pageTableLock_ guards the lookup, and a record's source is then
 * changed in place. Init has to come first, since it supplies the host and starts the worker;
 * Uninit has to come before destruction, because queued tasks call back into this object.
 */
#include "brennic/PageModuleTelvo.h"

#include "KAutoLock.h"
#include "brennic/KTelvoNoZorfFileWrap.h"
#include "brennic/TelvoTable.h"
#include "brennic/modules/IPageModuleHost.h"
#include "cf/taskmgr/Class_ThisCallFunc_0.h"
#include "cf/taskmgr/Class_ThisCallFunc_2.h"

namespace {

struct PageCode {
    const wchar_t* id;
    int code;
};

// A page id missing here has no record, so ReportAction drops its actions and SetPageSource
// ignores it.
const PageCode kPageCodes[] = {
    {L"PageModuleId_HealthyCheck", 1}, {L"PageModuleId_TrashClean", 2},    {L"PageModuleId_PrivacyClean", 3},
    {L"PageModuleId_SysSlim", 4},      {L"PageModuleId_SoftUninstall", 5}, {L"PageModuleId_AdBlock", 6},
    {L"PageModuleId_Defrag", 7},
};

// "is_vip", "is_login" and "ver" carry this fixed value in every page-action record.
const int kUnknown = 2;

}  // namespace

PageModuleTelvo::PageModuleTelvo() : taskManager_(new cf::taskmgr::TaskManager()) {}

PageModuleTelvo::~PageModuleTelvo() { delete taskManager_; }

int PageModuleTelvo::GetInterfaceVersion() { return 1; }

// The id is copied into the task, so the caller's buffer need not outlive the call. The 0 returned
// tells nothing about whether a record was queued or sent.
int PageModuleTelvo::Report(const wchar_t* pageId, int action) {
    if (!pageId) return 0;
    taskManager_->PostTask(cf::taskmgr::NewThisCallFunc2(this, &PageModuleTelvo::ReportAction, CString(pageId), action),
                           cf::taskmgr::KeyOf(this), 0);
    return 0;
}

int PageModuleTelvo::ReportByModule(lumora::IPageModule* module, int action) {
    if (!module || !host_) return 0;
    return Report(host_->GetModuleId(module), action);
}

int PageModuleTelvo::ReportActivePage(int action) {
    if (!host_) return 0;
    return ReportByModule(host_->GetActiveModule(), action);
}

void PageModuleTelvo::Init(lumora::IPageModuleHost* host) {
    host_ = host;
    taskManager_->Start();
    taskManager_->PostTask(cf::taskmgr::NewThisCallFunc0(this, &PageModuleTelvo::InitPageTable),
                           cf::taskmgr::KeyOf(this), 0);
}

void PageModuleTelvo::Uninit() {
    taskManager_->WaitIdle(INFINITE);
    taskManager_->Stop();
}

void PageModuleTelvo::InitPageTable() {
    KAutoLock lock(pageTableLock_);
    // A second fill would replace the records and reset their inSource to 0. If SetPageSource runs
    // before the posted fill, its lookup fills the table and the late fill stops here, keeping the
    // source.
    if (tableFilled_) return;
    for (const PageCode& page : kPageCodes) pageTable_[page.id] = ZySharePtr<PageRecord>(new PageRecord(0, page.code));
    tableFilled_ = true;
}

ZySharePtr<PageModuleTelvo::PageRecord> PageModuleTelvo::FindPageRecord(const wchar_t* pageId) {
    KAutoLock lock(pageTableLock_);
    // Takes pageTableLock_ again on the same thread, so the lock must allow re-entry by its owner.
    InitPageTable();
    auto it = pageId ? pageTable_.find(CString(pageId)) : pageTable_.end();
    return it == pageTable_.end() ? ZySharePtr<PageRecord>() : it->second;
}

void PageModuleTelvo::SetPageSource(const wchar_t* pageId, int inSource) {
    ZySharePtr<PageRecord> record = FindPageRecord(pageId);
    if (record) record->inSource = inSource;
}

void PageModuleTelvo::ReportAction(CString pageId, int action) {
    ZySharePtr<PageRecord> record = FindPageRecord(pageId);
    if (!record) return;
    KTelvoNoZorfFileWrap client;
    if (!client.HasClient()) return;
    client.SetTableDescription(TelvoTable::MainPageAction().Describe());
    client.SetInt(L"source", startSource_);
    client.SetInt(L"in_source", record->inSource);
    client.SetInt(L"page", record->pageCode);
    client.SetInt(L"action", action);
    client.SetInt(L"is_vip", kUnknown);
    client.SetInt(L"is_login", kUnknown);
    client.SetInt(L"ver", kUnknown);
    if (client.PreSendQuery() == 0) client.Send();
}
