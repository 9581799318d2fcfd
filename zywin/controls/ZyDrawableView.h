#pragma once
// Tag "drawableview": a view painted by an attached drawable object (over the element
// background), measured by its layout sizes or the drawable's natural size.
#include "zywin/controls/IZyDrawable.h"
#include "zywin/core/CZyWindow.h"

class ZyDrawableView : public CZyWindow {
public:
    ZyDrawableView() : drawable_(nullptr) {}
    ~ZyDrawableView() override;
    static CZyWindow* NewIfTag(const char* tag);
    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "drawableview"; }
    // Redraws on hover and push only when the drawable has several states.
    bool NeedsStateRedraw() override;
    BOOL HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    // Takes a reference of the new drawable and releases the old one.
    void SetDrawable(IZyDrawable* drawable);
    IZyDrawable* GetDrawable() const { return drawable_; }
    LRESULT MeasureSize(WPARAM wParam, SIZE* size);

private:
    IZyDrawable* drawable_;
};
