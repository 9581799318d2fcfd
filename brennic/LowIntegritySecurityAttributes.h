#pragma once
// Security attributes of the single-instance mutex: every user may open it to wait on
// it and to query its state and nothing else, and a low-integrity mandatory label lets
// starts at lower integrity find it.
#include <windows.h>

class LowIntegritySecurityAttributes {
public:
    LowIntegritySecurityAttributes();
    ~LowIntegritySecurityAttributes();
    LowIntegritySecurityAttributes(const LowIntegritySecurityAttributes&) = delete;
    LowIntegritySecurityAttributes& operator=(const LowIntegritySecurityAttributes&) = delete;

    // Builds the descriptor. Without the label (conversion failed) it still holds the DACL.
    bool Init();
    // The converted label descriptor is no longer needed once the mutex exists.
    void FreeConvertedDescriptor();

    SECURITY_ATTRIBUTES* Get() { return &m_attributes; }

private:
    bool BuildDacl();
    void AttachLowIntegrityLabel();

    SECURITY_ATTRIBUTES m_attributes;
    SECURITY_DESCRIPTOR m_descriptor;
    PSECURITY_DESCRIPTOR m_converted;  // from the label text; freed with LocalFree
    PSID m_everyone;
    DWORD m_dacl[32];  // ACL storage, DWORD-aligned
};
