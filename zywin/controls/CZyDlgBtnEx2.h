#pragma once
// Tag "dlgbtnEx2": a dialog button whose background is its style's skin drawn by state
// (disabled, pushed, hovered, normal), so one skin of four states shows every state.
#include "zywin/controls/CZyDialogButton.h"

class CZyDlgBtnEx2 : public CZyDialogButton {
public:
    static CZyWindow* NewIfTag(const char* tag);
    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "dlgbtnEx2"; }
    void PaintBackground(HDC dc) override;
};
