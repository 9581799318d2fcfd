// System DLLs come from the system folder even when a copy under the same name lies in
// the program's folder, which a bare name would find first.
#include <gtest/gtest.h>

#include <string>

#include "PathHelpers.h"
#include "SystemLibrary.h"
#include "support/ChildProcess.h"
#include "support/ProgramFolder.h"

namespace {

// The test program does not load this DLL by itself.
const wchar_t kDecoyName[] = L"msimg32.dll";

// 0: loaded from the system folder; 1: not loaded; 2: loaded from elsewhere;
// 3: a function of it is not found.
QV_CHILD(system_library_from_system_folder) {
    if (GetModuleHandleW(kDecoyName)) return 4;
    HMODULE module = SystemLibrary::Load(kDecoyName);
    if (!module) return 1;
    wchar_t system[MAX_PATH] = {};
    GetSystemDirectoryW(system, MAX_PATH);
    std::wstring dir(GetPathDir(GetModuleFilePath(module)));
    if (_wcsicmp(dir.c_str(), (std::wstring(system) + L"\\").c_str()) != 0) return 2;
    typedef BOOL(WINAPI * GradientFillFn)(HDC, PTRIVERTEX, ULONG, PVOID, ULONG, ULONG);
    return SystemLibrary::Function<GradientFillFn>(kDecoyName, "GradientFill") ? 0 : 3;
}

TEST(SystemLibrary, LoadsFromTheSystemFolderNotACopyInTheProgramsFolder) {
    ProgramFolder folder;
    const std::wstring program = ProgramFolder::ProgramPath().substr(ProgramFolder::BuildFolder().size() + 1);
    ASSERT_TRUE(folder.Copy(program));
    ASSERT_TRUE(folder.Copy(L"bundle_slot_test.dll", kDecoyName));
    EXPECT_EQ(0, ChildProcess::Run("system_library_from_system_folder", {}, 60000, folder.File(program)));
}

TEST(SystemLibrary, MissingLibraryOrFunctionGivesNull) {
    EXPECT_EQ(nullptr, SystemLibrary::Load(L"qv-no-such-library.dll"));
    typedef void(WINAPI * AnyFn)();
    EXPECT_EQ(nullptr, SystemLibrary::Function<AnyFn>(L"qv-no-such-library.dll", "Anything"));
    EXPECT_EQ(nullptr, SystemLibrary::Function<AnyFn>(L"kernel32.dll", "QvNoSuchFunction"));
    EXPECT_NE(nullptr, SystemLibrary::Function<AnyFn>(L"kernel32.dll", "GetTickCount"));
}

}  // namespace
