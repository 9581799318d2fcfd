/*
 * Paints a dialog button's background from the skin its style names, picked by button state, and
 * leaves the painting to the base button when the style names none.
 */
#include "zywin/controls/CZyDlgBtnEx2.h"

#include <cstring>

#include "zywin/controls/ZyControlPaint.h"
#include "zywin/core/CZySkinBase.h"
#include "zywin/core/ZyStyle.h"

CZyWindow* CZyDlgBtnEx2::NewIfTag(const char* tag) {
    return tag && std::strcmp(tag, "dlgbtnEx2") == 0 ? new CZyDlgBtnEx2 : nullptr;
}

void CZyDlgBtnEx2::PaintBackground(HDC dc) {
    const CStringA& name = GetStyle()->skin;
    if (name.IsEmpty()) {
        CZyDialogButton::PaintBackground(dc);
        return;
    }
    // A name that finds no skin leaves the background unpainted.
    if (CZySkinBase* skin = ZyControlPaint::LookupSkin(name))
        skin->DrawEx(dc, rect_.left, rect_.top, rect_.right, rect_.bottom, ZyControlPaint::StateIndex(state_, true),
                     IsDpiScaled(), 255);
}
