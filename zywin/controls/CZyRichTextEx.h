#pragma once
// Tag "richtextex": the rich text drawn with GDI+ (anti-aliased text in the style's
// rendering hint, images from files on the line), without size steps and vertical
// alignment. Its link clicks go to the dialog window itself.
#include "zywin/controls/CZyRichText.h"

class CZyRichTextEx : public CZyRichText {
public:
    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "richtextex"; }
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;
    BOOL HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    std::vector<ZyRichItem> ParseItems() const override;

    void OnPaint(HDC dc);
    void OnLinkClick();
};
