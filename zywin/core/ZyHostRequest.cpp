#include "zywin/core/ZyHostRequest.h"

namespace {

// The requests this thread has in flight, innermost first (a request may cause another).
struct OwnRequest {
    const void* pointer;
    const OwnRequest* outer;
};

thread_local const OwnRequest* innermost = nullptr;

}  // namespace

LRESULT ZyHostRequest::Send(HWND host, UINT message, WPARAM wParam, LPARAM lParam, const void* pointer) {
    const OwnRequest mark = {pointer, innermost};
    innermost = &mark;
    const LRESULT result = SendMessageW(host, message, wParam, lParam);
    innermost = mark.outer;
    return result;
}

bool ZyHostRequest::IsForeign(const void* pointer) {
    if (!InSendMessage()) return false;
    for (const OwnRequest* r = innermost; r; r = r->outer)
        if (r->pointer == pointer) return false;
    return true;
}
