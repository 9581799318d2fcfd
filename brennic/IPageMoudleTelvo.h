#pragma once
// The usage reporter handed to page DLLs through host slot 16 (the name is spelled so
// in the suite). Page DLLs call it by slot: keep the order (no virtual destructor).
// Slots 1 to 3 only queue a record: their result means nothing.
// Crosses DLL boundaries, where modules may use the vendor's C++ ABI: no overloaded
// virtual functions, no virtual destructor, no class-type return values, bool results
// one byte. scripts/abi-check checks them for the list in tests/abi/CrossDllInterfaces.h.

namespace lumora {

class IPageModule;

class IPageMoudleTelvo {
public:
    virtual int GetInterfaceVersion() = 0;                         // 0: always 1
    virtual int Report(const wchar_t* pageId, int action) = 0;    // 1
    virtual int ReportByModule(IPageModule* module, int action) = 0;  // 2
    virtual int ReportActivePage(int action) = 0;                 // 3

protected:
    ~IPageMoudleTelvo() {}
};

}  // namespace lumora
