#pragma once
// Process-wide map from element handle to element, and from group name to the elements
// of that group. Handles count up from 1 and are never reused, so a handle kept by
// another element looks up as null once its element is gone. One re-entrant lock
// guards all of it: selecting in a group sends redraw requests, which look elements up
// again while the lock is held.
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "KCritSec.h"

class CZyWindow;

class ZyWindowRegistry {
public:
    static ZyWindowRegistry& Instance();

    // A new handle for the element (called by the element's constructor).
    UINT Register(CZyWindow* element);
    // Forgets the handle and takes the element out of every group (called by the
    // element's destructor).
    void Unregister(UINT handle);
    // The element, or null for 0 and for handles of destroyed elements.
    CZyWindow* Lookup(UINT handle);

    // Groups come into being when first named, by any of these operations.
    bool AddToGroup(CZyWindow* element, const char* group);
    // Removes every occurrence of the element.
    void RemoveFromGroup(CZyWindow* element, const char* group);
    // Checks the element (member or not), unchecks every other checked member and asks
    // each of those to repaint.
    void SelectInGroup(CZyWindow* element, const char* group);
    bool IsAnyCheckedInGroup(const char* group);

private:
    ZyWindowRegistry() : counter_(0) {}
    ZyWindowRegistry(const ZyWindowRegistry&) = delete;
    ZyWindowRegistry& operator=(const ZyWindowRegistry&) = delete;

    std::vector<CZyWindow*>& Group(const char* group);

    KCritSec lock_;
    UINT counter_;
    std::map<UINT, CZyWindow*> elements_;
    std::map<std::string, std::vector<CZyWindow*>> groups_;
};
