#pragma once
// Tag "rundrectpath": the rounded rectangle's outline in its own colour, alpha and
// width, over the filled shape when "bdrawbg" is set.
#include "zywin/controls/CZyRoundRect.h"

class CZyRoundRectPath : public CZyRoundRect {
public:
    CZyRoundRectPath() : drawBackground_(0), lineColor_(0), lineAlpha_(255), lineSize_(1) {}
    static CZyWindow* NewIfTag(const char* tag);
    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "rundrectpath"; }
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;

    void OnPaint(HDC dc) override;

private:
    int drawBackground_;
    COLORREF lineColor_;
    int lineAlpha_;
    int lineSize_;
};
