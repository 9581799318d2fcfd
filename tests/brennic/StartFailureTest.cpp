// The real program started where it cannot show its window: it ends by itself, logs why
// and says so in its exit code instead of reporting success. Every such start ends with
// the same code; a start without administrator rights whose elevation the user refuses
// ends with 0 (their choice), one whose elevated start cannot be made with the error code.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "StartupTestSupport.h"

namespace {

const wchar_t kLog[] = L"log\\quorvex.quorvex.exe.log";
const int kStartFailed = 1;

// Sets an environment variable for this test and the programs it starts.
class ScopedEnvironment {
public:
    ScopedEnvironment(const wchar_t* name, const wchar_t* value) : name_(name) {
        SetEnvironmentVariableW(name, value);
    }
    ~ScopedEnvironment() { SetEnvironmentVariableW(name_, nullptr); }

private:
    const wchar_t* name_;
};

// The text of the log's last line, without its record prefix.
std::string LastLogText(const std::string& log) {
    const size_t end = log.rfind("\r\n");
    if (end == std::string::npos) return std::string();
    const size_t begin = log.rfind('\n', end - 1);
    const std::string line = log.substr(begin == std::string::npos ? 0 : begin + 1, end - begin - 1);
    const size_t text = line.find("] ");
    return text == std::string::npos ? line : line.substr(text + 2);
}

// A start's last act is its own line saying it ran to its end, with the code it ends
// with: whoever started it cannot tell a killed process from a clean end by the code.
void ExpectLoggedEnd(const std::string& log, int exitCode) {
    const std::string last = LastLogText(log);
    EXPECT_EQ(0u, last.find("process ")) << last;
    EXPECT_NE(std::string::npos, last.find(" ends, exit code " + std::to_string(exitCode)))
        << "last line: " << last;
}

}  // namespace

TEST(StartFailureTest, EveryStartThatCannotShowItsWindowEndsWithTheSameErrorCodeAndALogLine) {
    using Setup = std::function<bool(ProgramFolder&)>;
    const struct {
        const char* what;
        Setup setup;
        const char* cause;
        const char* step;
    } cases[] = {
        {"skin DLL missing", [](ProgramFolder&) { return true; }, "skin DLL not loaded, error 126",
         "UI resources not started"},
        {"skin DLL not a DLL", [](ProgramFolder& f) { return f.Write(L"nyxskin.dll", "MZ but nothing more"); },
         "skin DLL not loaded, error 193", "UI resources not started"},
        {"skin DLL without the skin's export", [](ProgramFolder& f) { return f.Copy(L"nyxpipe.dll", L"nyxskin.dll"); },
         "skin DLL without DllGetClassObject", "UI resources not started"},
        {"layout 100 does not parse",
         [](ProgramFolder& f) {
             return f.Copy(L"nyxskin.dll") && SetLayout100(f.File(L"quorvex.exe"), "<layer width=\"930\"><header");
         },
         "dialog layout 100 does not parse", "main window not created"},
        {"layout 100 not a layer",
         [](ProgramFolder& f) {
             return f.Copy(L"nyxskin.dll") && SetLayout100(f.File(L"quorvex.exe"), "<panel width=\"930\"/>");
         },
         "dialog layout 100 not used: its root is \"panel\", not \"layer\"", "main window not created"},
        {"main window cannot be made",
         [](ProgramFolder& f) {
             // A child window without a parent: the system refuses to make it.
             return f.Copy(L"nyxskin.dll") &&
                    SetLayout100(f.File(L"quorvex.exe"), "<layer width=\"930\" height=\"580\" child=\"1\"><header/></layer>");
         },
         "dialog window not created, layout 100, error 1406", "main window not created"},
        // The system fails inside the window's creation (Wine answers a handle that is no window).
        {"main window's title 2 MB long",
         [](ProgramFolder& f) {
             const std::string layout = "<layer width=\"930\" height=\"580\" title=\"" +
                                        std::string(2 * 1024 * 1024, 'a') + "\"><header/></layer>";
             return f.Copy(L"nyxskin.dll") && SetLayout100(f.File(L"quorvex.exe"), layout.c_str());
         },
         "dialog window not created, layout 100, error 1400 (930x580, title of 2097152 characters)",
         "main window not created"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedInstanceNames names;
        ProgramFolder folder({L"quorvex.exe"});
        ASSERT_TRUE(c.setup(folder));
        const std::wstring exe = folder.File(L"quorvex.exe");
        EXPECT_EQ(kStartFailed, RunProgram(exe, L"\"" + exe + L"\""));
        const std::string log = folder.Read(kLog);
        EXPECT_NE(std::string::npos, log.find(c.cause)) << log;
        EXPECT_NE(std::string::npos, log.find(c.step)) << log;
        // The start readies the imaging component, and waits for it before it ends.
        EXPECT_NE(std::string::npos, log.find("imaging warm-up")) << log;
        ExpectLoggedEnd(log, kStartFailed);
    }
}

TEST(StartFailureTest, ARefusedElevationEndsWithZeroAndARelaunchThatCannotBeMadeWithTheErrorCode) {
    const struct {
        const wchar_t* elevation;
        int exitCode;
        const char* logged;
    } cases[] = {
        {L"refuse", 0, "elevated start refused by the user"},
        {L"fail", kStartFailed, "elevated start not made, error 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "elevation " << (c.elevation[0] == L'r' ? "refused" : "failed"));
        ScopedInstanceNames names;
        ScopedEnvironment elevation(L"QV_TEST_ELEVATION", c.elevation);
        // Without the IPC DLL the service cannot relaunch, so the prompt is asked for.
        ProgramFolder folder({L"quorvex.exe", L"nyxskin.dll"});
        const std::wstring exe = folder.File(L"quorvex.exe");
        EXPECT_EQ(c.exitCode, RunProgram(exe, L"\"" + exe + L"\" /action:select_page"));
        const std::string log = folder.Read(kLog);
        EXPECT_NE(std::string::npos, log.find(c.logged)) << log;
        EXPECT_EQ(std::string::npos, log.find("UI resources")) << log;
        // Every start readies the imaging component from its entry (it cannot know before
        // the instance check whether it will show the window), and waits for it: the
        // warm-up's line comes before the end line.
        EXPECT_NE(std::string::npos, log.find("imaging warm-up")) << log;
        ExpectLoggedEnd(log, c.exitCode);
    }
}
