/*
 * Renders the shadow skin into a bitmap that later draws reuse without asking the skin again.
 * LoadFromSkin has to succeed before Draw shows anything, and the margins, zero until set, cut the
 * bitmap into nine cells at each draw.
 */
#include "zywin/core/ZyShadowDrawable.h"

#include "zywin/core/CZySkinBase.h"
#include "zywin/core/ZyMemDc.h"
#include "zywin/core/ZySkinTable.h"

namespace ZyWin {

ZyShadowDrawable::ZyShadowDrawable() : m_margins{0, 0, 0, 0} {}

bool ZyShadowDrawable::LoadFromSkin() {
    CZySkinBase* skin = ZySkinTable::Instance().GetSkin("new_cmn_shadow");
    if (!skin) {
        m_bitmap.Destroy();
        return false;
    }
    SIZE size = skin->GetSkinSize();
    if (m_bitmap.CreateDib(size.cx, size.cy)) {
        ZyMemDc dc(nullptr, m_bitmap.GetBitmap());
        if (dc.IsValid()) skin->Draw(dc, 0, 0, size.cx, size.cy, 0);
    }
    return !m_bitmap.IsNull();
}

void ZyShadowDrawable::Draw(HDC dc, const RECT& rect) {
    if (m_bitmap.IsNull()) return;
    RECT source = {0, 0, m_bitmap.GetWidth(), m_bitmap.GetHeight()};
    AlphaBlendNineGrid(dc, rect, m_bitmap.GetBitmap(), source, m_margins.left, m_margins.top, m_margins.right,
                       m_margins.bottom, 255, !IsCentreClear());
}

bool ZyShadowDrawable::IsCentreClear() const {
    const int right = m_bitmap.GetWidth() - m_margins.right, bottom = m_bitmap.GetHeight() - m_margins.bottom;
    // Negative margins or ones that leave no centre give false, so Draw does not leave the cell
    // out.
    if (m_margins.left < 0 || m_margins.top < 0 || m_margins.left >= right || m_margins.top >= bottom) return false;
    // A bitmap 100 wide with side margins of 20 is checked in columns 20 to 79; the first nonzero
    // pixel ends the scan.
    for (int y = m_margins.top; y < bottom; ++y)
        for (int x = m_margins.left; x < right; ++x)
            if (m_bitmap.GetPixel(x, y) != 0) return false;
    return true;
}

}  // namespace ZyWin
