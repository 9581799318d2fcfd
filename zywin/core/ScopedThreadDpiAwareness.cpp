/*
 * Switches the thread's DPI awareness for one scope; a null previous_ means nothing was switched,
 * so the destructor restores nothing.
 */
#include "zywin/core/ScopedThreadDpiAwareness.h"

#include "zywin/core/DpiAwarenessMgr.h"

ScopedThreadDpiAwareness::ScopedThreadDpiAwareness(bool active)
    : previous_(active ? DpiAwarenessMgr::Instance().SetThreadPerMonitorAwareness() : nullptr) {}

ScopedThreadDpiAwareness::~ScopedThreadDpiAwareness() {
    if (previous_) DpiAwarenessMgr::Instance().SetThreadAwareness(previous_);
}
