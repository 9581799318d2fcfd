#pragma once
#include "ZyJsonExValue.h"

namespace ZyJsonEx {

// JSON null: the text "null".
class ValueNull : public Value {
public:
    explicit ValueNull(Value* owner) : Value(kTypeNull, owner) {}
    bool Parse(Reader& reader) override;
    bool Write(CString& text, bool pretty, int indent, int step) const override;
};

}  // namespace ZyJsonEx
