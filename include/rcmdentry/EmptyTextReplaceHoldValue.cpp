/*
 * Load accepts any JSON unread, and each GetValue call makes a new, empty StringValue.
 */
#include "rcmdentry/EmptyTextReplaceHoldValue.h"

#include "rcmdentry/StringValue.h"

namespace opt_rcmdentry {

bool EmptyTextReplaceHoldValue::Load(ZyJsonEx::Handle) { return true; }

IStringValue* EmptyTextReplaceHoldValue::GetValue() { return new StringValue(); }

}  // namespace opt_rcmdentry
