#pragma once
// Holder of one open registry key; the destructor closes it.
#include <windows.h>

#include "CString.h"

class KRegKey {
public:
    KRegKey() = default;
    ~KRegKey();
    KRegKey(const KRegKey&) = delete;
    KRegKey& operator=(const KRegKey&) = delete;

    // Closes any open key, then opens the subkey for reading. A failed open holds no key.
    bool Open(HKEY root, const wchar_t* subKey);
    // Reads a REG_SZ or REG_EXPAND_SZ value as stored (variables are not expanded).
    // False when no key is open, the value is missing or of another type.
    bool QueryStringValue(const wchar_t* name, CString& value) const;
    void Close();

    HKEY Handle() const { return key_; }
    bool IsOpen() const { return key_ != nullptr; }

private:
    HKEY key_ = nullptr;
};
