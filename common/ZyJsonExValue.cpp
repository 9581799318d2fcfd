/*
 * Creates values of the different kinds and ties them to their container. When a container parses,
 * ReadChild picks the kind from the next characters, creates the child with this container as
 * owner and lets it parse itself, so nested text is read by mutual recursion. The container stores
 * the child only after that; until then ReadChild is responsible for it and deletes it on failure.
 */
#include "ZyJsonExValue.h"

#include "ZyJsonExReader.h"
#include "ZyJsonExValueArray.h"
#include "ZyJsonExValueBool.h"
#include "ZyJsonExValueDOUBLE.h"
#include "ZyJsonExValueLong.h"
#include "ZyJsonExValueLongLong.h"
#include "ZyJsonExValueNull.h"
#include "ZyJsonExValueObject.h"
#include "ZyJsonExValueString.h"

namespace ZyJsonEx {

Value::Value(int type, Value* owner) : Handle(owner, this), type_(type) {}

Value* Value::Create(int type, Value* owner) {
    switch (type) {
    case kTypeNull: return new ValueNull(owner);
    case kTypeObject: return new ValueObject(owner);
    case kTypeBool: return new ValueBool(owner);
    case kTypeString: return new ValueString(owner);
    case kTypeLong: return new ValueLong(owner);
    case kTypeLongLong: return new ValueLongLong(owner);
    case kTypeDouble: return new ValueDOUBLE(owner);
    case kTypeArray: return new ValueArray(owner);
    default: return nullptr;
    }
}

Value* Value::CreateChild(int type) { return Create(type, this); }

Value* Value::ReplaceChild(Value* old, int type) {
    // A value of the right kind keeps its contents; only a different kind is thrown away.
    if (!old || old->Type() == type) return old;
    if (type_ == kTypeArray) return static_cast<ValueArray*>(this)->Replace(old, type);
    if (type_ == kTypeObject) return static_cast<ValueObject*>(this)->Replace(old, type);
    return nullptr;
}

// The next code unit chooses the kind; a number is a double only when its digits run
// straight into a ".".
Value* Value::CreateChildForText(Reader& reader) {
    reader.SkipBlanks();
    const wchar_t c = reader.Peek();
    int type = kTypeNone;
    if (reader.AtEnd()) {
        type = kTypeNone;
    } else if (c == L'"') {
        type = kTypeString;
    } else if (c == L'{') {
        type = kTypeObject;
    } else if (c == L'[') {
        type = kTypeArray;
    } else if (c == L't' || c == L'f') {
        type = kTypeBool;
    } else if (c == L'n') {
        type = kTypeNull;
    } else if (c == L'-' || (c >= L'0' && c <= L'9')) {
        // The scan only peeks. In an array, "-12.5" stops at the "." and becomes a double, while
        // "12e3" stops at the "e", is read as the integer 12, and the array then fails on the "e"
        // with error 7.
        int i = c == L'-' ? 1 : 0;
        while (reader.Peek(i) >= L'0' && reader.Peek(i) <= L'9') ++i;
        type = reader.Peek(i) == L'.' ? kTypeDouble : kTypeLongLong;
    }
    // Counting the root as the first, the 512th nested container is still created and the next one
    // is refused before it can recurse.
    if ((type == kTypeObject || type == kTypeArray) && reader.Depth() >= Reader::kMaxDepth) {
        reader.Fail(kErrorValue);
        return nullptr;
    }
    return CreateChild(type);
}

Value* Value::ReadChild(Reader& reader) {
    Value* child = CreateChildForText(reader);
    if (child && child->Parse(reader)) return child;
    delete child;
    if (!reader.HasError()) reader.Fail(kErrorValue);
    return nullptr;
}

void Value::AppendBlanks(CString& text, int count) {
    for (int i = 0; i < count; ++i) text += L' ';
}

}  // namespace ZyJsonEx
