#pragma once
// Further resource sources beside the resource module (the skin DLL's providers).
// Each answers true when `out` is non-null afterwards.
#include <windows.h>

class IZyExtraResource {
public:
    virtual bool GetResource(LPCWSTR type, LPCWSTR name, void** out) = 0;
    virtual bool GetCommonResource(LPCWSTR type, LPCWSTR name, void** out) = 0;
    virtual bool GetResourceB(LPCWSTR type, LPCWSTR name, void** out) = 0;

protected:
    ~IZyExtraResource() = default;
};
