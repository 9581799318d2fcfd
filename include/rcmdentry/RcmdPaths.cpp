/*
 * Resolves configured paths against the program's directory and finds the Windows drive.
 */
#include "rcmdentry/RcmdPaths.h"

#include <windows.h>

#include "PathHelpers.h"

namespace opt_rcmdentry {

void ExpandExeDirPath(CString& path) {
    if (path.IsEmpty()) return;
    ExpandExeDirPath(path, GetExeDir());
}

void ExpandExeDirPath(CString& path, const CString& exeDir) {
    if (path.IsEmpty()) return;
    if (path.Replace(L"%exedir%", exeDir) > 0) return;
    // With exeDir "C:\App\", "data\a.ini" becomes "C:\App\data\a.ini", while "D:\a.ini" stays.
    if (path.Find(L':') < 0) path = exeDir + path;
}

CString GetSystemDrive() {
    wchar_t dir[MAX_PATH + 1] = {};
    GetWindowsDirectoryW(dir, MAX_PATH);
    return DriveOfDirectory(dir);
}

CString DriveOfDirectory(const CString& directory) {
    // "C:\Windows" gives "C:"; a bare "C:" is too short and gives "".
    if (directory.GetLength() > 2 && directory[1] == L':') return directory.Left(2);
    return CString();
}

}  // namespace opt_rcmdentry
