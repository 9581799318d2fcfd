/*
 * Pairs GDI+ startup with shutdown; a failed start is logged and leaves the token at 0, so the
 * destructor shuts down only what started.
 */
#include "zywin/core/ZyGdiplusToken.h"

#include "Log.h"
#include "zywin/core/ZyGdiplus.h"

ZyGdiplusToken::ZyGdiplusToken() : token_(0) {
    Gdiplus::GdiplusStartupInput input;  // version 1, no debug callback
    const Gdiplus::Status status = Gdiplus::GdiplusStartup(&token_, &input, nullptr);
    if (status != Gdiplus::Ok) {
        token_ = 0;
        LOG_ERROR << L"GDI+ did not start, status " << static_cast<int>(status);
    }
}

ZyGdiplusToken::~ZyGdiplusToken() {
    if (token_) Gdiplus::GdiplusShutdown(token_);
}
