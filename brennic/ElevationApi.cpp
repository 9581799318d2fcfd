#include "ElevationApi.h"

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

ElevationApi::IsAdminFn ElevationApi::s_isAdmin = &ElevationApi::SystemIsUserAdmin;
ElevationApi::RunElevatedFn ElevationApi::s_runElevated = &ElevationApi::SystemRunElevated;

bool ElevationApi::IsUserAdmin() { return s_isAdmin(); }

bool ElevationApi::RunElevated(const wchar_t* file, const wchar_t* params) { return s_runElevated(file, params); }

void ElevationApi::Replace(IsAdminFn isAdmin, RunElevatedFn runElevated) {
    s_isAdmin = isAdmin ? isAdmin : &ElevationApi::SystemIsUserAdmin;
    s_runElevated = runElevated ? runElevated : &ElevationApi::SystemRunElevated;
}

bool ElevationApi::SystemIsUserAdmin() { return IsUserAnAdmin() != FALSE; }

bool ElevationApi::SystemRunElevated(const wchar_t* file, const wchar_t* params) {
    SHELLEXECUTEINFOW info = {};
    info.cbSize = sizeof(info);
    info.lpVerb = L"runas";
    info.lpFile = file;
    info.lpParameters = params;
    info.nShow = SW_HIDE;
    return ShellExecuteExW(&info) != FALSE;
}
