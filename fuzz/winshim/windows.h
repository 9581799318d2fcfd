#pragma once
// The few Windows integer types the bundle's form code names, for the native fuzz build
// only (wchar_t is 32-bit there, so the form uses 4-byte units: the bounds logic is the
// same).
#include <cstdint>

typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
