#pragma once
// Tag "dlgbtn": a dialog that acts as one button. Its children are drawn as usual, but
// it answers every hit test inside it itself, so hover, push and click are its own,
// whatever the layout says about "onlydrawchild".
#include "zywin/core/CZyDialog.h"

class CZyDialogButton : public CZyDialog {
public:
    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "dlgbtn"; }
    // The dialog's load (attributes, then children), then "onlydrawchild" 1.
    int Load(const TiXmlElement* element) override;
};
