#pragma once
// Standard Base64 (alphabet with "+" and "/", "=" padding), decoded group by group.
// Free of system calls: the decoder also builds natively for fuzzing.
#include "CStringA.h"

// Decodes `length` characters of `text` into `out`, which must hold three bytes for
// every four characters. Returns the number of decoded bytes: 0 when the length is
// below 4 or not a multiple of 4. Characters outside the alphabet (bytes of 128 and
// above included) are not skipped; they decode as garbage, never read outside the table.
int Base64DecodeRaw(unsigned char* out, const char* text, int length);

// The decoded bytes; empty for a null text, a length of 0 or a length that
// Base64DecodeRaw refuses.
CStringA Base64Decode(const char* text, int length);
