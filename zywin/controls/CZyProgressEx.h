#pragma once
// Tag "progressex": a progress bar with a text after its percentage and its own bar
// inset ("posimg_left").
#include "zywin/controls/CZyProgress.h"

class CZyProgressEx : public CZyProgress {
public:
    CZyProgressEx() : barLeft_(2) {}
    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "progressex"; }
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;

    void OnPaint(HDC dc) override;

private:
    CString extendText_;
    int barLeft_;
};
