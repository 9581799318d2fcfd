#pragma once
// Rich text 2 horizontal gap ("offset"): advances the pen by "length" pixels (not
// DPI-scaled), wrapping onto following lines like text would.
#include "zywin/controls/CZyRichtextObjBase.h"

class CZyRichOffsetObj : public CZyRichtextObjBase {
public:
    const char* GetClassName() const override { return "offset"; }
    HRESULT SetAttribute(const char* name, const char* value, BOOL loading) override;
    void Layout(HDC dc, RichPointF* pen, const RECT& bounds) override;

private:
    int length_ = 0;
};
