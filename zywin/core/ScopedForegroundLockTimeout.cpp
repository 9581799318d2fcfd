#include "zywin/core/ScopedForegroundLockTimeout.h"

ScopedForegroundLockTimeout::ScopedForegroundLockTimeout() : changed_(false), previous_(0) {
    // Without the old value nothing is changed: it could not be put back.
    if (!::SystemParametersInfoW(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &previous_, 0)) return;
    if (previous_ == 0) return;
    changed_ = ::SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, nullptr, 0) != FALSE;
}

ScopedForegroundLockTimeout::~ScopedForegroundLockTimeout() {
    if (changed_)
        ::SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0,
                                reinterpret_cast<void*>(static_cast<UINT_PTR>(previous_)), 0);
}
