/*
 * Starts the test executable again as a child process and hands back its exit code, so that tests
 * can meet singletons that have not been initialised yet. The filter travels as a command-line
 * argument to the child entry, which rebuilds a GoogleTest command line from it. A child runs
 * either from the program itself or from a renamed copy in a folder whose settings were written
 * first. Negative results mean that the child was never started.
 */
#include "ChildSuite.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/ProgramFolder.h"
#include "zywin/core/ZyResManager.h"

namespace {

// The child's entry: GoogleTest over the filter given as the first argument.
QV_CHILD(gtest_filter) {
    const std::vector<std::wstring>& args = ChildProcess::Args();
    if (args.empty()) return 98;
    std::string filter = "--gtest_filter=";
    for (wchar_t c : args[0]) filter += static_cast<char>(c);
    // Disabled tests are switched on because the child suites carry the DISABLED_ prefix. The
    // strings are named locals since argv needs writable characters that outlive the
    // InitGoogleTest call.
    std::string program = "child", disabled = "--gtest_also_run_disabled_tests", color = "--gtest_color=no";
    char* argv[] = {&program[0], &filter[0], &disabled[0], &color[0], nullptr};
    int argc = 4;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

}  // namespace

int RunSuiteInChild(const std::string& filter) { return ChildProcess::Run("gtest_filter", {Wide(filter)}, 120000); }

int RunSuiteInCopy(const ProgramFolder& folder, const std::wstring& exeName, const std::string& filter) {
    wchar_t self[MAX_PATH * 2] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH * 2);
    std::wstring selfName(self);
    selfName = selfName.substr(selfName.find_last_of(L"\\/") + 1);
    if (!folder.Copy(selfName, exeName)) return -2;
    const std::wstring exe = folder.File(exeName);
    // The quotes keep a path or filter with spaces in one argument. CreateProcessW may write into
    // its command line, hence the mutable &cmd[0].
    std::wstring cmd = L"\"" + exe + L"\" --qv-child=gtest_filter \"" + Wide(filter) + L"\"";
    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessW(exe.c_str(), &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, folder.Path().c_str(), &si, &pi))
        return -3;
    CloseHandle(pi.hThread);
    return ChildProcess::Wait(pi.hProcess, 120000);
}

int RunSuiteAtDebugDpi(int dpi, const std::wstring& exeBase, const std::string& filter) {
    ProgramFolder folder;
    std::string base;
    for (wchar_t c : exeBase) base += static_cast<char>(c);
    const std::string settings =
        "[basesetting]\r\ndebug=1\r\ndebugdpi=" + std::to_string(dpi) + "\r\nsupportprocess=" + base + "\r\n";
    if (!folder.Write(L"data\\dpiconfig.ini", settings)) return -1;
    return RunSuiteInCopy(folder, exeBase + L".exe", filter);
}

std::string ReadFixture(const std::wstring& name) {
    const std::wstring path = ProgramFolder::BuildFolder() + L"\\zycore_fixtures\\" + name;
    return ProgramFolder::ReadAll(path);
}

size_t CountOwnLogLines(const std::string& text) {
    wchar_t self[MAX_PATH * 2] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH * 2);
    const std::wstring path(self);
    const size_t slash = path.find_last_of(L"\\/");
    const std::wstring name = path.substr(slash + 1);
    const std::wstring base = name.substr(0, name.find_last_of(L'.'));
    const std::wstring log = path.substr(0, slash) + L"\\log\\" + base + L"." + name + L".log";
    const std::string content = ProgramFolder::ReadAll(log);
    size_t count = 0;
    // The search resumes behind each match, so matches do not overlap, and two on one line count
    // as two.
    for (size_t at = content.find(text); at != std::string::npos; at = content.find(text, at + text.size())) ++count;
    return count;
}

WithResourceDll::WithResourceDll()
    : module_(LoadLibraryW((ProgramFolder::BuildFolder() + L"\\zycore_testres.dll").c_str())) {
    ZyResManager::Instance().SetResourceModule(module_);
}

WithResourceDll::~WithResourceDll() {
    // The manager must let go of the module before FreeLibrary unmaps it.
    ZyResManager::Instance().SetResourceModule(nullptr);
    if (module_) FreeLibrary(module_);
}
