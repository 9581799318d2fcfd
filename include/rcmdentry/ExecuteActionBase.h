#pragma once
// The action an entry runs when the user takes the offer.
#include "ZyJsonEx.h"
#include "rcmdentry/ObjectBase.h"

namespace opt_rcmdentry {

class ExecuteActionBase : public ObjectBase {
public:
    virtual ~ExecuteActionBase() = default;
    virtual bool Load(ZyJsonEx::Handle object) = 0;
    virtual bool Execute() = 0;
};

}  // namespace opt_rcmdentry
