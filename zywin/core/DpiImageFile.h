#pragma once
// Pre-drawn image files for DPI scale factors, used by the PNG pool in place of the
// resource image: <DPI image dir>\<f>\<base name>\<id>_<f>.png with f printed "%.1f".
// Only the name has one decimal: the factor given with a file is the rate as the settings
// list it (1.25 in the folder "1.3"), the rate the file's image is sized and drawn at.
#include <windows.h>

#include "CString.h"

// "<exe dir>\data\dpiimg" when that is a directory, else "<exe dir>\ressrc\chs\dpiimg";
// empty when the program's directory is unknown.
CString GetDpiImageDir();

// The file for the current scale factor, else the nearest other supported factor's
// file when it is no farther than 1.0 is. False at factor 1.0 or when none fits.
bool FindDpiImageFile(const CString& baseName, UINT id, CString& path, double* factor);
