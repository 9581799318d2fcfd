// The string layer: operations, ordering and formatting with the platform's wide
// meaning, binary-safe narrow strings and UTF-8 conversion.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "CString.h"
#include "CStringA.h"
#include "TextFormat.h"

namespace {

// One row of the operations table. The operation is a plain function pointer, so its lambda can't
// capture anything.
struct OpCase {
    const char* name;
    const wchar_t* input;
    CString (*op)(CString);
    const wchar_t* expected;
};

// Taking the text by value lets a row's literal turn into a CString of its own, which the
// operation may change freely.
CString Apply(CString s, CString (*op)(CString)) { return op(s); }

// Operations whose own result is not the changed text, such as Replace and Insert, change the copy
// and return it. Rows worth knowing: Mid(-2, 2) moves the start to 0 but keeps the count, giving
// "ab"; Replace does not look again at what it put in, so "aa" with "a" to "aa" ends at "aaaa"; an
// empty pattern changes nothing; Insert at 9 in "ab" appends.
const OpCase kOps[] = {
    {"Mid", L"abcdef", [](CString s) { return s.Mid(2, 3); }, L"cde"},
    {"Mid to end", L"abcdef", [](CString s) { return s.Mid(4); }, L"ef"},
    {"Mid clamps count", L"abc", [](CString s) { return s.Mid(1, 99); }, L"bc"},
    {"Mid past end", L"abc", [](CString s) { return s.Mid(5, 2); }, L""},
    {"Mid negative first", L"abc", [](CString s) { return s.Mid(-2, 2); }, L"ab"},
    {"Left", L"abcdef", [](CString s) { return s.Left(2); }, L"ab"},
    {"Left clamps", L"ab", [](CString s) { return s.Left(9); }, L"ab"},
    {"Left negative", L"ab", [](CString s) { return s.Left(-1); }, L""},
    {"Right", L"abcdef", [](CString s) { return s.Right(2); }, L"ef"},
    {"Right clamps", L"ab", [](CString s) { return s.Right(9); }, L"ab"},
    {"Trim", L" \t a b \r\n", [](CString s) { return s.Trim(); }, L"a b"},
    {"TrimLeft", L"  a ", [](CString s) { return s.TrimLeft(); }, L"a "},
    {"TrimRight", L"  a ", [](CString s) { return s.TrimRight(); }, L"  a"},
    {"Trim char", L"xxaxx", [](CString s) { return s.Trim(L'x'); }, L"a"},
    {"TrimRight set", L"path\\/\\", [](CString s) { return s.TrimRight(L"\\/"); }, L"path"},
    {"Trim all blank", L"   ", [](CString s) { return s.Trim(); }, L""},
    {"Replace", L"a.b.c", [](CString s) { s.Replace(L".", L"::"); return s; }, L"a::b::c"},
    {"Replace growing pattern", L"aa", [](CString s) { s.Replace(L"a", L"aa"); return s; }, L"aaaa"},
    {"Replace to empty", L"a--b", [](CString s) { s.Replace(L"-", L""); return s; }, L"ab"},
    {"Replace empty pattern", L"ab", [](CString s) { s.Replace(L"", L"x"); return s; }, L"ab"},
    {"Replace char", L"a/b/c", [](CString s) { s.Replace(L'/', L'\\'); return s; }, L"a\\b\\c"},
    {"Remove", L"a b c", [](CString s) { s.Remove(L' '); return s; }, L"abc"},
    // Only ASCII letters change case (the runtime's "C" locale), on every platform.
    {"MakeLower", L"AbC\u00C9", [](CString s) { return s.MakeLower(); }, L"abc\u00C9"},
    {"MakeUpper", L"aBc", [](CString s) { return s.MakeUpper(); }, L"ABC"},
    {"Insert", L"ac", [](CString s) { s.Insert(1, L"b"); return s; }, L"abc"},
    {"Insert past end", L"ab", [](CString s) { s.Insert(9, L'c'); return s; }, L"abc"},
    {"Delete", L"abcd", [](CString s) { s.Delete(1, 2); return s; }, L"ad"},
    {"SpanIncluding", L"123abc", [](CString s) { return s.SpanIncluding(L"0123456789"); }, L"123"},
    {"SpanExcluding", L"key=value", [](CString s) { return s.SpanExcluding(L"="); }, L"key"},
    {"Concatenate", L"a", [](CString s) { return s + L"b" + CString(L"c") + L'd'; }, L"abcd"},
    {"Literal first", L"b", [](CString s) { return L"a" + s; }, L"ab"},
};

TEST(CStringTest, OperationsTable) {
    for (const OpCase& c : kOps) {
        EXPECT_STREQ(c.expected, Apply(c.input, c.op).GetString()) << c.name;
    }
}

// The separators stand at 1 and 3 and ".txt" starts at 5. A start position outside the text, 99 or
// -1, finds nothing; it is not moved to the nearest end.
TEST(CStringTest, FindAndReverseFind) {
    CString s(L"a\\b\\c.txt");
    EXPECT_EQ(1, s.Find(L'\\'));
    EXPECT_EQ(3, s.Find(L'\\', 2));
    EXPECT_EQ(-1, s.Find(L'\\', 4));
    EXPECT_EQ(5, s.Find(L".txt"));
    EXPECT_EQ(-1, s.Find(L"zip"));
    EXPECT_EQ(-1, s.Find(L'a', 99));
    EXPECT_EQ(-1, s.Find(L'a', -1));
    EXPECT_EQ(3, s.ReverseFind(L'\\'));
    EXPECT_EQ(-1, s.ReverseFind(L'/'));
    EXPECT_EQ(1, s.FindOneOf(L"/\\"));
}

// Tokenize moves pos past each token and sets it to -1 when none is left. The loop therefore tests
// pos and not the token, and it does so before storing, so the empty string of the last call is
// not kept.
TEST(CStringTest, TokenizeSkipsEmptyTokensAndEnds) {
    CString s(L",a,,bc;d,");
    std::vector<std::wstring> tokens;
    int pos = 0;
    for (CString t = s.Tokenize(L",;", pos); pos >= 0; t = s.Tokenize(L",;", pos))
        tokens.push_back(t.GetString());
    EXPECT_EQ((std::vector<std::wstring>{L"a", L"bc", L"d"}), tokens);
    EXPECT_EQ(-1, pos);
}

TEST(CStringTest, CompareAndMapOrdering) {
    EXPECT_LT(CString(L"abc").Compare(L"abd"), 0);
    EXPECT_GT(CString(L"b").Compare(L"abc"), 0);
    EXPECT_EQ(0, CString(L"abc").Compare(L"abc"));
    EXPECT_LT(CString(L"ab").Compare(L"abc"), 0);
    EXPECT_NE(0, CString(L"ABC").Compare(L"abc"));
    EXPECT_EQ(0, CString(L"ABC").CompareNoCase(L"abc"));
    // Ordinal: upper case sorts before lower case, high code units after ASCII.
    EXPECT_LT(CString(L"Z"), CString(L"a"));
    // The code unit 0xE9 is above "z" (0x7A); a linguistic order would put the accented letter
    // near "e".
    EXPECT_LT(CString(L"z"), CString(L"\u00E9"));
    EXPECT_TRUE(CString(L"x") == L"x");
    EXPECT_TRUE(L"x" != CString(L"y"));

    std::map<CString, int> m;
    m[L"b"] = 2;
    m[L"a"] = 1;
    // Finds the entry made from the literal, because keys compare by text: 3 replaces 2 and the
    // size stays 2.
    m[CString(L"b")] = 3;
    ASSERT_EQ(2u, m.size());
    EXPECT_EQ(L"a", m.begin()->first);
    EXPECT_EQ(3, m[L"b"]);
}

TEST(CStringTest, AccessAndBuffer) {
    CString s(L"abc");
    EXPECT_EQ(L'b', s[1]);
    // A size_t index must compile as well as an int one, without an ambiguous overload.
    EXPECT_EQ(L'c', s[size_t(2)]);
    // Past the end of the three characters, reading gives 0.
    EXPECT_EQ(0, s.GetAt(7));
    s.SetAt(0, L'x');
    EXPECT_STREQ(L"xbc", s);
    EXPECT_FALSE(s.IsEmpty());
    s.Empty();
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(0, s.GetLength());

    // An API writes into the buffer; ReleaseBuffer() finds the end.
    wchar_t* buf = s.GetBuffer(260);
    // The string does not know its new length until ReleaseBuffer() looks for the terminator, so
    // GetLength() is meaningful after that call.
    wcscpy(buf, L"C:\\Windows");
    s.ReleaseBuffer();
    EXPECT_EQ(10, s.GetLength());
    EXPECT_STREQ(L"C:\\Windows", s);

    // GetBuffer keeps the text; an explicit length cuts it.
    s.GetBuffer(2);
    // Asking for 2 did not shorten the 10 characters already there; the 3 given here does, leaving
    // the drive and its backslash.
    s.ReleaseBuffer(3);
    EXPECT_STREQ(L"C:\\", s);

    // Sets the length to 2 at once, so both characters have to be written. Nothing writes a
    // terminator here, and the explicit length below makes a search for one unnecessary.
    wchar_t* set = s.GetBufferSetLength(2);
    set[0] = L'o';
    set[1] = L'k';
    s.ReleaseBuffer(2);
    EXPECT_STREQ(L"ok", s);
}

// Wide formats have the platform's meaning: %s is wide, %S narrow, and the 64-bit
// spellings of both runtimes are accepted.
TEST(CStringTest, FormatTable) {
    CString wide(L"w\u00E9de");
    struct Case { const wchar_t* expected; CString actual; };
    // Builds each row's text in a fresh string, so rows can't affect one another.
    auto fmt = [](const wchar_t* f, auto... a) { CString s; s.Format(f, a...); return s; };
    // The 64-bit rows use values around 2^40, since an argument read as 32 bits would then print
    // something else. The first row hands over the CString itself, not its pointer. "%*d" takes
    // its width from the arguments: 4 and 7 give three spaces and the 7.
    const Case cases[] = {
        {L"[w\u00E9de]", fmt(L"[%s]", wide)},
        {L"[lit]", fmt(L"[%s]", L"lit")},
        {L"[nar]", fmt(L"[%S]", "nar")},
        {L"[nar|wide]", fmt(L"[%hs|%ls]", "nar", L"wide")},
        {L"[  ab]", fmt(L"[%4s]", L"ab")},
        {L"[ab  ]", fmt(L"[%-4s]", L"ab")},
        {L"[ab]", fmt(L"[%.2s]", L"abcd")},
        {L"-1099511627776", fmt(L"%I64d", -(1LL << 40))},
        {L"1099511627776", fmt(L"%lld", 1LL << 40)},
        {L"18446744073709551615", fmt(L"%I64u", ~0ULL)},
        {L"ffffffffff", fmt(L"%I64x", (1ULL << 40) - 1)},
        {L"42 -7 2a 2A 0042", fmt(L"%d %i %x %X %04u", 42, -7, 42, 42, 42u)},
        {L"Z!", fmt(L"%c%C", L'Z', '!')},
        {L"100%", fmt(L"%d%%", 100)},
        {L"1.5K", fmt(L"%.1fK", 1536 / 1024.0)},
        {L"[   7]", fmt(L"[%*d]", 4, 7)},
        {L"", fmt(L"")},
    };
    for (const Case& c : cases) EXPECT_STREQ(c.expected, c.actual) << c.expected;

    CString appended(L"x=");
    // Adds to the text already there, where Format replaces it.
    appended.AppendFormat(L"%d,%s", 1, L"y");
    EXPECT_STREQ(L"x=1,y", appended);
}

TEST(CStringTest, FormatNeverWritesThroughPercentN) {
    // A count written by %n would be 1 at that place, which can't be confused with 12345.
    int target = 12345;
    CString s;
    // The %n prints nothing but still has to use up its argument, or %d would print part of the
    // pointer instead of 7.
    s.Format(L"a%nb%d", &target, 7);
    EXPECT_STREQ(L"ab7", s);
    EXPECT_EQ(12345, target);
}

// The rewriting both runtimes see, including the native one used by the fuzz build.
TEST(TextFormatTest, TranslationTable) {
    using R = TextFormat::Runtime;
    // Each row names the runtime it is translated for, so both sets of rules are checked whichever
    // runtime the test runs on.
    struct Case { const wchar_t* in; R runtime; const wchar_t* out; };
    // In a wide format the C standard, which glibc follows, makes %s narrow, so it becomes %ls
    // there. For Msvcrt the width is spelled out as %ls or %hs. Flags, width and precision stay in
    // place: "%-10.3s" becomes "%-10.3ls". %n turns into %.0s, which takes a pointer argument and
    // prints no characters, so later arguments keep their places. A lone % at the end passes
    // through.
    const Case cases[] = {
        {L"%s %S %c %C", R::Glibc, L"%ls %s %lc %c"},
        {L"%s %S %c %C", R::Msvcrt, L"%ls %hs %lc %hc"},
        {L"%hs %ls %ws", R::Glibc, L"%s %ls %ls"},
        {L"%-10.3s", R::Glibc, L"%-10.3ls"},
        {L"%I64d %lld %I64u %I32d", R::Glibc, L"%lld %lld %llu %d"},
        {L"%I64d %lld %I32d", R::Msvcrt, L"%I64d %I64d %I32d"},
        {L"%Iu %zu", R::Glibc, L"%zu %zu"},
        {L"%zu", R::Msvcrt, L"%Iu"},
        {L"%n %hn", R::Msvcrt, L"%.0s %.0s"},
        {L"100%% %5.2f %p", R::Glibc, L"100%% %5.2f %p"},
        {L"trailing %", R::Glibc, L"trailing %"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::wstring(c.out), TextFormat::Translate(c.in, c.runtime)) << c.in;

    // A narrow format reads %s as narrow and %S as wide.
    EXPECT_EQ("%s %ls", TextFormat::Translate("%s %S", R::Glibc));
    EXPECT_EQ("%hs %ls", TextFormat::Translate("%s %S", R::Msvcrt));
}

// Nine bytes with zeros at 4 and 7: a length taken from the first zero would be 4.
TEST(CStringATest, BinarySafeWithExplicitLength) {
    const char png[] = {'\x89', 'P', 'N', 'G', '\0', '\r', '\n', '\0', 'x'};
    CStringA a(png, sizeof(png));
    ASSERT_EQ(static_cast<int>(sizeof(png)), a.GetLength());
    EXPECT_EQ(0, memcmp(png, a.GetString(), sizeof(png)));
    EXPECT_EQ('\0', a.GetString()[a.GetLength()]);  // terminated, not counted

    CStringA b = a;
    // The length is needed because the literal starts with a zero. The append is made to a copy,
    // and the checks below show that the first string keeps its nine bytes.
    b.AppendBytes("\0z", 2);
    EXPECT_EQ(a.GetLength() + 2, b.GetLength());
    EXPECT_EQ('z', b[b.GetLength() - 1]);
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a == CStringA(png, sizeof(png)));
    // Zeros inside take part in equality, not just the text before the first one.
    EXPECT_FALSE(CStringA("ab\0c", 4) == CStringA("ab\0d", 4));

    // Bytes 4 to 6, starting with a zero.
    CStringA mid = a.Mid(4, 3);
    EXPECT_EQ(3, mid.GetLength());
    // The search starts behind the zero at 4 and finds the next one at 7.
    EXPECT_EQ(7, a.Find('\0', 5));
}

TEST(CStringATest, OperationsAndFormat) {
    CStringA s("  Key = Value ");
    s.Trim();
    EXPECT_STREQ("Key = Value", s);
    EXPECT_EQ(4, s.Find('='));
    // Lowers a copy, since MakeLower changes the string it is called on.
    EXPECT_STREQ("key = value", CStringA(s).MakeLower());
    EXPECT_EQ(0, s.CompareNoCase("KEY = VALUE"));
    // Bytes order as unsigned values: a UTF-8 lead byte sorts after ASCII.
    EXPECT_LT(CStringA("z"), CStringA("\xC3\xA9"));

    CStringA f;
    // %S converts wide text the runtime's way (its code page), so ASCII only here.
    f.Format("%s|%S|%I64d|%lld|%c", "n", L"wide", -5LL, 6LL, 'c');
    EXPECT_STREQ("n|wide|-5|6|c", f.GetString());
}

// One, two, three and four byte sequences in one text. In UTF-16 they give 5 + 1 + 2 + 1 + 2 = 11
// units.
TEST(CStringConversionTest, Utf8RoundTrip) {
    const char* utf8 = "h\xC3\xA9llo \xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x98\x80";
    CString wide(utf8);
    EXPECT_STREQ(L"h\u00E9llo \u4E2D\u6587 \U0001F600", wide);
    EXPECT_EQ(11, wide.GetLength());  // the emoji takes a surrogate pair
    CStringA back(wide);
    EXPECT_STREQ(utf8, back);

    // Four bytes become three units and four bytes again; the zero in the middle ends neither
    // conversion.
    CStringA withZero("a\0\xC3\xA9", 4);
    CString w(withZero);
    ASSERT_EQ(3, w.GetLength());
    EXPECT_EQ(L'\u00E9', w[2]);
    EXPECT_EQ(4, CStringA(w).GetLength());
}

TEST(CStringConversionTest, InvalidUtf8BecomesReplacementCharacter) {
    // The literal is split because "b" is a hex digit and would otherwise join the escape before
    // it. The 0xFF can't start a sequence, and the 0xC3 at the end lacks its second byte; the "b"
    // between them must survive.
    CString w("a\xFF" "b\xC3");
    EXPECT_EQ(L'a', w[0]);
    EXPECT_EQ(L'\xFFFD', w[1]);
    EXPECT_EQ(L'b', w[2]);
    EXPECT_EQ(L'\xFFFD', w[w.GetLength() - 1]);
}

TEST(CStringConversionTest, NullPointersGiveEmptyStrings) {
    // The casts choose the wide or the narrow constructor; a bare nullptr would not say which.
    EXPECT_TRUE(CString(static_cast<const wchar_t*>(nullptr)).IsEmpty());
    EXPECT_TRUE(CString(static_cast<const char*>(nullptr)).IsEmpty());
    EXPECT_TRUE(CStringA(static_cast<const wchar_t*>(nullptr)).IsEmpty());
    CString s(L"x");
    s += static_cast<const wchar_t*>(nullptr);
    EXPECT_STREQ(L"x", s);
    // A null pattern counts as not found, and appending null above leaves the text as it was.
    EXPECT_EQ(-1, s.Find(static_cast<const wchar_t*>(nullptr)));
}

}  // namespace
