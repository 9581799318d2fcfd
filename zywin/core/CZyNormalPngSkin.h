#pragma once
// Skin "skinpng": a PNG file (or resource) as a constant-alpha bitmap; its alpha may be
// overridden per key in "data\skin\skincfg.ini", section "alpha".
#include "zywin/core/CZyNormalSkin.h"

class CZyNormalPngSkin : public CZyNormalSkin {
public:
    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "skinpng"; }
    // Always true; the alpha override is read with each load attempt.
    bool EnsureLoaded() override;

    // The override of the key in the program's "data\skin\skincfg.ini", 255 when none.
    static int ReadAlphaOverride(const CStringA& key);
};
