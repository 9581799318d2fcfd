/*
 * Builds a GDI+ font from a GDI font's LOGFONT; a failed one is deleted at once, so a non-null
 * pointer means success, while the status remains.
 */
#include "zywin/core/ZyGdiplusFont.h"

#include "zywin/core/ZyGdiplus.h"

ZyGdiplusFont::ZyGdiplusFont(HDC dc, HFONT font) : font_(nullptr), status_(Gdiplus::InvalidParameter) {
    LOGFONTW lf = {};
    if (!dc || !font || !GetObjectW(font, sizeof(lf), &lf)) return;
    font_ = new Gdiplus::Font(dc, &lf);
    status_ = font_->GetLastStatus();
    if (status_ != Gdiplus::Ok) Release();
}

ZyGdiplusFont::~ZyGdiplusFont() { Release(); }

void ZyGdiplusFont::Release() {
    delete font_;
    font_ = nullptr;
}
