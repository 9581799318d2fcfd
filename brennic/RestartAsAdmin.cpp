/*
 * Starts the program again elevated in two attempts: a request to the IPC service first, then, if
 * its answer is not 0, a start through the elevation prompt. The result tells a user's refusal
 * from a real failure.
 */
#include "RestartAsAdmin.h"

#include "ElevationApi.h"
#include "IpcClient.h"
#include "Log.h"
#include "PathHelpers.h"

CString ExeFileNameOf(const CString& exePath) {
    CString path(exePath);
    path.Replace(L'/', L'\\');
    int slash = path.ReverseFind(L'\\');
    return slash < 0 ? path : path.Mid(slash + 1);
}

namespace {

bool RestartThroughService(const CString& exePath, const wchar_t* args) {
    IpcClient client;
    client.SetParam(L"exe", ExeFileNameOf(exePath));
    client.SetParam(L"cmd", args ? args : L"");
    int answer = client.RunProcess();
    if (answer != 0) LOG_WARNING << L"IPC relaunch refused (" << answer << L"), asking for elevation";
    return answer == 0;
}

}  // namespace

RelaunchOutcome RestartAsAdmin(const wchar_t* args) {
    CString exePath = GetExeFilePath();
    if (RestartThroughService(exePath, args)) return kRelaunchStarted;
    if (ElevationApi::RunElevated(exePath, args && *args ? args : nullptr)) return kRelaunchStarted;
    // Read before anything is logged, since a later call could overwrite the thread's last error
    // and a refusal would then count as a failure.
    const DWORD error = GetLastError();
    if (error == ERROR_CANCELLED) {
        LOG_INFO << L"elevated start refused by the user";
        return kRelaunchRefused;
    }
    LOG_ERROR << L"elevated start not made, error " << error;
    return kRelaunchFailed;
}
