#pragma once
// The start-up tasks that run some seconds after start on the delayed-task worker
// (which also pre-loads the page modules and runs the scheduler's updates): start the
// tray program, record when the main page was shown, ask the data program for a first
// background scan when none was ever made, start the data program.
#include "cf/taskmgr/TaskManager.h"

class DelayTaskMgr {
public:
    DelayTaskMgr();
    ~DelayTaskMgr();
    DelayTaskMgr(const DelayTaskMgr&) = delete;
    DelayTaskMgr& operator=(const DelayTaskMgr&) = delete;

    cf::taskmgr::TaskManager* GetTaskManager() const { return taskManager_; }

    // On the worker: posts the four start-up tasks.
    void PostDelayTasks();
    void OnTaskLaunchTray();
    void OnTaskRecordShowTime();
    void OnTaskFirstRunBackgroundScan();
    // Also called once more on the UI thread at exit.
    void OnTaskLaunchDataProcess();

private:
    cf::taskmgr::TaskManager* taskManager_;
};
