/*
 * Builds the root by trial: each candidate kind gets a new ownerless value and a reader at the
 * start of the text, and the first that parses is kept.
 */
#include "ZyJsonExDocument.h"

#include "ZyJsonExReader.h"
#include "ZyJsonExValue.h"

namespace ZyJsonEx {

Document::~Document() { DeleteRoot(); }

void Document::DeleteRoot() {
    delete value;
    value = nullptr;
}

bool Document::Parse(const wchar_t* text) {
    // Copied before DeleteRoot, since the text may point into the old tree, for instance at a
    // GetString result.
    const CString copy(text);
    DeleteRoot();
    Error = ZyJsonEx::Error();
    static const int kRootTypes[] = {kTypeBool, kTypeLongLong, kTypeLong, kTypeString, kTypeArray, kTypeObject};
    for (int type : kRootTypes) {
        Reader reader(copy.GetString());
        Value* root = Value::Create(type, nullptr);
        if (root->Parse(reader)) {
            value = root;
            return true;
        }
        Error = reader.GetError();
        delete root;
    }
    return false;
}

Handle Document::operator[](const wchar_t* key) {
    if (!value) value = Value::Create(kTypeObject, nullptr);
    return Handle::operator[](key);
}

bool Document::Write(CString& text, bool pretty, int step) const {
    return value && value->Write(text, pretty, 0, step);
}

}  // namespace ZyJsonEx
