#pragma once
// Tag "link": a text element; the dialog view opens its "href" on a click.
#include "zywin/core/CZyWindow.h"

class CZyLink : public CZyWindow {
public:
    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "link"; }
};
