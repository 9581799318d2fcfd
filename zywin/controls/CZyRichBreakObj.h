#pragma once
// Rich text 2 line break ("break"): moves the pen to the start of the next line.
#include "zywin/controls/CZyRichtextObjBase.h"

class CZyRichBreakObj : public CZyRichtextObjBase {
public:
    const char* GetClassName() const override { return "break"; }
    void Layout(HDC dc, RichPointF* pen, const RECT& bounds) override;
};
