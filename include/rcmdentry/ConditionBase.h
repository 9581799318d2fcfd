#pragma once
// A condition that decides whether an entry or a text item applies right now.
#include "ZyJsonEx.h"
#include "rcmdentry/ObjectBase.h"

namespace opt_rcmdentry {

class ConditionBase : public ObjectBase {
public:
    virtual ~ConditionBase() = default;
    virtual bool Check() = 0;
    virtual bool Load(ZyJsonEx::Handle object) = 0;
};

}  // namespace opt_rcmdentry
