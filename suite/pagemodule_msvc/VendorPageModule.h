#pragma once
// A page module built with the platform vendor's C++ ABI (clang for the msvc target, no
// C runtime), loaded by the shell like the suite's real page DLLs. It records every
// slot the shell calls in log\standin_<dll name>.log (and in the shared
// log\standin_pages.log), and on command calls back every host slot, the bundle
// operations, the task scheduler, the usage reporter and the recommended-entry manager,
// recording what each answered. Commands (bundle key "do"):
//   "bundle"     reads every kind of item of `in`, writes every kind into `out` and runs
//                the remaining bundle operations on the bundle whose pointer is "scratch"
//   "host"       calls host slots 0-17 ("page", "peer", "peer_in", "notice", "cmdline")
//   "scheduler"  the task scheduler and its listener ("task")
//   "rcmd"       the recommended-entry manager ("config", "scene", "junk_size")
//   "close"      asks the host to close ("reason"); CanQuit then tells the host through
//                the "notice" bundle that it showed its own quit dialog
// Any other command is recorded with its "do" text.
#include "SystemCalls.h"
#include "brennic/ITaskSchedulerMgr.h"
#include "brennic/modules/IPageModule.h"
#include "brennic/modules/IPageModuleHost.h"

class RecordLine;
namespace opt_rcmdentry {
class IRcmdEntryItemCfg;
}

class VendorPageModule final : public lumora::IPageModule,
                         public lumora::IPageModuleHost::IWndDisplayModeListener,
                         public lumora::ITaskSchedulerMgr::IListener {
public:
    explicit VendorPageModule(const wchar_t* who);

    int AddRef() override;
    int Release() override;
    int PreInit() override;
    int Initialize(lumora::IPageModuleHost* host) override;
    int Uninit() override;
    int Command(cf::IBundle* in, cf::IBundle* out) override;
    int Show(int show) override;
    int SetPos(int x, int y, int width, int height) override;
    int Reserved8() override;
    bool CanQuit() override;
    int OnDisplayModeChanged(int mode) override;

    void OnWndDisplayModeChanged() override;
    void OnWorkingStateChanged() override;
    void OnTaskPopped(const wchar_t* name) override;

    void* operator new(size_t size);
    void operator delete(void* p);

private:
    ~VendorPageModule() = default;
    void Record(const RecordLine& line) const;
    void ExerciseBundle(cf::IBundle* in, cf::IBundle* out);
    void ExerciseHost(cf::IBundle* in, cf::IBundle* out);
    void ExerciseScheduler(cf::IBundle* in);
    void ExerciseRcmd(cf::IBundle* in);
    static void PairTitle(RecordLine& line, const wchar_t* key, opt_rcmdentry::IRcmdEntryItemCfg* entry);

    wchar_t who_[64];
    volatile long refs_ = 1;
    lumora::IPageModuleHost* host_ = nullptr;
    lumora::ITaskSchedulerMgr* scheduler_ = nullptr;
    bool displayListener_ = false;
    // The "notice" bundle of the running close command, for CanQuit.
    cf::IBundle* notice_ = nullptr;
};
