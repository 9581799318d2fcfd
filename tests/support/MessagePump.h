#pragma once
// Dispatches this thread's window messages until a condition holds or a deadline
// passes, waking for each new message (never a fixed sleep). Fakes that hold their own
// queue of due work run it each round through `eachRound`.
#include <windows.h>

#include <functional>

// The last answer of `done`.
bool PumpMessagesUntil(const std::function<bool()>& done, DWORD timeoutMs,
                       const std::function<void()>& eachRound = std::function<void()>());
// Dispatches for about `ms` milliseconds.
void PumpMessagesFor(DWORD ms);
