#pragma once
// Reference-counted text result of the recommended-entry rules. Page-module DLLs
// receive it, so the operations keep this order and there is no virtual destructor:
// the object deletes itself when its count reaches 0.
// Crosses DLL boundaries, where modules may use the vendor's C++ ABI: no overloaded
// virtual functions, no virtual destructor, no class-type return values, bool results
// one byte. scripts/abi-check checks them for the list in tests/abi/CrossDllInterfaces.h.

namespace opt_rcmdentry {

class IStringValue {
public:
    virtual int Release() = 0;
    virtual int AddRef() = 0;
    virtual int Reserved() = 0;  // answers 1; kept for the slot order
    virtual const wchar_t* GetText() = 0;
    virtual void SetText(const wchar_t* text) = 0;

protected:
    ~IStringValue() = default;
};

}  // namespace opt_rcmdentry
