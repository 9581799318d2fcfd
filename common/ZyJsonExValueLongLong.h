#pragma once
#include "ZyJsonExValue.h"

namespace ZyJsonEx {

// Signed 64-bit integer: what the reader makes of every integer. Digits beyond the
// 64-bit range saturate at its nearer end.
class ValueLongLong : public Value {
public:
    explicit ValueLongLong(Value* owner) : Value(kTypeLongLong, owner) {}
    bool Parse(Reader& reader) override;
    bool Write(CString& text, bool pretty, int indent, int step) const override;

    long long GetLongLong() const { return value_; }

private:
    long long value_ = 0;
};

}  // namespace ZyJsonEx
