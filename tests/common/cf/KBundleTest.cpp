// The bundle's items, its serialised form byte for byte, bad forms, lists and copies.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cf/KBundle.h"

using cf::IBundle;
using cf::KBundle;

namespace {

// Unsigned, so that literals such as 0xFF in the expected forms are no narrowing and compare byte
// for byte.
typedef std::vector<unsigned char> Bytes;

// Copies the serialised bytes into a vector of the caller's own, so two forms can be held and
// compared. A null answer becomes an empty vector, which cannot pass for the form of an empty
// bundle: that one has eight bytes.
Bytes FormOf(IBundle& bundle) {
    unsigned size = 0;
    const unsigned char* p = static_cast<const unsigned char*>(bundle.Serialize(&size));
    return p ? Bytes(p, p + size) : Bytes();
}

// Appends the low `width` bytes of the value, lowest first: 0x16 with width 4 gives 16 00 00 00.
// Higher bytes are dropped, so a negative number comes out in two's complement of the chosen
// width.
void PutLe(Bytes& out, unsigned long long value, int width) {
    for (int i = 0; i < width; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// Writes forms by hand, so tests can also write the broken ones.
class FormWriter {
public:
    // An entry is the type in 2 bytes, the key length in 2, the value size in 4, then the key and
    // the value. Nothing is checked, so a test can pass a wrong type or a value of the wrong size.
    // Returning *this lets entries be chained.
    FormWriter& Entry(int type, const std::wstring& key, const Bytes& value) {
        PutLe(payload_, type, 2);
        // The key length counts characters, not bytes, and the key is written without a
        // terminator: "a" gives length 1 and the two bytes 61 00.
        PutLe(payload_, key.size(), 2);
        PutLe(payload_, value.size(), 4);
        for (wchar_t c : key) PutLe(payload_, c, 2);
        payload_.insert(payload_.end(), value.begin(), value.end());
        return *this;
    }
    FormWriter& Int(const std::wstring& key, int value) {
        Bytes v;
        PutLe(v, static_cast<unsigned>(value), 4);
        return Entry(KBundle::kTypeInt, key, v);
    }
    // Adds bytes that need not form a whole entry. Form() still counts them in the checksum and
    // the total length, so the header stays right and only the entry itself is bad.
    FormWriter& Raw(const Bytes& bytes) {
        payload_.insert(payload_.end(), bytes.begin(), bytes.end());
        return *this;
    }
    // The complete form; the header fields can be set off on purpose.
    Bytes Form(int version = 1, int checksumDelta = 0, long long totalDelta = 0) const {
        Bytes out;
        PutLe(out, version, 2);
        // The checksum covers the payload without the header. It comes from the same function the
        // bundle code offers, so forms built here cannot show a change in that function; the
        // literal bytes in GoldenBytes do.
        PutLe(out, static_cast<unsigned short>(cf::BundleChecksum(payload_.data(), payload_.size()) + checksumDelta), 2);
        // The total length includes the eight header bytes, so an empty payload gives 8. The delta
        // is signed and can push the total above or below the real size.
        PutLe(out, static_cast<unsigned long long>(payload_.size() + 8 + totalDelta), 4);
        out.insert(out.end(), payload_.begin(), payload_.end());
        return out;
    }

private:
    Bytes payload_;
};

// Clears the bundle first unless told otherwise, so a test that wants to load on top of existing
// entries must pass false.
bool LoadBytes(IBundle& bundle, const Bytes& form, bool clear = true) {
    return bundle.Load(form.data(), static_cast<unsigned>(form.size()), clear);
}

// Fills a bundle with every item kind, a nested bundle with its own list and a list.
void FillAllKinds(KBundle& b, void* pointer) {
    b.SetInt(L"int", -7);
    b.SetInt64(L"int64", -(1LL << 40));
    b.SetDouble(L"double", 3.25);
    b.SetPtr(L"ptr", pointer);
    b.SetString(L"string", L"text \u4e2d");
    // A zero in front and bytes above 0x7F show that the data goes by its size, not up to a
    // terminator, and keeps its high bits.
    const unsigned char bytes[] = {0, 0xFF, 0x80, 7};
    b.SetBinary(L"binary", bytes, sizeof(bytes));
    // Both are locals that end with this function, so the checks made after it hold only if the
    // bundle stores copies.
    KBundle inner, element;
    inner.SetString(L"name", L"inner");
    element.SetInt(L"n", 1);
    inner.AppendToList(L"items", &element);
    b.SetBundle(L"bundle", &inner);
    // The same element is changed and added again. The list must then hold 2 and 3, which fails if
    // it kept a pointer to the element.
    element.SetInt(L"n", 2);
    b.AppendToList(L"list", &element);
    element.SetInt(L"n", 3);
    b.AppendToList(L"list", &element);
}

// Checks what FillAllKinds stored. The ASSERT lines guard the pointers and counts used after them;
// when one fails it leaves only this helper, and the calling test goes on.
void ExpectAllKinds(KBundle& b, void* pointer) {
    EXPECT_EQ(-7, b.GetInt(L"int", 0));
    EXPECT_EQ(-(1LL << 40), b.GetInt64(L"int64", 0));
    EXPECT_EQ(3.25, b.GetDouble(L"double", 0));
    // The pointer is stored as a plain value, so it also comes back from a serialised form as long
    // as that is loaded in the same process.
    EXPECT_EQ(pointer, b.GetPtr(L"ptr"));
    EXPECT_STREQ(L"text \u4e2d", b.GetString(L"string", nullptr));
    unsigned size = 0;
    const void* data = b.GetBinary(L"binary", &size);
    ASSERT_EQ(4u, size);
    EXPECT_EQ(0, memcmp(data, "\0\xFF\x80\x07", 4));
    IBundle* inner = b.GetBundle(L"bundle");
    ASSERT_NE(nullptr, inner);
    EXPECT_STREQ(L"inner", inner->GetString(L"name", nullptr));
    ASSERT_NE(nullptr, inner->GetListItem(L"items", 0));
    EXPECT_EQ(1, inner->GetListItem(L"items", 0)->GetInt(L"n", 0));
    unsigned count = 0;
    IBundle** list = b.GetList(L"list", &count);
    ASSERT_EQ(2u, count);
    EXPECT_EQ(2, list[0]->GetInt(L"n", 0));
    EXPECT_EQ(3, list[1]->GetInt(L"n", 0));
}

TEST(KBundleForm, GoldenBytes) {
    KBundle empty;
    // The header alone: version 1, checksum 0, total length 8.
    EXPECT_EQ((Bytes{1, 0, 0, 0, 8, 0, 0, 0}), FormOf(empty));

    KBundle one;
    one.SetInt(L"a", 1);
    // The payload has 8 + 2 + 4 = 14 bytes, so the total is 22 or 0x16. The checksum is the sum of
    // the payload bytes: 1 + 1 + 4 + 0x61 + 1 = 0x68.
    EXPECT_EQ((Bytes{1, 0, 0x68, 0, 0x16, 0, 0, 0, 1, 0, 1, 0, 4, 0, 0, 0, 0x61, 0, 1, 0, 0, 0}), FormOf(one));

    KBundle binary;
    const unsigned char ff80[] = {0xFF, 0x80};
    binary.SetBinary(L"b", ff80, 2);
    // Shows that the checksum adds bytes as signed values. 6 + 1 + 2 + 0x62 is 107, then 0xFF
    // counts as -1 and 0x80 as -128, which gives -22 or 0xFFEA. Unsigned bytes would give 0x01EA.
    EXPECT_EQ((Bytes{1, 0, 0xEA, 0xFF, 0x14, 0, 0, 0, 6, 0, 1, 0, 2, 0, 0, 0, 0x62, 0, 0xFF, 0x80}), FormOf(binary));

    // Keys in ordinal order, a prefix first; a null string writes an empty value.
    KBundle order;
    order.SetString(L"b", nullptr);
    order.SetString(L"ab", L"x");
    order.SetInt64(L"a", 2);
    // The keys were set as "b", "ab", "a", so the order expected here can only come from the
    // bundle's own sorting.
    Bytes expected = FormWriter()
                         .Entry(2, L"a", {2, 0, 0, 0, 0, 0, 0, 0})
                         .Entry(5, L"ab", {'x', 0})
                         .Entry(5, L"b", {})
                         .Form();
    EXPECT_EQ(expected, FormOf(order));
    EXPECT_STREQ(L"", order.GetString(L"b", L"default"));
}

// A list's value is its elements' forms one after the other, with no count in front; the total
// length in each element's header tells where the next one begins. "l" sorts before "n", although
// the bundle was set first.
TEST(KBundleForm, NestedBundlesAndListsAreWrittenAsCompleteForms) {
    KBundle inner, outer;
    inner.SetInt(L"a", 1);
    outer.SetBundle(L"n", &inner);
    outer.AppendToList(L"l", &inner);
    outer.AppendToList(L"l", &inner);
    Bytes innerForm = FormOf(inner);
    Bytes twice = innerForm;
    twice.insert(twice.end(), innerForm.begin(), innerForm.end());
    EXPECT_EQ(FormWriter().Entry(8, L"l", twice).Entry(7, L"n", innerForm).Form(), FormOf(outer));
}

TEST(KBundleForm, EveryKindRoundTripsThroughLoadAndCopies) {
    int marker = 0;
    KBundle source;
    FillAllKinds(source, &marker);
    ExpectAllKinds(source, &marker);

    KBundle loaded;
    // An entry that the form lacks, to show that loading with clear set removes old content
    // instead of merging into it.
    loaded.SetInt(L"gone", 1);
    ASSERT_TRUE(LoadBytes(loaded, FormOf(source)));
    EXPECT_FALSE(loaded.HasKey(L"gone"));
    ExpectAllKinds(loaded, &marker);
    // Serialising the loaded bundle again must give the same bytes, which also catches differences
    // that the getters do not show.
    EXPECT_EQ(FormOf(source), FormOf(loaded));

    KBundle* copy = KBundle::CopyOf(&source);
    ASSERT_NE(nullptr, copy);
    ExpectAllKinds(*copy, &marker);
    // CopyOf hands over a new bundle that the caller has to release.
    copy->Release();

    KBundle holder;
    ASSERT_TRUE(holder.SetBundle(L"copy", &source));
    ASSERT_NE(source.GetBundle(L"bundle"), holder.GetBundle(L"copy")->GetBundle(L"bundle"));  // deep copy
    EXPECT_EQ(FormOf(source), FormOf(*holder.GetBundle(L"copy")));
}

TEST(KBundleForm, BadFormsAnswerFalseAndKeepTheEntriesBeforeTheBadOne) {
    const Bytes int3 = {1, 2, 3};
    struct Case {
        const char* name;
        Bytes form;
        bool keepsFirst;  // the good entry "a" before the bad part is kept
    };
    FormWriter good;
    good.Int(L"a", 1);
    Bytes truncated = good.Form();
    // The header still states the full 22 bytes while only 21 are handed over.
    truncated.pop_back();
    Bytes badNested = FormWriter().Int(L"x", 1).Form(1, 1);
    // Faults in the header refuse the form before an entry is read, so "a" is missing afterwards.
    // Faults in a later entry are met only when reading gets there, so "a" is already stored. Each
    // row copies `good`, which leaves the shared writer unchanged for the next one.
    const Case cases[] = {
        {"total beyond the size", FormWriter(good).Int(L"b", 2).Form(1, 0, 1), false},
        {"bytes missing", truncated, false},
        {"version 2", FormWriter(good).Form(2), false},
        {"checksum off by one", FormWriter(good).Form(1, 1), false},
        {"total length 4", FormWriter(good).Form(1, 0, 4 - static_cast<long long>(good.Form().size())), false},
        {"type 0", FormWriter(good).Entry(0, L"b", {1, 0, 0, 0}).Form(), true},
        {"type 9", FormWriter(good).Entry(9, L"b", {1, 0, 0, 0}).Form(), true},
        {"int of 3 bytes", FormWriter(good).Entry(1, L"b", int3).Form(), true},
        {"int64 of 4 bytes", FormWriter(good).Entry(2, L"b", {1, 0, 0, 0}).Form(), true},
        {"double of 9 bytes", FormWriter(good).Entry(3, L"b", Bytes(9, 0)).Form(), true},
        {"entry header cut", FormWriter(good).Raw({5, 0, 1, 0}).Form(), true},
        {"key beyond the end", FormWriter(good).Raw({5, 0, 9, 0, 0, 0, 0, 0, 'k', 0}).Form(), true},
        {"value beyond the end", FormWriter(good).Raw({5, 0, 1, 0, 9, 0, 0, 0, 'k', 0, 1}).Form(), true},
        {"nested form with a bad checksum", FormWriter(good).Entry(7, L"b", badNested).Form(), true},
        {"list element with a bad checksum", FormWriter(good).Entry(8, L"b", badNested).Form(), true},
        {"list element cut short", FormWriter(good).Entry(8, L"b", {1, 0, 0, 0, 8, 0}).Form(), true},
        {"repeated key", FormWriter(good).Int(L"a", 2).Form(), true},
        {"shorter than a header", Bytes{1, 0, 0, 0, 8, 0, 0}, false},
    };
    for (const Case& c : cases) {
        KBundle b;
        b.SetInt(L"old", 5);
        EXPECT_FALSE(LoadBytes(b, c.form)) << c.name;
        EXPECT_FALSE(b.HasKey(L"old")) << c.name;  // cleared first, also for a bad form
        EXPECT_EQ(c.keepsFirst, b.HasKey(L"a")) << c.name;
        EXPECT_FALSE(b.HasKey(L"b")) << c.name;
        // For the repeated key this shows that the first value stays: "a" is still 1 and not the 2
        // of the second entry.
        EXPECT_EQ(c.keepsFirst ? 1 : 0, b.GetInt(L"a", 0)) << c.name;
    }
    KBundle b;
    // Null data is refused although the size claims a whole header, and a size of 0 is refused
    // although the data is there.
    EXPECT_FALSE(b.Load(nullptr, 8, true));
    EXPECT_FALSE(b.Load(truncated.data(), 0, true));
}

TEST(KBundleForm, LenientReadsOfStringsTrailingBytesAndEmptyLists) {
    KBundle b;
    // The string value has five bytes: two whole characters and half of a third. The odd byte is
    // dropped and "ab" is read.
    Bytes form = FormWriter().Entry(5, L"s", {'a', 0, 'b', 0, 'c'}).Entry(8, L"l", {}).Form();
    Bytes withTail = form;
    withTail.push_back(0xAB);  // bytes after the total length are not read
    ASSERT_TRUE(LoadBytes(b, withTail));
    EXPECT_STREQ(L"ab", b.GetString(L"s", nullptr));
    unsigned count = 99;
    EXPECT_EQ(nullptr, b.GetList(L"l", &count));
    // An empty list answers null but does write the count, so 99 becomes 0. With a key of another
    // type the count is left as it was.
    EXPECT_EQ(0u, count);
    EXPECT_TRUE(b.HasKey(L"l"));
}

// A key that is already there counts as a repeated key when loading without clearing. "b" is
// removed between the loads, so its absence after the second one shows that reading stopped at "a"
// and did not go on to the free key.
TEST(KBundleForm, LoadingTheSameFormTwiceWithoutClearingFailsAtTheFirstEntry) {
    KBundle b;
    Bytes form = FormWriter().Int(L"a", 1).Int(L"b", 2).Form();
    ASSERT_TRUE(LoadBytes(b, form, false));
    b.Remove(L"b");
    EXPECT_FALSE(LoadBytes(b, form, false));
    EXPECT_FALSE(b.HasKey(L"b"));
}

TEST(KBundleForm, NestingDeeperThanTheLimitIsRefused) {
    // Wraps an empty form `depth` times, which gives depth + 1 bundles inside each other, the
    // outermost included. The limit counts that outermost one, so kMaxNesting - 1 wraps are the
    // most that load.
    auto nested = [](int depth) {
        Bytes form = FormWriter().Form();
        for (int i = 0; i < depth; ++i) form = FormWriter().Entry(7, L"n", form).Form();
        return form;
    };
    KBundle b;
    EXPECT_TRUE(LoadBytes(b, nested(KBundle::kMaxNesting - 1)));
    EXPECT_FALSE(LoadBytes(b, nested(KBundle::kMaxNesting)));
    EXPECT_FALSE(LoadBytes(b, nested(2000)));
}

TEST(KBundleItems, GettersAnswerTheirDefaultForAnotherType) {
    KBundle b;
    b.SetString(L"k", L"v");
    EXPECT_EQ(42, b.GetInt(L"k", 42));
    EXPECT_EQ(42, b.GetInt64(L"k", 42));
    EXPECT_EQ(4.5, b.GetDouble(L"k", 4.5));
    EXPECT_EQ(nullptr, b.GetPtr(L"k"));
    unsigned size = 77;
    EXPECT_EQ(nullptr, b.GetBinary(L"k", &size));
    // The size is written only when the type fits, so a caller's variable keeps its earlier value
    // after a null answer.
    EXPECT_EQ(77u, size);
    EXPECT_EQ(nullptr, b.GetBundle(L"k"));
    EXPECT_EQ(nullptr, b.GetList(L"k", &size));
    EXPECT_EQ(77u, size);
    EXPECT_EQ(nullptr, b.GetListItem(L"k", 0));
    // Setters, unlike getters, do not mind the old type: the string is replaced by an int, and
    // GetString then falls back to its default.
    EXPECT_TRUE(b.SetInt(L"k", 3));
    EXPECT_EQ(3, b.GetInt(L"k", 0));
    EXPECT_STREQ(L"dflt", b.GetString(L"k", L"dflt"));
    EXPECT_EQ(nullptr, b.GetString(nullptr, nullptr));
    EXPECT_FALSE(b.HasKey(nullptr));
}

// The key length has to fit the 2-byte field of the form. Both a null key and one that is a
// character too long must make each setter answer false, and the empty form afterwards shows that
// no partial entry was left.
TEST(KBundleItems, KeysMustBeNonNullAndFitTheLengthField) {
    std::wstring longest(KBundle::kMaxKeyLength, L'k');
    std::wstring tooLong(KBundle::kMaxKeyLength + 1, L'k');
    KBundle other;
    IBundle* list[] = {&other};
    const unsigned char byte = 1;
    for (const wchar_t* key : {static_cast<const wchar_t*>(nullptr), tooLong.c_str()}) {
        KBundle b;
        EXPECT_FALSE(b.SetInt(key, 1));
        EXPECT_FALSE(b.SetInt64(key, 1));
        EXPECT_FALSE(b.SetDouble(key, 1));
        EXPECT_FALSE(b.SetPtr(key, &b));
        EXPECT_FALSE(b.SetString(key, L"v"));
        EXPECT_FALSE(b.SetBinary(key, &byte, 1));
        EXPECT_FALSE(b.SetBundle(key, &other));
        EXPECT_FALSE(b.SetList(key, list, 1));
        EXPECT_FALSE(b.AppendToList(key, &other));
        EXPECT_EQ((Bytes{1, 0, 0, 0, 8, 0, 0, 0}), FormOf(b));
    }
    KBundle b;
    ASSERT_TRUE(b.SetInt(longest.c_str(), 9));
    KBundle copy;
    // The longest key must also survive a round trip, which shows that the limit fits the length
    // field and is not merely accepted by the setter.
    ASSERT_TRUE(LoadBytes(copy, FormOf(b)));
    EXPECT_EQ(9, copy.GetInt(longest.c_str(), 0));
}

TEST(KBundleItems, SetBundleOfItselfFailsAndOfItsOwnNestedBundleKeepsIt) {
    KBundle b, inner;
    inner.SetInt(L"x", 1);
    EXPECT_FALSE(b.SetBundle(L"self", &b));
    EXPECT_FALSE(b.HasKey(L"self"));
    ASSERT_TRUE(b.SetBundle(L"n", &inner));
    IBundle* held = b.GetBundle(L"n");
    EXPECT_NE(&inner, held);
    // Giving a bundle its own nested one back under the same key must not free it in order to
    // replace it. The pointer stays the same, so earlier holders of it remain valid.
    EXPECT_TRUE(b.SetBundle(L"n", held));
    EXPECT_EQ(held, b.GetBundle(L"n"));
    // A nested bundle stored under another key is copied before anything is replaced.
    ASSERT_TRUE(b.SetBundle(L"m", held));
    // Here the element to store is the very bundle that the new list replaces under "n". Reading x
    // = 1 back shows that it was copied before it was freed.
    ASSERT_TRUE(b.SetList(L"n", &held, 1));
    EXPECT_EQ(1, b.GetListItem(L"n", 0)->GetInt(L"x", 0));
}

// A null nested bundle is a real entry: HasKey answers true while GetBundle answers null, and the
// form has type 7 with an empty value. Copying must not stop at it, which "z_after", a key sorted
// behind it, makes visible.
TEST(KBundleItems, ANullNestedBundleSurvivesEveryCopyWithTheKeysAfterIt) {
    KBundle b;
    ASSERT_TRUE(b.SetBundle(L"a_none", nullptr));
    b.SetInt(L"z_after", 5);
    EXPECT_TRUE(b.HasKey(L"a_none"));
    EXPECT_EQ(nullptr, b.GetBundle(L"a_none"));

    KBundle copy;
    b.CopyTo(&copy);
    EXPECT_TRUE(copy.HasKey(L"a_none"));
    EXPECT_EQ(nullptr, copy.GetBundle(L"a_none"));
    EXPECT_EQ(5, copy.GetInt(L"z_after", 0));

    KBundle holder;
    ASSERT_TRUE(holder.SetBundle(L"b", &b));
    EXPECT_EQ(5, holder.GetBundle(L"b")->GetInt(L"z_after", 0));
    EXPECT_EQ(FormWriter().Entry(7, L"a_none", {}).Int(L"z_after", 5).Form(), FormOf(b));
}

// "b" is in both bundles with different types. It must take the source's string, "c" after it must
// still be copied, and the target's "own" must stay. A null target and the source itself as target
// change nothing.
TEST(KBundleItems, CopyToOverwritesTheTargetsKeysAndGoesOnPastThem) {
    KBundle source, target;
    source.SetInt(L"a", 1);
    source.SetString(L"b", L"new");
    source.SetInt(L"c", 3);
    target.SetInt(L"b", 99);
    target.SetInt(L"own", 4);
    source.CopyTo(&target);
    EXPECT_EQ(1, target.GetInt(L"a", 0));
    EXPECT_STREQ(L"new", target.GetString(L"b", nullptr));
    EXPECT_EQ(3, target.GetInt(L"c", 0));
    EXPECT_EQ(4, target.GetInt(L"own", 0));
    source.CopyTo(nullptr);
    source.CopyTo(&source);
    EXPECT_EQ(3, source.GetInt(L"c", 0));
}

TEST(KBundleItems, CopyToTheBundleThatHoldsTheSource) {
    KBundle outer, seed;
    seed.SetInt(L"n", 1);
    seed.SetInt(L"k", 2);
    outer.SetBundle(L"n", &seed);
    // Overwriting "n" in the target frees the very bundle being copied.
    outer.GetBundle(L"n")->CopyTo(&outer);
    EXPECT_EQ(1, outer.GetInt(L"n", 0));
    EXPECT_EQ(2, outer.GetInt(L"k", 0));
}

TEST(KBundleLists, RebuildKeepsOwnElementsCopiesForeignOnesAndFreesTheRest) {
    KBundle b, e;
    for (int i = 0; i < 3; ++i) {
        e.SetInt(L"n", i);
        b.AppendToList(L"l", &e);
    }
    IBundle* own0 = b.GetListItem(L"l", 0);
    IBundle* own2 = b.GetListItem(L"l", 2);
    KBundle foreign;
    foreign.SetInt(L"n", 7);
    // Covers the cases of a rebuild in one call: own elements in a new order, a foreign bundle, a
    // null, and an element named twice. The null is skipped, so five pointers give four elements;
    // the old element 1 is not named and drops out.
    IBundle* wanted[] = {own2, &foreign, nullptr, own0, own0};
    ASSERT_TRUE(b.SetList(L"l", wanted, 5));
    unsigned count = 0;
    IBundle** list = b.GetList(L"l", &count);
    ASSERT_EQ(4u, count);
    EXPECT_EQ(own2, list[0]);
    EXPECT_NE(&foreign, list[1]);
    EXPECT_EQ(7, list[1]->GetInt(L"n", 0));
    EXPECT_EQ(own0, list[2]);
    EXPECT_NE(own0, list[3]);  // a second mention is a copy
    EXPECT_EQ(0, list[3]->GetInt(L"n", -1));

    // The list's own array given back keeps it as it is.
    std::vector<IBundle*> before(list, list + count);
    ASSERT_TRUE(b.SetList(L"l", list, count));
    list = b.GetList(L"l", &count);
    EXPECT_EQ(before, std::vector<IBundle*>(list, list + count));
}

TEST(KBundleLists, SetListOnAnotherTypeStoresCopies) {
    KBundle b, e;
    b.SetInt(L"l", 1);
    e.SetInt(L"n", 5);
    IBundle* wanted[] = {&e};
    ASSERT_TRUE(b.SetList(L"l", wanted, 1));
    EXPECT_NE(&e, b.GetListItem(L"l", 0));
    EXPECT_EQ(5, b.GetListItem(L"l", 0)->GetInt(L"n", 0));
    // A null array is accepted with a count of 0 and stores an empty list, but with a count of 2
    // it is refused.
    ASSERT_TRUE(b.SetList(L"empty", nullptr, 0));
    unsigned count = 9;
    EXPECT_EQ(nullptr, b.GetList(L"empty", &count));
    EXPECT_EQ(0u, count);
    EXPECT_FALSE(b.SetList(L"bad", nullptr, 2));
}

TEST(KBundleLists, AppendAndRemove) {
    KBundle b, e;
    e.SetInt(L"n", 1);
    b.SetString(L"l", L"replaced");
    ASSERT_TRUE(b.AppendToList(L"l", &e));
    e.SetInt(L"n", 2);
    ASSERT_TRUE(b.AppendToList(L"l", &e));
    EXPECT_FALSE(b.AppendToList(L"l", nullptr));
    EXPECT_FALSE(b.RemoveFromListAt(L"l", 2));
    // Elements are matched by address, not content: `e` equals the second element but is only what
    // that element was copied from.
    EXPECT_FALSE(b.RemoveFromList(L"l", &e));  // not an element
    EXPECT_FALSE(b.RemoveFromList(L"none", &e));
    ASSERT_TRUE(b.RemoveFromList(L"l", b.GetListItem(L"l", 0)));
    unsigned count = 0;
    b.GetList(L"l", &count);
    ASSERT_EQ(1u, count);
    EXPECT_EQ(2, b.GetListItem(L"l", 0)->GetInt(L"n", 0));
    ASSERT_TRUE(b.RemoveFromListAt(L"l", 0));
    // Removing the last element leaves a list that answers like an empty one, with null and a
    // count of 0.
    EXPECT_EQ(nullptr, b.GetList(L"l", &count));
    EXPECT_EQ(0u, count);
}

TEST(KBundleItems, ClearRemoveAndRelease) {
    KBundle* b = new KBundle;
    b->SetInt(L"a", 1);
    b->SetInt(L"b", 2);
    b->Remove(L"a");
    b->Remove(nullptr);
    EXPECT_FALSE(b->HasKey(L"a"));
    EXPECT_TRUE(b->HasKey(L"b"));
    b->Clear();
    EXPECT_FALSE(b->HasKey(L"b"));
    // The bundle was made with new and is given up through Release, so it must not be used after
    // this call.
    b->Release();
}

}  // namespace
