#pragma once
// Condition "ini_file": the value test applied to a value read from an INI file.
#include "rcmdentry/ConditionBase.h"
#include "rcmdentry/IniValueSource.h"

namespace opt_rcmdentry {

class InIFileCondition : public ConditionBase {
public:
    bool Check() override;
    bool Load(ZyJsonEx::Handle object) override;

private:
    IniValueSource source_;
};

}  // namespace opt_rcmdentry
