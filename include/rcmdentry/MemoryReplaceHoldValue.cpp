/*
 * Supplies a context value as place-holder text, looked up at the time of the question, so a later
 * change by a page module shows in the next text.
 */
#include "rcmdentry/MemoryReplaceHoldValue.h"

#include "rcmdentry/JsonRead.h"
#include "rcmdentry/StringValue.h"

namespace opt_rcmdentry {

bool MemoryReplaceHoldValue::Load(ZyJsonEx::Handle object) {
    if (!IsJsonObject(object)) return false;
    valueName_ = JsonString(object, L"value_name");
    return !valueName_.IsEmpty() && test_.Load(object);
}

IStringValue* MemoryReplaceHoldValue::GetValue() {
    IRcmdEntryContext* context = GetContext();
    // Having no context counts as an empty value and gives null.
    const CString value = context ? context->GetContextValue(valueName_) : CString();
    if (value.IsEmpty() || !test_.Compare(value)) return nullptr;
    // The value type tests the value but does not reformat it.
    return new StringValue(value);
}

}  // namespace opt_rcmdentry
