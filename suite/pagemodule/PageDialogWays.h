#pragma once
// The ways a page's own code comes to run besides the shell's calls into it, each of
// which may open a dialog of its own: a thread timer's callback (dispatched by whatever
// loop the UI thread runs), a message the page's own thread sends to its window
// (delivered inside whatever GetMessage the UI thread waits in), and a timer of a
// modeless top-level dialog of its own owned by the main window. The chosen way polls
// for the trigger and then opens the dialog, once.
#include <windows.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

class PostedCall;
class PageDialogWays {
public:
    using Triggered = std::function<bool()>;
    using Open = std::function<void(const std::wstring& way)>;

    // `way` is "timer", "sent" or "modeless"; anything else arms nothing. Made on the UI
    // thread; `triggered` may be asked on another thread.
    PageDialogWays(HMODULE module, HWND owner, const std::wstring& way, Triggered triggered, Open open);
    // Stops, and waits (bounded) for the page's thread.
    ~PageDialogWays();
    PageDialogWays(const PageDialogWays&) = delete;
    PageDialogWays& operator=(const PageDialogWays&) = delete;

    // Arms nothing more, without waiting: the page winds down.
    void Stop();

private:
    static void CALLBACK OnThreadTimer(HWND, UINT, UINT_PTR, DWORD);
    static DWORD WINAPI SenderThread(LPVOID self);
    static INT_PTR CALLBACK ModelessProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    void Poll(const std::wstring& way);
    void StartSender();
    void MakeModeless(HWND owner);

    HMODULE module_;
    Triggered triggered_;
    Open open_;
    bool opened_ = false;
    std::atomic<bool> stop_{false};
    UINT_PTR threadTimer_ = 0;
    // The page's window that its own thread sends to.
    std::unique_ptr<PostedCall> signal_;
    HANDLE sender_ = nullptr;
    HWND modeless_ = nullptr;
};
