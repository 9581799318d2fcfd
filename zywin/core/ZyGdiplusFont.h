#pragma once
// A GDI+ font made from a GDI font for a device context, for controls that draw text
// with GDI+.
#include <windows.h>

namespace Gdiplus {
class Font;
}

class ZyGdiplusFont {
public:
    ZyGdiplusFont(HDC dc, HFONT font);
    ~ZyGdiplusFont();
    ZyGdiplusFont(const ZyGdiplusFont&) = delete;
    ZyGdiplusFont& operator=(const ZyGdiplusFont&) = delete;

    // The font, or null when it could not be made.
    Gdiplus::Font* Get() const { return font_; }
    // The status of the creation (0, Ok, when made).
    int GetStatus() const { return status_; }
    bool IsValid() const { return font_ != nullptr; }
    void Release();

private:
    Gdiplus::Font* font_;
    int status_;
};
