/*
 * Draws a bitmap strip as a horizontal bar with caps of a set width. Draw turns the element state
 * bits into a picture index and passes it to DrawThreePartBar, but only after EnsureLoaded has
 * succeeded.
 */
#include "zywin/core/CZySkinImgHorzExtend.h"

#include "zywin/core/CZyWindow.h"
#include "zywin/core/ZyAttrTable.h"
#include "zywin/core/ZyImageStripDraw.h"

CZySkinImgHorzExtend::CZySkinImgHorzExtend() : loaded_(false), capWidth_(0) {}

HRESULT CZySkinImgHorzExtend::SetAttribute(const char* name, const char* value, BOOL loading) {
    const HRESULT hr = strip_.SetAttribute(name, value, loading);
    if (hr >= 0) return hr;
    using A = ZyAttrTable<CZySkinImgHorzExtend>;
    static const A::Entry kTable[] = {
        {"left", A::Decimal<&CZySkinImgHorzExtend::capWidth_, 0>},
    };
    return A::Apply(kTable, *this, name, value, loading);
}

bool CZySkinImgHorzExtend::EnsureLoaded() {
    loaded_ = strip_.EnsureLoaded();
    return loaded_;
}

int CZySkinImgHorzExtend::SubImageOfStateBits(int state) {
    // Must come before the bit tests: as a DWORD, -1 has every bit set and would be taken for
    // disabled.
    if (state == -1) return -1;
    const DWORD bits = static_cast<DWORD>(state);
    // The strongest state is tested first: 0x13 gives 3 and 0x3 gives 2. Checked and hidden are
    // not looked at, so 0x4 gives 0.
    if (bits & CZyWindow::kStateDisabled) return 3;
    if (bits & CZyWindow::kStatePushed) return 2;
    if (bits & CZyWindow::kStateHover) return 1;
    return 0;
}

void CZySkinImgHorzExtend::Draw(HDC dc, int left, int top, int right, int bottom, int state) {
    if (!loaded_ || !strip_.GetBitmap()) return;
    DrawThreePartBar(dc, strip_, RECT{left, top, right, bottom}, capWidth_, SubImageOfStateBits(state));
}

void CZySkinImgHorzExtend::DrawEx(HDC dc, int left, int top, int right, int bottom, int state, bool, BYTE) {
    Draw(dc, left, top, right, bottom, state);
}

SIZE CZySkinImgHorzExtend::GetSkinSize() {
    int bw = 0, bh = 0;
    // The bitmap's width is read but dropped, since the bar takes its width from the rectangle
    // given to Draw.
    strip_.GetImageSize(bw, bh);
    return SIZE{0, bh};
}
