#pragma once
// One recommended entry as page-module DLLs see it: the operations keep this order
// and there is no virtual destructor (the entry deletes itself at count 0).
// Crosses DLL boundaries, where modules may use the vendor's C++ ABI: no overloaded
// virtual functions, no virtual destructor, no class-type return values, bool results
// one byte. scripts/abi-check checks them for the list in tests/abi/CrossDllInterfaces.h.
#include "rcmdentry/IStringValue.h"

namespace opt_rcmdentry {

class IRcmdEntryItemCfg {
public:
    virtual int Release() = 0;
    virtual int AddRef() = 0;
    virtual int Reserved() = 0;  // answers 1; kept for the slot order
    virtual bool Execute() = 0;
    virtual bool CheckConditions() = 0;
    virtual const wchar_t* GetId() = 0;
    virtual bool IsId(const wchar_t* id) = 0;
    // The composed text of the named text list; the caller owns one reference.
    virtual IStringValue* GetText(const wchar_t* name) = 0;

protected:
    ~IRcmdEntryItemCfg() = default;
};

}  // namespace opt_rcmdentry
