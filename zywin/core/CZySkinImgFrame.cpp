/*
 * Draws a bitmap as a frame by handing the strip, corner sizes, fill colour and part mask to
 * DrawImageFrame. Draw does not load anything itself, so it stays blank until EnsureLoaded has
 * succeeded.
 */
#include "zywin/core/CZySkinImgFrame.h"

#include <cstring>

#include "zywin/core/ZyAttrTable.h"
#include "zywin/core/ZyImageStripDraw.h"

// The mask 47 equals the "all" entry of ParsePart, so a skin without "part" draws like one that
// names "all".
CZySkinImgFrame::CZySkinImgFrame()
    : loaded_(false), cornerWidth_(0), cornerHeight_(0), fill_(static_cast<COLORREF>(-1)), part_(47) {}

// An unknown word returns E_FAIL and keeps the earlier mask.
HRESULT CZySkinImgFrame::ParsePart(const char* value) {
    static const struct {
        const char* name;
        int mask;
    } kParts[] = {{"all", 47}, {"top", 43}, {"middle", 42}, {"bottom", 46}, {"left", 15}, {"center", 7}, {"right", 39}};
    for (const auto& p : kParts) {
        if (std::strcmp(value, p.name) == 0) {
            part_ = p.mask;
            return 0;
        }
    }
    return E_FAIL;
}

HRESULT CZySkinImgFrame::SetAttribute(const char* name, const char* value, BOOL loading) {
    const HRESULT hr = strip_.SetAttribute(name, value, loading);
    // A name the strip accepts ends here, so the strip wins over an entry of the same name below.
    if (hr >= 0) return hr;
    using A = ZyAttrTable<CZySkinImgFrame>;
    static const A::Entry kTable[] = {
        {"left", A::Decimal<&CZySkinImgFrame::cornerWidth_, 0>},
        {"top", A::Decimal<&CZySkinImgFrame::cornerHeight_, 0>},
        {"crbg", A::Color<&CZySkinImgFrame::fill_, 0>},
        {"part", [](CZySkinImgFrame& self, const char* v, BOOL) { return self.ParsePart(v); }},
    };
    return A::Apply(kTable, *this, name, value, loading);
}

bool CZySkinImgFrame::EnsureLoaded() {
    // Stored anew at each call, so a later failure also stops Draw.
    loaded_ = strip_.EnsureLoaded();
    return loaded_;
}

void CZySkinImgFrame::Draw(HDC dc, int left, int top, int right, int bottom, int) {
    if (!loaded_ || !strip_.GetBitmap()) return;
    DrawImageFrame(dc, strip_, RECT{left, top, right, bottom}, cornerWidth_, cornerHeight_, fill_, part_);
}

void CZySkinImgFrame::DrawEx(HDC dc, int left, int top, int right, int bottom, int state, bool, BYTE) {
    Draw(dc, left, top, right, bottom, state);
}
