#pragma once
// The main window as the page-module host sees it, for host tests: a real (hidden)
// top-level window on the creating thread, which stands for the UI thread, and a record
// of every call. Pre-load requests wait in a queue that Pump runs on that thread when
// they are due, as the main window's closure queue would.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "KCritSec.h"
#include "brennic/modules/IMainWindow.h"

class PageModuleMgr;

class FakeMainWindow : public IMainWindow {
public:
    // A message that a worker may send to the window; answered with 1 on the UI thread.
    static const UINT kPingMessage = WM_APP + 17;

    struct Preload {
        std::wstring id;
        int delayMs;
        DWORD postedAt;
        bool ran;
        bool gaveModule;
    };

    FakeMainWindow();
    virtual ~FakeMainWindow();

    void SetHost(PageModuleMgr* host) { host_ = host; }
    void SetPageRect(const RECT& rect) { pageRect_ = rect; }
    void SetQuitAction(std::function<int()> action) { quitAction_ = std::move(action); }

    HWND GetHwnd() override { return hwnd_; }
    RECT GetPageRect() override { return pageRect_; }
    int ShowMainMenu(const POINT* point) override;
    int Quit(const wchar_t* reason) override;
    void SetDisplayMode(int mode) override;
    int GetDisplayMode() override { return displayMode_; }
    void BeginDragMove() override { ++beginDragCalls; }
    int SelectPage(const wchar_t* id) override;
    int PostPreloadPage(const wchar_t* id, int delayMs) override;
    ZyWin::IZyDialogWndContext* GetDialogContext() override { return nullptr; }
    void PostCommandLine(const wchar_t* text) override { postedCommandLines.push_back(text ? text : L""); }

    // Runs due pre-loads and window messages for the given time, on this thread.
    void Pump(DWORD ms);
    // Pumps until the predicate holds or the deadline passes; answers the predicate.
    bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs);
    std::vector<Preload> Preloads();

    // What the host asked.
    int quitCalls = 0;
    std::wstring quitReason;
    int quitDialogShownAtQuit = -1;
    int menuCalls = 0;
    int beginDragCalls = 0;
    std::vector<std::wstring> selectedPages;
    std::vector<std::wstring> postedCommandLines;
    volatile LONG pings = 0;

private:
    static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    void RunDuePreloads();

    HWND hwnd_ = nullptr;
    RECT pageRect_ = {170, 0, 930, 580};
    int displayMode_ = 1;
    PageModuleMgr* host_ = nullptr;
    std::function<int()> quitAction_;
    KCritSec preloadLock_;
    std::vector<Preload> preloads_;
};
