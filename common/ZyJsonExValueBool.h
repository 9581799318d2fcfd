#pragma once
#include "ZyJsonExValue.h"

namespace ZyJsonEx {

// JSON true or false, read with no blanks before it.
class ValueBool : public Value {
public:
    explicit ValueBool(Value* owner) : Value(kTypeBool, owner) {}
    bool Parse(Reader& reader) override;
    bool Write(CString& text, bool pretty, int indent, int step) const override;

    bool GetBool() const { return value_; }

private:
    bool value_ = false;
};

}  // namespace ZyJsonEx
