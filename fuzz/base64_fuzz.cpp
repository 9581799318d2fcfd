// Base64 decodes page arguments that arrive from other processes.
#include <memory>

#include "Base64.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    const int length = static_cast<int>(size);
    // Exactly the room the decoder asks for, so a write past it is caught.
    const size_t room = static_cast<size_t>(length / 4) * 3;
    std::unique_ptr<unsigned char[]> out(new unsigned char[room ? room : 1]);
    const int decoded = Base64DecodeRaw(out.get(), text, length);
    if (decoded < 0 || static_cast<size_t>(decoded) > room) __builtin_trap();
    const CStringA bytes = Base64Decode(text, length);
    if (bytes.GetLength() != decoded) __builtin_trap();
    return 0;
}
