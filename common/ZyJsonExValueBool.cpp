/*
 * Maps the two lowercase literals to a flag and back; on a mismatch the reader has not moved and
 * no error is recorded.
 */
#include "ZyJsonExValueBool.h"

#include "ZyJsonExReader.h"

namespace ZyJsonEx {

bool ValueBool::Parse(Reader& reader) {
    if (reader.Match(L"true")) {
        value_ = true;
        return true;
    }
    if (reader.Match(L"false")) {
        value_ = false;
        return true;
    }
    return false;
}

bool ValueBool::Write(CString& text, bool, int, int) const {
    text += value_ ? L"true" : L"false";
    return true;
}

}  // namespace ZyJsonEx
