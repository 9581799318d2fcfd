/*
 * Stores the values of varying size and converts them to and from bytes, with bundles and lists
 * recursing through Serialize and Load. Write appends only the value, because WriteEntry records
 * its length, and Read works out the size from that length. Bundle and list items own what they
 * point to, and Read gives up the old objects only after the new ones have loaded.
 */
#include "cf/KBundleItems.h"

#include <algorithm>

namespace cf {

namespace {

void ReleaseAll(std::vector<IBundle*>& bundles) {
    for (IBundle* b : bundles) b->Release();
    bundles.clear();
}

// Reads the total-length field of a form known to be complete.
DWORD FormLength(const BYTE* form) {
    DWORD total = 0;
    memcpy(&total, form + 4, sizeof(total));
    return total;
}

}  // namespace

bool KBundle::DATA_ITEM_STRING::Write(KByteBuffer& out) {
    return out.Append(value_.data(), value_.size() * sizeof(wchar_t));
}

bool KBundle::DATA_ITEM_STRING::Read(const BYTE* bytes, size_t length) {
    value_.assign(length / sizeof(wchar_t), L'\0');
    if (!value_.empty()) memcpy(&value_[0], bytes, value_.size() * sizeof(wchar_t));
    return true;
}

// data may be null only with size 0, which SetBinary ensures; the range is then empty.
KBundle::DATA_ITEM_BINARY::DATA_ITEM_BINARY(const void* data, size_t size)
    : value_(static_cast<const BYTE*>(data), static_cast<const BYTE*>(data) + size) {}

bool KBundle::DATA_ITEM_BINARY::Write(KByteBuffer& out) { return out.Append(value_.data(), value_.size()); }

bool KBundle::DATA_ITEM_BINARY::Read(const BYTE* bytes, size_t length) {
    value_.assign(bytes, bytes + length);
    return true;
}

const BYTE* KBundle::DATA_ITEM_BINARY::Data() const {
    // Static, so the address handed out for an empty block stays valid.
    static const BYTE kEmpty = 0;
    return value_.empty() ? &kEmpty : value_.data();
}

KBundle::DATA_ITEM_BUNDLE::~DATA_ITEM_BUNDLE() {
    if (bundle_) bundle_->Release();
}

bool KBundle::DATA_ITEM_BUNDLE::Write(KByteBuffer& out) {
    if (!bundle_) return true;
    unsigned size = 0;
    // The nested bundle fills its own buffer, so the outer one being written is not disturbed.
    const void* form = bundle_->Serialize(&size);
    return form && out.Append(form, size);
}

bool KBundle::DATA_ITEM_BUNDLE::Read(const BYTE* bytes, size_t length) {
    if (length == 0) return true;  // the item without bundle
    KBundle* bundle = new KBundle;
    if (length > 0xFFFFFFFF || !bundle->Load(bytes, static_cast<unsigned>(length), true)) {
        bundle->Release();
        return false;
    }
    if (bundle_) bundle_->Release();
    bundle_ = bundle;
    return true;
}

KBundle::DATA_ITEM_LIST::~DATA_ITEM_LIST() { ReleaseAll(elements_); }

bool KBundle::DATA_ITEM_LIST::Write(KByteBuffer& out) {
    for (IBundle* element : elements_) {
        unsigned size = 0;
        const void* form = element->Serialize(&size);
        if (!form || !out.Append(form, size)) return false;
    }
    return true;
}

bool KBundle::DATA_ITEM_LIST::Read(const BYTE* bytes, size_t length) {
    std::vector<IBundle*> read;
    size_t offset = 0;
    while (offset < length) {
        KBundle* element = new KBundle;
        size_t rest = length - offset;
        if (rest > 0xFFFFFFFF || !element->Load(bytes + offset, static_cast<unsigned>(rest), true)) {
            element->Release();
            // The elements read so far are freed, and the item keeps its old list.
            ReleaseAll(read);
            return false;
        }
        read.push_back(element);
        // A successful Load means the length field is at least 8 and within rest, so the loop
        // always moves on. Forms of 8 and 24 bytes take offset from 0 to 8 to 32.
        offset += FormLength(bytes + offset);
    }
    Replace(read);
    return true;
}

void KBundle::DATA_ITEM_LIST::Replace(std::vector<IBundle*>& next) {
    for (IBundle* old : elements_) {
        if (std::find(next.begin(), next.end(), old) == next.end()) old->Release();
    }
    elements_.swap(next);
    // After the swap next holds the old pointers, some already freed, so they are dropped here.
    next.clear();
}

}  // namespace cf
