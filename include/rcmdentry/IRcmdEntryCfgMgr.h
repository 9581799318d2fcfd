#pragma once
// A recommended-entry configuration as page-module DLLs see it: the operations keep
// this order and there is no virtual destructor (the manager deletes itself at count 0).
// Crosses DLL boundaries, where modules may use the vendor's C++ ABI: no overloaded
// virtual functions, no virtual destructor, no class-type return values, bool results
// one byte. scripts/abi-check checks them for the list in tests/abi/CrossDllInterfaces.h.
#include "rcmdentry/IRcmdEntryItemCfg.h"

namespace opt_rcmdentry {

class IRcmdEntryCfgMgr {
public:
    virtual int Reserved() = 0;  // answers 1; kept for the slot order
    virtual int Release() = 0;
    virtual int AddRef() = 0;
    virtual void Initialize(const wchar_t* path) = 0;
    virtual void Uninitialize() = 0;
    // Stores up to `capacity` entries of the scene's current list, each with one
    // reference for the caller; answers how many were stored.
    virtual int GetEntrys(const wchar_t* scene, IRcmdEntryItemCfg** entries, int capacity) = 0;
    virtual int GetEntryCount(const wchar_t* scene) = 0;
    virtual void SetContextInt64(const wchar_t* key, long long value) = 0;
    virtual void SetContextValue(const wchar_t* key, const wchar_t* text) = 0;
    virtual void ClearContext() = 0;
    virtual void RemoveContextValue(const wchar_t* key) = 0;

protected:
    ~IRcmdEntryCfgMgr() = default;
};

}  // namespace opt_rcmdentry
