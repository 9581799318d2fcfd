// The INI reader reads files that other programs of the suite write.
#include "CStringA.h"
#include "FuzzInput.h"
#include "KIniWrapEx.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KIniWrapEx ini;
    ini.LoadText(reinterpret_cast<const char*>(data), size);
    CString text;
    ini.Serialize(text);

    // What was saved must load back to the same document.
    const CStringA saved(text);
    KIniWrapEx again;
    if (!again.LoadText(saved.GetString(), static_cast<size_t>(saved.GetLength())) && !text.IsEmpty())
        __builtin_trap();
    CString textAgain;
    again.Serialize(textAgain);
    if (textAgain != text) __builtin_trap();

    for (const auto& section : ini.Sections()) {
        for (const auto& entry : section.second) {
            if (again.GetValue(section.first, entry.first) != entry.second) __builtin_trap();
        }
    }
    return 0;
}
