#pragma once
// Base of the eight JSON value kinds. A value is also a handle to itself (with its
// container as owner); a container owns its children and deletes them with itself.
#include "CString.h"
#include "ZyJsonExHandle.h"

namespace ZyJsonEx {

class Reader;

enum ValueType {
    kTypeNone = 0,
    kTypeNull = 1,
    kTypeObject = 2,
    kTypeBool = 3,
    kTypeString = 4,
    kTypeLong = 5,      // 32-bit integer
    kTypeLongLong = 6,  // 64-bit integer: every integer the reader reads
    kTypeDouble = 7,
    kTypeArray = 9,
};

class Value : public Handle {
public:
    Value(int type, Value* owner);
    ~Value() override = default;
    Value(const Value&) = delete;
    Value& operator=(const Value&) = delete;

    // Reads this value from the reader's position; false (with or without a recorded
    // error) when it cannot.
    virtual bool Parse(Reader& reader) = 0;
    // Appends the value as JSON text; pretty output breaks lines and indents by `step`.
    virtual bool Write(CString& text, bool pretty, int indent, int step) const = 0;

    int Type() const { return type_; }
    // The element index in an array owner; 0 otherwise.
    int Position() const { return position_; }
    void SetPosition(int position) { position_ = position; }
    // The member's map position in an object owner (the position FirstMember and
    // NextMember give for its entry); null for an array element or a root.
    MemberPos MemberPosition() const { return memberPosition_; }
    void SetMemberPosition(MemberPos position) { memberPosition_ = position; }

    // A new empty value of a type (null for a code that names none) owned by `owner`.
    static Value* Create(int type, Value* owner);
    // A new empty child of this container.
    Value* CreateChild(int type);
    // Puts a new empty value of the type in the place of `old` (deleted) and returns it;
    // an old value that already has the type stays and is returned.
    Value* ReplaceChild(Value* old, int type);

protected:
    // Reads the next element or member value of this container; null once an error is
    // recorded (a value that failed without one is reported as error 9).
    Value* ReadChild(Reader& reader);
    static void AppendBlanks(CString& text, int count);

private:
    Value* CreateChildForText(Reader& reader);

    int type_;
    int position_ = 0;
    MemberPos memberPosition_ = nullptr;
};

}  // namespace ZyJsonEx
