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
//   <dll name>.preinit_ms   PreInit takes that many milliseconds
//   <dll name>.pagemenu     a right click on the page window tracks a menu of its own
//                           (recorded as "PageMenu" and "PageMenuEnded"); an Uninit under
//                           it records "inside PageMenu"
//   <dll name>.pushtask     Initialize tells the host's scheduler a task of its own runs
//                           (the shell then counts as working in the state file)
//   <dll name>.postwindow   Initialize posts the making of the page window to its thread
//                           (recorded as "PostedWindow"), and "force_render_to_screen"
//                           records "Render" with whether the window exists by then
// (<dll name>.noobject, read by DllGetClassObject, hands out no object at all.)
// A command carrying a soak marker ("soak=...") also records "Resources <GDI objects>
// <windows> <USER objects> <marker>" of the whole process.
#include <memory>
#include <string>

#include "brennic/modules/IPageModule.h"
#include "recorder/StandinRecorder.h"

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
    // Set while the posted making of the window is still to run: Show and SetPos only
    // note what they were asked.
    bool windowPosted_ = false;
    bool shown_ = false;
    // CanQuit is on the stack (its dialog's loop may run anything).
    bool inCanQuit_ = false;
    // The page window's menu is being tracked.
    bool inPageMenu_ = false;
};
