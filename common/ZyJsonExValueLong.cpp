/*
 * Reads an integer through the reader's ReadInteger and prints it in decimal.
 */
#include "ZyJsonExValueLong.h"

#include <climits>

#include "ZyJsonExReader.h"

namespace ZyJsonEx {

bool ValueLong::Parse(Reader& reader) {
    long long number = 0;
    if (!reader.ReadInteger(INT_MIN, INT_MAX, &number)) return false;
    // The bounds passed above make this narrowing lossless.
    value_ = static_cast<int>(number);
    return true;
}

bool ValueLong::Write(CString& text, bool, int, int) const {
    text.AppendFormat(L"%d", value_);
    return true;
}

}  // namespace ZyJsonEx
