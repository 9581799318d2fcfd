#pragma once
// Tag "button": a text element that repaints on every hover and push change.
#include "zywin/core/CZyWindow.h"

class CZyButton : public CZyWindow {
public:
    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "button"; }
    bool NeedsStateRedraw() override { return true; }
};
