/*
 * Reads registry strings through a short-lived KRegKey and accepts an install path only when it is
 * absolute.
 */
#include "RegistryHelpers.h"

#include "KRegKey.h"
#include "PathHelpers.h"

bool ReadRegString(HKEY root, const wchar_t* subKey, const wchar_t* name, CString& value) {
    KRegKey key;
    return key.Open(root, subKey) && key.QueryStringValue(name, value);
}

bool GetInstallPath(CString& path) {
    path.Empty();
    // A local value keeps a rejected path out of the caller's string.
    CString value;
    if (!ReadRegString(HKEY_LOCAL_MACHINE, kInstallPathKey, kInstallPathValue, value)) return false;
    if (!IsAbsolutePath(value)) return false;
    AddTrailingSlash(value);
    path = value;
    return true;
}
