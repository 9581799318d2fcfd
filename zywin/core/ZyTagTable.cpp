/*
 * Maps tags to creation functions and optional show functions; lookups go through Find, a linear,
 * case-sensitive search.
 */
#include "zywin/core/ZyTagTable.h"

#include "zywin/core/CZyWindow.h"

// A second Add of a tag fails and leaves the first. Adding may move the items, so pointers from
// Find must not be kept across it.
bool ZyTagTable::Add(const char* tag, CreateFn create, ShowRealWindowFn showRealWindow) {
    if (!tag || !create || Find(tag)) return false;
    items_.push_back(Item{tag, create, showRealWindow});
    return true;
}

const ZyTagTable::Item* ZyTagTable::Find(const char* tag) const {
    if (!tag) return nullptr;
    for (const Item& item : items_)
        if (item.tag == tag) return &item;
    return nullptr;
}

CZyWindow* ZyTagTable::Create(const char* tag, IZyControlCreator* creator) const {
    const Item* item = Find(tag);
    return item ? item->create(creator) : nullptr;
}

// False means nothing was done: no element, an unknown class, or one without a show function.
bool ZyTagTable::ShowRealWindow(CZyWindow* element, bool show) const {
    if (!element) return false;
    const Item* item = Find(element->GetClassName());
    if (!item || !item->showRealWindow) return false;
    item->showRealWindow(element, show);
    return true;
}

std::vector<std::string> ZyTagTable::Tags() const {
    std::vector<std::string> tags;
    for (const Item& item : items_) tags.push_back(item.tag);
    return tags;
}
