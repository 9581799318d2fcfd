#pragma once
#include <map>

#include "ZyJsonExValue.h"

namespace ZyJsonEx {

// Object: one owned value per key, walked in ascending key order (code unit by code
// unit, case-sensitive), whatever the order of the text.
class ValueObject : public Value {
public:
    typedef std::map<CString, Value*> MemberMap;

    explicit ValueObject(Value* owner) : Value(kTypeObject, owner) {}
    ~ValueObject() override;
    bool Parse(Reader& reader) override;
    bool Write(CString& text, bool pretty, int indent, int step) const override;

    int Size() const { return static_cast<int>(members_.size()); }
    Value* Find(const wchar_t* key) const;
    // The member under `key`, inserted as null when missing.
    Value* FindOrInsertNull(const wchar_t* key);
    // Stores `member` under `key`, deleting a value the key held before.
    void Put(const CString& key, Value* member);
    // See Value::ReplaceChild.
    Value* Replace(Value* old, int type);

    MemberPos First() const;
    MemberPos Next(MemberPos pos) const;
    static CString NameAt(MemberPos pos);

private:
    bool ParseMembers(Reader& reader);
    // Stores the member in the entry and gives it the entry's position.
    static void Place(MemberMap::iterator entry, Value* member);

    MemberMap members_;
};

}  // namespace ZyJsonEx
