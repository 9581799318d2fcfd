#pragma once
// Paths of the configuration file, resolved against the program's directory.
#include "CString.h"

namespace opt_rcmdentry {

// Replaces every "%exedir%" by the program's directory (with its trailing
// backslash); a path with neither "%exedir%" nor ":" is taken relative to that
// directory. An empty path stays empty.
void ExpandExeDirPath(CString& path);
// The same against a given directory (the program's directory in ExpandExeDirPath).
void ExpandExeDirPath(CString& path, const CString& exeDir);

// Drive letter and colon of the Windows directory, "" when it has none.
CString GetSystemDrive();
CString DriveOfDirectory(const CString& directory);

}  // namespace opt_rcmdentry
