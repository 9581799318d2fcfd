/*
 * Makes the set through a temporary loader; a non-owning holder leaves it unreleased.
 */
#include "IpcParams.h"

#include "IpcDllLoader.h"

IpcParams::IpcParams(bool owned)
    : params_(static_cast<IIpcParams*>(IpcDllLoader().Create(kIpcParamsClassId))), owned_(owned) {}

IpcParams::~IpcParams() {
    if (owned_ && params_) params_->Release();
}
