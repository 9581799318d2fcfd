#pragma once
// The hand-over of a later start's argument string to the running instance:
// WM_COPYDATA with dwData 153 and the UTF-16 text with its terminating NUL.
#include <windows.h>

#include "CString.h"

const ULONG_PTR kHandOverDataId = 153;
// The message carries UTF-16: two bytes a code unit, whatever the width of wchar_t where
// the reader is built (the native fuzz build has a wider one).
const DWORD kHandOverUnitBytes = 2;
// Another process's data: no real command line is longer (a process command line has at
// most 32767 characters), so anything beyond is refused rather than copied.
const DWORD kHandOverMaxChars = 32768;
const DWORD kHandOverMaxBytes = kHandOverMaxChars * kHandOverUnitBytes;
// The running instance's answer to a hand-over it took.
const LRESULT kHandOverTaken = 1;
// How long a later start waits for the running instance to answer one hand-over.
const UINT kHandOverAnswerMs = 5000;
// How long a later start waits for a running instance that can take its command line:
// longer than a first start on a loaded machine takes to make its main window (the
// instance answers "not yet" before), and than an ending instance takes to free the
// instance. Polled at kHandOverPollMs.
const DWORD kHandOverWaitMs = 10000;
const DWORD kHandOverPollMs = 50;

// What one attempt to hand over gave.
enum HandOverResult {
    kHandOverDelivered,   // taken by the running instance
    kHandOverNoWindow,    // no message window (not made yet, or gone with an ending instance)
    kHandOverRefused,     // answered, but not taken: may be tried again
    kHandOverUnanswered,  // no answer in time: not tried again, it may still be acted on
};

// The message data for `text`, which must outlive the send.
COPYDATASTRUCT MakeHandOverData(const CString& text);

// The text of a hand-over: at most cbData / 2 code units (an odd last byte belongs to no
// unit), cut at the first NUL; no byte past cbData is read. False
// (text emptied) for any other data: null, another dwData, more than the limit, or a
// byte count without the bytes.
bool ReadHandOverText(const COPYDATASTRUCT* data, CString& text);
