/*
 * Draws rich text through GDI+ in one pass of layout and drawing per WM_PAINT. OnPaint takes the
 * parsed items from Items(), lets ZyRichLayout turn them into positioned pieces, and draws the
 * text and image pieces straight from that result. Link pieces go into links_ instead and are
 * drawn from there, so the link rectangles on screen are the ones stored in the control. One
 * GdiplusDevice serves both measuring and drawing, which keeps the fonts and images of the two
 * steps the same.
 */
#include "zywin/controls/CZyRichTextEx.h"

#include <algorithm>
#include <map>
#include <memory>

#include "zywin/controls/ZyRichLayout.h"
#include "zywin/controls/ZyRichMarkup.h"
#include "zywin/core/DpiAwarenessMgr.h"
#include "zywin/core/ZyFontPool.h"
#include "zywin/core/ZyGdiplus.h"
#include "zywin/core/ZyGdiplusFont.h"
#include "zywin/core/ZyGdiplusToken.h"
#include "zywin/core/ZyImageFile.h"

namespace {

// Measures and draws with GDI+ on the device context; fonts are made from the pool's GDI
// fonts and images loaded once per paint.
class GdiplusDevice : public IZyRichMeasure {
public:
    GdiplusDevice(HDC dc, bool scaled, int hint) : dc_(dc), scaled_(scaled), graphics_(dc) {
        graphics_.SetTextRenderingHint(static_cast<Gdiplus::TextRenderingHint>(hint));
        // Line alignment is the vertical axis here: text is centred in the height of its rectangle
        // and still starts at the left edge.
        format_.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    }

    void MeasureText(WORD font, const wchar_t* text, int count, float* width, float* height) override {
        *width = 0;
        *height = 0;
        // The outputs are already zero at this point, so a missing font, an empty run or a failed
        // measurement counts as a piece without size.
        Gdiplus::Font* f = Font(font);
        if (!f || count <= 0) return;
        Gdiplus::RectF box;
        if (graphics_.MeasureString(text, count, f, Gdiplus::PointF(0, 0), &box) != Gdiplus::Ok) return;
        *width = box.Width;
        *height = box.Height;
    }
    float FontHeight(WORD font) override {
        Gdiplus::Font* f = Font(font);
        return f ? f->GetHeight(&graphics_) : 0;
    }
    bool ImageSize(const wchar_t* path, float* width, float* height) override {
        Gdiplus::Image* image = Image(path);
        if (!image) return false;
        *width = static_cast<float>(image->GetWidth());
        *height = static_cast<float>(image->GetHeight());
        return true;
    }

    void DrawText(WORD font, const wchar_t* text, int count, const ZyRichPiece& piece, COLORREF color) {
        Gdiplus::Font* f = Font(font);
        if (!f || count <= 0) return;
        Gdiplus::SolidBrush brush(Gdiplus::Color(254, GetRValue(color), GetGValue(color), GetBValue(color)));
        // The rectangle is one unit larger than the piece because DrawString wraps or trims at its
        // edges; rounding could otherwise cost the last word of a text measured to exactly this
        // width. A piece 40 wide is drawn in 41.
        graphics_.DrawString(text, count, f, Gdiplus::RectF(piece.x, piece.y, piece.width + 1, piece.height + 1),
                             &format_, &brush);
    }
    void DrawImage(const wchar_t* path, const ZyRichPiece& piece) {
        Gdiplus::Image* image = Image(path);
        if (!image) return;
        graphics_.SetInterpolationMode(Gdiplus::InterpolationModeHighQuality);
        graphics_.DrawImage(image, Gdiplus::RectF(piece.x, piece.y, piece.width, piece.height));
    }

private:
    Gdiplus::Font* Font(WORD code) {
        // The reference is to the map's own slot, so the font made on first use is found again by
        // later calls with the same code.
        std::unique_ptr<ZyGdiplusFont>& font = fonts_[code];
        if (!font) font.reset(new ZyGdiplusFont(dc_, ZyFontPool::Instance().GetFont(code, scaled_)));
        return font->Get();
    }
    Gdiplus::Image* Image(const wchar_t* path) {
        std::unique_ptr<Gdiplus::Image>& image = images_[path];
        if (!image) image.reset(ZyImageFile::Decode(path));
        // An empty slot is decoded again at the next call, while an image that loaded with a bad
        // status stays in the map and is turned down here. The returned pointer belongs to the map
        // and ends with the device.
        if (!image || image->GetLastStatus() != Gdiplus::Ok || image->GetWidth() == 0) return nullptr;
        return image.get();
    }

    HDC dc_;
    bool scaled_;
    Gdiplus::Graphics graphics_;
    Gdiplus::StringFormat format_;
    std::map<WORD, std::unique_ptr<ZyGdiplusFont>> fonts_;
    std::map<std::wstring, std::unique_ptr<Gdiplus::Image>> images_;
};

}  // namespace

HRESULT CZyRichTextEx::SetAttribute(const char* name, const char* value, BOOL loading) {
    const HRESULT hr = CZyRichText::SetAttribute(name, value, loading);
    // Callers see one failure code whatever the base reported; success codes pass through
    // unchanged.
    return hr < 0 ? E_FAIL : hr;
}

