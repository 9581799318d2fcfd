#pragma once
// The program's directory in the native fuzz build.
#include "CString.h"

CString GetExeDir();
