/*
 * Loads the crash monitor's DLL and calls its export on a separate thread, so start-up does not
 * wait for that call. StartCrashMonitor hands the export's address to the thread as its argument;
 * the thread reads the installation id and passes it on. Each failure is logged and gives false.
 */
#include "CrashMonitor.h"

#include <process.h>
#include <windows.h>

#include "Log.h"
#include "PathHelpers.h"
#include "RegistryHelpers.h"

#ifndef QV_DEFAULT_INSTALL_ID
#error "QV_DEFAULT_INSTALL_ID (32 hexadecimal digits) is a build setting"
#endif

namespace {

const wchar_t kCrashDllName[] = L"merrow_crash.dll";
const char kOpenMonitorExport[] = "MerrowCrashOpenMonitor";
const wchar_t kInstallIdKey[] =
    L"CLSID\\{BF56FF80-3803-422B-80A0-9844629C810C}\\IMPLEMENTED CATEGORIES\\{C376DC05-16CC-4498-8BF3-1F0D8FF4013A}";
const wchar_t kInstallIdValue[] = L"idex";
const int kInstallIdLength = 32;

const int kMonitorMode = 1;
const int kMonitorProduct = 21;
const int kMonitorInterval = 300;

// The size counts the terminating NUL, so a valid literal measures 33 characters.
static_assert(sizeof(QV_DEFAULT_INSTALL_ID) / sizeof(wchar_t) == kInstallIdLength + 1,
              "the default installation id has 32 characters");

}  // namespace

const wchar_t* DefaultInstallationId() { return QV_DEFAULT_INSTALL_ID; }

CString ReadInstallationId() {
    CString id;
    if (!ReadRegString(HKEY_CLASSES_ROOT, kInstallIdKey, kInstallIdValue, id) || id.GetLength() != kInstallIdLength)
        return CString(DefaultInstallationId());
    // One element more than is copied and zeroed, so the text stays terminated, as _wcsupr_s
    // requires.
    wchar_t buf[kInstallIdLength + 1] = {};
    wcsncpy(buf, id, kInstallIdLength);
    _wcsupr_s(buf, kInstallIdLength + 1);
    return CString(buf);
}

unsigned __stdcall CrashMonitorThreadProc(void* openMonitor) {
    // A local of the thread, so the id's text lives as long as the call that uses it.
    CString id = ReadInstallationId();
    reinterpret_cast<MerrowCrashOpenMonitorFn>(openMonitor)(kMonitorMode, id, kMonitorProduct, kMonitorInterval);
    return 0;
}

bool StartCrashMonitor() {
    // The program runs elevated: never through the search order, where a planted DLL
    // of the same name would run with its rights.
    CString dir = GetExeDir();
    if (dir.IsEmpty()) {
        LOG_ERROR << L"program directory unknown, no crash monitor";
        return false;
    }
    // Joined without a separator: the directory must end with a backslash.
    CString path = dir + kCrashDllName;
    HMODULE dll = LoadLibraryW(path);
    if (!dll) {
        LOG_WARNING << L"no crash monitor: " << static_cast<const wchar_t*>(path) << L" not loaded, error "
                    << GetLastError();
        return false;
    }
    FARPROC openMonitor = GetProcAddress(dll, kOpenMonitorExport);
    if (!openMonitor) {
        LOG_WARNING << L"no crash monitor: export missing";
        return false;
    }
    // The DLL stays loaded from here on, because the thread runs code inside it.
    uintptr_t thread = _beginthreadex(nullptr, 0, &CrashMonitorThreadProc, reinterpret_cast<void*>(openMonitor), 0,
                                      nullptr);
    if (!thread) {
        LOG_WARNING << L"no crash monitor thread";
        return false;
    }
    Sleep(10);
    // Closing the handle does not end the thread. The result of its call is not looked at, so true
    // means only that the thread was started.
    CloseHandle(reinterpret_cast<HANDLE>(thread));
    return true;
}
