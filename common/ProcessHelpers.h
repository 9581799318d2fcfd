#pragma once
// Starting the suite's sibling programs.
#include "CString.h"

// Starts the program with the command line "\"<path>\" <arguments>" (the blank stays
// even for empty arguments) and does not wait for it. 0 when the process was created,
// -1 when not. Callers pass a path built from GetExeDir.
int RunProcess(const wchar_t* programPath, const wchar_t* arguments);
