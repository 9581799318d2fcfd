#pragma once
// Skin "gradation": a two-colour gradient, horizontal or vertical, optionally over only
// the first "size" pixels with the end colour beyond; the state is not read.
#include <windows.h>

#include "zywin/core/CZySkinBase.h"

class CZySkinGradation : public CZySkinBase {
public:
    CZySkinGradation();

    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "gradation"; }
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;

    void Draw(HDC dc, int left, int top, int right, int bottom, int state) override;
    void DrawEx(HDC dc, int left, int top, int right, int bottom, int state, bool dpiScaled, BYTE alpha) override;
    bool IsSingleState() override { return true; }
    bool EnsureLoaded() override { return false; }

private:
    HRESULT ParseDirection(const char* value);

    COLORREF from_;
    COLORREF to_;
    bool vertical_;
    int size_;
};
