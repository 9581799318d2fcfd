/*
 * Each method searches, copies or changes the vector of bare pointers under a local KAutoLock, and
 * none of them deletes a record.
 */
#include "brennic/modules/PageModuleList.h"

#include <wchar.h>

#include "KAutoLock.h"
#include "brennic/modules/PageModuleImpl.h"

PageModuleImpl* PageModuleList::FindById(const wchar_t* id) {
    KAutoLock lock(lock_);
    for (PageModuleImpl* record : records_)
        if (_wcsicmp(record->Id().GetString(), id) == 0) return record;
    return nullptr;
}

PageModuleImpl* PageModuleList::FindByInterface(lumora::IPageModule* module) {
    // Without this check, null would match a record whose Module() is still null.
    if (!module) return nullptr;
    KAutoLock lock(lock_);
    for (PageModuleImpl* record : records_)
        if (record->Module() == module) return record;
    return nullptr;
}

void PageModuleList::Append(PageModuleImpl* record) {
    KAutoLock lock(lock_);
    records_.push_back(record);
}

std::vector<PageModuleImpl*> PageModuleList::Copy() {
    KAutoLock lock(lock_);
    return records_;
}

std::vector<PageModuleImpl*> PageModuleList::TakeAll() {
    std::vector<PageModuleImpl*> all;
    KAutoLock lock(lock_);
    // The swap moves the pointers out in one step under the lock, so no second caller can receive
    // them too.
    all.swap(records_);
    return all;
}
