#pragma once
// The page reporter: builds page-action records (a page was shown, a header button or
// a main-menu command was used) and hands them to the reporting DLL on a worker thread
// of its own, so callers on any thread only post. At exit every queued record is sent
// before the worker stops.
#include <atomic>
#include <map>

#include "CString.h"
#include "KCritSec.h"
#include "brennic/IPageMoudleTelvo.h"
#include "cf/taskmgr/TaskManager.h"
#include "zywin/core/ZySharePtr.h"

namespace lumora {
class IPageModuleHost;
}

class PageModuleTelvo final : public lumora::IPageMoudleTelvo {
public:
    struct PageRecord {
        PageRecord(int inSourceValue, int code) : inSource(inSourceValue), pageCode(code) {}
        // Written on the UI thread, read by the worker when it builds a record.
        std::atomic<int> inSource;
        int pageCode;
    };

    PageModuleTelvo();
    ~PageModuleTelvo();
    PageModuleTelvo(const PageModuleTelvo&) = delete;
    PageModuleTelvo& operator=(const PageModuleTelvo&) = delete;

    // lumora::IPageMoudleTelvo, in slot order; any thread.
    int GetInterfaceVersion() override;
    int Report(const wchar_t* pageId, int action) override;
    int ReportByModule(lumora::IPageModule* module, int action) override;
    int ReportActivePage(int action) override;

    void Init(lumora::IPageModuleHost* host);
    // Waits until every queued record is sent, then stops the worker.
    void Uninit();
    void SetPageSource(const wchar_t* pageId, int inSource);
    void SetStartSource(int source) { startSource_ = source; }
    int GetStartSource() const { return startSource_; }

    // On the worker (the lookup fills the table itself when the posted fill has not run).
    void InitPageTable();
    ZySharePtr<PageRecord> FindPageRecord(const wchar_t* pageId);
    void ReportAction(CString pageId, int action);

private:
    lumora::IPageModuleHost* host_ = nullptr;
    cf::taskmgr::TaskManager* taskManager_;
    std::atomic<int> startSource_{0};
    std::map<CString, ZySharePtr<PageRecord>> pageTable_;
    KCritSec pageTableLock_;
    bool tableFilled_ = false;
};
