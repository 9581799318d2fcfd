/*
 * Puts the calling thread into per-monitor DPI awareness for the object's lifetime, with a null
 * previous_ marking that there is nothing to restore.
 */
#include "zywin/core/ScopedPhysicalPixels.h"

#include "zywin/core/DpiUser32Api.h"

namespace {

DpiUser32Api::SetThreadContextFn SetThreadContext() {
    static const DpiUser32Api::SetThreadContextFn set = DpiUser32Api::FromUser32().setThreadContext;
    return set;
}

}  // namespace

ScopedPhysicalPixels::ScopedPhysicalPixels(bool active) : previous_(nullptr) {
    const DpiUser32Api::SetThreadContextFn set = SetThreadContext();
    if (!active || !set) return;
    previous_ = set(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    // Null means v2 was refused; plain per-monitor awareness also gives physical pixels.
    if (!previous_) previous_ = set(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE);
}

ScopedPhysicalPixels::~ScopedPhysicalPixels() {
    if (previous_) SetThreadContext()(previous_);
}
