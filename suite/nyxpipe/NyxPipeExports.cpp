// Stand-in for the suite's IPC DLL: its factory export and the shared recorder.
#include <windows.h>
#include <objbase.h>

#include <sstream>

#include "PipeClient.h"
#include "PipeParams.h"
#include "PipeStandin.h"

namespace {

// Must be set before the first PipeRecorder() call, because the recorder takes the module just
// once, when it is built.
HMODULE thisModule = nullptr;

std::wstring GuidText(const GUID* id) {
    if (!id) return L"(null)";
    wchar_t text[64] = {};
    StringFromGUID2(*id, text, 64);
    return text;
}

// Counts requests for parameter sets, refused ones included; raised with an interlocked call so
// that two threads never get the same number.
volatile LONG paramsMade = 0;

}  // namespace

StandinRecorder& PipeRecorder() {
    static StandinRecorder recorder(L"nyxpipe", thisModule);
    return recorder;
}

// Compares whole words after turning commas and semicolons into spaces: "client,params2" gives
// "client" and "params2", so asking for "params" finds no match there.
bool PipeSideFileSays(const wchar_t* sideFile, const std::wstring& word) {
    std::wstring text = PipeRecorder().SideFileText(sideFile);
    for (wchar_t& c : text) {
        if (c == L',' || c == L';') c = L' ';
    }
    std::wistringstream words(text);
    std::wstring w;
    while (words >> w) {
        if (w == word) return true;
    }
    return false;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) thisModule = instance;
    return TRUE;
}

extern "C" void* __stdcall DllQueryInterface(const GUID* classId) {
    std::wstring id = GuidText(classId);
    if (classId && IsEqualGUID(*classId, kIpcParamsClassId)) {
        // The number is taken before the refusal test, so a refused set uses it up: with "params2"
        // in the side file the second request gets null and the third set is named "#3".
        int number = static_cast<int>(InterlockedIncrement(&paramsMade));
        if (PipeSideFileSays(L"nyxpipe.noobject", L"params") ||
            PipeSideFileSays(L"nyxpipe.noobject", L"params" + std::to_wstring(number))) {
            PipeRecorder().Record(L"DllQueryInterface.refused", {L"params", std::to_wstring(number)});
            return nullptr;
        }
        PipeParams* params = new PipeParams(number);
        PipeRecorder().Record(L"DllQueryInterface", {L"params", params->Name()});
        // Cast to the interface before the pointer becomes void*, since the caller can only treat
        // it as that interface.
        return static_cast<IIpcParams*>(params);
    }
    if (classId && IsEqualGUID(*classId, kIpcClientClassId)) {
        if (PipeSideFileSays(L"nyxpipe.noobject", L"client")) {
            PipeRecorder().Record(L"DllQueryInterface.refused", {L"client"});
            return nullptr;
        }
        PipeRecorder().Record(L"DllQueryInterface", {L"client"});
        return static_cast<IIpcClient*>(new PipeClient);
    }
    // A null class id ends up here as well, recorded as "(null)".
    PipeRecorder().Record(L"DllQueryInterface.unknown", {id});
    return nullptr;
}
