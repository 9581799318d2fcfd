/*
 * Finds the reporting DLL and obtains a client from its export during construction, then forwards
 * each call to that client until the destructor releases it. A step that fails leaves the client
 * null, which the forwarding methods test.
 */
#include "brennic/KTelvoNoZorfFileWrap.h"

#include "PathHelpers.h"

namespace {
const wchar_t kReportDll[] = L"nyxstat.dll";
}  // namespace

KTelvoNoZorfFileWrap::KTelvoNoZorfFileWrap() { Open(); }

KTelvoNoZorfFileWrap::~KTelvoNoZorfFileWrap() {
    if (client_) client_->Release();
}

CString KTelvoNoZorfFileWrap::GetInterfaceName() { return L"ITelvoClient2"; }

void KTelvoNoZorfFileWrap::Open() {
    // Called from the constructor: the name is this class's own, not a derived one's.
    module_ = GetModuleHandleW(kReportDll);
    // Loaded by full path from the program's own folder, so the DLL is not looked up along the
    // system's search path.
    if (!module_) module_ = LoadLibraryW(GetExeDir() + kReportDll);
    if (!module_) return;
    auto getExport = reinterpret_cast<PfnGetExportInterface>(GetProcAddress(module_, "GetExportInterface"));
    if (!getExport) return;
    client_ = static_cast<ITelvoClient2*>(getExport(KTelvoNoZorfFileWrap::GetInterfaceName()));
    if (client_ && client_->IsUsable() == 0) {
        client_->Release();
        // Cleared after the release, so the destructor does not release it a second time and
        // HasClient reports false.
        client_ = nullptr;
    }
}

void KTelvoNoZorfFileWrap::SetTableDescription(const wchar_t* description) {
    if (client_) client_->SetTableDescription(description);
}

void KTelvoNoZorfFileWrap::SetInt(const wchar_t* field, int value) {
    if (client_) client_->SetInt(field, value);
}

void KTelvoNoZorfFileWrap::SetString(const wchar_t* field, const wchar_t* value) {
    if (client_) client_->SetString(field, value);
}

// Without a client the answer is -1, so a caller that sends only on 0 skips the record.
int KTelvoNoZorfFileWrap::PreSendQuery() { return client_ ? client_->PreSendQuery() : -1; }

void KTelvoNoZorfFileWrap::Send() {
    if (client_) client_->Send(0);
}