std::vector<ZyRichItem> CZyRichTextEx::ParseItems() const {
    return ZyRichMarkup::Parse(markup_.get(), defaultFont_, ZyRichMarkup::kGdiplus);
}

BOOL CZyRichTextEx::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    case WM_PAINT:
        // The element message carries the device context to draw on in wParam.
        OnPaint(reinterpret_cast<HDC>(wParam));
        return Handled(result, 0);
    case WM_LBUTTONUP:
        // The notice comes last: its receiver may replace or delete this control.
        CZyWindow::HandleMessage(window, message, wParam, lParam, result);
        OnLinkClick();
        return TRUE;
    }
    return CZyRichText::HandleMessage(window, message, wParam, lParam, result);
}

void CZyRichTextEx::OnLinkClick() { SendLinkClick(containerWnd_); }

void CZyRichTextEx::OnPaint(HDC dc) {
    if (!dc) return;
    static ZyGdiplusToken gdiplus;  // kept up for the process, as the image pools do
    if (!gdiplus.IsStarted()) return;
    const ZyStyle& style = *GetStyle();
    const bool scaled = IsDpiScaled();
    HGDIOBJ oldFont = SelectObject(dc, ZyFontPool::Instance().GetFont(defaultFont_, scaled));
    RECT text = rect_;
    InflateRect(&text, -style.xMargin, -style.yMargin);
    const int saved = SaveDC(dc);
    // The clip is narrowed before the device is built, so the Graphics object created on this DC
    // starts out with it.
    IntersectClipRect(dc, text.left, text.top, text.right, text.bottom);
    // The DC's text colour on entry is the fallback for items and links that set none.
    const COLORREF held = GetTextColor(dc);
    {
        // The enclosing block ends the device's life before RestoreDC, so GDI+ has finished with
        // the DC when plain GDI calls resume.
        GdiplusDevice device(dc, scaled, style.textRenderingHint);
        const std::vector<ZyRichItem>& items = Items();
        const ZyRichLayout::Box box = {static_cast<float>(text.left), static_cast<float>(text.top),
                                       static_cast<float>(text.right), static_cast<float>(style.spacing),
                                       static_cast<float>(style.lineSpacing),
                                       static_cast<float>(ScaleByDpi(style.lineSpacing)),
                                       scaled ? DpiAwarenessMgr::Instance().GetScale() : 1.0f};
        float penX = box.left;
        if (style.textMode & DT_CENTER) {
            ZyRichLayout probe(device, box);
            probe.Run(items, box.left, box.top);
            // The trial run from the left edge gives the text width. With text from 100 to 300 and
            // a run ending at 180, the width is 80 and the pen starts at (200 - 80) * 0.5 + 100 =
            // 160. A run wider than the box would give a start left of it, which max prevents.
            penX = std::max(box.left, (static_cast<float>(text.right - text.left) - (probe.EndX() - box.left)) * 0.5f + box.left);
        }
        // A second layout is needed because the piece positions depend on where the pen starts.
        ZyRichLayout layout(device, box);
        layout.Run(items, penX, box.top);

        std::vector<ZyRichLink> placed;
        for (const ZyRichPiece& piece : layout.Pieces()) {
            // A piece refers to its item by index, and its start and count are offsets into that
            // item's text, so the item list must not change during the loop.
            const ZyRichItem& item = items[static_cast<size_t>(piece.item)];
            if (item.kind == ZyRichItem::kText) {
                device.DrawText(item.font, item.text.GetString() + piece.start, piece.count, piece,
                                item.color != CLR_INVALID ? item.color : held);
            } else if (item.kind == ZyRichItem::kImage) {
                device.DrawImage(item.text.GetString(), piece);
            } else if (item.kind == ZyRichItem::kLink) {
                placed.push_back(MakeLink(item, piece));
            }
        }
        // Once the links are laid out, the newly placed list is dropped and the stored one stays
        // in use.
        if (!linksLaidOut_) links_.swap(placed);

        COLORREF base = IsDisabled(true) ? linkStyle_.crDisabled : linkStyle_.crText;
        if (base == CLR_INVALID) base = held;
        for (size_t i = 0; i < links_.size(); ++i) {
            const ZyRichLink& link = links_[i];
            COLORREF color = base;
            // The hover colour, when set, replaces the base colour for the link whose index is
            // hovered_.
            if (static_cast<int>(i) == hovered_ && linkStyle_.crHover != CLR_INVALID) color = linkStyle_.crHover;
            // Only the rectangle matters to DrawText; the leading index and offset are fillers.
            const ZyRichPiece piece = {0, 0, link.text.GetLength(), link.x, link.y, link.width, link.height};
            device.DrawText(defaultFont_, link.text.GetString(), link.text.GetLength(), piece, color);
        }
    }
    // The DC was saved with the pool font selected, so restoring brings that font back. The
    // caller's font has to be selected after it, not before.
    RestoreDC(dc, saved);
    SelectObject(dc, oldFont);
    linksLaidOut_ = 1;
}
