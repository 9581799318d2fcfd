// The argument string of a start (the command line without the program path) and the
// file name the relaunch asks the IPC service to start.
#include <gtest/gtest.h>

#include "brennic/CorvaneApp.h"
#include "brennic/RestartAsAdmin.h"

// The path counts only at the very start of the line or right after one opening quote, and it must
// match in case and in its long form. Anything else returns the whole line, so no argument is
// lost.
TEST(ArgumentStringTest, CommandLineShapes) {
    // For the line quorvex.exe /from:3 with this path in front, the result is " /from:3": the
    // blank after the path, or after the closing quote, stays in the result.
    const CString exe(L"C:\\Program Files\\ravelin\\quorvex.exe");
    const struct {
        const char* what;
        const wchar_t* commandLine;
        const wchar_t* expected;
    } cases[] = {
        {"quoted path with arguments",
         L"\"C:\\Program Files\\ravelin\\quorvex.exe\" /action:select_page /page_id:PageModuleId_TrashClean",
         L" /action:select_page /page_id:PageModuleId_TrashClean"},
        {"unquoted path with arguments", L"C:\\Program Files\\ravelin\\quorvex.exe /from:3", L" /from:3"},
        {"quoted path alone", L"\"C:\\Program Files\\ravelin\\quorvex.exe\"", L""},
        {"unquoted path alone", L"C:\\Program Files\\ravelin\\quorvex.exe", L""},
        {"path in another case: whole line",
         L"\"c:\\program files\\ravelin\\QUORVEX.EXE\" /from:3",
         L"\"c:\\program files\\ravelin\\QUORVEX.EXE\" /from:3"},
        {"short path: whole line", L"C:\\PROGRA~1\\ravelin\\quorvex.exe /x", L"C:\\PROGRA~1\\ravelin\\quorvex.exe /x"},
        {"path found later: whole line", L"x \"C:\\Program Files\\ravelin\\quorvex.exe\" /x",
         L"x \"C:\\Program Files\\ravelin\\quorvex.exe\" /x"},
        {"one character before the path that is no quote: whole line",
         L" C:\\Program Files\\ravelin\\quorvex.exe /x", L" C:\\Program Files\\ravelin\\quorvex.exe /x"},
        {"empty command line", L"", L""},
    };
    for (const auto& c : cases) {
        // Names the row in a failure message, since all rows share one expectation.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CString(c.expected), CorvaneApp::ExtractArgumentString(exe, c.commandLine));
    }
}

// The result is what follows the last separator. A bare name comes back whole, and a path ending
// in a backslash gives an empty name.
TEST(ArgumentStringTest, FileNameForTheRelaunch) {
    EXPECT_EQ(CString(L"quorvex.exe"), ExeFileNameOf(L"C:\\Program Files\\ravelin\\quorvex.exe"));
    EXPECT_EQ(CString(L"quorvex.exe"), ExeFileNameOf(L"C:/ravelin/sub\\quorvex.exe"));
    EXPECT_EQ(CString(L"quorvex.exe"), ExeFileNameOf(L"quorvex.exe"));
    EXPECT_EQ(CString(), ExeFileNameOf(L"C:\\dir\\"));
}
