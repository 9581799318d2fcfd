/*
 * Draws a button in layers and keeps one selection among buttons that share a group name. A paint
 * lays down the background skin for the current state, then the icon, the mask and the caption, so
 * each later layer covers the earlier ones. Releasing the left button acts on the group through
 * the window registry, whose answer also decides which background SkinState picks.
 */
#include "zywin/controls/CZyImageBtnWnd.h"

#include "zywin/controls/ZyControlPaint.h"
#include "zywin/core/CZySkinBase.h"
#include "zywin/core/ZyFontPool.h"
#include "zywin/core/ZyWindowRegistry.h"

BOOL CZyImageBtnWnd::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    case WM_PAINT:
        OnPaint(reinterpret_cast<HDC>(wParam));
        return Handled(result, 0);
    case WM_LBUTTONUP:
        OnLButtonUp();
        // The release ends here and is not passed on to the base class.
        return Handled(result, 0);
    }
    return CZyImageWnd::HandleMessage(window, message, wParam, lParam, result);
}

int CZyImageBtnWnd::SkinState() {
    // While its group has a selection, a member shows only selected or hovered.
    if (!group_.IsEmpty() && ZyWindowRegistry::Instance().IsAnyCheckedInGroup(group_.GetString())) {
        // Pushed shares the selected look, so a member being pressed already shows index 2; a
        // disabled one gets no look of its own here.
        if (state_ & (kStateChecked | kStatePushed)) return 2;
        return (state_ & kStateHover) ? 1 : 0;
    }
    return ZyControlPaint::StateIndex(state_, true);
}

void CZyImageBtnWnd::OnPaint(HDC dc) {
    if (!dc) return;
    // The text settings made for the caption are put back at the end of the paint, so every path
    // after this point must reach RestoreTextDc.
    ZyTextDcState textState;
    PrepareTextDc(dc, &textState);
    if (CZySkinBase* skin = ZyControlPaint::LookupSkin(skin_))
        skin->DrawEx(dc, rect_.left, rect_.top, rect_.right, rect_.bottom, SkinState(), IsDpiScaled(), 255);
    PaintIcon(dc);
    if (!caption_.IsEmpty()) PaintCaption(dc);
    RestoreTextDc(dc, textState);
}

void CZyImageBtnWnd::PaintIcon(HDC dc) {
    CZySkinBase* icon = ZyControlPaint::LookupSkin(icon_);
    if (!icon) return;
    const SIZE size = icon->GetSkinSize();
    const int x = rect_.left + (rect_.right - rect_.left - size.cx) / 2;
    // An icon top of 1 or more is an offset from the element's top edge; zero or less centres the
    // icon vertically.
    const int y = iconTop_ >= 1 ? rect_.top + iconTop_ : rect_.top + (rect_.bottom - rect_.top - size.cy) / 2;
    icon->DrawEx(dc, x, y, x + size.cx, y + size.cy, 0, IsDpiScaled(), 255);
    // The mask dims the idle icon only; without an icon there is nothing to dim.
    if (state_ & (kStateHover | kStateChecked)) return;
    if (CZySkinBase* mask = ZyControlPaint::LookupSkin(mask_))
        mask->DrawEx(dc, rect_.left, rect_.top, rect_.right, rect_.bottom, 0, IsDpiScaled(), 255);
}

void CZyImageBtnWnd::PaintCaption(HDC dc) {
    RECT rect = rect_;
    rect.top = rect_.top + captionTop_;
    SIZE text = {0, 0};
    GetTextExtentPoint32W(dc, caption_.GetString(), caption_.GetLength(), &text);
    rect.bottom = rect.top + text.cy;
    const int width = rect_.right - rect_.left;
    // Text wider than the element spills over both sides equally: 140 in a width of 100 widens the
    // rectangle by 20 on each side.
    if (text.cx > width) InflateRect(&rect, (text.cx - width) / 2, 0);
    ZyFontPool::Instance().DrawTextCenter(dc, caption_.GetString(), caption_.GetLength(), rect);
}

void CZyImageBtnWnd::OnLButtonUp() {
    if (group_.IsEmpty()) return;
    if (state_ & kStateChecked) ModifyState(0, kStateChecked);
    else ZyWindowRegistry::Instance().SelectInGroup(this, group_.GetString());
}
