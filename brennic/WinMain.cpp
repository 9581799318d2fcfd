// Program entry of the shell: one function per start-up step, in the order they run.
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include <memory>

#include "CorvaneApp.h"
#include "CrashMonitor.h"
#include "Log.h"
#include "MainDlg.h"
#include "ProcessEndLine.h"
#include "RestartAsAdmin.h"
#include "zywin/core/ZySkinResources.h"
#include "zywin/core/ZyWicWarmUp.h"

namespace {

// Every start that cannot show its window ends with this code (the cause is logged), so
// whoever started it does not take the failure for success. A start that hands over, or
// relaunches elevated (even when the user refuses the prompt), ends with 0.
const int kExitStartFailed = 1;

// Step 1 (with the crash monitor). COM stays initialised on this thread until the process ends.
void InitCom() {
    HRESULT hr = CoInitialize(nullptr);
    if (FAILED(hr)) LOG_WARNING << L"COM not initialised: " << static_cast<long>(hr);
}

// Step 2: the window layer and the common controls the windows use. The window layer
// keeps no module object, so there is nothing to initialise for it: window classes find
// their module from their own code's address (CWndClassInfo), and each modal loop is the
// dialog view's own, which needs no UI thread recorded for a message-loop map.
void InitWindowModule() {
    INITCOMMONCONTROLSEX icc = {};
    icc.dwSize = sizeof(icc);
    icc.dwICC = ICC_BAR_CLASSES;
    InitCommonControlsEx(&icc);
}

// Step 5: skin provider, strings, colour sets, skins and styles. False ends the start
// in order (message window and mutex closed).
bool StartUiResources() {
    if (InitSkinResources()) return true;
    LOG_ERROR << L"UI resources not started, error " << static_cast<unsigned long>(GetLastError());
    return false;
}

// Step 6: the main window, given this start's argument string; later starts' command
// lines reach it through CorvaneApp, and it takes them only once its window exists.
void CreateMainWindow(CorvaneApp& app, std::unique_ptr<MainDlg>& mainWnd) {
    mainWnd.reset(new MainDlg());
    mainWnd->SetStartCommandLine(app.GetArgs());
    mainWnd->SetHandOverSource(&app);
    app.SetMainWindow(mainWnd.get());
}

// Steps 7 to 9: the main window runs modally (its creation hook handles the start
// command line and selects the first page; its first paint renders the page). False
// when its window could not be made (layout 100 missing or unusable, or no window).
bool RunMainWindow(MainDlg& mainWnd) {
    mainWnd.DoModal();
    if (mainWnd.WasCreated()) return true;
    LOG_ERROR << L"main window not created";
    return false;
}

// The first instance: UI resources, then the main window and its loop.
int RunFirstInstance(CorvaneApp& app, std::unique_ptr<MainDlg>& mainWnd) {
    if (!StartUiResources()) return kExitStartFailed;
    CreateMainWindow(app, mainWnd);
    return RunMainWindow(*mainWnd) ? 0 : kExitStartFailed;
}

// A start without administrator rights: a refused prompt is the user's answer and ends
// the start as a success; a relaunch that could not be made is a failure.
int Relaunch(const CorvaneApp& app) {
    return RestartAsAdmin(app.GetArgs()) == kRelaunchFailed ? kExitStartFailed : 0;
}

// Exit: no hand-over can arrive once the message window is gone, and a new start can
// become the instance once the mutex is closed; then the main window goes (stopping the
// workers and releasing the page modules).
void ExitSequence(CorvaneApp& app, std::unique_ptr<MainDlg>& mainWnd) {
    app.CloseSingleInstance();
    app.SetMainWindow(nullptr);
    mainWnd.reset();
}

// Steps 1 to 9, and the exit sequence; the code the start ends with.
int RunStart() {
    InitCom();
    StartCrashMonitor();
    InitWindowModule();
    int exitCode = 0;
    CorvaneApp app;
    std::unique_ptr<MainDlg> mainWnd;
    // Steps 3 and 4: this start's argument string, then the instance check: the first
    // instance goes on, a start without administrator rights relaunches elevated, a
    // later start hands its arguments to the running instance and ends.
    app.CreateSingleInstance();
    app.ParseCommandLine();
    switch (app.CheckInstance()) {
        case kInstanceFirst:
            exitCode = RunFirstInstance(app, mainWnd);
            break;
        case kInstanceFirstNoAdmin:
            exitCode = Relaunch(app);
            break;
        case kInstanceNotHandedOver:
            exitCode = kExitStartFailed;
            break;
        default:
            break;
    }
    ExitSequence(app, mainWnd);
    return exitCode;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
    int exitCode = 0;
    {
        // The imaging component readies itself on its own thread from the first moment:
        // its library then loads during the crash monitor's wait, not at the same time as
        // the skin DLL (both need the loader), and is ready before the first skin image.
        // A start that hands over readies it too, unused: it cannot know before the
        // instance check, and the work is done by then. Waited for before the end line.
        ZyWicWarmUp imaging;
        imaging.Start();
        exitCode = RunStart();
    }
    // Unless the session's end wrote it already.
    ProcessEndLine::Write(exitCode);
    return exitCode;
}
