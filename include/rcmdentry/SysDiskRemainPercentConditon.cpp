#include "rcmdentry/SysDiskRemainPercentConditon.h"

#include <windows.h>

#include "rcmdentry/RcmdPaths.h"

namespace opt_rcmdentry {

bool SysDiskRemainPercentConditon::Load(ZyJsonEx::Handle object) { return test_.Load(object); }

bool SysDiskRemainPercentConditon::Check() {
    // The known value types all test the percentage as a number; a misspelt type
    // fails the test as it does everywhere else.
    if (!test_.HasKnownType()) return false;
    const unsigned long long percent = FreePercent(GetSystemDrive());
    return test_.CompareNumber(static_cast<long long>(percent));
}

unsigned long long SysDiskRemainPercentConditon::FreePercent(const CString& drive) {
    if (drive.IsEmpty()) return 100;
    ULARGE_INTEGER available = {}, total = {}, free = {};
    const CString root = drive + L"\\";
    if (!GetDiskFreeSpaceExW(root, &available, &total, &free) || total.QuadPart == 0) return 100;
    return free.QuadPart * 100ULL / total.QuadPart;
}

}  // namespace opt_rcmdentry
