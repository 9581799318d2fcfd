#include "zywin/controls/ZyControlPaint.h"

#include "SystemLibrary.h"
#include "zywin/core/CZySkinBase.h"
#include "zywin/core/CZyWindow.h"
#include "zywin/core/ZySkinTable.h"

namespace ZyControlPaint {

CZySkinBase* LookupSkin(const CStringA& name) {
    if (name.IsEmpty()) return nullptr;
    return ZySkinTable::Instance().GetSkin(name.GetString());
}

bool PaintWithoutBackground(CZyWindow& element, HDC dc, HRGN region) {
    if (region && !RectInRegion(region, &element.Rect())) return false;
    ZyTextDcState state;
    element.PrepareTextDc(dc, &state);
    element.SendElementMessage(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
    element.RestoreTextDc(dc, state);
    return true;
}

int StateIndex(DWORD state, bool considerDisabled) {
    if (considerDisabled && (state & CZyWindow::kStateDisabled)) return 3;
    if (state & CZyWindow::kStatePushed) return 2;
    if (state & CZyWindow::kStateHover) return 1;
    return 0;
}

void TakeSkinSize(CZySkinBase* skin, SIZE* size) {
    if (!skin || !size) return;
    const SIZE own = skin->GetSkinSize();
    if (own.cx) size->cx = own.cx;
    if (own.cy) size->cy = own.cy;
}

LRESULT MeasureWithSkin(CZyWindow& element, WPARAM wParam, SIZE* size, CZySkinBase* skin) {
    const LRESULT result = element.MeasureSize(wParam, size);
    TakeSkinSize(skin, size);
    return result;
}

bool DrawShadowText(HDC dc, const wchar_t* text, int length, RECT* rect, UINT mode, COLORREF shadow) {
    using Fn = int(WINAPI*)(HDC, LPCWSTR, UINT, RECT*, DWORD, COLORREF, COLORREF, int, int);
    // Only the newer common controls export it, so it is looked up once.
    static Fn function = [] {
        return SystemLibrary::Function<Fn>(L"comctl32.dll", "DrawShadowText");
    }();
    return function && function(dc, text, static_cast<UINT>(length), rect, mode, GetTextColor(dc), shadow, 2, 2) > 0;
}

int FitToBox(int length, int side) {
    const int half = side > 0 ? side / 2 : 0;
    return length < 0 ? 0 : length > half ? half : length;
}

RECT FitToClip(HDC dc, const RECT& rect, int margin) {
    RECT clip = {}, fitted = {};
    if (GetClipBox(dc, &clip) == NULLREGION) return fitted;
    InflateRect(&clip, margin, margin);
    IntersectRect(&fitted, &clip, &rect);
    return fitted;
}

}  // namespace ZyControlPaint
