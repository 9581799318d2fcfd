#pragma once
// Tag "icon": an icon of the program's own resources, or a system icon with "oem",
// drawn at the element's size. The control owns the icon it loaded.
#include "zywin/core/CZyWindow.h"

class CZyIconWnd : public CZyWindow {
public:
    CZyIconWnd() : icon_(nullptr), src_(-1), loadedId_(-1), size_(16), oem_(0) {}
    ~CZyIconWnd() override;
    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "icon"; }
    int Load(const TiXmlElement* element) override;
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;
    BOOL HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    void OnPaint(HDC dc);
    // Drops the current icon and loads the one "src" names ("size" and "oem" apply).
    void LoadIconHandle();
    HICON GetIcon() const { return icon_; }

private:
    HICON icon_;
    int src_;
    int loadedId_;
    int size_;
    int oem_;
};
