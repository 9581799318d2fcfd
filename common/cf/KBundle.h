#pragma once
// The system's bundle: typed items under UTF-16 keys, kept in ordinal key order, with
// a self-contained, checksummed serialised form. Copies between bundles always go
// through that form.
//
// Form (little-endian): version 1 (2 bytes), checksum of the payload (2), total length
// with this header (4), then one entry per item in key order: type (2), key length in
// code units (2), value length in bytes (4), the key, the value.
//
// A bundle made with new is freed with Release(); a local one by its destructor.
#include <windows.h>

#include <map>
#include <memory>
#include <string>

#include "KByteBuffer.h"
#include "cf/IBundle.h"

namespace cf {

// Sum of the bytes read as signed 8-bit values, modulo 65536.
WORD BundleChecksum(const void* data, size_t size);

class KBundle : public IBundle {
public:
    enum ItemType {
        kTypeInt = 1,
        kTypeInt64 = 2,
        kTypeDouble = 3,
        kTypePtr = 4,
        kTypeString = 5,
        kTypeBinary = 6,
        kTypeBundle = 7,
        kTypeList = 8,
    };
    // Longest key: the width of the form's key length field.
    static const size_t kMaxKeyLength = 0xFFFF;
    // Deepest nesting a form may have; deeper forms are refused rather than recursed into.
    static const int kMaxNesting = 100;

    KBundle();
    virtual ~KBundle();
    KBundle(const KBundle&) = delete;
    KBundle& operator=(const KBundle&) = delete;

    bool SetInt(const wchar_t* key, int value) override;
    bool SetInt64(const wchar_t* key, long long value) override;
    bool SetDouble(const wchar_t* key, double value) override;
    bool SetPtr(const wchar_t* key, void* value) override;
    bool SetString(const wchar_t* key, const wchar_t* value) override;
    bool SetBinary(const wchar_t* key, const void* data, unsigned size) override;
    bool SetBundle(const wchar_t* key, IBundle* bundle) override;
    bool SetList(const wchar_t* key, IBundle** bundles, unsigned count) override;
    bool AppendToList(const wchar_t* key, IBundle* bundle) override;
    bool RemoveFromList(const wchar_t* key, IBundle* element) override;
    bool RemoveFromListAt(const wchar_t* key, unsigned index) override;

    int GetInt(const wchar_t* key, int defaultValue) override;
    long long GetInt64(const wchar_t* key, long long defaultValue) override;
    double GetDouble(const wchar_t* key, double defaultValue) override;
    void* GetPtr(const wchar_t* key) override;
    const wchar_t* GetString(const wchar_t* key, const wchar_t* defaultValue) override;
    const void* GetBinary(const wchar_t* key, unsigned* size) override;
    IBundle* GetBundle(const wchar_t* key) override;
    IBundle** GetList(const wchar_t* key, unsigned* count) override;
    IBundle* GetListItem(const wchar_t* key, unsigned index) override;

    void Release() override;
    bool HasKey(const wchar_t* key) override;
    void Clear() override;
    void Remove(const wchar_t* key) override;
    // Keys the target already holds are overwritten; every other key is added.
    void CopyTo(IBundle* target) override;
    bool Load(const void* data, unsigned size, bool clear) override;
    const void* Serialize(unsigned* size) override;

    // A new bundle holding a copy of the source's items; null when the copy failed.
    static KBundle* CopyOf(IBundle* source);

private:
    class IDATA_ITEM;
    template <class T, int kType>
    class SCALAR_ITEM;
    typedef SCALAR_ITEM<int, kTypeInt> DATA_ITEM_INT;
    typedef SCALAR_ITEM<long long, kTypeInt64> DATA_ITEM_INT64;
    typedef SCALAR_ITEM<double, kTypeDouble> DATA_ITEM_DOUBLE;
    typedef SCALAR_ITEM<void*, kTypePtr> DATA_ITEM_PTR;
    class DATA_ITEM_STRING;
    class DATA_ITEM_BINARY;
    class DATA_ITEM_BUNDLE;
    class DATA_ITEM_LIST;

    typedef std::map<std::wstring, std::unique_ptr<IDATA_ITEM>> ItemMap;

    static bool IsValidKey(const wchar_t* key);
    static std::unique_ptr<IDATA_ITEM> MakeItem(int type);
    static bool ReadForm(const BYTE* data, size_t size, ItemMap& into);
    static bool WriteEntry(KByteBuffer& out, const std::wstring& key, IDATA_ITEM& item);

    bool Store(const wchar_t* key, std::unique_ptr<IDATA_ITEM> item);
    IDATA_ITEM* Find(const wchar_t* key, int type);
    DATA_ITEM_LIST* FindList(const wchar_t* key);

    ItemMap items_;
    KByteBuffer buffer_;
};

}  // namespace cf
