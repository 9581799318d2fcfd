#pragma once
// The report client of the suite's reporting DLL ("nyxstat.dll", export
// "GetExportInterface" asked for "ITelvoClient2"). The DLL is built apart from the
// shell: the slots stay where they are, including those the shell never calls.
// Crosses DLL boundaries, where modules may use the vendor's C++ ABI: no overloaded
// virtual functions, no virtual destructor, no class-type return values, bool results
// one byte. scripts/abi-check checks them for the list in tests/abi/CrossDllInterfaces.h.
#include <windows.h>

class ITelvoClient2 {
public:
    virtual int Reserved0() = 0;                                             // 0
    virtual int IsUsable() = 0;                                              // 1: 0 cannot be used
    virtual void Release() = 0;                                              // 2: ends the client
    virtual int Reserved3() = 0;                                             // 3
    virtual int Reserved4() = 0;                                             // 4
    virtual void SetInt(const wchar_t* field, int value) = 0;                // 5
    virtual void SetString(const wchar_t* field, const wchar_t* value) = 0;  // 6
    virtual int Reserved7() = 0;                                             // 7
    virtual void Send(int flags) = 0;                                        // 8: flags always 0
    virtual int PreSendQuery() = 0;                                          // 9: send only when 0
    virtual int Reserved10() = 0;                                            // 10
    virtual int Reserved11() = 0;                                            // 11
    virtual int Reserved12() = 0;                                            // 12
    virtual int Reserved13() = 0;                                            // 13
    virtual int Reserved14() = 0;                                            // 14
    virtual int Reserved15() = 0;                                            // 15
    virtual int Reserved16() = 0;                                            // 16
    virtual int Reserved17() = 0;                                            // 17
    virtual void SetTableDescription(const wchar_t* description) = 0;        // 18

protected:
    ~ITelvoClient2() {}
};

// Signature of the reporting DLL's export "GetExportInterface".
typedef void*(WINAPI* PfnGetExportInterface)(const wchar_t* interfaceName);
