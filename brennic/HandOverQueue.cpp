#include "HandOverQueue.h"

#include "HandOver.h"
#include "KAutoLock.h"
#include "Log.h"

bool HandOverQueue::Push(const wchar_t* text) {
    if (!text) text = L"";
    if (wcslen(text) > kHandOverMaxChars) {
        LOG_WARNING << L"command line of " << wcslen(text) << L" characters not kept";
        return false;
    }
    KAutoLock lock(lock_);
    if (closed_) {
        LOG_WARNING << L"command line refused: closing";
        return false;
    }
    if (texts_.size() >= kMaxCount) {
        LOG_ERROR << L"command line refused: " << texts_.size() << L" are already waiting";
        return false;
    }
    texts_.push_back(CString(text));
    return true;
}

void HandOverQueue::Close() {
    KAutoLock lock(lock_);
    closed_ = true;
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
