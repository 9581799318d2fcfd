#pragma once
// Skin "imglst": a GDI bitmap strip from the bitmap pool, one state image per
// sub-image, drawn at natural size or stretched to a fixed size.
#include <windows.h>

#include "CStringA.h"
#include "zywin/core/CZyImage.h"
#include "zywin/core/CZySkinBase.h"

class CZyImageSkin : public CZySkinBase, public CZyImage {
public:
    CZyImageSkin();

    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "imglst"; }
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;

    // The state is the sub-image index; -1 the whole bitmap.
    void Draw(HDC dc, int left, int top, int right, int bottom, int state) override;
    SIZE GetSkinSize() override;
    bool IsSingleState() override { return GetSubImageWidth() == 0; }
    // Takes the bitmap once; true also when there is none.
    bool EnsureLoaded() override;

private:
    HRESULT ParseMode(const char* value);

    bool loaded_;
    int stretchWidth_;
    int stretchHeight_;
    CStringA src_;
};
