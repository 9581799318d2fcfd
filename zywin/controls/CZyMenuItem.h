#pragma once
// "menuitem": one entry of a popup menu, a container of any controls that takes the
// mouse as a whole (so list notifications name it) with a "height" and a command
// "name". Its first "menuroot" child is not built but kept as the definition of its
// sub-menu.
#include "CString.h"
#include "zywin/controls/CZyOwnerEventDlg.h"

class TiXmlElement;

class CZyMenuItem : public CZyOwnerEventDlg {
public:
    CZyMenuItem() {}
    ~CZyMenuItem() override;

    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "menuitem"; }
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;
    BOOL HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    int LoadChildren(const TiXmlElement* firstChild) override;

    const CString& GetName() const { return name_; }
    int GetItemHeight() const { return height_; }
    // The kept sub-menu definition, or null.
    const TiXmlElement* GetSubMenuElement() const { return subMenu_; }

private:
    int height_ = 0;
    CString name_;
    TiXmlElement* subMenu_ = nullptr;
};
