#pragma once
// Time allowed for a series of waits, counted from its making: each wait takes what is
// left. INFINITE allows waiting without limit.
#include <windows.h>

class WaitBudget {
public:
    explicit WaitBudget(DWORD totalMs) : start_(GetTickCount()), total_(totalMs) {}

    // What is left now, at most `most`; INFINITE without limit (or `most` then).
    DWORD Left(DWORD most = INFINITE) const {
        if (total_ == INFINITE) return most;
        const DWORD spent = GetTickCount() - start_;
        const DWORD left = spent < total_ ? total_ - spent : 0;
        return left < most ? left : most;
    }

private:
    DWORD start_;
    DWORD total_;
};
