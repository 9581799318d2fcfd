// Calls every operation of a bundle handed over by the test program through this
// DLL's own declaration of the interface, written from the documented operation order
// and not from the shell's header. A bundle whose operations sit in other slots fails
// one of the steps below.
#include <windows.h>

#include <cstring>

// The bundle interface as a page module declares it: 27 operations, no destructor.
// Outside the unnamed namespace: a class only this file could implement would let the
// compiler treat the calls as unreachable.
class PageBundle {
public:
    virtual bool SetInt(const wchar_t* key, int value) = 0;
    virtual bool SetInt64(const wchar_t* key, long long value) = 0;
    virtual bool SetDouble(const wchar_t* key, double value) = 0;
    virtual bool SetPtr(const wchar_t* key, void* value) = 0;
    virtual bool SetString(const wchar_t* key, const wchar_t* value) = 0;
    virtual bool SetBinary(const wchar_t* key, const void* data, unsigned size) = 0;
    virtual bool SetBundle(const wchar_t* key, PageBundle* bundle) = 0;
    virtual bool SetList(const wchar_t* key, PageBundle** bundles, unsigned count) = 0;
    virtual bool AppendToList(const wchar_t* key, PageBundle* bundle) = 0;
    virtual bool RemoveFromList(const wchar_t* key, PageBundle* element) = 0;
    virtual bool RemoveFromListAt(const wchar_t* key, unsigned index) = 0;
    virtual int GetInt(const wchar_t* key, int defaultValue) = 0;
    virtual long long GetInt64(const wchar_t* key, long long defaultValue) = 0;
    virtual double GetDouble(const wchar_t* key, double defaultValue) = 0;
    virtual void* GetPtr(const wchar_t* key) = 0;
    virtual const wchar_t* GetString(const wchar_t* key, const wchar_t* defaultValue) = 0;
    virtual const void* GetBinary(const wchar_t* key, unsigned* size) = 0;
    virtual PageBundle* GetBundle(const wchar_t* key) = 0;
    virtual PageBundle** GetList(const wchar_t* key, unsigned* count) = 0;
    virtual PageBundle* GetListItem(const wchar_t* key, unsigned index) = 0;
    virtual void Release() = 0;
    virtual bool HasKey(const wchar_t* key) = 0;
    virtual void Clear() = 0;
    virtual void Remove(const wchar_t* key) = 0;
    virtual void CopyTo(PageBundle* target) = 0;
    virtual bool Load(const void* data, unsigned size, bool clear) = 0;
    virtual const void* Serialize(unsigned* size) = 0;

protected:
    ~PageBundle() {}
};

namespace {

const unsigned char kBytes[] = {1, 0xFE, 3};
int pointee;

// Each step answers whether it did what the interface promises.
bool SetEveryKind(PageBundle* w) {
    return w->SetInt(L"i", 7) && w->SetInt64(L"l", 1LL << 40) && w->SetDouble(L"d", 2.5) &&
           w->SetPtr(L"p", &pointee) && w->SetString(L"s", L"text") && w->SetBinary(L"b", kBytes, 3);
}

bool GetEveryKind(PageBundle* w) {
    unsigned size = 0;
    const void* bytes = w->GetBinary(L"b", &size);
    return w->GetInt(L"i", 0) == 7 && w->GetInt64(L"l", 0) == (1LL << 40) && w->GetDouble(L"d", 0) == 2.5 &&
           w->GetPtr(L"p") == &pointee && wcscmp(w->GetString(L"s", L""), L"text") == 0 && size == 3 &&
           memcmp(bytes, kBytes, 3) == 0 && w->GetInt(L"s", -1) == -1;
}

bool NestAndList(PageBundle* w, PageBundle* seed) {
    PageBundle* two[] = {seed, seed};
    if (!w->SetBundle(L"n", seed) || !w->SetList(L"list", two, 2) || !w->AppendToList(L"list", seed)) return false;
    PageBundle* nested = w->GetBundle(L"n");
    unsigned count = 0;
    PageBundle** list = w->GetList(L"list", &count);
    if (!nested || nested == seed || nested->GetInt(L"t", 0) != 1 || count != 3 || !list) return false;
    if (w->GetListItem(L"list", 1) != list[1] || w->GetListItem(L"list", 3) != nullptr) return false;
    if (!w->RemoveFromList(L"list", list[0]) || !w->RemoveFromListAt(L"list", 0)) return false;
    w->GetList(L"list", &count);
    return count == 1;
}

bool KeysAndForm(PageBundle* w, PageBundle* target, PageBundle* disposable) {
    if (!w->HasKey(L"i") || w->HasKey(L"none")) return false;
    w->Remove(L"i");
    if (w->HasKey(L"i")) return false;
    unsigned size = 0;
    const void* form = w->Serialize(&size);
    if (!form || size <= 8 || !disposable->Load(form, size, true) || !disposable->HasKey(L"s")) return false;
    w->CopyTo(target);
    disposable->Clear();
    if (disposable->HasKey(L"s")) return false;
    disposable->Release();
    return true;
}

}  // namespace

// Answers 0 when every step held, else the number of the first step that failed.
// `work` ends up with every kind but "i"; `target` also receives a copy of them;
// `disposable` is released.
extern "C" __declspec(dllexport) int ExerciseBundle(void* work, void* target, void* disposable) {
    PageBundle* w = static_cast<PageBundle*>(work);
    PageBundle* t = static_cast<PageBundle*>(target);
    PageBundle* d = static_cast<PageBundle*>(disposable);
    if (!SetEveryKind(w)) return 1;
    if (!GetEveryKind(w)) return 2;
    if (!NestAndList(w, t)) return 3;
    if (!KeysAndForm(w, t, d)) return 4;
    return 0;
}
