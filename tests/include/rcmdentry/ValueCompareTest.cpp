// The value test of conditions and place-holders: every operator for numbers and
// texts, the value types, the empty and unknown operators and the base value forms.
#include <gtest/gtest.h>

#include "ZyJsonEx.h"
#include "rcmdentry/ValueCompare.h"

using opt_rcmdentry::ValueCompare;

namespace {

struct Case {
    const wchar_t* object;  // the JSON object holding the value-test keys
    const wchar_t* text;    // tested with Compare (null: a null text)
    bool expected;
};

bool Evaluate(const Case& c) {
    ZyJsonEx::Document document;
    if (!document.Parse(c.object)) return !c.expected;
    ValueCompare test;
    if (!test.Load(document)) return !c.expected;
    return test.Compare(c.text);
}

}  // namespace

TEST(ValueCompare, OperatorsAndValueTypes) {
    const Case cases[] = {
        // numbers: every operator against 10
        {L"{\"op\":\">=\",\"base_value\":10}", L"10", true},
        {L"{\"op\":\">=\",\"base_value\":10}", L"9", false},
        {L"{\"op\":\">\",\"base_value\":10}", L"10", false},
        {L"{\"op\":\">\",\"base_value\":10}", L"11", true},
        {L"{\"op\":\"==\",\"base_value\":10}", L"10", true},
        {L"{\"op\":\"==\",\"base_value\":10}", L"010", true},
        {L"{\"op\":\"<\",\"base_value\":10}", L"9", true},
        {L"{\"op\":\"<\",\"base_value\":10}", L"10", false},
        {L"{\"op\":\"<=\",\"base_value\":10}", L"10", true},
        {L"{\"op\":\"<=\",\"base_value\":10}", L"11", false},
        {L"{\"op\":\"!=\",\"base_value\":10}", L"11", true},
        {L"{\"op\":\"!=\",\"base_value\":10}", L"10", false},
        {L"{\"op\":\"*\",\"base_value\":10}", L"anything", true},
        {L"{\"op\":\"=>\",\"base_value\":10}", L"12", false},  // unknown operator
        {L"{\"op\":\"\",\"base_value\":10}", L"1", true},      // empty operator passes numbers
        {L"{\"base_value\":10}", L"1", true},
        {L"{\"op\":\"<\",\"base_value\":-5}", L"-6", true},
        {L"{\"op\":\"<\",\"base_value\":-5}", L"x", false},   // no digits read as 0
        {L"{\"op\":\"==\",\"base_value\":0}", L"", true},
        {L"{\"op\":\"==\"}", L"0", true},                     // missing base is 0
        {L"{\"op\":\"==\",\"base_value\":null}", L"0", true},
        {L"{\"op\":\"==\",\"base_value\":12.5}", L"0", true},  // a double reads as 0
        {L"{\"op\":\">\",\"base_value\":\"10abc\"}", L"11", true},  // leading integer of a text
        {L"{\"op\":\">\",\"base_value\":9000000000}", L"9000000001", true},
        {L"{\"op\":\">=\",\"base_value\":\"10\"}", L"12", true},
        {L"{\"op\":\">=\",\"base_value\":\"10\"}", L"9", false},
        {L"{\"op\":\">=\",\"base_value\":\"1\"}", nullptr, false},
        // "trash" tests numbers like "number"
        {L"{\"value_type\":\"trash\",\"op\":\">\",\"base_value\":1024}", L"2048", true},
        {L"{\"value_type\":\"trash\",\"op\":\">\",\"base_value\":1024}", L"1000", false},
        // texts: compared code unit by code unit, case-sensitively
        {L"{\"value_type\":\"string\",\"op\":\">=\",\"base_value\":\"10\"}", L"12", true},
        {L"{\"value_type\":\"string\",\"op\":\">=\",\"base_value\":\"10\"}", L"9", true},
        {L"{\"value_type\":\"string\",\"op\":\">\",\"base_value\":\"abc\"}", L"abc", false},
        {L"{\"value_type\":\"string\",\"op\":\">\",\"base_value\":\"abc\"}", L"abd", true},
        {L"{\"value_type\":\"string\",\"op\":\"==\",\"base_value\":\"abc\"}", L"abc", true},
        {L"{\"value_type\":\"string\",\"op\":\"==\",\"base_value\":\"abc\"}", L"ABC", false},
        {L"{\"value_type\":\"string\",\"op\":\"<\",\"base_value\":\"abc\"}", L"ABC", true},
        {L"{\"value_type\":\"string\",\"op\":\"<=\",\"base_value\":\"abc\"}", L"abc", true},
        {L"{\"value_type\":\"string\",\"op\":\"<=\",\"base_value\":\"abc\"}", L"abcd", false},
        {L"{\"value_type\":\"string\",\"op\":\"!=\",\"base_value\":\"abc\"}", L"abd", true},
        {L"{\"value_type\":\"string\",\"op\":\"*\",\"base_value\":\"abc\"}", L"", true},
        {L"{\"value_type\":\"string\",\"base_value\":\"abc\"}", L"abc", false},  // empty op fails texts
        {L"{\"value_type\":\"string\",\"op\":\"===\",\"base_value\":\"abc\"}", L"abc", false},
        {L"{\"value_type\":\"string\",\"op\":\"==\",\"base_value\":42}", L"42", true},  // base text of an integer
        {L"{\"value_type\":\"string\",\"op\":\"==\"}", L"0", true},
        // unknown value types fail every test
        {L"{\"value_type\":\"Number\",\"op\":\"*\"}", L"1", false},
        {L"{\"value_type\":\"bytes\"}", L"1", false},
        {L"{\"value_type\":\"\",\"op\":\">\",\"base_value\":1}", L"2", true},  // empty means number
        {L"{\"value_type\":7,\"op\":\">\",\"base_value\":1}", L"2", true},     // not a text: number
    };
    for (const Case& c : cases) EXPECT_EQ(c.expected, Evaluate(c)) << c.object << " with " << (c.text ? c.text : L"(null)");
}

TEST(ValueCompare, LoadNeedsAnObject) {
    ZyJsonEx::Document document;
    ASSERT_TRUE(document.Parse(L"[1]"));
    ValueCompare test;
    EXPECT_FALSE(test.Load(document));
}

TEST(ValueCompare, CompareNumberIgnoresTheValueType) {
    ZyJsonEx::Document document;
    ASSERT_TRUE(document.Parse(L"{\"value_type\":\"string\",\"op\":\"<\",\"base_value\":\"10\"}"));
    ValueCompare test;
    ASSERT_TRUE(test.Load(document));
    EXPECT_TRUE(test.CompareNumber(9));
    EXPECT_FALSE(test.CompareNumber(10));
}
