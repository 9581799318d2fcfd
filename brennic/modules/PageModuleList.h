#pragma once
// The host's page-module records in order of creation, under a lock of the list's own.
// That lock is held only for one lookup, append or copy: never across a DLL's load or a
// call into a module, so the UI thread reads the list at any moment, even while the worker
// loads a page DLL under the host's lock. Records are only appended until TakeAll, so a
// copy stays valid until then.
#include <vector>

#include "KCritSec.h"

namespace lumora {
class IPageModule;
}
class PageModuleImpl;

class PageModuleList {
public:
    PageModuleList() = default;
    PageModuleList(const PageModuleList&) = delete;
    PageModuleList& operator=(const PageModuleList&) = delete;

    // The first record of the id, compared without case; null when none.
    PageModuleImpl* FindById(const wchar_t* id);
    // The record holding the interface; null when none (or for null).
    PageModuleImpl* FindByInterface(lumora::IPageModule* module);
    void Append(PageModuleImpl* record);
    std::vector<PageModuleImpl*> Copy();
    // Every record, the list left empty.
    std::vector<PageModuleImpl*> TakeAll();

private:
    KCritSec lock_;
    std::vector<PageModuleImpl*> records_;
};
