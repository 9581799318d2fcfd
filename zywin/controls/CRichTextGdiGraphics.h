#pragma once
// GDI back end of rich text 2: selects the state's text colour and font into the
// device context for its lifetime.
#include "zywin/controls/IRichTextGraphics.h"

class ZyStyle;

class CRichTextGdiGraphics : public IRichTextGraphics {
public:
    CRichTextGdiGraphics(HDC dc, bool dpiScaled, const ZyStyle& style, DWORD state);
    ~CRichTextGdiGraphics() override;
    CRichTextGdiGraphics(const CRichTextGdiGraphics&) = delete;
    CRichTextGdiGraphics& operator=(const CRichTextGdiGraphics&) = delete;

    void DrawTextAt(const wchar_t* text, int count, const RichRectF& rect) override;
    void Measure(const wchar_t* text, int count, float* width, float* height) override;
    void MeasureInBox(const wchar_t* text, int count, RichRectF* box) override;
    void FillBackground(const RichRectF& rect) override;
    HDC GetDc() override { return dc_; }

private:
    HDC dc_;
    UINT textMode_;
    COLORREF background_;
    COLORREF oldTextColor_;
    HGDIOBJ oldFont_;
};
