#pragma once
// The picture of a dialog's soft shadow: the skin "new_cmn_shadow" rendered once into
// a bitmap at its natural size, drawn as a nine-patch around the shadow window's area.
#include <windows.h>

#include "zywin/core/CZyBitmap.h"
#include "zywin/core/ZyRefImpl.h"

namespace ZyWin {

class ZyShadowDrawable : public ZyRefImpl {
public:
    ZyShadowDrawable();

    // Renders the skin; without it the bitmap is destroyed. True when a bitmap exists.
    bool LoadFromSkin();
    virtual void Draw(HDC dc, const RECT& rect);

    // Nine-patch margins (left, top, right, bottom).
    const RECT& GetMargins() const { return m_margins; }
    void SetMargins(const RECT& margins) { m_margins = margins; }
    const CZyBitmap& GetBitmap() const { return m_bitmap; }

private:
    // True when every pixel of the nine-patch's centre cell is zero: blending it changes
    // nothing, and stretched over the whole window it is by far the dearest cell.
    bool IsCentreClear() const;

    RECT m_margins;
    CZyBitmap m_bitmap;
};

}  // namespace ZyWin
