#pragma once
// Module, executable and system paths. The system builds every path of its own files
// from the program's directory, never from the current directory.
#include <windows.h>

#include "CString.h"

// Full path of the module, also when longer than MAX_PATH (empty on failure).
CString GetModuleFilePath(HMODULE module);
// Full path of the executable, also when longer than MAX_PATH (empty on failure).
CString GetExeFilePath();

// The path up to and including its last "\"; without one, up to and including its
// last "/"; without either, empty.
CString GetPathDir(const CString& path);
CString GetModuleDir(HMODULE module);
// The program's directory with its trailing separator.
CString GetExeDir();
// The program's directory with one trailing "\" (empty when unknown).
CString GetExeDirWithSlash();

// Appends "\" unless the text already ends in "\" or "/" (an empty text becomes "\").
void AddTrailingSlash(CString& path);
// True for "X:\..." or "X:/..." and for UNC paths ("\\server\share", "//server/share");
// a drive-relative, root-relative or plain relative path is not absolute.
bool IsAbsolutePath(const CString& path);

// The system directory with a trailing separator (empty on failure).
CString GetSystemDirPath();

// The file version words of the file's version resource; both are zeroed first.
// False when the file has no version resource.
bool GetFileVersion(const wchar_t* path, DWORD& versionMS, DWORD& versionLS);
