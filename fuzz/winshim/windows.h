#pragma once
// The few Windows types and functions the natively built readers name, for the native
// fuzz build only. wchar_t is 32-bit there, so texts use 4-byte units: the bounds logic
// is the same. The functions that touch the system are answered by NativeSystem.cpp
// from what the fuzz target puts in (see NativeSystem.h).
#include <cstdint>

typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef unsigned int UINT;
typedef int BOOL;
typedef LONG HRESULT;
typedef uintptr_t ULONG_PTR;
typedef intptr_t INT_PTR;
typedef intptr_t LRESULT;
typedef void* HANDLE;
typedef void* HWND;
typedef void* HINSTANCE;
typedef void* HLOCAL;

#define MAX_PATH 260
#define SW_SHOW 5

typedef union {
    struct {
        DWORD LowPart;
        DWORD HighPart;
    } u;
    unsigned long long QuadPart;
} ULARGE_INTEGER;

typedef struct {
    ULONG_PTR dwData;
    DWORD cbData;
    void* lpData;
} COPYDATASTRUCT;

inline LONG InterlockedIncrement(volatile LONG* value) { return __atomic_add_fetch(value, 1, __ATOMIC_SEQ_CST); }
inline LONG InterlockedDecrement(volatile LONG* value) { return __atomic_sub_fetch(value, 1, __ATOMIC_SEQ_CST); }
inline LONG InterlockedCompareExchange(volatile LONG* target, LONG exchange, LONG comparand) {
    __atomic_compare_exchange_n(target, &comparand, exchange, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
    return comparand;
}

HLOCAL LocalFree(HLOCAL block);
unsigned GetWindowsDirectoryW(wchar_t* buffer, unsigned size);
BOOL GetDiskFreeSpaceExW(const wchar_t* root, ULARGE_INTEGER* available, ULARGE_INTEGER* total,
                         ULARGE_INTEGER* free);
