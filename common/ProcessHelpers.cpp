/*
 * Starts a program through CreateProcessW and lets go of it at once, reporting only whether it was
 * created.
 */
#include "ProcessHelpers.h"

#include <windows.h>

int RunProcess(const wchar_t* programPath, const wchar_t* arguments) {
    if (!programPath || !*programPath) return -1;
    CString commandLine;
    // The application name passed below is null, so the system takes the program from this line;
    // the quotes keep a path with blanks whole.
    commandLine.Format(L"\"%s\" %s", programPath, arguments ? arguments : L"");

    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWDEFAULT;
    PROCESS_INFORMATION process = {};
    // CreateProcessW may write into the command line: hand it our own buffer.
    const BOOL created = CreateProcessW(nullptr, commandLine.GetBuffer(), nullptr, nullptr, FALSE, 0, nullptr,
                                        nullptr, &startup, &process);
    commandLine.ReleaseBuffer();
    if (!created) return -1;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 0;
}
