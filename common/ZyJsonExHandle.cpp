/*
 * Reads and edits a JSON tree through a pair of pointers, owner and value. Plain queries check the
 * value's kind first and answer with null, 0 or an empty result on a mismatch, while operator[]
 * can change the tree: it may convert the value, insert a member or grow an array before it
 * returns a handle to the child. Conversion runs through the owner, because the container has to
 * swap the pointer it stores.
 */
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
    // Find leaves the map unchanged, unlike operator[], so asking does not create the member.
    return object && key && object->Find(key) != nullptr;
}

// The referenced value as a container of `type`; any other value that has an owner is
// first replaced by an empty one. The handle may be the value itself (a Value is its own
// handle): then the replacement deleted it and nothing of `this` may be touched.
Value* Handle::AsContainer(int type) {
    Value* current = value;
    if (!current || current->Type() == type) return current;
    // A root has no owner, so a string root, for example, stays as it is and indexing it reaches
    // nothing.
    if (!owner) return nullptr;
    const bool self = current == static_cast<Handle*>(this);
    current = owner->ReplaceChild(current, type);
    // Other handles to the old value are not updated and must not be used after this.
    if (current && !self) value = current;
    return current;
}

Handle Handle::operator[](const wchar_t* key) {
    ValueObject* object = key ? static_cast<ValueObject*>(AsContainer(kTypeObject)) : nullptr;
    if (!object) return Empty();
    return Handle(object, object->FindOrInsertNull(key));
}

Handle Handle::operator[](int index) {
    ValueArray* array = index >= 0 ? static_cast<ValueArray*>(AsContainer(kTypeArray)) : nullptr;
    if (!array) return Empty();
    // Index 3 on a one-element array sets the size to 4, so places 1 to 3 become null values.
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
