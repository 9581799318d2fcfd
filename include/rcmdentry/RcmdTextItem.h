#pragma once
// One item of a text list: a text with one place-holder value, its separator, its
// use limit and its conditions.
#include "CString.h"
#include "rcmdentry/ObjectBase.h"
#include "rcmdentry/RcmdFactories.h"

namespace opt_rcmdentry {

class RcmdTextItem : public ObjectBase {
public:
    explicit RcmdTextItem(IRcmdEntryContext* context) : ObjectBase(context) {}

    bool Load(ZyJsonEx::Handle object);
    // The item's text now (a new reference), or null when a condition fails or the
    // place-holder has no value. An empty text is returned as it is.
    IStringValue* GetText();

    const CString& Separator() const { return separator_; }
    int Limit() const { return limit_; }
    bool AffectsSeparator() const { return affectSeparator_ != 0; }

private:
    CString separator_;
    CString format_;
    ZySharePtr<TextReplaceHoldValueBase> holdValue_;
    int limit_ = -1;
    int affectSeparator_ = 1;
    ConditionList conditions_;
};

}  // namespace opt_rcmdentry
