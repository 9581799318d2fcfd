#pragma once
// GDI+ back end of rich text 2: brushes, font and string format of the style and state.
#include <memory>

#include "zywin/controls/IRichTextGraphics.h"
#include "zywin/core/ZyGdiplus.h"
#include "zywin/core/ZyGdiplusFont.h"

class ZyStyle;

class CRichTextGdiPlusGraphics : public IRichTextGraphics {
public:
    CRichTextGdiPlusGraphics(HDC dc, bool dpiScaled, const ZyStyle& style, DWORD state);
    ~CRichTextGdiPlusGraphics() override;
    CRichTextGdiPlusGraphics(const CRichTextGdiPlusGraphics&) = delete;
    CRichTextGdiPlusGraphics& operator=(const CRichTextGdiPlusGraphics&) = delete;

    void DrawTextAt(const wchar_t* text, int count, const RichRectF& rect) override;
    void Measure(const wchar_t* text, int count, float* width, float* height) override;
    void MeasureInBox(const wchar_t* text, int count, RichRectF* box) override;
    void FillBackground(const RichRectF& rect) override;
    HDC GetDc() override { return dc_; }

    // The string format flags of a text mode, for tests of the mapping.
    static void ApplyTextMode(Gdiplus::StringFormat& format, UINT textMode);

private:
    bool CanDraw() const;

    HDC dc_;
    UINT textMode_;
    std::unique_ptr<Gdiplus::Graphics> graphics_;
    std::unique_ptr<ZyGdiplusFont> font_;
    std::unique_ptr<Gdiplus::StringFormat> format_;
    std::unique_ptr<Gdiplus::SolidBrush> textBrush_;
    std::unique_ptr<Gdiplus::SolidBrush> backgroundBrush_;
};
