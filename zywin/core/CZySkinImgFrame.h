#pragma once
// Skin "imgframe": a bitmap drawn as a stretchable frame (fixed corners, one-pixel
// edges) with an optional inner fill; the state is not read.
#include <windows.h>

#include "zywin/core/CZyImageSkin.h"
#include "zywin/core/CZySkinBase.h"

class CZySkinImgFrame : public CZySkinBase {
public:
    CZySkinImgFrame();

    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "imgframe"; }
    // The strip's attributes first, then "left", "top", "crbg" and "part".
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;

    void Draw(HDC dc, int left, int top, int right, int bottom, int state) override;
    void DrawEx(HDC dc, int left, int top, int right, int bottom, int state, bool dpiScaled, BYTE alpha) override;
    bool IsSingleState() override { return strip_.IsSingleState(); }
    bool EnsureLoaded() override;

private:
    HRESULT ParsePart(const char* value);

    CZyImageSkin strip_;
    bool loaded_;
    int cornerWidth_;
    int cornerHeight_;
    COLORREF fill_;
    int part_;
};
