#pragma once
#include "ZyJsonExValue.h"

namespace ZyJsonEx {

// Signed 32-bit integer (only a root may be read as one).
class ValueLong : public Value {
public:
    explicit ValueLong(Value* owner) : Value(kTypeLong, owner) {}
    bool Parse(Reader& reader) override;
    bool Write(CString& text, bool pretty, int indent, int step) const override;

    int GetLong() const { return value_; }

private:
    int value_ = 0;
};

}  // namespace ZyJsonEx
