#include "zywin/core/ScopedThreadDpiAwareness.h"

#include "zywin/core/DpiAwarenessMgr.h"

ScopedThreadDpiAwareness::ScopedThreadDpiAwareness(bool active) : active_(active), previous_(nullptr) {
    if (active_) previous_ = DpiAwarenessMgr::Instance().SetThreadAwareness(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
}

ScopedThreadDpiAwareness::~ScopedThreadDpiAwareness() {
    if (active_) DpiAwarenessMgr::Instance().SetThreadAwareness(previous_);
}
