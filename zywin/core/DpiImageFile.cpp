/*
 * Finds the pre-drawn image that stands in for a resource image at the current scale factor.
 * ChooseImageRate picks the rate, probing the disk through a callback. The winner's path is built
 * by the same DpiImageName the probe used, so the file tested is the file returned.
 */
#include "zywin/core/DpiImageFile.h"

#include "zywin/core/DpiAwarenessMgr.h"
#include "zywin/core/DpiScaleRules.h"

namespace {

CString DpiImageName(const CString& dir, double rate, const CString& baseName, UINT id) {
    CString name;
    name.Format(L"%s\\%.1f\\%s\\%d_%.1f.%s", dir.GetString(), rate, baseName.GetString(), static_cast<int>(id), rate,
                L"png");
    return name;
}

bool IsFile(const CString& path) {
    const DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsDirectory(const CString& path) {
    const DWORD attributes = GetFileAttributesW(path);
    // A missing path gives INVALID_FILE_ATTRIBUTES, which has all bits set, so the directory bit
    // alone would pass.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

CString GetDpiImageDir() {
    const CString exeDir = DpiAwarenessMgr::GetExeDirectory();
    if (exeDir.IsEmpty()) return CString();
    const CString data = exeDir + L"\\data\\dpiimg";
    return IsDirectory(data) ? data : exeDir + L"\\ressrc\\chs\\dpiimg";
}

bool FindDpiImageFile(const CString& baseName, UINT id, CString& path, double* factor) {
    DpiAwarenessMgr& dpi = DpiAwarenessMgr::Instance();
    const double current = dpi.GetScale();
    if (current == 1.0) return false;
    const CString dir = GetDpiImageDir();
    if (dir.IsEmpty()) return false;
    // GetScale's float 1.2 differs from the listed double 1.2, yet both print as "1.2" and so name
    // one file.
    auto exists = [&](double rate) { return IsFile(DpiImageName(dir, rate, baseName, id)); };
    double chosen = 0.0;
    if (!DpiScaleRules::ChooseImageRate(current, dpi.GetSupportRates(), exists, &chosen)) return false;
    path = DpiImageName(dir, chosen, baseName, id);
    if (factor) *factor = chosen;
    return true;
}
