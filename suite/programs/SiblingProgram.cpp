// Stand-in for one of the suite's sibling programs: records its command line and exits.
// Built once per sibling name; the name is compiled in.
#include "recorder/StandinRecorder.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
    StandinRecorder recorder(QV_STANDIN_NAME, nullptr);
    recorder.Record(L"start", {GetCommandLineW()});
    // A side file can keep the program alive for a while (tests of processes still running).
    std::wstring wait = recorder.SideFileText(QV_STANDIN_NAME L".wait");
    if (!wait.empty()) Sleep(static_cast<DWORD>(_wtoi(wait.c_str())));
    return 0;
}
