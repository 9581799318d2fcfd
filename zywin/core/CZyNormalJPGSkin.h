#pragma once
// Skin "skinjpg": a JPG file (or resource) as a constant-alpha bitmap.
#include "zywin/core/CZyNormalSkin.h"

class CZyNormalJPGSkin : public CZyNormalSkin {
public:
    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "skinjpg"; }
    // Always true; a missing image is looked for again at the next call.
    bool EnsureLoaded() override {
        LoadBitmapOfType(L"jpg");
        return true;
    }
};
