#pragma once
// The main window's logic on a plain top-level window instead of its dialog view: element
// changes, posted work, the modal end, the quit guide and the menu are recorded instead
// of drawn or run.
// Posted work waits in a queue that Pump runs on the creating (UI) thread when due.
#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "KCritSec.h"
#include "brennic/MainDlg.h"

class MainDlgUnderTest : public MainDlg {
public:
    MainDlgUnderTest();
    ~MainDlgUnderTest() override;

    // WM_INITDIALOG and the creation hook, as the dialog view calls them. The background
    // pre-loading the hook posts is cancelled unless kept, so module logs stay exact.
    void Create(bool keepPreload = false);
    // Runs due posted work and window messages for the given time, on this thread.
    void Pump(DWORD ms);
    bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 20000);

    // Element changes as "<id> <name>=<value>" (+ " redraw"), and "<id> show"/"<id> hide".
    std::vector<std::wstring> elementChanges;
    // How many of them came while the window was visible.
    size_t changesWhileShown = 0;
    int endCode = 0;
    int endCalls = 0;
    std::vector<std::wstring> quitGuidePages;
    int quitGuideAnswer = -1;
    // Runs while the quit guide is up, as its loop would dispatch the thread's messages.
    std::function<void()> duringQuitGuide;
    std::vector<POINT> menuPoints;
    int dragMoves = 0;
    // Posting fails, as it does before the window exists.
    bool refusePosts = false;
    int attachCalls = 0;
    int detachCalls = 0;
    size_t Pending();

protected:
    HWND WindowHandle() override { return hwnd_; }
    bool SetElementAttribute(int id, const char* name, const char* value, bool redraw) override;
    bool SetElementVisible(int id, bool show) override;
    bool GetElementRect(int id, RECT* out) override;
    bool PostClosure(const ZyRefPtr<ZyWin::IRunnable>& closure, UINT_PTR key, DWORD delayMs) override;
    int EndModal(int code) override;
    int RunQuitGuide(const CString& pageId) override;
    int PopupMainMenu(POINT screenPoint) override;
    void AttachHeader() override { ++attachCalls; }
    void DetachHeader() override { ++detachCalls; }
    bool GetMenuButtonCorner(POINT* out) override;
    void PaintView() override {}

private:
    struct Task {
        ZyRefPtr<ZyWin::IRunnable> run;
        DWORD postedAt;
        DWORD delayMs;
    };
    static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    void RunDueTasks();

    HWND hwnd_ = nullptr;
    KCritSec lock_;
    std::vector<Task> tasks_;
};
