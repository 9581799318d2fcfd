#pragma once
// Skin "button": a plain button face drawn from colours: background, a vertical
// gradient chosen by the element state bits, and an optional 1-pixel border.
#include <windows.h>

#include "zywin/core/CZySkinBase.h"

class CZySkinButton : public CZySkinBase {
public:
    CZySkinButton();

    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "button"; }
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;

    // `state`: element state bits (pushed wins over hover; disabled shows no gradient).
    void Draw(HDC dc, int left, int top, int right, int bottom, int state) override;
    bool IsSingleState() override { return false; }
    bool EnsureLoaded() override { return false; }

private:
    COLORREF bg_;
    COLORREF border_;
    COLORREF up_, down_;
    COLORREF upHover_, downHover_;
    COLORREF upPush_, downPush_;
    int useBorder_;
};
