// The shell functions are looked up at their first use; without the library every call
// gives the failure its callers handle, and nothing crashes.
#include <gtest/gtest.h>

#include <string>

#include "ShellLibrary.h"

namespace {

TEST(ShellLibrary, MissingLibraryGivesEachCallsFailure) {
    ShellLibrary missing(L"qv-no-such-shell.dll");
    EXPECT_FALSE(missing.IsUserAnAdmin());
    EXPECT_EQ(SE_ERR_DLLNOTFOUND, reinterpret_cast<INT_PTR>(missing.ShellExecuteW(nullptr, L"open", L"x.exe",
                                                                                   nullptr, nullptr, SW_SHOW)));
    SHELLEXECUTEINFOW info = {};
    info.cbSize = sizeof(info);
    info.lpFile = L"x.exe";
    SetLastError(0);
    EXPECT_FALSE(missing.ShellExecuteExW(&info));
    EXPECT_EQ(static_cast<DWORD>(ERROR_PROC_NOT_FOUND), GetLastError());
    EXPECT_EQ(ERROR_PROC_NOT_FOUND, missing.SHCreateDirectoryExW(nullptr, L"C:\\qv-never-made", nullptr));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(L"C:\\qv-never-made"));
}

// A library that lacks the functions (a system DLL that is not the shell's) likewise.
TEST(ShellLibrary, LibraryWithoutTheFunctionsGivesEachCallsFailure) {
    ShellLibrary other(L"kernel32.dll");
    EXPECT_FALSE(other.IsUserAnAdmin());
    EXPECT_EQ(ERROR_PROC_NOT_FOUND, other.SHCreateDirectoryExW(nullptr, L"C:\\qv-never-made", nullptr));
}

TEST(ShellLibrary, SystemShellMakesAFolderTree) {
    wchar_t temp[MAX_PATH] = {};
    ASSERT_NE(0u, GetTempPathW(MAX_PATH, temp));
    const std::wstring root = std::wstring(temp) + L"qv-shell-library-" + std::to_wstring(GetCurrentProcessId());
    const std::wstring leaf = root + L"\\a\\b";
    EXPECT_EQ(ERROR_SUCCESS, ShellLibrary::System().SHCreateDirectoryExW(nullptr, leaf.c_str(), nullptr));
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(leaf.c_str()));
    RemoveDirectoryW(leaf.c_str());
    RemoveDirectoryW((root + L"\\a").c_str());
    RemoveDirectoryW(root.c_str());
}

}  // namespace
