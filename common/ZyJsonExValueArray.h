#pragma once
#include <vector>

#include "ZyJsonExValue.h"

namespace ZyJsonEx {

// Array of owned values; an element's position is its index.
class ValueArray : public Value {
public:
    explicit ValueArray(Value* owner) : Value(kTypeArray, owner) {}
    ~ValueArray() override;
    bool Parse(Reader& reader) override;
    bool Write(CString& text, bool pretty, int indent, int step) const override;

    int Size() const { return static_cast<int>(elements_.size()); }
    Value* At(int index) const { return index >= 0 && index < Size() ? elements_[index] : nullptr; }
    // Deletes surplus elements; new places are filled with nulls.
    void SetSize(int size);
    // See Value::ReplaceChild.
    Value* Replace(Value* old, int type);

private:
    bool ParseElements(Reader& reader);
    void Append(Value* element);

    std::vector<Value*> elements_;
};

}  // namespace ZyJsonEx
