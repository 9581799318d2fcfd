/*
 * Posts a fixed table of delayed start-up jobs to a task manager that this object owns, each job
 * being one of its own methods. Two jobs only start a sibling program from the executable's
 * folder, and one stamps the current time into the shared state file. The scan job reads that file
 * to decide whether to start a program. The posted calls are built on this object's address.
 */
#include "brennic/modules/DelayTaskMgr.h"

#include <ctime>

#include "Log.h"
#include "PathHelpers.h"
#include "ProcessHelpers.h"
#include "brennic/modules/AsRecord.h"
#include "cf/taskmgr/Class_ThisCallFunc_0.h"

namespace {

const wchar_t kTrayProgram[] = L"nyxtray.exe";
const wchar_t kDataProgram[] = L"nyxdata.exe";

struct DelayTask {
    void (DelayTaskMgr::*task)();
    DWORD delayMs;
};

// Posting order; by their delays they run tray, show time, first scan, data program.
const DelayTask kDelayTasks[] = {
    {&DelayTaskMgr::OnTaskLaunchTray, 2000},
    {&DelayTaskMgr::OnTaskRecordShowTime, 2500},
    {&DelayTaskMgr::OnTaskLaunchDataProcess, 30000},
    {&DelayTaskMgr::OnTaskFirstRunBackgroundScan, 10000},
};

void RunSibling(const wchar_t* program, const CString& arguments) {
    // A sibling that cannot start is left alone: nothing to retry here.
    RunProcess(GetExeDir() + program, arguments);
}

}  // namespace

DelayTaskMgr::DelayTaskMgr() : taskManager_(new cf::taskmgr::TaskManager()) {}

DelayTaskMgr::~DelayTaskMgr() { delete taskManager_; }

void DelayTaskMgr::PostDelayTasks() {
    for (const DelayTask& t : kDelayTasks)
        taskManager_->PostTask(cf::taskmgr::NewThisCallFunc0(this, t.task), cf::taskmgr::KeyOf(this), t.delayMs);
}

void DelayTaskMgr::OnTaskLaunchTray() { RunSibling(kTrayProgram, CString()); }

void DelayTaskMgr::OnTaskRecordShowTime() {
    AsRecord record;
    // Changes only the copy in memory; the file is written when record is destroyed at the end of
    // the method.
    record.SetInt64(L"common", L"main_page_show_time", _time64(nullptr));
}

void DelayTaskMgr::OnTaskFirstRunBackgroundScan() {
    // Declared outside the block so that the AsRecord, and the lock it holds, is gone before
    // another program is started.
    long long lastScanTime = 0;
    {
        AsRecord record;
        if (!record.HasLock()) {
            // Without the lock the value is unknown: asking for a scan might be wrong.
            LOG_INFO << L"DelayTaskMgr::OnTaskFirstRunBackgroundScan state file not readable, skipped";
            return;
        }
        lastScanTime = record.GetLastScanTime();
    }
    LOG_INFO << L"DelayTaskMgr::OnTaskFirstRunBackgroundScan nLastScanTime=" << lastScanTime;
    // 0 stands for a missing time, so only then is a scan asked for; a stored 1700000000 ends
    // here.
    if (lastScanTime != 0) return;
    CString arguments;
    // Gives "/type:4 /bg_scan_action:0".
    arguments.Format(L"/%s:%d /%s:%d", L"type", 4, L"bg_scan_action", 0);
    RunSibling(kDataProgram, arguments);
}

void DelayTaskMgr::OnTaskLaunchDataProcess() {
    CString arguments;
    // Gives "/type:1".
    arguments.Format(L"/%s:%d", L"type", 1);
    RunSibling(kDataProgram, arguments);
}
