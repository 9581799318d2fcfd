/*
 * Passes command lines from the threads that hand them over to the one that runs them, all under
 * one lock. Push checks the state, length and count and stores the text within one locked step, so
 * what it checked still holds when the text goes in. The log line for a refusal is written after
 * the lock is released, so logging holds up no other caller.
 */
#include "HandOverQueue.h"

#include <functional>
#include <string>

#include "CommandLineHandler.h"
#include "HandOver.h"
#include "KAutoLock.h"
#include "Log.h"

bool HandOverQueue::Push(const wchar_t* text) {
    if (!text) text = L"";
    const size_t length = wcslen(text);
    std::wstring reason;
    bool log = false;
    {
        KAutoLock lock(lock_);
        reason = RefusalReason(length);
        if (reason.empty()) {
            texts_.push_back(CString(text));
            return true;
        }
        // The state is tested first: a text refused before opening is not remembered, so a later
        // refusal of it is still logged.
        log = state_ != kNotOpenYet && FirstRefusalOf(text);
    }
    if (log) LOG_WARNING << L"hand-over not taken, " << reason << L": " << CommandLineHandler::LogExcerpt(text);
    return false;
}

std::wstring HandOverQueue::RefusalReason(size_t length) const {
    if (state_ == kNotOpenYet) return L"no window yet";
    if (state_ == kClosed) return L"the window is closing";
    if (length > kHandOverMaxChars) return std::to_wstring(length) + L" characters";
    if (texts_.size() >= kMaxCount) return std::to_wstring(texts_.size()) + L" are already waiting";
    return std::wstring();
}

bool HandOverQueue::FirstRefusalOf(const wchar_t* text) {
    const size_t hash = std::hash<std::wstring>()(text);
    for (size_t seen : refused_)
        if (seen == hash) return false;
    refused_.push_back(hash);
    // A repeat does not renew its place. The 257th distinct refusal drops the oldest hash, and
    // that text would be logged again.
    if (refused_.size() > kRememberedRefusals) refused_.pop_front();
    return true;
}

void HandOverQueue::Open() {
    KAutoLock lock(lock_);
    if (state_ == kNotOpenYet) state_ = kOpen;
}

void HandOverQueue::Close() {
    KAutoLock lock(lock_);
    state_ = kClosed;
}

bool HandOverQueue::Front(CString& text) {
    KAutoLock lock(lock_);
    if (texts_.empty()) return false;
    text = texts_.front();
    return true;
}

bool HandOverQueue::Pop(CString& text) {
    KAutoLock lock(lock_);
    if (texts_.empty()) return false;
    text = texts_.front();
    texts_.pop_front();
    return true;
}

size_t HandOverQueue::Count() {
    KAutoLock lock(lock_);
    return texts_.size();
}
