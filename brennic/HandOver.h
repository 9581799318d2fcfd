#pragma once
// The hand-over of a later start's argument string to the running instance:
// WM_COPYDATA with dwData 153 and the UTF-16 text with its terminating NUL.
#include <windows.h>

#include "CString.h"

const ULONG_PTR kHandOverDataId = 153;
// Another process's data: no real command line is longer (a process command line has at
// most 32767 characters), so anything beyond is refused rather than copied.
const DWORD kHandOverMaxChars = 32768;
const DWORD kHandOverMaxBytes = kHandOverMaxChars * sizeof(wchar_t);

// The message data for `text`, which must outlive the send.
COPYDATASTRUCT MakeHandOverData(const CString& text);

// The text of a hand-over: at most cbData / 2 code units, cut at the first NUL. False
// (text emptied) for any other data: null, another dwData, more than the limit, or a
// byte count without the bytes.
bool ReadHandOverText(const COPYDATASTRUCT* data, CString& text);
