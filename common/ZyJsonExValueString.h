#pragma once
#include "ZyJsonExValue.h"

namespace ZyJsonEx {

// String in double quotes with backslash escapes; also the reader of object keys.
class ValueString : public Value {
public:
    explicit ValueString(Value* owner) : Value(kTypeString, owner) {}
    bool Parse(Reader& reader) override;
    bool Write(CString& text, bool pretty, int indent, int step) const override;

    const CString& Text() const { return value_; }

    // Reads a quoted string (errors 3, 8 and 4) into `out`.
    static bool ReadQuoted(Reader& reader, CString& out);
    // Appends `value` quoted and escaped.
    static void WriteQuoted(CString& text, const CString& value);

private:
    CString value_;
};

}  // namespace ZyJsonEx
