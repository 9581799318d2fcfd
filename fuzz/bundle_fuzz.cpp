// The typed bundle's Load reads serialised forms that page-module DLLs hand over.
#include <cstring>

#include "FuzzInput.h"
#include "cf/KBundle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    cf::KBundle bundle;
    bundle.SetString(L"kept", L"earlier item");
    const bool loaded = bundle.Load(data, static_cast<unsigned>(size), size % 2 == 0);
    unsigned formSize = 0;
    const void* form = bundle.Serialize(&formSize);
    if (!form && formSize) __builtin_trap();

    // A bundle's own form always loads back to the same form.
    cf::KBundle again;
    if (!again.Load(form, formSize, true)) __builtin_trap();
    unsigned againSize = 0;
    const void* againForm = again.Serialize(&againSize);
    if (againSize != formSize || (formSize && memcmp(form, againForm, formSize) != 0)) __builtin_trap();

    cf::KBundle copy;
    again.CopyTo(&copy);
    (void)loaded;
    return 0;
}
