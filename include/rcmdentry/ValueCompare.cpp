/*
 * Tests a number or a text against a base value with an operator, all three settings being read by
 * Load. The base is kept both as text and as number, so Compare can choose by type between
 * CompareNumber and CompareText. An unknown type fails Compare, and an unknown operator fails
 * either test.
 */
#include "rcmdentry/ValueCompare.h"

#include <stdlib.h>
#include <wchar.h>

#include "rcmdentry/JsonRead.h"

namespace opt_rcmdentry {

bool ValueCompare::Load(ZyJsonEx::Handle object) {
    if (!IsJsonObject(object)) return false;
    type_ = JsonString(object, L"value_type");
    if (type_.IsEmpty()) type_ = L"number";
    op_ = JsonString(object, L"op");
    ZyJsonEx::Handle base = object[L"base_value"];
    if (const wchar_t* text = base.GetString()) {
        baseText_ = text;
        // _wtoi64 reads leading digits only: "12abc" gives 12 and text without digits gives 0.
        baseNumber_ = _wtoi64(text);
    } else {
        baseNumber_ = base.GetInt64();
        baseText_.Format(L"%I64d", baseNumber_);
    }
    return true;
}

bool ValueCompare::HasKnownType() const {
    return type_ == L"number" || type_ == L"trash" || type_ == L"string";
}

bool ValueCompare::Compare(const wchar_t* text) {
    if (!text) return false;
    if (type_ == L"number" || type_ == L"trash") return CompareNumber(_wtoi64(text));
    if (type_ == L"string") return CompareText(text);
    return false;
}

bool ValueCompare::CompareNumber(long long value) {
    // An absent operator accepts any number, whereas CompareText accepts everything only for an
    // explicit "*".
    if (op_.IsEmpty() || op_ == L"*") return true;
    if (op_ == L">=") return value >= baseNumber_;
    if (op_ == L">") return value > baseNumber_;
    if (op_ == L"==") return value == baseNumber_;
    if (op_ == L"<") return value < baseNumber_;
    if (op_ == L"<=") return value <= baseNumber_;
    if (op_ == L"!=") return value != baseNumber_;
    return false;
}

bool ValueCompare::CompareText(const wchar_t* text) const {
    if (op_ == L"*") return true;
    // wcscmp compares 16-bit code units, case-sensitively.
    const int order = wcscmp(text, static_cast<const wchar_t*>(baseText_));
    // The order is that of characters, so "10" sorts below "9" here although the number types put
    // it above.
    if (op_ == L">=") return order >= 0;
    if (op_ == L">") return order > 0;
    if (op_ == L"==") return order == 0;
    if (op_ == L"<") return order < 0;
    if (op_ == L"<=") return order <= 0;
    if (op_ == L"!=") return order != 0;
    return false;
}

}  // namespace opt_rcmdentry
