/*
 * Assembles a security descriptor in place from two parts: an access list built in a member
 * buffer, and an integrity label converted from text. The descriptor holds pointers to both
 * instead of copies, so this object must outlive any use of Get(). Init comes before that use, and
 * FreeConvertedDescriptor may follow once the mutex is created.
 */
#include "LowIntegritySecurityAttributes.h"

#include <sddl.h>

#include "Log.h"

namespace {

// Wait on the mutex, ask whether it is signalled: enough to find a running instance.
const DWORD kEveryoneAccess = SYNCHRONIZE | MUTANT_QUERY_STATE;
// A mandatory label at low integrity with the no-write-up policy.
const wchar_t kLowIntegrityLabel[] = L"S:(ML;;NW;;;LW)";

}  // namespace

LowIntegritySecurityAttributes::LowIntegritySecurityAttributes()
    : m_attributes(), m_descriptor(), m_converted(nullptr), m_everyone(nullptr), m_dacl() {
    m_attributes.nLength = sizeof(m_attributes);
    m_attributes.lpSecurityDescriptor = &m_descriptor;
    m_attributes.bInheritHandle = FALSE;
}

LowIntegritySecurityAttributes::~LowIntegritySecurityAttributes() {
    FreeConvertedDescriptor();
    // The access list holds its own copy of the SID, so this one is freed separately.
    if (m_everyone) FreeSid(m_everyone);
}

bool LowIntegritySecurityAttributes::Init() {
    if (!InitializeSecurityDescriptor(&m_descriptor, SECURITY_DESCRIPTOR_REVISION)) return false;
    if (!BuildDacl()) return false;
    // A failure here does not fail Init: the mutex can still be made with the access list alone.
    AttachLowIntegrityLabel();
    return true;
}

bool LowIntegritySecurityAttributes::BuildDacl() {
    SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
    if (!AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &m_everyone)) return false;
    PACL acl = reinterpret_cast<PACL>(m_dacl);
    DWORD needed = sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) + GetLengthSid(m_everyone);
    // With 8 bytes for the ACL, 12 for the entry and 12 for the SID this is 32 of the 128
    // available. The entry already counts the SID's first 4 bytes, so the sum is slightly high.
    if (needed > sizeof(m_dacl)) return false;
    return InitializeAcl(acl, sizeof(m_dacl), ACL_REVISION) &&
           AddAccessAllowedAce(acl, ACL_REVISION, kEveryoneAccess, m_everyone) &&
           SetSecurityDescriptorDacl(&m_descriptor, TRUE, acl, FALSE);
}

void LowIntegritySecurityAttributes::AttachLowIntegrityLabel() {
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(kLowIntegrityLabel, SDDL_REVISION_1, &m_converted,
                                                              nullptr)) {
        LOG_WARNING << L"mutex label not converted, error " << GetLastError();
        m_converted = nullptr;
        return;
    }
    BOOL present = FALSE, defaulted = FALSE;
    PACL sacl = nullptr;
    // The label's list lies inside m_converted, which is therefore kept after this call.
    if (GetSecurityDescriptorSacl(m_converted, &present, &sacl, &defaulted) && present)
        SetSecurityDescriptorSacl(&m_descriptor, TRUE, sacl, FALSE);
}

void LowIntegritySecurityAttributes::FreeConvertedDescriptor() {
    // The descriptor points into the converted one's SACL: drop that pointer with it.
    if (!m_converted) return;
    SetSecurityDescriptorSacl(&m_descriptor, FALSE, nullptr, FALSE);
    LocalFree(m_converted);
    m_converted = nullptr;
}
