// Path helpers: directory cutting, separators, and the module, system and version reads.
#include <gtest/gtest.h>

#include "CStringA.h"
#include "PathHelpers.h"
#include "support/ProgramFolder.h"

namespace {

struct TextCase {
    const wchar_t* in;
    const wchar_t* out;
};

}  // namespace

// The slash counts only when the text has no backslash, so "C:\\a\\b/c.txt" is cut after "a\\" and
// not after "b/". Text without any separator has no directory part and gives an empty result.
TEST(PathHelpersTest, GetPathDirCutsAfterTheLastSeparator) {
    const TextCase cases[] = {
        {L"C:\\a\\b/c.txt", L"C:\\a\\"},  // a backslash anywhere wins over a later slash
        {L"C:/a/b.txt", L"C:/a/"},
        {L"C:\\a\\b.txt", L"C:\\a\\"},
        {L"C:\\a\\", L"C:\\a\\"},
        {L"file.txt", L""},
        {L"", L""},
        {L"\\\\server\\share\\f", L"\\\\server\\share\\"},
    };
    for (const TextCase& c : cases) EXPECT_EQ(CString(c.out), GetPathDir(c.in)) << CStringA(c.in).GetString();
}

// Either kind of separator at the end is left as it is. Empty text becomes a lone backslash, which
// names the root of the current drive, so callers must rule out an empty path first.
TEST(PathHelpersTest, AddTrailingSlashKeepsAnExistingSeparator) {
    const TextCase cases[] = {
        {L"C:\\a", L"C:\\a\\"},
        {L"C:\\a\\", L"C:\\a\\"},
        {L"C:/a/", L"C:/a/"},
        {L"", L"\\"},
    };
    for (const TextCase& c : cases) {
        CString path(c.in);
        AddTrailingSlash(path);
        EXPECT_EQ(CString(c.out), path) << CStringA(c.in).GetString();
    }
}

// "C:Suite" and "\\Suite" are refused because Windows completes them from the current directory or
// drive. Two separators need a server name behind them, so "\\\\" alone and a third separator fail
// too. Environment variables are not expanded.
TEST(PathHelpersTest, OnlyDriveAndUncPathsAreAbsolute) {
    const struct {
        const wchar_t* path;
        bool absolute;
    } cases[] = {
        {L"C:\\Suite", true},  {L"c:/suite", true},     {L"\\\\srv\\share", true}, {L"//srv/share", true},
        {L"", false},          {L"Suite", false},       {L"Suite\\bin", false},    {L"\\Suite", false},
        {L"C:Suite", false},   {L"1:\\x", false},       {L"\\\\", false},          {L"\\\\\\x", false},
        {L"%ProgramFiles%\\x", false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.absolute, IsAbsolutePath(c.path)) << CStringA(c.path).GetString();
}

TEST(PathHelpersTest, ExecutablePathsNameThisProgram) {
    const CString exe = GetExeFilePath();
    // 17 is the length of "\\common_tests.exe"; taking the separator along rules out a longer name
    // with the same ending.
    EXPECT_EQ(0, exe.Right(17).CompareNoCase(L"\\common_tests.exe")) << CStringA(exe).GetString();
    EXPECT_EQ(GetPathDir(exe), GetExeDir());
    EXPECT_EQ(L'\\', GetExeDir()[GetExeDir().GetLength() - 1]);
    // Windows takes a null module handle to mean the program itself, so both ways must agree.
    EXPECT_EQ(exe, GetModuleFilePath(nullptr));
    EXPECT_EQ(GetExeDir(), GetModuleDir(GetModuleHandleW(nullptr)));
    EXPECT_EQ(CString(ProgramFolder::BuildFolder().c_str()) + L"\\", GetExeDir());
}

TEST(PathHelpersTest, ModuleOfAnotherDllAndBadHandles) {
    const CString ntdll = GetModuleFilePath(GetModuleHandleW(L"ntdll.dll"));
    EXPECT_EQ(0, ntdll.Right(10).CompareNoCase(L"\\ntdll.dll")) << CStringA(ntdll).GetString();
    // A handle that is no module gives empty texts, not garbage.
    HMODULE bogus = reinterpret_cast<HMODULE>(static_cast<INT_PTR>(0x10));
    EXPECT_TRUE(GetModuleFilePath(bogus).IsEmpty());
    EXPECT_TRUE(GetModuleDir(bogus).IsEmpty());
}

TEST(PathHelpersTest, ModuleInAFolderPastMaxPathGetsItsWholePath) {
    // A cut path would name an ancestor folder, where the program would look for its
    // DLLs and write its files.
    ProgramFolder folder;
    std::wstring dir = folder.Path();
    for (const wchar_t letter : {L'a', L'b', L'c'}) {
        // Each level adds 91 characters, so three levels add 273 and pass MAX_PATH, which is 260,
        // wherever the folder lies. They are made one by one because CreateDirectoryW creates only
        // the last part of a path.
        dir += L"\\" + std::wstring(90, letter);
        ASSERT_TRUE(CreateDirectoryW(dir.c_str(), nullptr));
    }
    const std::wstring dll = dir + L"\\bundle_slot_test.dll";
    ASSERT_GT(dll.size(), static_cast<size_t>(MAX_PATH));
    ASSERT_TRUE(CopyFileW((ProgramFolder::BuildFolder() + L"\\bundle_slot_test.dll").c_str(), dll.c_str(), FALSE));
    HMODULE module = LoadLibraryW(dll.c_str());
    ASSERT_NE(nullptr, module);
    EXPECT_EQ(CString(dll.c_str()), GetModuleFilePath(module));
    EXPECT_EQ(CString((dir + L"\\").c_str()), GetModuleDir(module));
    // Windows does not delete the file of a loaded DLL, so the module is released before the
    // folder goes out of scope.
    FreeLibrary(module);
}

TEST(PathHelpersTest, SystemDirectoryHasATrailingSeparatorAndExists) {
    const CString dir = GetSystemDirPath();
    ASSERT_FALSE(dir.IsEmpty());
    // The separator lets callers append a file name directly, as the version test does with
    // kernel32.dll.
    EXPECT_EQ(L'\\', dir[dir.GetLength() - 1]);
    const DWORD attributes = GetFileAttributesW(dir);
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, attributes);
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

TEST(PathHelpersTest, FileVersionOfASystemDllAndOfFilesWithoutOne) {
    DWORD ms = 1, ls = 1;
    EXPECT_TRUE(GetFileVersion(GetSystemDirPath() + L"kernel32.dll", ms, ls));
    EXPECT_NE(0u, ms);

    ProgramFolder folder;
    ASSERT_TRUE(folder.Write(L"plain.txt", "no version resource here"));
    // Both numbers are preset so that the zeros below prove the failed call cleared them rather
    // than left them untouched.
    ms = ls = 7;
    EXPECT_FALSE(GetFileVersion(folder.File(L"plain.txt").c_str(), ms, ls));
    EXPECT_EQ(0u, ms);
    EXPECT_EQ(0u, ls);
    ms = ls = 7;
    EXPECT_FALSE(GetFileVersion(folder.File(L"missing.dll").c_str(), ms, ls));
    EXPECT_EQ(0u, ms + ls);
    EXPECT_FALSE(GetFileVersion(nullptr, ms, ls));
}
