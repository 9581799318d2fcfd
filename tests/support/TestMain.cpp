// Test programs' entry: runs a child body when started with --qv-child=NAME,
// else the GoogleTest suite.
#include <windows.h>
#include <shellapi.h>
#include <gtest/gtest.h>

#include "support/ChildProcess.h"

int main(int argc, char** argv) {
    int wargc = 0;
    wchar_t** wargv = CommandLineToArgvW(GetCommandLineW(), &wargc);
    int code = 0;
    if (wargv && ChildProcess::Dispatch(wargc, wargv, &code)) {
        LocalFree(wargv);
        return code;
    }
    if (wargv) LocalFree(wargv);
    // A crashing test should fail, not wait for a debugger dialog.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
