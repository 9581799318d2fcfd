#pragma once
// Scrambled data files: the four marker bytes ".tmp", then the content with every byte
// XOR-ed with one fixed key byte (no length field, no checksum). Every reader and every
// tool that writes such files uses the constants below.

// The one key byte of every scrambled data file.
constexpr unsigned char kScrambledFileKey = 0xA5;
// The marker at the start of every scrambled data file.
constexpr char kScrambledFileMarker[4] = {'.', 't', 'm', 'p'};
constexpr unsigned kScrambledFileMarkerSize = sizeof(kScrambledFileMarker);

#ifdef _WIN32
#include <windows.h>

// Reads and descrambles the file. Returns a LocalAlloc block holding the content and
// one zero byte after it (length excludes that byte), or null; free it with LocalFree.
BYTE* ReadScrambledFile(const wchar_t* path, DWORD& length);
// The same for a file already open at its start, `size` bytes long.
BYTE* ReadScrambledContent(HANDLE file, DWORD size, DWORD& length);

// XORs every byte with the key in place (applying it twice restores the bytes).
// E_FAIL for a null buffer or a zero length.
HRESULT DescrambleBuffer(BYTE* buffer, DWORD length);
#endif
