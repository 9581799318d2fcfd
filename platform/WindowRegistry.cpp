/*
 * Maps window handles to the objects serving them in one process-wide table behind a slim
 * reader/writer lock. Add and Remove take the lock exclusively, while Find shares it, so lookups
 * from several threads don't block each other.
 */
#include "WindowRegistry.h"

#include <unordered_map>

namespace {

SRWLOCK g_lock = SRWLOCK_INIT;

// Never destroyed: windows may still receive messages while statics are torn down.
std::unordered_map<HWND, CWindowImplBase*>& Map() {
    static auto* map = new std::unordered_map<HWND, CWindowImplBase*>();
    return *map;
}

}  // namespace

bool WindowRegistry::Add(HWND hWnd, CWindowImplBase* object) {
    ::AcquireSRWLockExclusive(&g_lock);
    // emplace leaves an existing entry untouched, so the first object registered for a handle
    // keeps it.
    bool added = Map().emplace(hWnd, object).second;
    ::ReleaseSRWLockExclusive(&g_lock);
    return added;
}

void WindowRegistry::Remove(HWND hWnd, CWindowImplBase* object) {
    ::AcquireSRWLockExclusive(&g_lock);
    auto it = Map().find(hWnd);
    // The object must match too: one whose Add returned false cannot remove the entry of the
    // object that holds the handle.
    if (it != Map().end() && it->second == object) Map().erase(it);
    ::ReleaseSRWLockExclusive(&g_lock);
}

CWindowImplBase* WindowRegistry::Find(HWND hWnd) {
    ::AcquireSRWLockShared(&g_lock);
    // find, not operator[], which would insert on a miss and so write under a shared lock.
    auto it = Map().find(hWnd);
    CWindowImplBase* object = it == Map().end() ? nullptr : it->second;
    ::ReleaseSRWLockShared(&g_lock);
    return object;
}
