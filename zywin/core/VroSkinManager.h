#pragma once
// The suite's skin DLL ("nyxskin.dll" beside the program) and its resource providers,
// loaded once and kept until the process ends.
#include <windows.h>

#include "CString.h"
#include "zywin/core/IZyExtraResource.h"

class IZySkinResProvider;
class IZySkinResProviderB;

class VroSkinManager : public IZyExtraResource {
public:
    static VroSkinManager& Instance();

    // Loads the DLL and its providers; true at once when already done. False when the
    // DLL, its export or the required provider is missing (the last error tells why).
    bool Init();

    bool GetResource(LPCWSTR type, LPCWSTR name, void** out) override;
    bool GetCommonResource(LPCWSTR type, LPCWSTR name, void** out) override;
    bool GetResourceB(LPCWSTR type, LPCWSTR name, void** out) override;

    HMODULE GetSkinModule() const { return m_skinModule; }
    IZySkinResProvider* GetProvider() const { return m_providerA; }
    IZySkinResProviderB* GetProviderB() const { return m_providerB; }
    // The colour level the provider answers: 1 when it cannot tell.
    int QueryColorLevel() const;

private:
    VroSkinManager();
    ~VroSkinManager();
    VroSkinManager(const VroSkinManager&) = delete;
    VroSkinManager& operator=(const VroSkinManager&) = delete;

    static HMODULE LoadSkinDll();

    CString m_exeName;
    HMODULE m_skinModule;
    IZySkinResProvider* m_providerA;
    IZySkinResProviderB* m_providerB;
};
