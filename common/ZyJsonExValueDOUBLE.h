/*
 * Holds one fractional JSON number as a double, filled by Parse and printed by Write; until a
 * Parse succeeds it is 0.0.
 */
#pragma once
#include "ZyJsonExValue.h"

namespace ZyJsonEx {

// Double: digits with one ".", no exponent.
class ValueDOUBLE : public Value {
public:
    explicit ValueDOUBLE(Value* owner) : Value(kTypeDouble, owner) {}
    bool Parse(Reader& reader) override;
    bool Write(CString& text, bool pretty, int indent, int step) const override;

    double GetDouble() const { return value_; }

private:
    double value_ = 0.0;
};

}  // namespace ZyJsonEx
