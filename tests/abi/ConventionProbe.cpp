// Calls through cross-DLL interfaces and implementations of their slots, compiled by
// scripts/abi-check for both i686 ABIs: the generated code of each function must be
// the same under both (who pops the arguments, where `this` goes, which register holds
// a bool, int, pointer, 64-bit or floating-point result).
#include "CrossDllInterfaces.h"
#include "IpcDllLoader.h"

// ---- Callers -----------------------------------------------------------------------

// A bool result is one byte: only its low byte may be read.
extern "C" int QvCanQuitAsInt(lumora::IPageModule* m) { return m->CanQuit() ? 7 : 3; }
// thiscall: `this` in ecx, the arguments pushed right to left, popped by the callee.
extern "C" int QvSetPos(lumora::IPageModule* m) { return m->SetPos(1, 2, 3, 4) + 1; }
extern "C" lumora::IPageModule* QvActiveModule(lumora::IPageModuleHost* h) { return h->GetActiveModule(); }
extern "C" long long QvGetInt64(cf::IBundle* b) { return b->GetInt64(L"k", 1LL << 40) + 1; }
extern "C" double QvGetDouble(cf::IBundle* b) { return b->GetDouble(L"k", 0.5) * 2; }
// stdcall (COM-style): `this` pushed as the first argument, popped by the callee.
extern "C" HRESULT QvGetResource(IZySkinResProviderB* p, void** out) { return p->GetResource(L"t", L"n", out) + 1; }

// The DLLs' exports are __stdcall functions: the callee pops the arguments.
extern "C" HRESULT QvGetClassObject(lumora::PfnDllGetClassObject get, void** out) {
    return get(lumora::IID_IPageModule, lumora::IID_IPageModule, out) + 1;
}
extern "C" void* QvGetExportInterface(PfnGetExportInterface get) { return get(L"ITelvoClient2"); }
extern "C" void* QvQueryIpc(IpcQueryInterface query) { return query(&kIpcClientClassId); }
extern "C" HRESULT WINAPI QvExportedProbe(REFCLSID, REFIID, void** out) {
    *out = nullptr;
    return 1;
}

// ---- Implementations ---------------------------------------------------------------

class ProbeModule final : public lumora::IPageModule {
public:
    int AddRef() override;
    int Release() override;
    int PreInit() override { return 0; }
    int Initialize(lumora::IPageModuleHost* host) override;
    int Uninit() override { return 0; }
    int Command(cf::IBundle*, cf::IBundle*) override { return 0; }
    int Show(int) override { return 0; }
    int SetPos(int x, int y, int width, int height) override;
    int Reserved8() override { return 0; }
    bool CanQuit() override;
    int OnDisplayModeChanged(int) override { return 0; }

private:
    int refs_ = 1;
    bool quit_ = true;
};

int ProbeModule::AddRef() { return ++refs_; }
int ProbeModule::Release() { return --refs_; }
int ProbeModule::Initialize(lumora::IPageModuleHost* host) { return host ? host->GetHostVersion() : -1; }
int ProbeModule::SetPos(int x, int y, int width, int height) { return refs_ + x - y + width * height; }
bool ProbeModule::CanQuit() { return quit_; }

class ProbeProvider final : public IZySkinResProviderB {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE Reserved3() override { return 0; }
    HRESULT STDMETHODCALLTYPE Reserved4() override { return 0; }
    HRESULT STDMETHODCALLTYPE GetResource(LPCWSTR type, LPCWSTR name, void** out) override;
};

HRESULT STDMETHODCALLTYPE ProbeProvider::QueryInterface(REFIID, void** out) {
    *out = this;
    return 0;
}

HRESULT STDMETHODCALLTYPE ProbeProvider::GetResource(LPCWSTR type, LPCWSTR name, void** out) {
    *out = const_cast<wchar_t*>(name);
    return type ? 0 : 1;
}

// Variadic member functions are cdecl under both: `this` pushed, the caller pops.
class ProbeVariadic {
public:
    __attribute__((noinline)) int Count(int n, ...);
    int base = 0;
};

int ProbeVariadic::Count(int n, ...) { return base + n; }

extern "C" int QvCount(ProbeVariadic* p) { return p->Count(2, 5, 6) + 1; }

// Instantiated so the implementations are emitted.
extern "C" lumora::IPageModule* QvNewModule() { return new ProbeModule; }
extern "C" IZySkinResProviderB* QvNewProvider() { return new ProbeProvider; }
