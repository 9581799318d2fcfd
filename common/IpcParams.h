#pragma once
// Holder of one parameter set of the IPC DLL, made at construction; an owning holder
// releases the set when it goes.
#include "IIpcParams.h"

class IpcParams {
public:
    explicit IpcParams(bool owned = true);
    ~IpcParams();
    IpcParams(const IpcParams&) = delete;
    IpcParams& operator=(const IpcParams&) = delete;

    // Null when the DLL, its factory or the object is missing.
    IIpcParams* Get() const { return params_; }

private:
    IIpcParams* params_;
    bool owned_;
};
