#pragma once
// Command lines taken for the main window that wait until it can act on them: kept in
// arrival order, at most kMaxCount of them, each within the hand-over size bound. Any
// thread may push; the UI thread takes them out.
#include <deque>

#include "CString.h"
#include "KCritSec.h"

class HandOverQueue {
public:
    // More than a burst of starts at once brings; a flood beyond is refused, not kept.
    static const size_t kMaxCount = 256;

    HandOverQueue() = default;
    HandOverQueue(const HandOverQueue&) = delete;
    HandOverQueue& operator=(const HandOverQueue&) = delete;

    // False (logged) when the text is not kept: the queue is closed or full, or the text
    // is too long.
    bool Push(const wchar_t* text);
    // From now on nothing is kept; what is in the queue may still be taken out.
    void Close();
    // The oldest text, left in place; false when there is none.
    bool Front(CString& text);
    // Takes the oldest text out; false when there is none.
    bool Pop(CString& text);
    size_t Count();

private:
    KCritSec lock_;
    std::deque<CString> texts_;
    bool closed_ = false;
};
