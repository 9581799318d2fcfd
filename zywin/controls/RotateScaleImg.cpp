/*
 * Adds a scale factor to the turned image by replacing only the final drawing step; skin lookup
 * and the paint message stay with the base class.
 */
#include "zywin/controls/RotateScaleImg.h"

#include <cstring>

#include "zywin/core/CZyPngSkin.h"
#include "zywin/core/ZyAttrTable.h"

CZyWindow* RotateScaleImg::NewIfTag(const char* tag) {
    return tag && std::strcmp(tag, "rotatescaleimg") == 0 ? new RotateScaleImg : nullptr;
}

HRESULT RotateScaleImg::SetAttribute(const char* name, const char* value, BOOL loading) {
    HRESULT hr = RotateImg::SetAttribute(name, value, loading);
    if (hr >= 0) return hr;
    using A = ZyAttrTable<RotateScaleImg>;
    static const A::Entry kTable[] = {
        {"scale", A::Decimal<&RotateScaleImg::scale_, 0>},
    };
    return A::Apply(kTable, *this, name, value, loading);
}

void RotateScaleImg::DrawTurned(HDC dc, CZyPngSkin* skin, const RECT& source) {
    // Dividing by 100.0 keeps the fraction: 50 becomes 0.5, where whole-number division would give
    // 0.
    skin->DrawRotatedScaled(dc, rect_, source, static_cast<float>(angle_), static_cast<float>(scale_ / 100.0));
}
