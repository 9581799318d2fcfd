#pragma once
// A copyable, non-owning reference to a value of a JSON tree (or to nothing).
//
// Reading a member with operator[] inserts it as null when it is missing, so a missing
// and a null member read the same; HasKey tells them apart.
#include "CString.h"

namespace ZyJsonEx {

class Value;

// Opaque place of an object's member in key order.
typedef const void* MemberPos;

class Handle {
public:
    Handle() = default;
    Handle(Value* ownerValue, Value* referenced) : owner(ownerValue), value(referenced) {}
    Handle(const Handle& other) : owner(other.owner), value(other.value) {}
    Handle& operator=(const Handle& other) {
        owner = other.owner;
        value = other.value;
        return *this;
    }
    virtual ~Handle() = default;

    // Text of a string value (valid while the value lives); null for anything else.
    const wchar_t* GetString() const;
    // 64-bit integer, a 32-bit one widened; 0 for anything else.
    long long GetInt64() const;
    bool HasKey(const wchar_t* key) const;
    // Member by key; a missing one is inserted as null. A non-object that has an owner
    // is first replaced by an empty object (and this handle then refers to it).
    Handle operator[](const wchar_t* key);
    // Element by index; the array grows with nulls to reach it. A non-array that has an
    // owner is first replaced by an empty array. A negative index reaches nothing.
    Handle operator[](int index);
    // Elements of an array, members of an object, else 0.
    int Size() const;
    bool IsNull() const;

    MemberPos FirstMember() const;
    MemberPos NextMember(MemberPos pos) const;
    CString MemberName(MemberPos pos) const;

    Value* GetValue() const { return value; }
    Value* GetOwner() const { return owner; }

    // The handle that refers to nothing, made once per process.
    static const Handle& Empty();

protected:
    Value* AsContainer(int type);

    Value* owner = nullptr;
    Value* value = nullptr;
};

}  // namespace ZyJsonEx
