#pragma once
// A memory device context with one bitmap selected into it; the previous bitmap is put
// back and the context deleted when it goes out of scope.
#include <windows.h>

class ZyMemDc {
public:
    // Compatible with `compatibleWith` (the screen when null).
    ZyMemDc(HDC compatibleWith, HBITMAP bitmap);
    ~ZyMemDc();
    ZyMemDc(const ZyMemDc&) = delete;
    ZyMemDc& operator=(const ZyMemDc&) = delete;

    // True when the context exists and the bitmap could be selected.
    bool IsValid() const { return dc_ != nullptr && selected_; }
    operator HDC() const { return dc_; }

private:
    HDC dc_;
    HGDIOBJ old_;
    bool selected_;
};
