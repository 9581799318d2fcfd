/*
 * Paints a skin over an element as a nine-part frame, through two off-screen bitmaps. The skin is
 * first drawn at its own size, its parts are then cut out and scaled into a bitmap of the
 * element's size, and that bitmap is blended to the target once. Attributes fill the margins and
 * flags beforehand, and each paint looks the skin up again by name.
 */
#include "zywin/controls/CZyExpendImg.h"

#include <algorithm>

#include "zywin/controls/ZyControlPaint.h"
#include "zywin/core/CZyBitmap.h"
#include "zywin/core/CZySkinBase.h"
#include "zywin/core/ZyAttrTable.h"
#include "zywin/core/ZyMemDc.h"

HRESULT CZyExpendImg::SetAttribute(const char* name, const char* value, BOOL loading) {
    HRESULT hr = CZyWindow::SetAttribute(name, value, loading);
    // A result of zero or more means the base took the attribute, so the table below sees just the
    // names the base refused.
    if (hr >= 0) return hr;
    using A = ZyAttrTable<CZyExpendImg>;
    static const A::Entry kTable[] = {
        {"skinalpha", A::Decimal<&CZyExpendImg::skinAlpha_, 0>},
        {"skin", A::Name<&CZyExpendImg::skin_, 0>},
        {"margin_left", A::Decimal<&CZyExpendImg::marginLeft_, 0>},
        {"margin_right", A::Decimal<&CZyExpendImg::marginRight_, 0>},
        {"margin_top", A::Decimal<&CZyExpendImg::marginTop_, 0>},
        {"margin_bottom", A::Decimal<&CZyExpendImg::marginBottom_, 0>},
        {"stretch", A::Decimal<&CZyExpendImg::stretch_, 0>},
    };
    return A::Apply(kTable, *this, name, value, loading);
}

BOOL CZyExpendImg::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message == WM_PAINT) {
        // The device context to draw on arrives in wParam.
        OnPaint(reinterpret_cast<HDC>(wParam));
        return Handled(result, 0);
    }
    return CZyWindow::HandleMessage(window, message, wParam, lParam, result);
}

void CZyExpendImg::OnPaint(HDC dc) {
    CZySkinBase* skin = ZyControlPaint::LookupSkin(skin_);
    const int W = rect_.right - rect_.left, H = rect_.bottom - rect_.top;
    if (!dc || !skin || W <= 0 || H <= 0) return;
    const SIZE size = skin->GetSkinSize();
    const int sw = size.cx, sh = size.cy;
    if (sw <= 0 || sh <= 0) return;

    // Parts are cut by pixel rectangles, so the skin is needed unscaled in a bitmap first.
    CZyBitmap natural;
    if (!natural.CreateDib(sw, sh)) return;
    {
        ZyMemDc memory(nullptr, natural);
        if (!memory.IsValid()) return;
        skin->DrawRect(memory, RECT{0, 0, sw, sh}, RECT{0, 0, sw, sh});
    }
    // Composing the parts here first lets the final blend apply skinalpha once to the finished
    // picture.
    CZyBitmap whole;
    if (!whole.CreateDib(W, H)) return;
    {
        ZyMemDc memory(nullptr, whole);
        if (!memory.IsValid()) return;
        const int L = marginLeft_, R = marginRight_, T = marginTop_, B = marginBottom_;
        // Capitals are margins in skin pixels, used for the source; small letters are the same
        // margins scaled by DPI, used for the destination.
        const int l = ScaleByDpi(L), r = ScaleByDpi(R), t = ScaleByDpi(T), b = ScaleByDpi(B);
        const int mw = std::min(sw, W), mh = std::min(sh, H);
        // With a skin 100 wide, an element 60 wide and side margins of 10, the centre takes 40
        // source pixels without stretch and 80 with it. The edges use mw and mh either way.
        const int cw = (stretch_ ? sw : mw) - L - R, ch = (stretch_ ? sh : mh) - T - B;
        struct Part {
            bool drawn;
            int x, y, w, h, sx, sy, sWidth, sHeight;
        };
        // A corner needs both of its margins, an edge needs its own, and the centre is tried every
        // time.
        const Part parts[] = {
            {L && T, 0, 0, l, t, 0, 0, L, T},
            {R && T, W - r, 0, r, t, sw - R, 0, R, T},
            {L && B, 0, H - b, l, b, 0, sh - B, L, B},
            {R && B, W - r, H - b, r, b, sw - R, sh - B, R, B},
            {L != 0, 0, t, l, H - t - b, 0, T, L, mh - B - T},
            {R != 0, W - r, t, r, H - t - b, sw - R, T, R, mh - B - T},
            {T != 0, l, 0, W - l - r, t, L, 0, mw - L - R, T},
            {B != 0, l, H - b, W - l - r, b, L, sh - B, mw - L - R, B},
            {true, l, t, W - l - r, H - t - b, L, T, cw, ch},
        };
        for (const Part& p : parts) {
            // Margins larger than the skin or the element leave nothing to blend.
            if (!p.drawn || p.w <= 0 || p.h <= 0 || p.sWidth <= 0 || p.sHeight <= 0) continue;
            AlphaBlendBitmap(memory, p.x, p.y, p.w, p.h, natural, p.sx, p.sy, p.sWidth, p.sHeight, 255);
        }
    }
    AlphaBlendBitmap(dc, rect_.left, rect_.top, W, H, whole, 0, 0, W, H, static_cast<BYTE>(skinAlpha_));
}
