/*
 * Configures a strip image from attribute strings and draws the sub-image that belongs to a state.
 * Attributes only store values; EnsureLoaded then fetches the bitmap from the pool, and until it
 * has run Draw paints nothing.
 */
#include "zywin/core/CZyImageSkin.h"

#include <cstring>

#include "zywin/core/ZyAttrTable.h"
#include "zywin/core/ZyBmpPool.h"

CZyImageSkin::CZyImageSkin() : loaded_(false), stretchWidth_(0), stretchHeight_(0) {}

HRESULT CZyImageSkin::ParseMode(const char* value) {
    if (std::strcmp(value, "none") == 0) CZyImage::SetMode(ModeCopy);
    else if (std::strcmp(value, "mask") == 0) CZyImage::SetMode(ModeKeyColor);
    else if (std::strcmp(value, "alpha") == 0) CZyImage::SetMode(ModeAlpha);
    else return E_FAIL;
    return 0;
}

HRESULT CZyImageSkin::SetAttribute(const char* name, const char* value, BOOL loading) {
    using A = ZyAttrTable<CZyImageSkin>;
    static const A::Entry kTable[] = {
        {"src", A::Name<&CZyImageSkin::src_, 0>},
        {"mode", [](CZyImageSkin& self, const char* v, BOOL) { return self.ParseMode(v); }},
        {"maskcolor",
         [](CZyImageSkin& self, const char* v, BOOL) -> HRESULT {
             self.SetKeyColor(ParseColor(v));
             return 0;
         }},
        {"subwidth",
         [](CZyImageSkin& self, const char* v, BOOL) -> HRESULT {
             const int width = ParseDecimal(v);
             // A negative width becomes 0, which stands for a bitmap without sub-images.
             self.SetSubImageWidth(width < 0 ? 0 : width);
             return 0;
         }},
        {"stretch-x", A::Decimal<&CZyImageSkin::stretchWidth_, 1>},
        {"stretch-y", A::Decimal<&CZyImageSkin::stretchHeight_, 1>},
    };
    return A::Apply(kTable, *this, name, value, loading);
}

bool CZyImageSkin::EnsureLoaded() {
    if (!loaded_) {
        SetBitmap(ZyBmpPool::Instance().GetBitmap(static_cast<UINT>(ParseDecimal(src_))));
        // Set whatever the pool returned, so the pool is asked only once; Draw checks the handle
        // itself.
        loaded_ = true;
    }
    return true;
}

void CZyImageSkin::Draw(HDC dc, int left, int top, int, int, int state) {
    if (!loaded_ || !GetBitmap()) return;
    // A bitmap without sub-images is one picture for every state.
    const int index = GetSubImageWidth() == 0 ? -1 : state;
    // Stretching needs both sizes; with only one set the image keeps its natural size.
    if (!stretchWidth_ || !stretchHeight_) {
        DrawSubImage(dc, left, top, index);
        return;
    }
    int bw = 0, bh = 0;
    GetImageSize(bw, bh);
    const int width = index == -1 ? bw : GetSubImageWidth();
    // This matters for the plain copy, which stretches directly on dc: COLORONCOLOR drops surplus
    // pixels instead of combining their bits.
    const int old = SetStretchBltMode(dc, COLORONCOLOR);
    StretchDraw(dc, left, top, stretchWidth_, stretchHeight_, 0, 0, width, bh, index);
    if (old) SetStretchBltMode(dc, old);
}

SIZE CZyImageSkin::GetSkinSize() {
    if (stretchWidth_ && stretchHeight_) return SIZE{stretchWidth_, stretchHeight_};
    int bw = 0, bh = 0;
    GetImageSize(bw, bh);
    // A 96 x 16 bitmap with a sub-image width of 24 reports 24 x 16, and without one 96 x 16.
    return SIZE{GetSubImageWidth() ? GetSubImageWidth() : bw, bh};
}
