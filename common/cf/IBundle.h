#pragma once
// Typed key/value bundle passed between the shell and the page-module DLLs. The
// operations keep this order, and there is no destructor slot: a bundle made on one
// side is freed with Release(). Keys are null-terminated UTF-16 strings of at most
// 65535 code units. Pointers handed out point into the bundle's own storage and stay
// valid until that key is changed or removed, or the bundle is cleared or released.
// Crosses DLL boundaries, where modules may use the vendor's C++ ABI: no overloaded
// virtual functions, no virtual destructor, no class-type return values, bool results
// one byte. scripts/abi-check checks them for the list in tests/abi/CrossDllInterfaces.h.
namespace cf {

class IBundle {
public:
    // Setters replace whatever the key held; true when stored.
    virtual bool SetInt(const wchar_t* key, int value) = 0;
    virtual bool SetInt64(const wchar_t* key, long long value) = 0;
    virtual bool SetDouble(const wchar_t* key, double value) = 0;
    virtual bool SetPtr(const wchar_t* key, void* value) = 0;
    virtual bool SetString(const wchar_t* key, const wchar_t* value) = 0;
    virtual bool SetBinary(const wchar_t* key, const void* data, unsigned size) = 0;
    // Stores a copy; null stores the key without bundle.
    virtual bool SetBundle(const wchar_t* key, IBundle* bundle) = 0;
    // Stores copies; elements of the key's current list are kept as they are.
    virtual bool SetList(const wchar_t* key, IBundle** bundles, unsigned count) = 0;
    virtual bool AppendToList(const wchar_t* key, IBundle* bundle) = 0;
    virtual bool RemoveFromList(const wchar_t* key, IBundle* element) = 0;
    virtual bool RemoveFromListAt(const wchar_t* key, unsigned index) = 0;

    // Getters answer the default (or null) when the key holds another type.
    virtual int GetInt(const wchar_t* key, int defaultValue) = 0;
    virtual long long GetInt64(const wchar_t* key, long long defaultValue) = 0;
    virtual double GetDouble(const wchar_t* key, double defaultValue) = 0;
    virtual void* GetPtr(const wchar_t* key) = 0;
    virtual const wchar_t* GetString(const wchar_t* key, const wchar_t* defaultValue) = 0;
    virtual const void* GetBinary(const wchar_t* key, unsigned* size) = 0;
    virtual IBundle* GetBundle(const wchar_t* key) = 0;
    // The bundle's own element array (null when empty) and its count.
    virtual IBundle** GetList(const wchar_t* key, unsigned* count) = 0;
    virtual IBundle* GetListItem(const wchar_t* key, unsigned index) = 0;

    virtual void Release() = 0;
    virtual bool HasKey(const wchar_t* key) = 0;
    virtual void Clear() = 0;
    virtual void Remove(const wchar_t* key) = 0;
    // The target gets this bundle's items (through the serialised form).
    virtual void CopyTo(IBundle* target) = 0;
    // Reads a serialised form; true when every entry was read.
    virtual bool Load(const void* data, unsigned size, bool clear) = 0;
    // The serialised form, valid until the next Serialize, a change or the release.
    virtual const void* Serialize(unsigned* size) = 0;

protected:
    ~IBundle() {}
};

}  // namespace cf
