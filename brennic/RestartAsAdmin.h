#pragma once
// Relaunch of a start without administrator rights: the suite's IPC service starts the
// program elevated with the same arguments; without it, Windows is asked ("runas").

#include "CString.h"

enum RelaunchOutcome {
    kRelaunchStarted = 0,  // the service took the request, or the elevated start was made
    kRelaunchRefused = 1,  // the user said no at the elevation prompt: their choice, not a failure
    kRelaunchFailed = 2,   // no elevated start could be made (logged)
};

RelaunchOutcome RestartAsAdmin(const wchar_t* args);

// The file name the service starts: the part of the path after its last separator
// ("/" counts as "\"); the whole path when it has none.
CString ExeFileNameOf(const CString& exePath);
