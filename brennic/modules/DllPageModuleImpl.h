#pragma once
// A page module supplied by a page DLL. A DLL that does not load, lacks the export or
// hands out no object leaves the record without interface: the page then stays empty.
#include "brennic/modules/ModuleCode.h"
#include "brennic/modules/PageModuleImpl.h"

class DllPageModuleImpl : public PageModuleImpl {
public:
    DllPageModuleImpl(lumora::IPageModuleHost* host, const wchar_t* id, const wchar_t* dllPath);
    // Releases the interface first, then frees the DLL that holds its code.
    ~DllPageModuleImpl() override;

    bool CodeBeneathCurrentCall() const override { return code_.BeneathCurrentCall(); }

private:
    HMODULE dll_ = nullptr;
    ModuleCode code_;
};
