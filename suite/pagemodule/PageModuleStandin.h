#pragma once
// Stand-in for the suite's page-module DLLs: one source built under the six DLL names.
// Every slot the shell calls is recorded in log\standin_<dll name>.log, and once more
// with the DLL name in log\standin_pages.log, which gives the order across the DLLs.
// Side files in the program folder make a DLL misbehave for tests:
//   <dll name>.failinit     Initialize answers 1
//   <dll name>.refusequit   CanQuit answers false
//   <dll name>.confirmquit  CanQuit first tells the host it showed its own quit dialog
//   <dll name>.quitdialog   CanQuit first runs a dialog of its own over the main window
//                           (recorded as "QuitDialog" when shown) until it is closed
//                           or a WM_QUIT ends it (then recorded as "QuitDialogEnded" with
//                           "closed" or "quit"); an Uninit under it records "inside CanQuit"
//   <dll name>.keepquit     that dialog's loop keeps the WM_QUIT that ends it
//   <dll name>.pagedialog   the page's own code opens a dialog of its own once, by the way
//                           the file names: "click" (a left click on the page window),
//                           "timer" (a thread timer's callback), "sent" (a message the
//                           page's own thread sends to its window) or "modeless" (a timer
//                           of a hidden modeless dialog owned by the main window); the
//                           last three once <dll name>.opendialog exists. Recorded as
//                           "PageDialog <way>" and "PageDialogEnded closed|quit"; an
//                           Uninit under it records "inside PageDialog"
//   <dll name>.preinit_ms   PreInit takes that many milliseconds
//   <dll name>.pagemenu     a right click on the page window tracks a menu of its own
//                           (recorded as "PageMenu" and "PageMenuEnded"); an Uninit under
//                           it records "inside PageMenu"
//   <dll name>.pushtask     Initialize tells the host's scheduler a task of its own runs
//                           (the shell then counts as working in the state file)
//   <dll name>.postwindow   Initialize posts the making of the page window to its thread
//                           (recorded as "PostedWindow"), and "force_render_to_screen"
//                           records "Render" with whether the window exists by then
// (<dll name>.noobject, read by DllGetClassObject, hands out no object at all;
// <dll name>.classobject_ms makes DllGetClassObject take that many milliseconds.)
// The page window ends any tracking of its own at WM_CANCELMODE and does not pass the
// message on, as such windows do: a menu it tracks then ends only through EndMenu.
// A command carrying a soak marker ("soak=...") also records "Resources <GDI objects>
// <windows> <USER objects> <marker>" of the whole process.
#include <memory>
#include <string>

#include "brennic/modules/IPageModule.h"
#include "recorder/StandinRecorder.h"

class PageDialogWays;
class PageWindow;
class PostedCall;

class PageModuleStandin : public lumora::IPageModule {
public:
    PageModuleStandin(HMODULE module, const StandinRecorder& recorder, const StandinRecorder& pages,
                      const std::wstring& who);
    virtual ~PageModuleStandin();

    int AddRef() override;
    int Release() override;
    int PreInit() override;
    int Initialize(lumora::IPageModuleHost* host) override;
    int Uninit() override;
    int Command(cf::IBundle* in, cf::IBundle* out) override;
    int Show(int show) override;
    int SetPos(int x, int y, int width, int height) override;
    int Reserved8() override;
    bool CanQuit() override;
    int OnDisplayModeChanged(int mode) override;

private:
    std::wstring PageText();
    void Record(const std::wstring& operation, std::vector<std::wstring> args = {});
    bool Side(const wchar_t* suffix) const;
    void MakePostedWindow();
    bool HasPageWindow() const;
    // The dialog of the page's own, once; `way` tells how its code came to run.
    void RunPageDialog(const std::wstring& way);
    void ArmPageDialog();
    // The page window, made on first need.
    void MakeWindow();

    HMODULE module_;
    const StandinRecorder& recorder_;
    const StandinRecorder& pages_;
    std::wstring who_;
    LONG refs_ = 1;
    lumora::IPageModuleHost* host_ = nullptr;
    std::unique_ptr<PageWindow> window_;
    std::unique_ptr<PostedCall> posted_;
    std::unique_ptr<PageDialogWays> dialogWays_;
    // Set while the posted making of the window is still to run: Show and SetPos only
    // note what they were asked.
    bool windowPosted_ = false;
    bool shown_ = false;
    // What of the page's own code is on the stack now ("CanQuit", "PageMenu",
    // "PageDialog"), for the record of an Uninit beneath it; null when none.
    const wchar_t* beneath_ = nullptr;
    bool pageDialogShown_ = false;
    std::wstring pageDialogWay_;
};
