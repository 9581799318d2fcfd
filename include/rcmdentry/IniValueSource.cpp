/*
 * Keeps where one INI value lives together with its test, and fetches the value on request for the
 * place-holder or condition that holds it.
 */
#include "rcmdentry/IniValueSource.h"

#include <windows.h>
#include <shlwapi.h>

#include "KIniWrapEx.h"
#include "rcmdentry/JsonRead.h"
#include "rcmdentry/RcmdPaths.h"

namespace opt_rcmdentry {

bool IniValueSource::Load(ZyJsonEx::Handle object) {
    if (!IsJsonObject(object)) return false;
    filePath_ = JsonString(object, L"filepath");
    section_ = JsonString(object, L"section");
    key_ = JsonString(object, L"key");
    if (filePath_.IsEmpty() || section_.IsEmpty() || key_.IsEmpty()) return false;
    if (!test_.Load(object)) return false;
    // Expanded once here, so Read can pass the stored path straight to the file functions.
    ExpandExeDirPath(filePath_);
    return true;
}

bool IniValueSource::Read(CString& value) const {
    if (!PathFileExistsW(filePath_)) return false;
    value = ReadIniString(filePath_, section_, key_);
    return true;
}

}  // namespace opt_rcmdentry
