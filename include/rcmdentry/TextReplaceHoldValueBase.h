#pragma once
// A text place-holder: supplies the value put into a text or a command line.
#include "ZyJsonEx.h"
#include "rcmdentry/IStringValue.h"
#include "rcmdentry/ObjectBase.h"

namespace opt_rcmdentry {

class TextReplaceHoldValueBase : public ObjectBase {
public:
    virtual ~TextReplaceHoldValueBase() = default;
    virtual bool Load(ZyJsonEx::Handle object) = 0;
    // A new reference the caller releases, or null when there is no value now.
    virtual IStringValue* GetValue() = 0;
};

}  // namespace opt_rcmdentry
