#pragma once
// Work a page module posts to its own thread, as a page that builds its window later
// does: a message-only window of the DLL receives one posted message per call and runs
// the calls in the order they were posted, when the thread's message loop reaches them.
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

private:
    static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    bool EnsureWindow();
    void RunNext();

    HMODULE module_;
    HWND hwnd_ = nullptr;
    std::deque<std::function<void()>> calls_;
};
