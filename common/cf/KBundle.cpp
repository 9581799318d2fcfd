/*
 * Keeps typed values in a sorted map and turns the whole map into one block of bytes and back.
 * Setters wrap a value in an item and pass it to Store, which replaces what the key held; getters
 * go through Find, which wants the exact type. Bundles and list elements belong to their items and
 * come in as copies, made by Serialize on the source and Load on a new bundle. Serialize builds
 * its result in the member buffer_, so a caller must use or copy the block before the next call.
 */
#include "cf/KBundle.h"

#include <algorithm>
#include <cwchar>
#include <vector>

#include "cf/KBundleItems.h"

namespace cf {

namespace {

const WORD kFormVersion = 1;
const size_t kHeaderSize = 8;

// Entries follow each other without padding, so after a 3-byte binary value the next header starts
// at an odd offset. memcpy reads it at any alignment.
WORD ReadWord(const BYTE* p) {
    WORD v;
    memcpy(&v, p, sizeof(v));
    return v;
}

DWORD ReadDword(const BYTE* p) {
    DWORD v;
    memcpy(&v, p, sizeof(v));
    return v;
}

// The form header and the entry headers share this layout of 2, 2 and 4 bytes: version, checksum
// and total length in one; type, key length and value length in the other.
void PutHeader(BYTE* p, WORD first, WORD second, DWORD length) {
    memcpy(p, &first, sizeof(first));
    memcpy(p + 2, &second, sizeof(second));
    memcpy(p + 4, &length, sizeof(length));
}

// Depth of the forms being read on this thread: a nested form is read by a nested Load.
thread_local int loadNesting = 0;

// The destructor takes the level back on every way out of Load, so a refused or broken form does
// not use up depth for later loads on the thread.
class NestingGuard {
public:
    NestingGuard() { ++loadNesting; }
    ~NestingGuard() { --loadNesting; }
    // The outermost Load counts as level 1, so level 100 is still read and level 101 is refused.
    bool TooDeep() const { return loadNesting > KBundle::kMaxNesting; }
};

}  // namespace

WORD BundleChecksum(const void* data, size_t size) {
    const signed char* p = static_cast<const signed char*>(data);
    WORD sum = 0;
    // The sign matters: bytes 01 and FE give 1 - 2 = -1, stored as 65535, where unsigned bytes
    // would give 255.
    for (size_t i = 0; i < size; ++i) sum = static_cast<WORD>(sum + p[i]);
    return sum;
}

KBundle::KBundle() {}

KBundle::~KBundle() {}

// The scan stops after 65536 units, so an overlong key is not walked to its end. An empty key is
// valid, null is not.
bool KBundle::IsValidKey(const wchar_t* key) { return key && wcsnlen(key, kMaxKeyLength + 1) <= kMaxKeyLength; }

bool KBundle::Store(const wchar_t* key, std::unique_ptr<IDATA_ITEM> item) {
    if (!IsValidKey(key) || !item) return false;
    // The assignment destroys the old item and with it a nested bundle or list elements, so
    // nothing may still be read from the old value at this point.
    items_[key] = std::move(item);
    return true;
}

KBundle::IDATA_ITEM* KBundle::Find(const wchar_t* key, int type) {
    if (!key) return nullptr;
    auto it = items_.find(key);
    // A key that holds another type looks the same as a missing key.
    return it != items_.end() && it->second->Type() == type ? it->second.get() : nullptr;
}

KBundle::DATA_ITEM_LIST* KBundle::FindList(const wchar_t* key) {
    return static_cast<DATA_ITEM_LIST*>(Find(key, kTypeList));
}

bool KBundle::SetInt(const wchar_t* key, int value) { return Store(key, std::make_unique<DATA_ITEM_INT>(value)); }

bool KBundle::SetInt64(const wchar_t* key, long long value) {
    return Store(key, std::make_unique<DATA_ITEM_INT64>(value));
}

bool KBundle::SetDouble(const wchar_t* key, double value) {
    return Store(key, std::make_unique<DATA_ITEM_DOUBLE>(value));
}

bool KBundle::SetPtr(const wchar_t* key, void* value) { return Store(key, std::make_unique<DATA_ITEM_PTR>(value)); }

bool KBundle::SetString(const wchar_t* key, const wchar_t* value) {
    // The item copies the text before Store frees the old one, so value may point into the string
    // this key already holds.
    return Store(key, std::make_unique<DATA_ITEM_STRING>(value));
}

bool KBundle::SetBinary(const wchar_t* key, const void* data, unsigned size) {
    if (!data && size != 0) return false;
    return Store(key, std::make_unique<DATA_ITEM_BINARY>(data, size));
}

KBundle* KBundle::CopyOf(IBundle* source) {
    if (!source) return nullptr;
    unsigned size = 0;
    const void* form = source->Serialize(&size);
    KBundle* copy = new KBundle;
    // The copy is a KBundle whatever class the source has, because only the serialised bytes pass
    // between them. A partly loaded copy is freed, not returned.
    if (!form || !copy->Load(form, size, true)) {
        copy->Release();
        return nullptr;
    }
    return copy;
}

bool KBundle::SetBundle(const wchar_t* key, IBundle* bundle) {
    if (!IsValidKey(key) || bundle == this) return false;
    DATA_ITEM_BUNDLE* held = static_cast<DATA_ITEM_BUNDLE*>(Find(key, kTypeBundle));
    // Setting the bundle already held changes nothing; a fresh copy would free the object the
    // caller is pointing to.
    if (bundle && held && held->Bundle() == bundle) return true;
    // The copy is made before the key is replaced: the source may live under that key.
    KBundle* copy = nullptr;
    if (bundle && !(copy = CopyOf(bundle))) return false;
    return Store(key, std::make_unique<DATA_ITEM_BUNDLE>(copy));
}

bool KBundle::SetList(const wchar_t* key, IBundle** bundles, unsigned count) {
    if (!IsValidKey(key) || (!bundles && count != 0)) return false;
    // Read the array first: it may be this very list's element array.
    std::vector<IBundle*> wanted;
    // Null entries are dropped, so the stored list can be shorter than count.
    for (unsigned i = 0; i < count; ++i) {
        if (bundles[i]) wanted.push_back(bundles[i]);
    }
    DATA_ITEM_LIST* list = FindList(key);
    std::vector<IBundle*> current = list ? list->Elements() : std::vector<IBundle*>();
    std::vector<IBundle*> next, copies;
    // With a current list of A and B and wanted B, B, C, the result is B itself, a copy of B and a
    // copy of C; Replace then frees A. The marks are made in current, a copy of the array, so the
    // real list stays untouched until all copies have succeeded.
    for (IBundle* b : wanted) {
        auto own = std::find(current.begin(), current.end(), b);
        if (own != current.end()) {
            *own = nullptr;  // moved; a second mention of it gets a copy
            next.push_back(b);
            continue;
        }
        KBundle* copy = CopyOf(b);
        if (!copy) {
            // Only the new copies are freed; reused elements still belong to the unchanged list.
            for (IBundle* c : copies) c->Release();
            return false;
        }
        copies.push_back(copy);
        next.push_back(copy);
    }
    // The existing item is updated in place, since Store would destroy it and release the very
    // elements that next carries over.
    if (list) {
        list->Replace(next);
        return true;
    }
    std::unique_ptr<DATA_ITEM_LIST> fresh(new DATA_ITEM_LIST);
    fresh->Elements().swap(next);
    return Store(key, std::move(fresh));
}

bool KBundle::AppendToList(const wchar_t* key, IBundle* bundle) {
    if (!IsValidKey(key) || !bundle) return false;
    // Copied before the key changes: if the key holds a bundle rather than a list, the source may
    // be that bundle, which Store below frees.
    KBundle* copy = CopyOf(bundle);
    if (!copy) return false;
    if (DATA_ITEM_LIST* list = FindList(key)) {
        list->Elements().push_back(copy);
        return true;
    }
    std::unique_ptr<DATA_ITEM_LIST> fresh(new DATA_ITEM_LIST);
    fresh->Elements().push_back(copy);
    return Store(key, std::move(fresh));
}

bool KBundle::RemoveFromList(const wchar_t* key, IBundle* element) {
    DATA_ITEM_LIST* list = FindList(key);
    if (!list || !element) return false;
    std::vector<IBundle*>& elements = list->Elements();
    // Elements are matched by address, not by content, so the pointer must be one this list handed
    // out. Removing the last one leaves an empty list under the key.
    auto it = std::find(elements.begin(), elements.end(), element);
    if (it == elements.end()) return false;
    elements.erase(it);
    element->Release();
    return true;
}

bool KBundle::RemoveFromListAt(const wchar_t* key, unsigned index) {
    DATA_ITEM_LIST* list = FindList(key);
    if (!list || index >= list->Elements().size()) return false;
    // List elements are separate objects, so the search by address finds exactly the one at index.
    return RemoveFromList(key, list->Elements()[index]);
}

int KBundle::GetInt(const wchar_t* key, int defaultValue) {
    IDATA_ITEM* item = Find(key, kTypeInt);
    return item ? static_cast<DATA_ITEM_INT*>(item)->Value() : defaultValue;
}

long long KBundle::GetInt64(const wchar_t* key, long long defaultValue) {
    IDATA_ITEM* item = Find(key, kTypeInt64);
    return item ? static_cast<DATA_ITEM_INT64*>(item)->Value() : defaultValue;
}

double KBundle::GetDouble(const wchar_t* key, double defaultValue) {
    IDATA_ITEM* item = Find(key, kTypeDouble);
    return item ? static_cast<DATA_ITEM_DOUBLE*>(item)->Value() : defaultValue;
}

void* KBundle::GetPtr(const wchar_t* key) {
    IDATA_ITEM* item = Find(key, kTypePtr);
    return item ? static_cast<DATA_ITEM_PTR*>(item)->Value() : nullptr;
}

const wchar_t* KBundle::GetString(const wchar_t* key, const wchar_t* defaultValue) {
    IDATA_ITEM* item = Find(key, kTypeString);
    return item ? static_cast<DATA_ITEM_STRING*>(item)->Value() : defaultValue;
}

const void* KBundle::GetBinary(const wchar_t* key, unsigned* size) {
    DATA_ITEM_BINARY* item = static_cast<DATA_ITEM_BINARY*>(Find(key, kTypeBinary));
    // size is written only when the key holds a block. An empty block gives a non-null pointer
    // with size 0.
    if (!item) return nullptr;
    if (size) *size = item->Size();
    return item->Data();
}

IBundle* KBundle::GetBundle(const wchar_t* key) {
    IDATA_ITEM* item = Find(key, kTypeBundle);
    return item ? static_cast<DATA_ITEM_BUNDLE*>(item)->Bundle() : nullptr;
}

IBundle** KBundle::GetList(const wchar_t* key, unsigned* count) {
    DATA_ITEM_LIST* list = FindList(key);
    // Without a list count is left as it was, while an empty list gives null with count 0.
    if (!list) return nullptr;
    std::vector<IBundle*>& elements = list->Elements();
    if (count) *count = static_cast<unsigned>(elements.size());
    return elements.empty() ? nullptr : elements.data();
}

IBundle* KBundle::GetListItem(const wchar_t* key, unsigned index) {
    DATA_ITEM_LIST* list = FindList(key);
    return list && index < list->Elements().size() ? list->Elements()[index] : nullptr;
}

void KBundle::Release() { delete this; }

bool KBundle::HasKey(const wchar_t* key) { return key && items_.count(key) != 0; }

void KBundle::Clear() { items_.clear(); }

void KBundle::Remove(const wchar_t* key) {
    if (key) items_.erase(key);
}

void KBundle::CopyTo(IBundle* target) {
    if (!target || target == this) return;
    unsigned size = 0;
    const BYTE* form = static_cast<const BYTE*>(Serialize(&size));
    if (!form) return;
    // Own copies of the form and the keys: removing the target's keys may free this
    // bundle when it lives inside the target.
    std::vector<BYTE> bytes(form, form + size);
    std::vector<std::wstring> keys;
    for (const auto& item : items_) keys.push_back(item.first);
    // Overwrite rather than stop: a key the target holds would fail the load there and
    // lose every later key.
    for (const std::wstring& key : keys) target->Remove(key.c_str());
    // From here only the local copies are used. With clear false the target's other keys stay.
    target->Load(bytes.data(), size, false);
}

bool KBundle::Load(const void* data, unsigned size, bool clear) {
    NestingGuard nesting;
    if (clear) {
        // Read into a fresh map and swap: the form may live inside an item being freed.
        ItemMap fresh;
        bool ok = !nesting.TooDeep() && ReadForm(static_cast<const BYTE*>(data), size, fresh);
        // The swap happens on failure too: the old items go, and the entries read before the bad
        // one remain. The old items are destroyed with fresh, after the form has been read.
        items_.swap(fresh);
        return ok;
    }
    // Entries go straight into the live map, so a key already held ends the load with false and
    // those added before it stay.
    return !nesting.TooDeep() && ReadForm(static_cast<const BYTE*>(data), size, items_);
}

// Makes an empty item for Read to fill. An unknown type gives null, which ReadForm treats as a bad
// entry.
std::unique_ptr<KBundle::IDATA_ITEM> KBundle::MakeItem(int type) {
    switch (type) {
    case kTypeInt: return std::make_unique<DATA_ITEM_INT>();
    case kTypeInt64: return std::make_unique<DATA_ITEM_INT64>();
    case kTypeDouble: return std::make_unique<DATA_ITEM_DOUBLE>();
    case kTypePtr: return std::make_unique<DATA_ITEM_PTR>();
    case kTypeString: return std::make_unique<DATA_ITEM_STRING>();
    case kTypeBinary: return std::make_unique<DATA_ITEM_BINARY>();
    case kTypeBundle: return std::make_unique<DATA_ITEM_BUNDLE>();
    case kTypeList: return std::make_unique<DATA_ITEM_LIST>();
    default: return nullptr;
    }
}

// Stores the entries one by one; a bad entry ends the reading, keeping those before it.
bool KBundle::ReadForm(const BYTE* data, size_t size, ItemMap& into) {
    if (!data || size < kHeaderSize) return false;
    DWORD total = ReadDword(data + 4);
    // Bytes beyond total are allowed and ignored. List reading relies on this, as it passes each
    // element all the bytes that remain.
    if (ReadWord(data) != kFormVersion || total < kHeaderSize || total > size) return false;
    if (BundleChecksum(data + kHeaderSize, total - kHeaderSize) != ReadWord(data + 2)) return false;
    size_t offset = kHeaderSize;
    while (offset < total) {
        size_t rest = total - offset;
        if (rest < kHeaderSize) return false;
        const BYTE* entry = data + offset;
        int type = ReadWord(entry);
        size_t keyBytes = ReadWord(entry + 2) * sizeof(wchar_t);
        size_t valueBytes = ReadDword(entry + 4);
        rest -= kHeaderSize;
        // The key is checked first, so rest - keyBytes cannot wrap below zero; adding the two
        // lengths instead could overflow a 32-bit size_t.
        if (keyBytes > rest || valueBytes > rest - keyBytes) return false;
        std::wstring key(keyBytes / sizeof(wchar_t), L'\0');
        if (keyBytes) memcpy(&key[0], entry + kHeaderSize, keyBytes);
        std::unique_ptr<IDATA_ITEM> item = MakeItem(type);
        // One search finds a key held already and the place of a new one.
        auto place = into.lower_bound(key);
        // Applies to a key repeated within the form as well as to one the map held before.
        if (!item || (place != into.end() && place->first == key)) return false;
        if (!item->Read(entry + kHeaderSize + keyBytes, valueBytes)) return false;
        into.emplace_hint(place, std::move(key), std::move(item));
        // An int under a two-character key takes 8 + 4 + 4 = 16 bytes, so the first entry moves
        // offset from 8 to 24.
        offset += kHeaderSize + keyBytes + valueBytes;
    }
    return true;
}

bool KBundle::WriteEntry(KByteBuffer& out, const std::wstring& key, IDATA_ITEM& item) {
    // The header goes first with room for the lengths, patched once the value is written.
    size_t start = out.Size();
    BYTE header[kHeaderSize] = {};
    size_t keyBytes = key.size() * sizeof(wchar_t);
    if (!out.Append(header, sizeof(header)) || !out.Append(key.data(), keyBytes)) return false;
    size_t valueStart = out.Size();
    if (!item.Write(out)) return false;
    // start and valueStart are offsets, so they still hold if growing the buffer moves its bytes.
    // The key size fits a WORD because both Store and the form limit keys to 65535 units.
    PutHeader(out.Begin() + start, static_cast<WORD>(item.Type()), static_cast<WORD>(key.size()),
              static_cast<DWORD>(out.Size() - valueStart));
    return true;
}

const void* KBundle::Serialize(unsigned* size) {
    buffer_.Clear();
    BYTE header[kHeaderSize] = {};
    bool ok = buffer_.Append(header, sizeof(header));
    for (auto it = items_.begin(); ok && it != items_.end(); ++it) ok = WriteEntry(buffer_, it->first, *it->second);
    if (!ok) {
        // A half-written form is dropped, and the caller gets null with size 0.
        buffer_.Clear();
        if (size) *size = 0;
        return nullptr;
    }
    size_t total = buffer_.Size();
    // The checksum comes last because it covers the finished entries. An empty bundle gives a bare
    // 8-byte header with sum 0, which Load accepts.
    WORD sum = BundleChecksum(buffer_.Begin() + kHeaderSize, total - kHeaderSize);
    PutHeader(buffer_.Begin(), kFormVersion, sum, static_cast<DWORD>(total));
    if (size) *size = static_cast<unsigned>(total);
    return buffer_.Begin();
}

}  // namespace cf
