#pragma once
// Tag "customradio": a radio box whose box keeps its place whatever the face.
#include "zywin/controls/CZyRadioBox.h"

class CZySelfDefineRadioBox : public CZyRadioBox {
public:
    bool IsClass(const char* tag) const override { return IsTag(tag, GetClassName()); }
    const char* GetClassName() const override { return "customradio"; }

protected:
    int FaceOffset() override { return 0; }
};
