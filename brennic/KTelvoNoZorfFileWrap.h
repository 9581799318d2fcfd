#pragma once
// Access to the reporting DLL's client for one record. Without the DLL, its export or a
// usable client, every call does nothing and the record is dropped.
#include <windows.h>

#include "CString.h"
#include "brennic/ITelvoClient2.h"

class KTelvoNoZorfFileWrap {
public:
    KTelvoNoZorfFileWrap();
    KTelvoNoZorfFileWrap(const KTelvoNoZorfFileWrap&) = delete;
    KTelvoNoZorfFileWrap& operator=(const KTelvoNoZorfFileWrap&) = delete;

    // The name asked of the reporting DLL's export.
    virtual CString GetInterfaceName();
    // Releases the client; the DLL stays loaded.
    virtual ~KTelvoNoZorfFileWrap();

    bool HasClient() const { return client_ != nullptr; }
    void SetTableDescription(const wchar_t* description);
    void SetInt(const wchar_t* field, int value);
    void SetString(const wchar_t* field, const wchar_t* value);
    // 0 when the record may be sent; non-zero also without client.
    int PreSendQuery();
    void Send();

private:
    void Open();

    HMODULE module_ = nullptr;
    ITelvoClient2* client_ = nullptr;
};
