/*
 * Loads one text with its place-holder and conditions, and builds the finished text on request. A
 * load failure here rejects the whole text list, whereas a null from GetText just leaves the item
 * out of one composition.
 */
#include "rcmdentry/RcmdTextItem.h"

#include "rcmdentry/EmptyTextReplaceHoldValue.h"
#include "rcmdentry/JsonRead.h"
#include "rcmdentry/StringValue.h"
#include "rcmdentry/TextSubstitution.h"

namespace opt_rcmdentry {

bool RcmdTextItem::Load(ZyJsonEx::Handle object) {
    if (!IsJsonObject(object)) return false;
    format_ = JsonString(object, L"context");
    if (format_.IsEmpty()) return false;
    ZyJsonEx::Handle limit = object[L"limit_text_count"];
    // A null limit counts as missing and keeps -1, which means no limit.
    if (!limit.IsNull()) limit_ = static_cast<int>(limit.GetInt64());
    // A missing key keeps 1; a present one reads as its integer (null as 0).
    if (object.HasKey(L"affect_slpit_text"))
        affectSeparator_ = static_cast<int>(object[L"affect_slpit_text"].GetInt64());
    separator_ = JsonString(object, L"pre_slpit_text");

    ZyJsonEx::Handle hold = object[L"replace_hold_value"];
    if (hold.IsNull()) {
        holdValue_ = ZySharePtr<TextReplaceHoldValueBase>(new EmptyTextReplaceHoldValue);
        holdValue_->SetContext(GetContext());
    } else if (IsJsonObject(hold)) {
        holdValue_ = LoadTextReplaceHoldValue(hold, GetContext());
        if (!holdValue_) return false;
    } else {
        return false;
    }
    return LoadConditionList(object[L"conditions"], GetContext(), conditions_);
}

IStringValue* RcmdTextItem::GetText() {
    // Checked first, so the place-holder is not read for an item that will not show.
    if (!CheckConditionList(conditions_)) return nullptr;
    IStringValue* value = holdValue_ ? holdValue_->GetValue() : nullptr;
    if (!value) return nullptr;
    StringValue* text = new StringValue(SubstituteText(format_, value->GetText()));
    // Released after the substitution, which still reads the value's characters.
    value->Release();
    return text;
}

}  // namespace opt_rcmdentry
