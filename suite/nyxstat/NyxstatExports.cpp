// Entry point of the reporting DLL stand-in: "GetExportInterface" answers
// "ITelvoClient2" with a new recording client and anything else with null.
#include <memory>
#include <string>

#include "TelvoClientStandin.h"

namespace {
std::unique_ptr<StandinRecorder> g_recorder;
}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH) {
        g_recorder.reset(new StandinRecorder(L"nyxstat", instance));
    } else if (reason == DLL_PROCESS_DETACH && !reserved) {
        g_recorder.reset();
    }
    return TRUE;
}

extern "C" void* WINAPI GetExportInterface(const wchar_t* interfaceName) {
    std::wstring name = interfaceName ? interfaceName : L"(null)";
    g_recorder->Record(L"GetExportInterface", {name});
    if (name != L"ITelvoClient2") return nullptr;
    return static_cast<ITelvoClient2*>(new TelvoClientStandin(*g_recorder));
}
