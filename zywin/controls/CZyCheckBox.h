#pragma once
// Tag "check": a box skin (checked or not) beside the element text; a click released
// inside the element toggles the checked bit.
#include "zywin/controls/CZyBoxText.h"

class CZyCheckBox : public CZyBoxText {
public:
    CZyCheckBox();
    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "check"; }
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;
    BOOL HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    void OnPaint(HDC dc);
    LRESULT MeasureSize(WPARAM wParam, SIZE* size);
    int GetUniqueId() const { return uniqueId_; }
    // The box rectangle for the current element rectangle (scaled sizes).
    RECT BoxRect();

private:
    // A box without its own height is square.
    void FixBoxHeight();

    int check_;
    CStringA skin_;
    CStringA skinCheck_;
    int boxWidth_;
    int boxHeight_;
    int spacing_;
    int uniqueId_;
};
