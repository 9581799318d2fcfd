#pragma once
// Skin "jpg": a JPG resource drawn by GDI+ as a strip of state images or as a
// horizontal three-piece bar.
#include <windows.h>

#include "zywin/core/CZySkinBase.h"

class CZyJpgSkin : public CZySkinBase {
public:
    CZyJpgSkin();

    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "jpg"; }
    int Load(const TiXmlElement* element) override;
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;

    // The state picks the strip image directly (no wrap-around).
    void Draw(HDC dc, int left, int top, int right, int bottom, int state) override;
    void DrawRect(HDC dc, const RECT& destination, const RECT& source) override;
    void DrawGray(HDC dc, const RECT& destination, const RECT& source) override;
    SIZE GetSkinSize() override;
    bool IsSingleState() override { return subWidth_ == 0; }
    bool EnsureLoaded() override;
    void DrawEx(HDC dc, int left, int top, int right, int bottom, int state, bool dpiScaled, BYTE alpha) override;

private:
    bool HasImage() const { return loaded_ && image_ != nullptr; }

    int src_;
    int subWidth_;
    int left_, top_;
    int marginLeft_, marginRight_;
    bool loaded_;
    Gdiplus::Image* image_;  // owned by the JPG pool
};
