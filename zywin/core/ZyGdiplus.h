#pragma once
// GDI+ with what its headers need before them.
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
