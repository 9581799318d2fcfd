/*
 * Implements the two reference-counted providers. Neither delivers a resource: GetResource records
 * its arguments, nulls the output and answers E_NOTIMPL. Provider A also exposes the colour-level
 * interface, whose QueryInfo takes its answer from a side file read at each query. Both start with
 * one reference and delete themselves when Release brings the count to zero.
 */
#include "SkinProviders.h"

#include <string>

namespace {

std::wstring Text(LPCWSTR s) { return s ? s : L"(null)"; }

// The level the side file asks for; -1 for "fail", -2 for "unwritten".
int WantedLevel() {
    // Trailing line ends and spaces are stripped first, so that a file saved as "fail" plus a
    // newline still matches.
    std::wstring text = SkinRecorder().SideFileText(L"nyxskin.level");
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ')) text.pop_back();
    if (text.empty()) return 1;
    if (text == L"fail") return -1;
    if (text == L"unwritten") return -2;
    // _wtoi gives 0 for text that is no number, so such a file means level 0; "-1" acts like
    // "fail".
    return _wtoi(text.c_str());
}

}  // namespace

// Each interface needs its own cast because the object has two bases with separate vtables.
// IUnknown is answered through the same base every time, as COM identity requires.
HRESULT SkinProviderA::QueryInterface(REFIID id, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (IsEqualGUID(id, IID_IZySkinColorLevel)) {
        SkinRecorder().Record(L"QueryInterface", {L"colorlevel"});
        if (SkinRecorder().SideFileExists(L"nyxskin.nolevel")) return E_NOINTERFACE;
        *out = static_cast<IZySkinColorLevel*>(this);
    } else if (IsEqualGUID(id, IID_IZySkinResProvider) || IsEqualGUID(id, IID_IUnknown)) {
        *out = static_cast<IZySkinResProvider*>(this);
    } else {
        return E_NOINTERFACE;
    }
    // Reached only on success; the caller owes a Release for this reference.
    AddRef();
    return S_OK;
}

ULONG SkinProviderA::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }

ULONG SkinProviderA::Release() {
    // The count is kept in a local because refs_ cannot be read once the object is deleted.
    LONG left = InterlockedDecrement(&refs_);
    SkinRecorder().Record(L"Release", {L"a", std::to_wstring(left)});
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
}

HRESULT SkinProviderA::GetResource(LPCWSTR owner, LPCWSTR type, LPCWSTR name, void** out) {
    SkinRecorder().Record(L"GetResource", {L"a", Text(owner), Text(type), Text(name)});
    if (out) *out = nullptr;
    return E_NOTIMPL;
}

HRESULT SkinProviderA::QueryInfo(ZySkinProviderInfo* info) {
    int level = WantedLevel();
    // Written before the failure test, so a failing query or a null info is still logged, along
    // with the level wanted.
    SkinRecorder().Record(L"QueryInfo", {info ? std::to_wstring(info->first) : L"(null)", std::to_wstring(level)});
    if (!info || level == -1) return E_FAIL;
    // The texts are the caller's to free: fill one to show that they are.
    info->texts[0] = SysAllocString(L"nyxskin");
    // For "unwritten" the level is -2: the call succeeds and the caller's colorLevel stays as it
    // was.
    if (level >= 0) info->colorLevel = level;
    return S_OK;
}

HRESULT SkinProviderB::QueryInterface(REFIID id, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    // Unlike provider A, there is no side file check here: B's refusal happens in
    // DllGetClassObject.
    if (!IsEqualGUID(id, IID_IZySkinResProviderB) && !IsEqualGUID(id, IID_IUnknown)) return E_NOINTERFACE;
    *out = static_cast<IZySkinResProviderB*>(this);
    AddRef();
    return S_OK;
}

ULONG SkinProviderB::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }

ULONG SkinProviderB::Release() {
    LONG left = InterlockedDecrement(&refs_);
    SkinRecorder().Record(L"Release", {L"b", std::to_wstring(left)});
    // The last reference deletes the object; only the local count is used after this.
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
}

HRESULT SkinProviderB::GetResource(LPCWSTR type, LPCWSTR name, void** out) {
    SkinRecorder().Record(L"GetResource", {L"b", Text(type), Text(name)});
    // Nulled so that a caller ignoring the error does not use a stale pointer.
    if (out) *out = nullptr;
    return E_NOTIMPL;
}
