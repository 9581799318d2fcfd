#pragma once
// Tag "hrex": the line of "hr" drawn anti-aliased with GDI+, at the style's background
// alpha, with the GDI+ dash style of "style".
#include "zywin/controls/CZyLine.h"

class CZyLineEx : public CZyLine {
public:
    static CZyWindow* NewIfTag(const char* tag);
    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "hrex"; }
    BOOL HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    void OnPaint(HDC dc);
};
