// The real program started where it cannot show its window: it ends by itself, logs why
// and says so in its exit code instead of reporting success.
#include <gtest/gtest.h>

#include <string>

#include "StartupTestSupport.h"

namespace {

const wchar_t kLog[] = L"log\\quorvex.quorvex.exe.log";

}  // namespace

TEST(StartFailureTest, AStartWithoutAUsableSkinDllEndsWithAnErrorCodeAndALogLine) {
    const struct {
        const char* what;
        const char* garbage;       // written as the skin DLL, unless null
        const wchar_t* copiedDll;  // copied in as the skin DLL, unless null
        const char* cause;
    } cases[] = {
        {"missing", nullptr, nullptr, "skin DLL not loaded, error 126"},
        {"not a DLL", "MZ but nothing more", nullptr, "skin DLL not loaded, error 193"},
        {"a DLL without the skin's export", nullptr, L"nyxpipe.dll", "skin DLL without DllGetClassObject"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedInstanceNames names;
        ProgramFolder folder({L"quorvex.exe"});
        if (c.garbage) {
            ASSERT_TRUE(folder.Write(L"nyxskin.dll", c.garbage));
        }
        if (c.copiedDll) {
            ASSERT_TRUE(folder.Copy(c.copiedDll, L"nyxskin.dll"));
        }
        const std::wstring exe = folder.File(L"quorvex.exe");
        EXPECT_EQ(1, RunProgram(exe, L"\"" + exe + L"\""));
        const std::string log = folder.Read(kLog);
        EXPECT_NE(std::string::npos, log.find(c.cause)) << log;
        EXPECT_NE(std::string::npos, log.find("UI resources not started")) << log;
    }
}
