#pragma once
// Tag "syncstatusbtn": a dialog button whose hover, pressed (and every other) state
// change reaches all its children too, so children drawn by state follow the button.
#include "zywin/controls/CZyDialogButton.h"
#include "zywin/controls/ZyChildViewImpl.h"

class CZySyncStatusDlgBtn : public CZyDialogButton, public ZyChildViewImpl<CZySyncStatusDlgBtn> {
public:
    CZySyncStatusDlgBtn() { headAcceptLButton_ = 1; }
    static CZyWindow* NewIfTag(const char* tag);
    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "syncstatusbtn"; }
    // The children first, in order, then its own; the old own state.
    DWORD ModifyState(DWORD add, DWORD remove) override;
    // Its children's look follows its state, whatever its own style says.
    bool NeedsStateRedraw() override { return true; }
};
