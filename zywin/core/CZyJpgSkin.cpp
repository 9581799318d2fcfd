/*
 * Paints from a GDI+ image borrowed from the JPG pool. Attributes merely record numbers;
 * EnsureLoaded then fetches the image, and until it has succeeded the drawing methods return
 * without painting. Draw works out its own source areas from the state or the margins, while
 * DrawRect and DrawGray take both rectangles from the caller and share one helper. The pool keeps
 * ownership, so nothing is deleted here.
 */
#include "zywin/core/CZyJpgSkin.h"

#include <algorithm>

#include "zywin/core/ZyAttrTable.h"
#include "zywin/core/ZyGdiplus.h"
#include "zywin/core/ZyJpgPool.h"
#include "zywin/core/ZySkinPieces.h"

namespace {

void DrawRectPiece(HDC dc, Gdiplus::Image* image, const RECT& d, const RECT& s,
                   Gdiplus::ImageAttributes* attributes = nullptr) {
    Gdiplus::Graphics graphics(dc);
    // Pixel units keep the coordinates equal to device pixels, whatever resolution the context
    // reports.
    graphics.SetPageUnit(Gdiplus::UnitPixel);
    ZySkinPieces::DrawImageCell(graphics, image,
                                {d.left, d.top, d.right - d.left, d.bottom - d.top, s.left, s.top, s.right - s.left,
                                 s.bottom - s.top},
                                attributes);
}

}  // namespace

CZyJpgSkin::CZyJpgSkin()
    : src_(0), subWidth_(0), left_(0), top_(0), marginLeft_(0), marginRight_(0), loaded_(false), image_(nullptr) {}

int CZyJpgSkin::Load(const TiXmlElement* element) {
    CZyObject::Load(element);
    return 1;
}

HRESULT CZyJpgSkin::SetAttribute(const char* name, const char* value, BOOL loading) {
    using A = ZyAttrTable<CZyJpgSkin>;
    static const A::Entry kTable[] = {
        {"src", A::Decimal<&CZyJpgSkin::src_, 0>},
        {"subwidth", A::NonNegative<&CZyJpgSkin::subWidth_, 0>},
        {"left", A::Decimal<&CZyJpgSkin::left_, 0>},
        {"top", A::Decimal<&CZyJpgSkin::top_, 0>},
        {"margin_left", A::Decimal<&CZyJpgSkin::marginLeft_, 0>},
        {"margin_right", A::Decimal<&CZyJpgSkin::marginRight_, 0>},
    };
    return A::Apply(kTable, *this, name, value, loading);
}

bool CZyJpgSkin::EnsureLoaded() {
    // The flag is set on success alone, so a failed lookup goes to the pool again at the next
    // call.
    if (loaded_) return true;
    Gdiplus::Image* image = ZyJpgPool::Instance().GetJpg(static_cast<UINT>(src_));
    // Bytes that do not decode give an image object of no size: no image.
    if (!image || image->GetWidth() == 0 || image->GetHeight() == 0) return false;
    image_ = image;
    loaded_ = true;
    return true;
}

SIZE CZyJpgSkin::GetSkinSize() {
    if (!image_) return SIZE{0, 0};
    return SIZE{subWidth_ ? subWidth_ : static_cast<int>(image_->GetWidth()), static_cast<int>(image_->GetHeight())};
}

void CZyJpgSkin::Draw(HDC dc, int left, int top, int right, int bottom, int state) {
    if (!HasImage()) return;
    const int iw = static_cast<int>(image_->GetWidth()), ih = static_cast<int>(image_->GetHeight());
    const int fw = subWidth_ ? subWidth_ : iw;
    const int H = bottom - top, W = right - left;
    Gdiplus::Graphics graphics(dc);
    graphics.SetPageUnit(Gdiplus::UnitPixel);
    if (subWidth_) {
        // The cell is drawn at natural size, so right and bottom play no part. With subwidth 20,
        // state 2 reads the source from x = 40.
        ZySkinPieces::DrawImageCell(graphics, image_, {left, top, fw, ih, state * subWidth_, 0, fw, ih});
        return;
    }
    const int ml = marginLeft_, mr = marginRight_;
    if (ml) ZySkinPieces::DrawImageCell(graphics, image_, {left, top, ml, H, left_, top_, ml, H});
    // The source middle is never wider than the target's: with an image 100 wide and margins of
    // 10, a bar of 300 stretches 80 pixels over 280, while a bar of 60 copies 40 onto 40. Source
    // and target heights are both H, so nothing stretches vertically.
    ZySkinPieces::DrawImageCell(graphics, image_,
                                {left + ml, top, W - ml - mr, H, left_ + ml, top_, std::min(fw, W) - ml - mr, H});
    if (mr) ZySkinPieces::DrawImageCell(graphics, image_, {right - mr, top, mr, H, fw - mr, top_, mr, H});
}

// The DPI flag and the alpha have no effect on this skin.
void CZyJpgSkin::DrawEx(HDC dc, int left, int top, int right, int bottom, int state, bool, BYTE) {
    Draw(dc, left, top, right, bottom, state);
}

void CZyJpgSkin::DrawRect(HDC dc, const RECT& destination, const RECT& source) {
    if (!HasImage()) return;
    DrawRectPiece(dc, image_, destination, source);
}

void CZyJpgSkin::DrawGray(HDC dc, const RECT& destination, const RECT& source) {
    if (!HasImage()) return;
    // GDI+ multiplies the colour as a row by this matrix, so red, green and blue each become 0.3 R
    // + 0.59 G + 0.11 B. Alpha passes through unchanged.
    Gdiplus::ColorMatrix grey = {{{0.3f, 0.3f, 0.3f, 0, 0},
                                  {0.59f, 0.59f, 0.59f, 0, 0},
                                  {0.11f, 0.11f, 0.11f, 0, 0},
                                  {0, 0, 0, 1, 0},
                                  {0, 0, 0, 0, 1}}};
    Gdiplus::ImageAttributes attributes;
    attributes.SetColorMatrix(&grey);
    DrawRectPiece(dc, image_, destination, source, &attributes);
}
