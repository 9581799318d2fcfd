#pragma once
// Starts GDI+ for as long as it lives (the image pools each hold one and are never
// destroyed, so GDI+ stays up until the process ends).
#include <windows.h>

class ZyGdiplusToken {
public:
    ZyGdiplusToken();
    ~ZyGdiplusToken();
    ZyGdiplusToken(const ZyGdiplusToken&) = delete;
    ZyGdiplusToken& operator=(const ZyGdiplusToken&) = delete;

    bool IsStarted() const { return token_ != 0; }

private:
    ULONG_PTR token_;
};
