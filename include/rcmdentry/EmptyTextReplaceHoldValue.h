#pragma once
// The place-holder of a text item without "replace_hold_value": always "".
#include "rcmdentry/TextReplaceHoldValueBase.h"

namespace opt_rcmdentry {

class EmptyTextReplaceHoldValue : public TextReplaceHoldValueBase {
public:
    bool Load(ZyJsonEx::Handle object) override;
    IStringValue* GetValue() override;
};

}  // namespace opt_rcmdentry
