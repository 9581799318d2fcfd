#pragma once
// The usage reporter handed to page DLLs through host slot 16 (the name is spelled so
// in the suite). Page DLLs call it by slot: keep the order (no virtual destructor).
// Slots 1 to 3 only queue a record: their result means nothing.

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
