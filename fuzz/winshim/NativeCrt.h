#pragma once
// The C runtime's wide number readers of the platform, for the native fuzz build (forced
// into every file of the readers that name them). Like the platform's: leading blanks,
// a sign, decimal digits; the value saturates on overflow.
#include <limits.h>
#include <wchar.h>

inline long long _wtoi64(const wchar_t* text) {
    return wcstoll(text, nullptr, 10);
}
inline int _wtoi(const wchar_t* text) {
    const long long value = wcstoll(text, nullptr, 10);
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}
