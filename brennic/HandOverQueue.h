#pragma once
// Command lines taken for the main window that wait until it acts on them: kept in
// arrival order, at most kMaxCount of them, each within the hand-over size bound. The
// queue takes nothing before it is opened (the window exists) nor once it is closed (the
// window ends), so that no sender is told its command was taken when no window will act
// on it. Any thread may push; the UI thread opens, closes and takes them out.
#include <deque>

#include "CString.h"
#include "KCritSec.h"

class HandOverQueue {
public:
    // More than a burst of starts at once brings; a flood beyond is refused, not kept.
    static const size_t kMaxCount = 256;
    // Refused texts remembered, so that a sender trying the same text again is not
    // logged again.
    static const size_t kRememberedRefusals = 256;

    enum State {
        kNotOpenYet,  // refuses without a log line: the sender waits and tries again
        kOpen,
        kClosed,
    };

    explicit HandOverQueue(State initial = kOpen) : state_(initial) {}
    HandOverQueue(const HandOverQueue&) = delete;
    HandOverQueue& operator=(const HandOverQueue&) = delete;

    // False when the text is not kept: the queue is not open, or full, or the text too
    // long. Each refused text is logged once (once per text while it is remembered).
    bool Push(const wchar_t* text);
    // Takes texts from now on; a closed queue stays closed.
    void Open();
    // From now on nothing is kept; what is in the queue may still be taken out.
    void Close();
    // The oldest text, left in place; false when there is none.
    bool Front(CString& text);
    // Takes the oldest text out; false when there is none.
    bool Pop(CString& text);
    size_t Count();

private:
    // Why the text cannot be kept now (empty when it can); under the lock.
    std::wstring RefusalReason(size_t length) const;
    // True the first time the text is refused; under the lock.
    bool FirstRefusalOf(const wchar_t* text);

    KCritSec lock_;
    std::deque<CString> texts_;
    std::deque<size_t> refused_;
    State state_;
};
