/*
 * Takes JSON texts through parsing, lookup and writing, and compares the tree or the error that
 * results. The reader cases go through a helper that folds a whole result into one string, either
 * the tree written back compactly or the error code with its position. The lookup tests show that
 * indexing is not a plain read: it can insert null members, lengthen arrays and replace a value by
 * a container, so the order of lookups affects what later checks see. Every test works on
 * documents of its own and shares no state with the others.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "ZyJsonEx.h"

using namespace ZyJsonEx;

namespace {

// "ok <compact text of the root>" or "error <code> <line>:<column>".
std::wstring Outcome(const std::wstring& text) {
    // The text written back need not equal the input: members come out in key order, a repeated
    // key keeps its last value, and 2.5 becomes 2.500000.
    Document doc;
    if (!doc.Parse(text.c_str())) {
        return L"error " + std::to_wstring(doc.Error.code) + L" " + std::to_wstring(doc.Error.line) + L":" +
               std::to_wstring(doc.Error.column);
    }
    CString written;
    doc.Write(written);
    return L"ok " + std::wstring(written.GetString());
}

// Puts the arrays inside one object, so the text has depth + 1 containers: Nested(2) is
// {"a":[[1]]}.
std::wstring Nested(int depth) {
    return L"{\"a\":" + std::wstring(depth, L'[') + L"1" + std::wstring(depth, L']') + L"}";
}

}  // namespace

TEST(ZyJsonExReaderTest, TextsGiveTreeOrErrorWithPosition) {
    // Reading stops once the root is complete, so -42x as a root gives -42 and 1.5 gives 1. Inside
    // an object the same leftovers are errors, because a comma or closing brace must follow: in
    // {"v":1e5} the e in column 7 is reported. A bad array at the root is reported as error 1 at
    // its start, while the same array inside an object gets the exact place, as {"a":[1,]} does
    // with 1:9.
    struct Case {
        std::wstring text;
        // The depth limit counts the outer object too, so kMaxDepth - 1 arrays inside it still
        // parse. One more fails at column 517, which is the five characters {"a": plus the 512th
        // bracket. The text with 100000 arrays stops at the same column, so the recursion goes no
        // deeper however long the input is.
        std::wstring outcome;
    } cases[] = {
        // Containers, blanks and order.
        {L"{}", L"ok {}"},
        {L"[]", L"ok []"},
        {L"{ }", L"ok {}"},
        {L"[ ]", L"ok []"},
        {L" \t\r\n{\"b\" : 1 , \"a\":[1, 2.5,\"x\",true,false,null,{}]}",
         L"ok {\"a\":[1,2.500000,\"x\",true,false,null,{}],\"b\":1}"},
        {L"{\"a\":1,\"a\":2}", L"ok {\"a\":2}"},
        {L"{} trailing text is not read", L"ok {}"},
        // Roots.
        {L"1.5", L"ok 1"},
        {L"-42x", L"ok -42"},
        {L"true", L"ok true"},
        {L"falsey", L"ok false"},
        {L"\"root\"", L"ok \"root\""},
        {L"[1] [2]", L"ok [1]"},
        {L"null", L"error 1 1:1"},
        {L" true", L"error 1 1:2"},
        {L"[1,]", L"error 1 1:1"},  // a text not starting with { reports the object attempt
        {L"", L"error 1 1:1"},
        // Separators.
        {L"{\"a\":1,}", L"error 3 1:8"},
        {L"{\"a\":[1,]}", L"error 9 1:9"},
        {L"{\"a\":[1 2]}", L"error 7 1:9"},
        {L"{\"a\":[1", L"error 7 1:8"},
        {L"{\"a\":[", L"error 9 1:7"},
        {L"{\"a\":1 \"b\":2}", L"error 7 1:8"},
        {L"{\"a\" 1}", L"error 6 1:6"},
        {L"{a:1}", L"error 3 1:2"},
        {L"{", L"error 3 1:2"},
        // Values inside an object.
        {L"{\"v\":12abc}", L"error 7 1:8"},
        {L"{\"v\":1e5}", L"error 7 1:7"},
        {L"{\"v\":+1}", L"error 9 1:6"},
        {L"{\"v\":tru}", L"error 9 1:6"},
        {L"{\"v\":nul}", L"error 9 1:6"},
        {L"{\"v\":x}", L"error 9 1:6"},
        {L"{\"v\":-}", L"error 9 1:7"},
        {L"{\"v\":-", L"error 5 1:7"},
        {L"{\"v\":-0.0}", L"ok {\"v\":-0.000000}"},
        {L"{\"v\":-.5}", L"ok {\"v\":-0.500000}"},
        {L"{\"v\":1.2.3}", L"error 5 1:11"},
        {L"{\"v\":1." + std::wstring(258, L'0') + L"}", L"ok {\"v\":1.000000}"},
        {L"{\"v\":1." + std::wstring(259, L'0') + L"}", L"error 5 1:267"},
        // Integers beyond the 64-bit range saturate at its nearer end.
        {L"{\"v\":9223372036854775807}", L"ok {\"v\":9223372036854775807}"},
        {L"{\"v\":9223372036854775808}", L"ok {\"v\":9223372036854775807}"},
        {L"{\"v\":123456789012345678901234567890}", L"ok {\"v\":9223372036854775807}"},
        {L"{\"v\":-9223372036854775808}", L"ok {\"v\":-9223372036854775808}"},
        {L"{\"v\":-9223372036854775809}", L"ok {\"v\":-9223372036854775808}"},
        {L"{\"v\":-99999999999999999999999}", L"ok {\"v\":-9223372036854775808}"},
        {L"99999999999999999999", L"ok 9223372036854775807"},
        // Strings.
        {L"{\"s\":\"a\\\"b\\/c\\\\d\"}", L"ok {\"s\":\"a\\\"b\\/c\\\\d\"}"},
        {L"{\"s\":\"\\u00E9\\u4e2D\"}", L"ok {\"s\":\"\\u00e9\x4E2D\"}"},
        {L"{\"s\":\"\\u00\"}", L"error 8 1:8"},
        {L"{\"s\":\"\\u0000\"}", L"error 8 1:8"},
        {L"{\"s\":\"\\q\"}", L"error 8 1:8"},
        {L"{\"s\":\"\\", L"error 8 1:8"},
        {L"{\"s\":\"abc", L"error 4 1:10"},
        {L"{\"s\":\"tab\there\"}", L"ok {\"s\":\"tab\\there\"}"},
        // Positions: LF starts a line, CR is an ordinary column.
        {L"{\n\n   x", L"error 3 3:4"},
        {L"{\r\r x", L"error 3 1:5"},
        {L"{\"a\":\r\n[1,\r\n2 3]}", L"error 7 3:3"},
        // Nesting is bounded.
        {Nested(Reader::kMaxDepth - 1), L"ok {\"a\":" + std::wstring(Reader::kMaxDepth - 1, L'[') + L"1" +
                                            std::wstring(Reader::kMaxDepth - 1, L']') + L"}"},
        {Nested(Reader::kMaxDepth), L"error 9 1:517"},
        {Nested(100000), L"error 9 1:517"},
    };
    for (const Case& c : cases) {
        // Only the first 80 characters go into the message, as the deepest nested text is over
        // 200000 long.
        EXPECT_EQ(c.outcome, Outcome(c.text)) << c.text.substr(0, 80);
    }
}

TEST(ZyJsonExReaderTest, ParseReplacesEarlierRootAndFailureLeavesNone) {
    Document doc;
    // Before any parse the error line is -1, which no position in a text can be.
    EXPECT_EQ(-1, doc.Error.line);
    ASSERT_TRUE(doc.Parse(L"{\"a\":1}"));
    EXPECT_FALSE(doc.Parse(L"{\"a\":"));
    // The tree of the first parse is gone as well: a failed parse does not fall back to the
    // earlier root.
    EXPECT_EQ(nullptr, doc.GetValue());
    EXPECT_TRUE(doc.IsNull());
    ASSERT_TRUE(doc.Parse(L"[5]"));
    EXPECT_EQ(5, doc[0].GetInt64());
}

TEST(ZyJsonExHandleTest, ReadsValuesByType) {
    Document doc;
    ASSERT_TRUE(doc.Parse(L"{\"d\":1.5,\"i\":-12,\"s\":\"\\u00e9\",\"t\":true,\"n\":null,\"o\":{\"x\":1},\"a\":[1,2,3]}"));
    // GetInt64 answers for integers only and converts nothing: 1.5 gives 0 and not 1, and true
    // gives 0. A result of 0 therefore does not prove that the value is the number zero.
    EXPECT_EQ(0, doc[L"d"].GetInt64());
    EXPECT_EQ(-12, doc[L"i"].GetInt64());
    EXPECT_EQ(0, doc[L"s"].GetInt64());
    EXPECT_EQ(0, doc[L"t"].GetInt64());
    EXPECT_STREQ(L"\x00E9", doc[L"s"].GetString());
    EXPECT_EQ(nullptr, doc[L"i"].GetString());
    EXPECT_TRUE(doc[L"n"].IsNull());
    EXPECT_FALSE(doc[L"t"].IsNull());
    // Size counts the direct children of a container; a string has none, whatever its length.
    EXPECT_EQ(3, doc[L"a"].Size());
    EXPECT_EQ(1, doc[L"o"].Size());
    EXPECT_EQ(0, doc[L"s"].Size());
    EXPECT_EQ(3, doc[L"a"][2].GetInt64());
    EXPECT_TRUE(doc.HasKey(L"o"));
    // Keys are compared with case.
    EXPECT_FALSE(doc.HasKey(L"O"));
    EXPECT_FALSE(doc[L"a"].HasKey(L"o"));

    ValueLong wide(nullptr);  // 32-bit integers read widened with their sign
    Reader reader(L"-7");
    ASSERT_TRUE(wide.Parse(reader));
    // The value lives on the stack and has no parent, so this handle merely refers to it.
    EXPECT_EQ(-7, Handle(nullptr, &wide).GetInt64());
}

TEST(ZyJsonExHandleTest, WalksMembersInKeyOrder) {
    Document doc;
    ASSERT_TRUE(doc.Parse(L"{\"b\":1,\"a\":2,\"B\":3,\"\x00E9\":4}"));
    std::wstring names;
    for (MemberPos pos = doc.FirstMember(); pos; pos = doc.NextMember(pos)) {
        names += doc.MemberName(pos).GetString();
        names += L' ';
    }
    // The order is that of the code units, not alphabetical: B is 0x42, a is 0x61, b is 0x62 and
    // the accented letter 0xE9.
    EXPECT_EQ(L"B a b \x00E9 ", names);
    // This member is a number, so there is nothing to walk.
    EXPECT_EQ(nullptr, doc[L"a"].FirstMember());
    EXPECT_EQ(nullptr, doc.NextMember(nullptr));
    EXPECT_EQ(CString(), doc.MemberName(nullptr));
    Document empty;
    ASSERT_TRUE(empty.Parse(L"{}"));
    EXPECT_EQ(nullptr, empty.FirstMember());
}

// A member's own position is its entry's place in the map: the one the walk gives, also
// after a repeated key, a lookup that inserts and a lookup that replaces the member.
TEST(ZyJsonExHandleTest, EachMemberCarriesItsMapPosition) {
    Document doc;
    ASSERT_TRUE(doc.Parse(L"{\"b\":1,\"a\":{\"x\":[5,6]},\"c\":\"s\",\"b\":true}"));
    doc[L"d"];           // inserted as null
    doc[L"c"][L"y"];     // the string replaced by an object
    doc[L"b"][0];        // the boolean replaced by an array
    int members = 0;
    for (MemberPos pos = doc.FirstMember(); pos; pos = doc.NextMember(pos), ++members) {
        const CString name = doc.MemberName(pos);
        // Looking up a name that the walk has just given finds an existing member, so nothing is
        // inserted while the position is in use.
        const Value* member = doc[name.GetString()].GetValue();
        ASSERT_NE(nullptr, member) << name.GetString();
        EXPECT_EQ(pos, member->MemberPosition()) << name.GetString();
    }
    // a, b, c and d: the repeated b has one entry.
    EXPECT_EQ(4, members);
    const Value* inner = doc[L"a"][L"x"].GetValue();
    EXPECT_EQ(doc[L"a"].FirstMember(), inner->MemberPosition());
    // Array elements carry their index, a root nothing.
    EXPECT_EQ(nullptr, doc[L"a"][L"x"][1].GetValue()->MemberPosition());
    // Elements count from 0, so the second one has position 1.
    EXPECT_EQ(1, doc[L"a"][L"x"][1].GetValue()->Position());
    EXPECT_EQ(nullptr, doc.GetValue()->MemberPosition());
}

TEST(ZyJsonExHandleTest, LookupsChangeTheTreeAsDocumented) {
    struct Case {
        const char* name;
        const wchar_t* text;
        // The lambdas capture nothing and so convert to this plain function pointer. They drop the
        // handle they get, because the lookup alone makes the change.
        void (*act)(Document& doc);
        // An index past the end fills up to and including itself, so [3] on an empty array leaves
        // four nulls. A member or element of the wrong type is replaced and its old content lost,
        // but a root keeps its type: a key on an array root or an index on an object root yields
        // an empty handle and changes nothing.
        const wchar_t* after;
    } cases[] = {
        {"missing member inserted as null", L"{}", [](Document& d) { d[L"x"]; }, L"{\"x\":null}"},
        {"index past the end grows with nulls", L"{\"a\":[]}", [](Document& d) { d[L"a"][3]; },
         L"{\"a\":[null,null,null,null]}"},
        {"index inside changes nothing", L"{\"a\":[1,2]}", [](Document& d) { d[L"a"][1]; }, L"{\"a\":[1,2]}"},
        {"negative index changes nothing", L"{\"a\":[]}", [](Document& d) { d[L"a"][-1]; }, L"{\"a\":[]}"},
        {"key on a number member makes it an object", L"{\"a\":5}", [](Document& d) { d[L"a"][L"k"]; },
         L"{\"a\":{\"k\":null}}"},
        {"index on a string element makes it an array", L"{\"a\":[\"s\"]}", [](Document& d) { d[L"a"][0][1]; },
         L"{\"a\":[[null,null]]}"},
        {"key on an array member makes it an object", L"{\"a\":[1]}", [](Document& d) { d[L"a"][L"k"]; },
         L"{\"a\":{\"k\":null}}"},
        {"key on an array root reaches nothing", L"[1]", [](Document& d) { d[L"x"][L"y"]; }, L"[1]"},
        {"index on an object root reaches nothing", L"{}", [](Document& d) { d[0]; }, L"{}"},
        {"HasKey reads only", L"{}", [](Document& d) { d.HasKey(L"x"); }, L"{}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Document doc;
        ASSERT_TRUE(doc.Parse(c.text));
        c.act(doc);
        CString written;
        doc.Write(written);
        EXPECT_EQ(CString(c.after), written);
    }
}

TEST(ZyJsonExHandleTest, ReplacedHandleRefersToTheNewContainer) {
    Document doc;
    ASSERT_TRUE(doc.Parse(L"{\"a\":5,\"b\":[\"s\"]}"));
    Handle a = doc[L"a"];
    Handle k = a[L"k"];
    EXPECT_TRUE(k.IsNull());
    // The lookup replaced the 5 by an object, and the handle it was made through follows: it now
    // sees the one new member instead of the deleted number.
    EXPECT_EQ(1, a.Size());
    EXPECT_TRUE(doc[L"a"].HasKey(L"k"));

    Handle element = doc[L"b"][0];
    // Turns the string into an array of three nulls; the check after it reads through the old
    // handle.
    element[2];
    EXPECT_EQ(3, element.Size());

    // A value used as its own handle is deleted by the replacement; the result still works.
    Value* self = doc[L"b"][0][0].GetValue();
    // From here on self dangles, so the new object is reached again from the document. Before, it
    // was the null that the lookup above had put at the front of the array.
    Handle inner = (*self)[L"z"];
    EXPECT_TRUE(inner.IsNull());
    EXPECT_TRUE(doc[L"b"][0][0].HasKey(L"z"));

    // HasKey inserts nothing, so it can show that x is absent first; the later true then comes
    // from the lookup in between.
    EXPECT_TRUE(doc.HasKey(L"x") == false);
    Handle missing = doc[L"x"];
    EXPECT_TRUE(doc.HasKey(L"x"));
    // IsNull is true for a member holding null as well as for a handle without a value; HasKey or
    // GetValue tells them apart.
    EXPECT_TRUE(missing.IsNull());
}

TEST(ZyJsonExHandleTest, EmptyHandleAndRootlessDocument) {
    Handle empty = Handle::Empty();
    EXPECT_TRUE(empty.IsNull());
    EXPECT_EQ(0, empty.Size());
    EXPECT_EQ(nullptr, empty.GetString());
    EXPECT_EQ(0, empty.GetInt64());
    EXPECT_TRUE(empty[L"x"].IsNull());
    EXPECT_EQ(nullptr, empty[0].GetValue());
    // Asked again after the two lookups, to see that they left no value behind in what Empty
    // returns.
    EXPECT_EQ(nullptr, Handle::Empty().GetValue());

    Document doc;
    // A key lookup gives a document without a root an object to hold the member. An index does not
    // create an array in the same way, as the last check shows.
    doc[L"made"];
    CString written;
    ASSERT_TRUE(doc.Write(written));
    EXPECT_EQ(CString(L"{\"made\":null}"), written);
    Document none;
    EXPECT_EQ(nullptr, none[0].GetValue());
}

TEST(ZyJsonExWriterTest, PrettyOutputBreaksContainersOnly) {
    Document doc;
    ASSERT_TRUE(doc.Parse(L"{\"c\":{},\"a\":[1,2],\"b\":[3],\"d\":[{}]}"));
    CString pretty;
    ASSERT_TRUE(doc.Write(pretty, true, 2));
    // An array stays on one line if its only element is a plain value, as [3] does; two elements
    // or a container inside break it. An object breaks even when empty. The comma between array
    // elements is followed by a blank before the line break, the one between members is not.
    EXPECT_EQ(CString(L"{\r\n"
                      L"  \"a\" : [\r\n"
                      L"    1, \r\n"
                      L"    2\r\n"
                      L"  ],\r\n"
                      L"  \"b\" : [3],\r\n"
                      L"  \"c\" : {\r\n"
                      L"  },\r\n"
                      L"  \"d\" : [\r\n"
                      L"    {\r\n"
                      L"    }\r\n"
                      L"  ]\r\n"
                      L"}"),
              pretty);
}

TEST(ZyJsonExWriterTest, EscapesControlAndLatinCodeUnits) {
    Document doc;
    ASSERT_TRUE(doc.Parse(L"\"\\b\\t\\n\\f\\r\\\"\\/\\\\\\u0001\\u001f\\u007F\\u00ff\\u0100\\u4e2d ~\""));
    CString written;
    ASSERT_TRUE(doc.Write(written));
    EXPECT_EQ(CString(L"\"\\b\\t\\n\\f\\r\\\"\\/\\\\\\u0001\\u001f\\u007f\\u00ff\x0100\x4E2D ~\""), written);
    Document again;  // and reads back to the same text
    ASSERT_TRUE(again.Parse(written));
    EXPECT_STREQ(doc.GetString(), again.GetString());
}
