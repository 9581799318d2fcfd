/*
 * Lets the loaders treat a missing member and a wrongly typed one alike.
 */
#include "rcmdentry/JsonRead.h"

namespace opt_rcmdentry {

namespace {

bool HasType(ZyJsonEx::Handle value, int type) {
    // A handle without a value has no type, so it fails both the object and the array check.
    const ZyJsonEx::Value* referenced = value.GetValue();
    return referenced && referenced->Type() == type;
}

}  // namespace

bool IsJsonObject(ZyJsonEx::Handle value) { return HasType(value, ZyJsonEx::kTypeObject); }

bool IsJsonArray(ZyJsonEx::Handle value) { return HasType(value, ZyJsonEx::kTypeArray); }

CString JsonString(ZyJsonEx::Handle object, const wchar_t* key) {
    const wchar_t* text = object[key].GetString();
    return text ? CString(text) : CString();
}

}  // namespace opt_rcmdentry
