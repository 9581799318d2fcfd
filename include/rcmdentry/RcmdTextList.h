#pragma once
// A named text of an entry: items composed into one text with separators and limits.
#include <vector>

#include "CString.h"
#include "rcmdentry/ObjectBase.h"
#include "rcmdentry/RcmdTextItem.h"

namespace opt_rcmdentry {

class RcmdTextList : public ObjectBase {
public:
    RcmdTextList(IRcmdEntryContext* context, const CString& name) : ObjectBase(context), name_(name) {}

    // True when the array holds at least one item and every item loads.
    bool Load(ZyJsonEx::Handle array);
    // The composed text (a new reference), or null when it is empty.
    IStringValue* ComposeText();

    const CString& Name() const { return name_; }

private:
    CString name_;
    std::vector<ZySharePtr<RcmdTextItem>> items_;
};

}  // namespace opt_rcmdentry
