#pragma once
// The floor of the shell's start-up: the steps the shell must take before its first
// paint, in its order and with its calls, classes, styles and sizes, in plain Win32 with
// no framework (no layout, element tree, skin images or fonts of its own). What the shell
// takes beyond this program on the way to its first frame is its framework's own share.
//
// Steps: COM; the crash DLL (the stand-in beside the program) with its monitor thread and
// 10 ms wait; the common controls; the instance check (mutex with its low-integrity
// label, the administrator test, the message filter, the message-only window); the skin
// DLL's two class objects; GDI+; the 930x580 main window with its styles, the layered
// 954x604 shadow window and the tooltip; WM_INITDIALOG's icons and two worker threads;
// the back buffer and the rounded region at WM_SIZE; the first page module's calls; the
// bring-to-front sequence; the shadow's first showing with its UpdateLayeredWindow; then
// the first paint of a 930x580 32-bit buffer composed with AlphaBlend, the tab column in
// the colour the bench's probe looks for.
//
// The instance names carry "flrbnch" where the shell's carry "ravelin" (same lengths): a
// floor never hands over to a shell, nor a shell to a floor left behind in the same Wine
// prefix.
#include <windows.h>
#include <unknwn.h>

#include <vector>

#include "FloorPageHost.h"

class FloorStart {
public:
    static const int kWidth = 930;
    static const int kHeight = 580;
    static const int kShadowSize = 12;
    static const int kColumnWidth = 170;
    static const COLORREF kColumnColour = RGB(0xF2, 0xF9, 0xF5);

    // A moment of the start-up, in milliseconds since the process was created.
    struct Mark {
        const char* name;
        double at;
    };

    FloorStart();
    ~FloorStart();
    FloorStart(const FloorStart&) = delete;
    FloorStart& operator=(const FloorStart&) = delete;

    // Every step up to the window's creation and its bring-to-front; false when a step the
    // first paint needs failed (the reason on stderr). The first paint comes from the loop.
    bool Run();
    // Pumps until the first paint is done.
    void PumpUntilPainted();
    // The loop until the window is closed.
    void RunLoop();

    const std::vector<Mark>& Marks() const { return marks_; }
    bool Painted() const { return painted_; }

private:
    static LRESULT CALLBACK MainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK ShadowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK InstanceProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    static unsigned __stdcall WorkerProc(void* stop);

    void Note(const char* name);
    void StartCrashMonitor();
    void InitCommonControls();
    bool CheckInstance();
    bool LoadSkinProviders();
    void StartGdiplus();
    bool CreateMainWindow();
    void CreateShadowWindow();
    void CreateTooltip();
    void OnInitDialog();
    void OnSize(int width, int height);
    void StartFirstPage();
    void BringToFront();
    void ShowShadow();
    void PaintShadow();
    void PaintMain();
    LRESULT OnMainMessage(UINT msg, WPARAM wParam, LPARAM lParam);

    std::vector<Mark> marks_;
    HANDLE mutex_ = nullptr;
    HWND instanceWindow_ = nullptr;
    HMODULE skin_ = nullptr;
    IUnknown* providerA_ = nullptr;
    IUnknown* providerB_ = nullptr;
    ULONG_PTR gdiplus_ = 0;
    HWND main_ = nullptr;
    HWND shadow_ = nullptr;
    HWND tooltip_ = nullptr;
    HANDLE workersStop_ = nullptr;
    HANDLE workers_[2] = {};
    HBITMAP backBuffer_ = nullptr;
    void* backBits_ = nullptr;
    int bufferWidth_ = 0;
    int bufferHeight_ = 0;
    HBITMAP shadowPicture_ = nullptr;
    HBITMAP shadowTile_ = nullptr;
    HMODULE page_ = nullptr;
    lumora::IPageModule* module_ = nullptr;
    FloorPageHost* host_ = nullptr;
    UINT postMessage_ = 0;
    bool shadowPending_ = false;
    bool painted_ = false;
};
