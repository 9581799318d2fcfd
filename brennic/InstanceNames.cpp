/*
 * Builds the mutex and window class names from fixed texts plus a suffix, which is empty unless
 * test hooks are compiled in.
 */
#include "InstanceNames.h"

#include <windows.h>

namespace {

const wchar_t kMutexName[] = L"Global\\ravelin_{C5BC2D4A-0A7C-4C98-B232-CBAD08A6FE0F}";
const wchar_t kWindowClassName[] = L"wndclassname_ravelin_{3F6E91B5-5D96-424B-860F-C6DD2B709AEC}";

#ifdef QV_TEST_HOOKS
// Test builds only: test programs running side by side each get names of their own.
CString TestSuffix() {
    wchar_t buf[40] = {};
    DWORD n = GetEnvironmentVariableW(L"QV_TEST_INSTANCE_SUFFIX", buf, 40);
    // A value of 39 characters fits with its terminator; for 40 the call returns 41, the size
    // needed, and no suffix is used.
    if (n == 0 || n >= 40) return CString();
    for (DWORD i = 0; i < n; ++i) {
        wchar_t c = buf[i];
        bool plain = (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || c == L'_';
        // One other character drops the whole suffix: "a1" gives "_a1", "a-1" gives nothing.
        if (!plain) return CString();
    }
    return CString(L"_") + buf;
}
#else
CString TestSuffix() { return CString(); }
#endif

}  // namespace

CString InstanceMutexName() { return CString(kMutexName) + TestSuffix(); }

CString InstanceWindowClassName() { return CString(kWindowClassName) + TestSuffix(); }
