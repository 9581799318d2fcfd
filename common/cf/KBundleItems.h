#pragma once
// The item classes of KBundle (used by KBundle.cpp only): each holds one value and
// writes and reads it in the serialised form.
#include <cstring>
#include <string>
#include <vector>

#include "cf/KBundle.h"

namespace cf {

class KBundle::IDATA_ITEM {
public:
    virtual ~IDATA_ITEM() {}
    virtual int Type() const = 0;
    // Appends the serialised value; false when the buffer cannot take it.
    virtual bool Write(KByteBuffer& out) = 0;
    // Sets the value from a serialised value; false when it does not fit.
    virtual bool Read(const BYTE* bytes, size_t length) = 0;
};

// Fixed-size values: integers, doubles and pointers, stored as their bytes.
template <class T, int kType>
class KBundle::SCALAR_ITEM : public KBundle::IDATA_ITEM {
public:
    explicit SCALAR_ITEM(T value = T()) : value_(value) {}
    int Type() const override { return kType; }
    bool Write(KByteBuffer& out) override { return out.Append(&value_, sizeof(value_)); }
    bool Read(const BYTE* bytes, size_t length) override {
        if (length != sizeof(value_)) return false;
        memcpy(&value_, bytes, sizeof(value_));
        return true;
    }
    T Value() const { return value_; }

private:
    T value_;
};

class KBundle::DATA_ITEM_STRING : public KBundle::IDATA_ITEM {
public:
    explicit DATA_ITEM_STRING(const wchar_t* value = nullptr) : value_(value ? value : L"") {}
    int Type() const override { return kTypeString; }
    bool Write(KByteBuffer& out) override;
    // Takes length / 2 code units; an odd last byte is ignored.
    bool Read(const BYTE* bytes, size_t length) override;
    const wchar_t* Value() const { return value_.c_str(); }

private:
    std::wstring value_;
};

class KBundle::DATA_ITEM_BINARY : public KBundle::IDATA_ITEM {
public:
    DATA_ITEM_BINARY() {}
    DATA_ITEM_BINARY(const void* data, size_t size);
    int Type() const override { return kTypeBinary; }
    bool Write(KByteBuffer& out) override;
    bool Read(const BYTE* bytes, size_t length) override;
    // Never null, also for an empty block.
    const BYTE* Data() const;
    unsigned Size() const { return static_cast<unsigned>(value_.size()); }

private:
    std::vector<BYTE> value_;
};

// A nested bundle, or none. None writes an empty value, and an empty value reads back
// as none, so such an item survives every copy.
class KBundle::DATA_ITEM_BUNDLE : public KBundle::IDATA_ITEM {
public:
    explicit DATA_ITEM_BUNDLE(KBundle* bundle = nullptr) : bundle_(bundle) {}
    ~DATA_ITEM_BUNDLE() override;
    int Type() const override { return kTypeBundle; }
    bool Write(KByteBuffer& out) override;
    bool Read(const BYTE* bytes, size_t length) override;
    KBundle* Bundle() const { return bundle_; }

private:
    KBundle* bundle_;
};

// Owned elements, kept as the array of IBundle pointers the getter hands out.
class KBundle::DATA_ITEM_LIST : public KBundle::IDATA_ITEM {
public:
    DATA_ITEM_LIST() {}
    ~DATA_ITEM_LIST() override;
    int Type() const override { return kTypeList; }
    bool Write(KByteBuffer& out) override;
    // A sequence of complete forms, each cut off by its own total-length field.
    bool Read(const BYTE* bytes, size_t length) override;

    std::vector<IBundle*>& Elements() { return elements_; }
    // Takes `next` as the new array and frees the old elements that are not in it.
    void Replace(std::vector<IBundle*>& next);

private:
    std::vector<IBundle*> elements_;
};

}  // namespace cf
