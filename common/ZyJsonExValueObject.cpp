/*
 * Keeps one owned child per key in a sorted map and hands out the address of a map key as a
 * member's position. Map nodes do not move, and replacing a value leaves its key alone, so a
 * position stays valid while the object lives. Storing goes through Place, which keeps the entry
 * and the child's recorded position in step. Parsing reads key, colon and value in a loop inside
 * one depth level.
 */
#include "ZyJsonExValueObject.h"

#include "ZyJsonExReader.h"
#include "ZyJsonExValueString.h"

namespace ZyJsonEx {

namespace {

// A member position is the address of its key inside the map.
MemberPos PositionOf(ValueObject::MemberMap::const_iterator it) { return &it->first; }

const CString& KeyAt(MemberPos pos) { return *static_cast<const CString*>(pos); }

}  // namespace

ValueObject::~ValueObject() {
    for (auto& member : members_) delete member.second;
}

Value* ValueObject::Find(const wchar_t* key) const {
    auto it = members_.find(CString(key));
    return it == members_.end() ? nullptr : it->second;
}

void ValueObject::Place(MemberMap::iterator entry, Value* member) {
    entry->second = member;
    if (member) member->SetMemberPosition(PositionOf(entry));
}

Value* ValueObject::FindOrInsertNull(const wchar_t* key) {
    auto entry = members_.emplace(CString(key), nullptr).first;
    // A null pointer marks an entry that emplace has just made; a member that was already there is
    // returned unchanged.
    if (!entry->second) Place(entry, CreateChild(kTypeNull));
    return entry->second;
}

void ValueObject::Put(const CString& key, Value* member) {
    auto entry = members_.emplace(key, nullptr).first;
    // For {"a":1,"a":2} the second Put finds the entry holding 1, deletes that value and stores 2,
    // so the last duplicate wins.
    delete entry->second;
    Place(entry, member);
}

Value* ValueObject::Replace(Value* old, int type) {
    for (auto entry = members_.begin(); entry != members_.end(); ++entry) {
        if (entry->second != old) continue;
        Value* fresh = CreateChild(type);
        if (!fresh) return nullptr;
        Place(entry, fresh);
        delete old;
        return fresh;
    }
    return nullptr;
}

MemberPos ValueObject::First() const { return members_.empty() ? nullptr : PositionOf(members_.begin()); }

MemberPos ValueObject::Next(MemberPos pos) const {
    if (!pos) return nullptr;
    // The search is by key, so a member inserted during a walk is still visited when its key sorts
    // after the current one.
    auto it = members_.upper_bound(KeyAt(pos));
    return it == members_.end() ? nullptr : PositionOf(it);
}

CString ValueObject::NameAt(MemberPos pos) { return pos ? KeyAt(pos) : CString(); }

bool ValueObject::Parse(Reader& reader) {
    reader.Enter();
    bool ok = ParseMembers(reader);
    reader.Leave();
    return ok;
}

bool ValueObject::ParseMembers(Reader& reader) {
    if (!reader.Expect(L'{')) return reader.Fail(kErrorObjectStart);
    if (reader.Expect(L'}')) return true;
    for (;;) {
        CString key;
        if (!ValueString::ReadQuoted(reader, key)) return false;
        if (!reader.Expect(L':')) return reader.Fail(kErrorColon);
        Value* member = ReadChild(reader);
        if (!member) return false;
        Put(key, member);
        if (reader.SeparatorOrClose(L'}')) return true;
        if (reader.HasError()) return false;
    }
}

bool ValueObject::Write(CString& text, bool pretty, int indent, int step) const {
    text += L'{';
    bool first = true;
    for (const auto& member : members_) {
        if (!first) text += L',';
        first = false;
        if (pretty) {
            text += L"\r\n";
            AppendBlanks(text, indent + step);
        }
        ValueString::WriteQuoted(text, member.first);
        text += pretty ? L" : " : L":";
        member.second->Write(text, pretty, indent + step, step);
    }
    // An empty object also takes this branch and is written as "{", a line break and "}".
    if (pretty) {
        text += L"\r\n";
        AppendBlanks(text, indent);
    }
    text += L'}';
    return true;
}

}  // namespace ZyJsonEx
