#pragma once
// Client object of the suite's IPC DLL ("nyxpipe.dll"), made by its factory.
// Crosses DLL boundaries, where modules may use the vendor's C++ ABI: no overloaded
// virtual functions, no virtual destructor, no class-type return values, bool results
// one byte. scripts/abi-check checks them for the list in tests/abi/CrossDllInterfaces.h.
#include <windows.h>

#include "IIpcParams.h"

// {A16E5729-1E18-4B7B-A090-A033F4B7CF3D}
constexpr GUID kIpcClientClassId = {0xA16E5729, 0x1E18, 0x4B7B, {0xA0, 0x90, 0xA0, 0x33, 0xF4, 0xB7, 0xCF, 0x3D}};

class IIpcClient {
public:
    virtual void Release() = 0;                         // 0: destroys the client
    virtual int Connect(const wchar_t* server) = 0;    // 1
    virtual void Close() = 0;                           // 2
    // 3: calls a method of the connected server; 0 when the request was carried out.
    virtual int Call(const wchar_t* method, IIpcParams* input, IIpcParams* output) = 0;

protected:
    ~IIpcClient() {}
};
