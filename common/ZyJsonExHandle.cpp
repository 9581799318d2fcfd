#include "ZyJsonExHandle.h"

#include "ZyJsonExValueArray.h"
#include "ZyJsonExValueLong.h"
#include "ZyJsonExValueLongLong.h"
#include "ZyJsonExValueObject.h"
#include "ZyJsonExValueString.h"

namespace ZyJsonEx {

namespace {

ValueObject* AsObject(Value* value) {
    return value && value->Type() == kTypeObject ? static_cast<ValueObject*>(value) : nullptr;
}

ValueArray* AsArray(Value* value) {
    return value && value->Type() == kTypeArray ? static_cast<ValueArray*>(value) : nullptr;
}

}  // namespace

const Handle& Handle::Empty() {
    static const Handle empty;
    return empty;
}

const wchar_t* Handle::GetString() const {
    if (!value || value->Type() != kTypeString) return nullptr;
    return static_cast<ValueString*>(value)->Text().GetString();
}

long long Handle::GetInt64() const {
    if (!value) return 0;
    if (value->Type() == kTypeLongLong) return static_cast<ValueLongLong*>(value)->GetLongLong();
    if (value->Type() == kTypeLong) return static_cast<ValueLong*>(value)->GetLong();
    return 0;
}

bool Handle::HasKey(const wchar_t* key) const {
    ValueObject* object = AsObject(value);
    return object && key && object->Find(key) != nullptr;
}

// The handle may be the value itself (a Value is its own handle); after a replacement
// deleted it, nothing of `this` may be touched, so the work is done on copies.
Handle Handle::operator[](const wchar_t* key) {
    Value* current = value;
    Value* container = owner;
    if (!current || !key) return Empty();
    if (current->Type() != kTypeObject) {
        if (!container) return Empty();
        const bool self = current == static_cast<Handle*>(this);
        current = container->ReplaceChild(current, kTypeObject);
        if (!current) return Empty();
        if (!self) value = current;
    }
    ValueObject* object = static_cast<ValueObject*>(current);
    return Handle(object, object->FindOrInsertNull(key));
}

Handle Handle::operator[](int index) {
    Value* current = value;
    Value* container = owner;
    if (!current || index < 0) return Empty();
    if (current->Type() != kTypeArray) {
        if (!container) return Empty();
        const bool self = current == static_cast<Handle*>(this);
        current = container->ReplaceChild(current, kTypeArray);
        if (!current) return Empty();
        if (!self) value = current;
    }
    ValueArray* array = static_cast<ValueArray*>(current);
    if (index >= array->Size()) array->SetSize(index + 1);
    return Handle(array, array->At(index));
}

int Handle::Size() const {
    if (ValueArray* array = AsArray(value)) return array->Size();
    if (ValueObject* object = AsObject(value)) return object->Size();
    return 0;
}

bool Handle::IsNull() const { return !value || value->Type() == kTypeNull; }

MemberPos Handle::FirstMember() const {
    ValueObject* object = AsObject(value);
    return object ? object->First() : nullptr;
}

MemberPos Handle::NextMember(MemberPos pos) const {
    ValueObject* object = AsObject(value);
    return object ? object->Next(pos) : nullptr;
}

CString Handle::MemberName(MemberPos pos) const { return AsObject(value) ? ValueObject::NameAt(pos) : CString(); }

}  // namespace ZyJsonEx
