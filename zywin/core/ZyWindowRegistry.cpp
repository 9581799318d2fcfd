/*
 * Two maps, handle to element and group name to members, share one lock and hold raw pointers that
 * own nothing. An element must therefore be unregistered before its memory goes, which clears it
 * from both maps.
 */
#include "zywin/core/ZyWindowRegistry.h"

#include <algorithm>

#include "KAutoLock.h"
#include "zywin/core/CZyWindow.h"

ZyWindowRegistry& ZyWindowRegistry::Instance() {
    // Never freed: elements may still unregister while static objects are destroyed.
    static ZyWindowRegistry* instance = new ZyWindowRegistry();
    return *instance;
}

UINT ZyWindowRegistry::Register(CZyWindow* element) {
    KAutoLock lock(lock_);
    const UINT handle = ++counter_;
    elements_[handle] = element;
    return handle;
}

void ZyWindowRegistry::Unregister(UINT handle) {
    KAutoLock lock(lock_);
    auto it = elements_.find(handle);
    // An unknown handle, or one unregistered before, changes nothing.
    if (it == elements_.end()) return;
    // A destroyed element leaves its groups too, so no group holds a dangling member.
    for (auto& group : groups_) {
        std::vector<CZyWindow*>& members = group.second;
        members.erase(std::remove(members.begin(), members.end(), it->second), members.end());
    }
    // Erased last, because the loop above reads the element pointer through this entry.
    elements_.erase(it);
}

// The lock is released on return, so it does not keep the element alive for the caller.
CZyWindow* ZyWindowRegistry::Lookup(UINT handle) {
    KAutoLock lock(lock_);
    auto it = elements_.find(handle);
    return it == elements_.end() ? nullptr : it->second;
}

// The caller must hold the lock. A null name means the same group as "", and the reference stays
// valid while other groups are added, since map nodes do not move.
std::vector<CZyWindow*>& ZyWindowRegistry::Group(const char* group) {
    return groups_[group ? group : ""];
}

bool ZyWindowRegistry::AddToGroup(CZyWindow* element, const char* group) {
    KAutoLock lock(lock_);
    std::vector<CZyWindow*>& members = Group(group);
    if (!element) return false;
    // Duplicates are not checked: an element added twice is listed twice until removed.
    members.push_back(element);
    return true;
}

void ZyWindowRegistry::RemoveFromGroup(CZyWindow* element, const char* group) {
    KAutoLock lock(lock_);
    std::vector<CZyWindow*>& members = Group(group);
    members.erase(std::remove(members.begin(), members.end(), element), members.end());
}

void ZyWindowRegistry::SelectInGroup(CZyWindow* element, const char* group) {
    KAutoLock lock(lock_);
    // With a null element nothing is checked, and the loop below unchecks every checked member.
    if (element) element->ModifyState(CZyWindow::kStateChecked, 0);
    // A copy: a repainted member may change the group while we walk it.
    const std::vector<CZyWindow*> members = Group(group);
    for (CZyWindow* member : members) {
        // Members already unchecked are skipped, so they get no redraw request.
        if (member == element || !(member->GetState() & CZyWindow::kStateChecked)) continue;
        member->ModifyState(0, CZyWindow::kStateChecked);
        RECT rect;
        member->GetRect(&rect);
        member->NotifyRedrawRect(rect);
    }
}

bool ZyWindowRegistry::IsAnyCheckedInGroup(const char* group) {
    KAutoLock lock(lock_);
    for (CZyWindow* member : Group(group))
        if (member->GetState() & CZyWindow::kStateChecked) return true;
    return false;
}
