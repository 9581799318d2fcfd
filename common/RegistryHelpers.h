#pragma once
// Registry reads shared by the system: one string value, and the suite's installation path.
#include <windows.h>

#include "CString.h"

// Where the suite records its installation directory.
constexpr wchar_t kInstallPathKey[] = L"software\\ravelin\\common";
constexpr wchar_t kInstallPathValue[] = L"installpath";

// Opens the key, reads the string value (unexpanded) and closes the key.
bool ReadRegString(HKEY root, const wchar_t* subKey, const wchar_t* name, CString& value);

// The suite's installation directory from HKLM, with a trailing separator. False (and
// an empty path) when the value is missing, empty or not an absolute path: DLLs are
// loaded from it, and a bare or relative name would go through the search order.
bool GetInstallPath(CString& path);
