#pragma once
// Condition "sysdisk_remain_percent": the free-space percentage of the system drive.
#include "rcmdentry/ConditionBase.h"
#include "rcmdentry/ValueCompare.h"

namespace opt_rcmdentry {

class SysDiskRemainPercentConditon : public ConditionBase {
public:
    bool Check() override;
    bool Load(ZyJsonEx::Handle object) override;

    // Free bytes * 100 / total bytes of the drive; 100 when it cannot be measured.
    static unsigned long long FreePercent(const CString& drive);

private:
    ValueCompare test_;
};

}  // namespace opt_rcmdentry
