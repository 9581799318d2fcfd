#pragma once
// Waiting on the UI thread for a worker's task without blocking that task: while the
// condition holds, messages other threads send to this thread's windows are served
// (nothing is taken from the posted-message queue). A worker task that sends a closure
// to the UI thread can then finish, so waiting for it at exit cannot deadlock.
#include <windows.h>

#include <functional>

// True when the condition ended within the time (INFINITE: no limit).
bool WaitServingSentMessages(const std::function<bool()>& busy, DWORD timeoutMs = INFINITE);
