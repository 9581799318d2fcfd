// Program entry of the shell: one function per start-up step, in the order they run.
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include "CorvaneApp.h"
#include "CrashMonitor.h"
#include "Log.h"
#include "RestartAsAdmin.h"

namespace {

// Step 1 (with the crash monitor). COM stays initialised on this thread until the process ends.
void InitCom() {
    HRESULT hr = CoInitialize(nullptr);
    if (FAILED(hr)) LOG_WARNING << L"COM not initialised: " << static_cast<long>(hr);
}

// Step 2: the window layer and the common controls the windows use.
void InitWindowModule() {
    INITCOMMONCONTROLSEX icc = {};
    icc.dwSize = sizeof(icc);
    icc.dwICC = ICC_BAR_CLASSES;
    InitCommonControlsEx(&icc);
}

// Step 5: skin provider, strings, colour sets, skins and styles. False ends the start
// in order (message window and mutex closed).
bool StartUiResources() { return true; }

// Step 6: the main window, given this start's argument string.
void CreateMainWindow(CorvaneApp&) {}

// Steps 7 to 9: the main window runs modally; later starts' command lines reach it
// through CorvaneApp while it runs. Without a main window there is nothing to run.
void RunMainWindow(CorvaneApp&) {}

// Exit: no hand-over can arrive once the message window is gone, and a new start can
// become the instance once the mutex is closed; then the main window goes.
void ExitSequence(CorvaneApp& app) {
    app.CloseSingleInstance();
    app.SetMainWindow(nullptr);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
    InitCom();
    StartCrashMonitor();
    InitWindowModule();
    {
        CorvaneApp app;
        app.CreateSingleInstance();
        app.ParseCommandLine();
        switch (app.CheckInstance()) {
            case kInstanceFirst:
                if (StartUiResources()) {
                    CreateMainWindow(app);
                    RunMainWindow(app);
                }
                break;
            case kInstanceFirstNoAdmin:
                RestartAsAdmin(app.GetArgs());
                break;
            default:
                break;
        }
        ExitSequence(app);
    }
    return 0;
}
