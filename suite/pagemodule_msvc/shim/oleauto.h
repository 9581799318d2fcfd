#pragma once
// The string type of automation records (see windows.h beside this file).
#include <windows.h>

typedef wchar_t* BSTR;
