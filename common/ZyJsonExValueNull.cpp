/*
 * Carries no data: parsing only checks for the literal and writing emits it.
 */
#include "ZyJsonExValueNull.h"

#include "ZyJsonExReader.h"

namespace ZyJsonEx {

bool ValueNull::Parse(Reader& reader) { return reader.Match(L"null"); }

bool ValueNull::Write(CString& text, bool, int, int) const {
    text += L"null";
    return true;
}

}  // namespace ZyJsonEx
