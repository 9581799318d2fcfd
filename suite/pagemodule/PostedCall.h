#pragma once
// Work a page module posts to its own thread, as a page that builds its window later
// does: a message-only window of the DLL receives one posted message per call and runs
// the calls in the order they were posted, when the thread's message loop reaches them.
// Another thread of the page may also send a call to the window: it runs at once on the
// window's thread, inside whatever that thread waits in, and the sender waits for it.
#include <windows.h>

#include <deque>
#include <functional>

class PostedCall {
public:
    explicit PostedCall(HMODULE module);
    ~PostedCall();
    PostedCall(const PostedCall&) = delete;
    PostedCall& operator=(const PostedCall&) = delete;

    // False when the message could not be posted (the call is dropped).
    bool Post(std::function<void()> call);
    // On the thread the window is to belong to: makes it; false when it could not be.
    bool EnsureWindow();
    // From any thread, once the window exists: false when it did not run.
    bool Send(const std::function<void()>& call) const;

private:
    static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    void RunNext();

    HMODULE module_;
    HWND hwnd_ = nullptr;
    std::deque<std::function<void()>> calls_;
};
