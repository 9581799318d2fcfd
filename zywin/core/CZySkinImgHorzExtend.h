#pragma once
// Skin "imghorzex": a bitmap strip drawn as a horizontal bar with fixed caps and a
// stretched middle column; the state is read as element state bits.
#include <windows.h>

#include "zywin/core/CZyImageSkin.h"
#include "zywin/core/CZySkinBase.h"

class CZySkinImgHorzExtend : public CZySkinBase {
public:
    CZySkinImgHorzExtend();

    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "imghorzex"; }
    // The strip's attributes first, then the cap width "left".
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;

    void Draw(HDC dc, int left, int top, int right, int bottom, int state) override;
    void DrawEx(HDC dc, int left, int top, int right, int bottom, int state, bool dpiScaled, BYTE alpha) override;
    // Width 0 (the bar stretches), the bitmap's height.
    SIZE GetSkinSize() override;
    bool IsSingleState() override { return strip_.IsSingleState(); }
    bool EnsureLoaded() override;

    // -1 stays -1; disabled 3, pushed 2, hover 1, else 0.
    static int SubImageOfStateBits(int state);

private:
    CZyImageSkin strip_;
    bool loaded_;
    int capWidth_;
};
