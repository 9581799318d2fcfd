#include "KRegKey.h"

#include <vector>

KRegKey::~KRegKey() {
    Close();
}

bool KRegKey::Open(HKEY root, const wchar_t* subKey) {
    Close();
    // Read access is all the system needs, and all a process without rights gets on HKLM.
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, subKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    key_ = key;
    return true;
}

bool KRegKey::QueryStringValue(const wchar_t* name, CString& value) const {
    if (!key_) return false;
    // The value may change between the size query and the read: ask again a few times.
    for (int attempt = 0; attempt < 3; ++attempt) {
        DWORD type = 0;
        DWORD bytes = 0;
        if (RegQueryValueExW(key_, name, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS) return false;
        if (type != REG_SZ && type != REG_EXPAND_SZ) return false;
        // One unit more than the data, zero-filled, so a value stored without its
        // terminating zero still ends.
        std::vector<wchar_t> buffer(bytes / sizeof(wchar_t) + 2, L'\0');
        DWORD size = bytes;
        const LSTATUS status = RegQueryValueExW(key_, name, nullptr, &type,
                                                reinterpret_cast<BYTE*>(buffer.data()), &size);
        if (status == ERROR_MORE_DATA) continue;
        if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return false;
        value = CString(buffer.data());
        return true;
    }
    return false;
}

void KRegKey::Close() {
    if (key_) RegCloseKey(key_);
    key_ = nullptr;
}
