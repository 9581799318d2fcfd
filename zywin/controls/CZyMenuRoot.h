#pragma once
// "menuroot": the content of a popup menu. Its "menuitem" children are stacked top to
// bottom inside "padding"; other children are placed by their "pos". Measured, it asks
// for its "width" and the height of its shown items.
#include "zywin/core/CZyDialog.h"

class CZyMenuRoot : public CZyDialog {
public:
    enum { kNoMaxHeight = 0xFFFFFF };

    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "menuroot"; }
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;
    BOOL HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void PlaceChildren() override;
    int LoadChildren(const TiXmlElement* firstChild) override;

    int GetMenuWidth() const { return width_; }
    int GetPadding() const { return padding_; }
    int GetMaxHeight() const { return maxHeight_; }

private:
    SIZE Measure();

    int width_ = 0;
    int padding_ = 0;
    int maxHeight_ = kNoMaxHeight;
};

// A DPI-scaled, non-negative length attribute stored when it changes; outside loading
// the element is placed again. Shared by the menu elements.
HRESULT SetMenuLength(CZyWindow& element, int* field, const char* value, BOOL loading);
