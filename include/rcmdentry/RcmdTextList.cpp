/*
 * Loads the items of a named text and joins those that have a text now, in file order. Loading is
 * all or nothing, while composing skips items one by one.
 */
#include "rcmdentry/RcmdTextList.h"

#include "rcmdentry/JsonRead.h"
#include "rcmdentry/StringValue.h"

namespace opt_rcmdentry {

bool RcmdTextList::Load(ZyJsonEx::Handle array) {
    if (!IsJsonArray(array)) return false;
    const int count = static_cast<int>(array.Size());
    for (int i = 0; i < count; ++i) {
        ZySharePtr<RcmdTextItem> item(new RcmdTextItem(GetContext()));
        if (!item->Load(array[i])) return false;
        items_.push_back(item);
    }
    return !items_.empty();
}

IStringValue* RcmdTextList::ComposeText() {
    CString result;
    unsigned used = 0;
    bool separatorAllowed = false;
    for (const ZySharePtr<RcmdTextItem>& item : items_) {
        IStringValue* text = item->GetText();
        if (!text) continue;
        // Limits compare unsigned: 0 never lets the item in, other negatives always do.
        if (item->Limit() != -1) {
            // The count is shared by the limited items: of two with limit 1, the first raises it
            // to 1 and the second is left out.
            if (used >= static_cast<unsigned>(item->Limit())) {
                text->Release();
                continue;
            }
            ++used;
        }
        // The separator comes from the item being added, but the previously added item decides
        // whether it is used.
        if (!result.IsEmpty() && separatorAllowed) result += item->Separator();
        result += text->GetText();
        text->Release();
        separatorAllowed = item->AffectsSeparator();
    }
    if (result.IsEmpty()) return nullptr;
    return new StringValue(result);
}

}  // namespace opt_rcmdentry
