/*
 * Takes over painting from the image window and looks the skin up by name at each paint.
 * PaintTurned decides whether there is something to turn, then hands the drawing itself to the
 * virtual DrawTurned, so a derived class can change that last step alone.
 */
#include "zywin/controls/RotateImg.h"

#include <cstring>

#include "zywin/controls/ZyControlPaint.h"
#include "zywin/core/CZyPngSkin.h"
#include "zywin/core/ZyAttrTable.h"

CZyWindow* RotateImg::NewIfTag(const char* tag) {
    return tag && std::strcmp(tag, "rotateimg") == 0 ? new RotateImg : nullptr;
}

HRESULT RotateImg::SetAttribute(const char* name, const char* value, BOOL loading) {
    // Image window attributes are tried first; the table sees only names refused there.
    HRESULT hr = CZyImageWnd::SetAttribute(name, value, loading);
    if (hr >= 0) return hr;
    using A = ZyAttrTable<RotateImg>;
    static const A::Entry kTable[] = {
        {"angle", A::Decimal<&RotateImg::angle_, 0>},
        {"center", A::Decimal<&RotateImg::center_, 0>},
    };
    return A::Apply(kTable, *this, name, value, loading);
}

BOOL RotateImg::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message == WM_PAINT) {
        PaintTurned(reinterpret_cast<HDC>(wParam));
        return Handled(result, 0);
    }
    return CZyImageWnd::HandleMessage(window, message, wParam, lParam, result);
}

void RotateImg::PaintTurned(HDC dc) {
    if (skin_.IsEmpty()) {
        OnPaint(dc);
        return;
    }
    // Only PNG skins can be drawn turned.
    CZyPngSkin* skin = dynamic_cast<CZyPngSkin*>(ZyControlPaint::LookupSkin(skin_));
    // An unknown name and a skin of another kind both end up as null after the cast, and nothing
    // is drawn.
    if (!skin || !dc) return;
    // The source is the whole skin at its own size, whatever the element's size.
    const SIZE size = skin->GetSkinSize();
    DrawTurned(dc, skin, RECT{0, 0, size.cx, size.cy});
}

void RotateImg::DrawTurned(HDC dc, CZyPngSkin* skin, const RECT& source) {
    skin->DrawRotated(dc, rect_, source, static_cast<float>(angle_));
}
