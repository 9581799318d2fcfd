#pragma once
// Small readers over ZyJsonEx handles shared by the loaders of the entry objects.
#include "CString.h"
#include "ZyJsonEx.h"

namespace opt_rcmdentry {

bool IsJsonObject(ZyJsonEx::Handle value);
bool IsJsonArray(ZyJsonEx::Handle value);
// The member's string, "" when it is missing or not a string.
CString JsonString(ZyJsonEx::Handle object, const wchar_t* key);

}  // namespace opt_rcmdentry
