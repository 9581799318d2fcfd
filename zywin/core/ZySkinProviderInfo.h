#pragma once
// The record the skin provider fills with the colour level; the caller sets it up and
// frees its texts afterwards (the provider may have written them).
#include <windows.h>
#include <oleauto.h>

struct ZySkinProviderInfo {
    LONG first;
    LONG colorLevel;
    BSTR texts[4];
};
