#pragma once
// Tag "text": the element's text in its style, nothing more.
#include "zywin/core/CZyWindow.h"

class CZyStatic : public CZyWindow {
public:
    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "text"; }
};
