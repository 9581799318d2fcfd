#include "ElevationApi.h"

#include <windows.h>

#include "ShellLibrary.h"

ElevationApi::IsAdminFn ElevationApi::s_isAdmin = &ElevationApi::SystemIsUserAdmin;
ElevationApi::RunElevatedFn ElevationApi::s_runElevated = &ElevationApi::SystemRunElevated;

bool ElevationApi::IsUserAdmin() { return s_isAdmin(); }

bool ElevationApi::RunElevated(const wchar_t* file, const wchar_t* params) { return s_runElevated(file, params); }

void ElevationApi::Replace(IsAdminFn isAdmin, RunElevatedFn runElevated) {
    s_isAdmin = isAdmin ? isAdmin : &ElevationApi::SystemIsUserAdmin;
    s_runElevated = runElevated ? runElevated : &ElevationApi::SystemRunElevated;
}

namespace {

#ifdef QV_TEST_HOOKS
// Test builds only: QV_TEST_ELEVATION makes the program a start without administrator
// rights whose elevated start is refused by the user ("refuse") or cannot be made
// ("fail"), so tests of the program itself reach those ends without a prompt.
const wchar_t* TestElevation() {
    static wchar_t value[16] = {};
    DWORD n = GetEnvironmentVariableW(L"QV_TEST_ELEVATION", value, 16);
    return n > 0 && n < 16 ? value : nullptr;
}
#else
const wchar_t* TestElevation() { return nullptr; }
#endif

}  // namespace

bool ElevationApi::SystemIsUserAdmin() { return !TestElevation() && ShellLibrary::System().IsUserAnAdmin(); }

bool ElevationApi::SystemRunElevated(const wchar_t* file, const wchar_t* params) {
    if (const wchar_t* test = TestElevation()) {
        SetLastError(lstrcmpW(test, L"refuse") == 0 ? ERROR_CANCELLED : ERROR_FILE_NOT_FOUND);
        return false;
    }
    SHELLEXECUTEINFOW info = {};
    info.cbSize = sizeof(info);
    info.lpVerb = L"runas";
    info.lpFile = file;
    info.lpParameters = params;
    info.nShow = SW_HIDE;
    return ShellLibrary::System().ShellExecuteExW(&info) != FALSE;
}
