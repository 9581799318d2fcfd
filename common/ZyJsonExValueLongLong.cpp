/*
 * Reads a 64-bit integer straight into its field through the reader's ReadInteger and prints it in
 * decimal.
 */
#include "ZyJsonExValueLongLong.h"

#include <climits>

#include "ZyJsonExReader.h"

namespace ZyJsonEx {

bool ValueLongLong::Parse(Reader& reader) { return reader.ReadInteger(LLONG_MIN, LLONG_MAX, &value_); }

bool ValueLongLong::Write(CString& text, bool, int, int) const {
    text.AppendFormat(L"%lld", value_);
    return true;
}

}  // namespace ZyJsonEx
