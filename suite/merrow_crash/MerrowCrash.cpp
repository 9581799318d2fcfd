// Stand-in for the suite's crash DLL: records the one call the shell makes to open the
// crash monitor, with its four arguments.
#include <string>

#include "recorder/StandinRecorder.h"

namespace {

HMODULE OwnModule() {
    HMODULE self = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&OwnModule), &self);
    return self;
}

}  // namespace

extern "C" int WINAPI MerrowCrashOpenMonitor(int mode, const wchar_t* installId, int product, int interval) {
    StandinRecorder recorder(L"merrow_crash", OwnModule());
    recorder.Record(L"MerrowCrashOpenMonitor",
                    {std::to_wstring(mode), installId ? installId : L"(null)", std::to_wstring(product),
                     std::to_wstring(interval)});
    return 0;
}
