/*
 * Gives an INI value as place-holder text, shown as a size, a whole number or unchanged by its
 * value type; no file, no value or a failed test gives null.
 */
#include "rcmdentry/IniTextReplaceHoldValue.h"

#include <stdlib.h>

#include "rcmdentry/SizeText.h"
#include "rcmdentry/StringValue.h"

namespace opt_rcmdentry {

bool IniTextReplaceHoldValue::Load(ZyJsonEx::Handle object) { return source_.Load(object); }

IStringValue* IniTextReplaceHoldValue::GetValue() {
    CString value;
    if (!source_.Read(value) || value.IsEmpty()) return nullptr;
    ValueCompare& test = source_.Test();
    if (!test.Compare(value)) return nullptr;
    CString text;
    // Both conversions go through _wtoi64, which stops at the first non-digit.
    if (test.ValueType() == L"trash")
        text = FormatSizeText(static_cast<unsigned long long>(_wtoi64(value)));
    else if (test.ValueType() == L"number")
        text.Format(L"%I64d", _wtoi64(value));
    else
        text = value;
    if (text.IsEmpty()) return nullptr;
    return new StringValue(text);
}

}  // namespace opt_rcmdentry
