#pragma once
// Place-holder "memory_built_in_value": a context value that a page module set.
#include "CString.h"
#include "rcmdentry/TextReplaceHoldValueBase.h"
#include "rcmdentry/ValueCompare.h"

namespace opt_rcmdentry {

class MemoryReplaceHoldValue : public TextReplaceHoldValueBase {
public:
    bool Load(ZyJsonEx::Handle object) override;
    IStringValue* GetValue() override;

private:
    CString valueName_;
    ValueCompare test_;
};

}  // namespace opt_rcmdentry
