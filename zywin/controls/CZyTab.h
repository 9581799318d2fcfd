#pragma once
// Tag "tab": one page of a tab control, a full dialog container with a title for its
// tab. A hidden page ("hide") has no tab. Pages are made without a control creator, so
// only the dialogs' built-in tags are created inside them.
#include "CString.h"
#include "zywin/core/CZyDialog.h"

class CZyTab : public CZyDialog {
public:
    CZyTab() : hidden_(0) {}
    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "tab"; }
    // The dialog's attributes, then "title" (UTF-8 text, 1) and "hide" (decimal, 1).
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;

    const CString& GetTitle() const { return title_; }
    bool IsHiddenTab() const { return hidden_ != 0; }

private:
    CString title_;
    int hidden_;
};
