#pragma once
// The value test of a condition or place-holder: "value_type", "op" and
// "base_value" of its JSON object, applied to a number or a text.
#include "CString.h"
#include "ZyJsonEx.h"

namespace opt_rcmdentry {

class ValueCompare {
public:
    virtual bool Load(ZyJsonEx::Handle object);
    virtual bool CompareNumber(long long value);
    virtual bool Compare(const wchar_t* text);

    // Whether "value_type" names one of the known types.
    bool HasKnownType() const;
    const CString& ValueType() const { return type_; }

private:
    bool CompareText(const wchar_t* text) const;

    CString op_;
    CString baseText_ = L"0";
    long long baseNumber_ = 0;
    CString type_ = L"number";
};

}  // namespace opt_rcmdentry
