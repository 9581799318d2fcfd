#pragma once
// The few system types the cross-DLL interface headers use, for builds with the
// platform vendor's C++ ABI, where the MinGW system headers do not compile. The
// definitions match the system's own layouts.
typedef unsigned long DWORD;
typedef long LONG;
typedef unsigned long ULONG;
typedef int BOOL;
typedef long HRESULT;
typedef const wchar_t* LPCWSTR;
typedef struct HWND__* HWND;
typedef struct HINSTANCE__* HMODULE;
typedef HMODULE HINSTANCE;
typedef void* HANDLE;

struct POINT {
    LONG x;
    LONG y;
};

struct GUID {
    unsigned long Data1;
    unsigned short Data2;
    unsigned short Data3;
    unsigned char Data4[8];
};
typedef GUID IID;
typedef GUID CLSID;
// Macros as in the system headers, so declarations print alike under both ABIs.
#define REFCLSID const CLSID&
#define REFIID const IID&

#define WINAPI __stdcall
#define STDMETHODCALLTYPE __stdcall
#define S_OK ((HRESULT)0)
#define E_NOINTERFACE ((HRESULT)0x80004002L)
#define E_POINTER ((HRESULT)0x80004003L)
