#pragma once
// Parameter set of the suite's IPC DLL ("nyxpipe.dll"), made by its factory. Only
// slots 0, 2 and 10 are used; the others keep the table's layout.
// Crosses DLL boundaries, where modules may use the vendor's C++ ABI: no overloaded
// virtual functions, no virtual destructor, no class-type return values, bool results
// one byte. scripts/abi-check checks them for the list in tests/abi/CrossDllInterfaces.h.
#include <windows.h>

// {F1A0A6D1-C271-4770-83E4-214DAB2910DB}
constexpr GUID kIpcParamsClassId = {0xF1A0A6D1, 0xC271, 0x4770, {0x83, 0xE4, 0x21, 0x4D, 0xAB, 0x29, 0x10, 0xDB}};

class IIpcParams {
public:
    virtual void Release() = 0;                                             // 0: destroys the set
    virtual int Reserved1() = 0;                                            // 1
    virtual int SetString(const wchar_t* key, const wchar_t* value) = 0;   // 2: 1 on success
    virtual int Reserved3() = 0;                                            // 3
    virtual int Reserved4() = 0;                                            // 4
    virtual int Reserved5() = 0;                                            // 5
    virtual int Reserved6() = 0;                                            // 6
    virtual int Reserved7() = 0;                                            // 7
    virtual int Reserved8() = 0;                                            // 8
    virtual int Reserved9() = 0;                                            // 9
    virtual void Clear() = 0;                                               // 10: removes every parameter

protected:
    ~IIpcParams() {}
};
