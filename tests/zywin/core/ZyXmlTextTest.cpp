#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>

#include "zywin/core/ZyXmlText.h"

namespace {

std::string Nested(int depth, const char* tag = "dlg") {
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += std::string("<") + tag + " pos=\"1,1,-1,-1\">";
        close += std::string("</") + tag + ">";
    }
    return open + "x" + close;
}

TEST(ZyXmlText, NestingDepthNeverBelowTheParsers) {
    struct Case {
        const char* text;
        int depth;
    } cases[] = {
        {"", 0},
        {"plain text", 0},
        {"<a/>", 1},                              // the parser enters every element it reads
        {"<a></a><b></b>", 1},
        {"<a><b><c/></b></a>", 3},
        {"<a x=\"1\" y='2' />", 1},
        {"<a x=\"/>\"><b/></a>", 2},           // a quoted "/>" does not close the tag
        {"<a x='<b><c>'>text</a>", 1},          // nor do quoted tags open anything
        {"<a><!-- <b><c><d> --></a>", 1},       // comments hold no elements
        {"<a><![CDATA[<b><c>]]></a>", 1},       // nor does CDATA
        {"<?xml version=\"1.0\"?><a><b></b></a>", 2},
        {"<?xml <s><s><s></s></s></s>", 2},     // a declaration ends at its first ">"
        {"<?xml?><!DOCTYPE <a><b>", 1},
        {"<!DOCTYPE x><a/>", 1},
        {"<a>1 < 2 <3</a>", 1},                 // "<" before a space or digit opens no element
        {"</a></a><b><c></c></b>", 2},
        {"<a><b><c>", 3},                       // unclosed elements count
        {"<a><b></a><c><d>", 2},                // the parser stops at a wrong end tag
        {"<a x=y\"><b><c>", 1},                 // and at a quote in an unquoted value
        {"<\xe5\x90\x8d><b></b></\xe5\x90\x8d>", 2},
        {"<a>\xe7</a><b><c>", 3},               // a multi-byte character takes "</" with it
        {"<a x=\"\xe7\"><b>\"><c>", 2},           // in a quoted value too
        {"<a x=\"unterminated", 1},
        {"<s>&#<#;<s><t>", 3},                  // a character reference takes the "<" inside it
        {"<s>&#x<x;<s><t>", 3},
        {"<s>&#<1;<s><t>", 1},                  // one the parser cannot read stops it
        {"<\xef\xbf\xbf b><b", 2},              // the name comes after blanks and byte-order marks
        {"<\xef\xbb\xbf><b>", 1},                 // and without one the parser stops
    };
    for (const Case& c : cases) EXPECT_EQ(c.depth, ZyXmlText::NestingDepth(c.text, 1000)) << c.text;
    EXPECT_EQ(5, ZyXmlText::NestingDepth(Nested(50).c_str(), 5));  // counting stops early
    EXPECT_EQ(0, ZyXmlText::NestingDepth(nullptr, 10));
}

TEST(ZyXmlText, DeeperThanTheLimitIsRefusedWithAParseError) {
    TiXmlDocument deepest;
    EXPECT_TRUE(ZyXmlText::Parse(deepest, Nested(ZyXmlText::kMaxDepth).c_str()));
    EXPECT_FALSE(deepest.Error());

    for (int depth : {ZyXmlText::kMaxDepth + 1, 100000}) {
        TiXmlDocument document;
        document.Parse("<old/>");
        EXPECT_FALSE(ZyXmlText::Parse(document, Nested(depth).c_str())) << depth;
        EXPECT_TRUE(document.Error());
        EXPECT_EQ(nullptr, document.RootElement());  // nothing of an earlier text stays
    }
    TiXmlDocument broken;
    EXPECT_FALSE(ZyXmlText::Parse(broken, "<a><b></a>"));
    TiXmlDocument none;
    EXPECT_FALSE(ZyXmlText::Parse(none, nullptr));
    // A character cut off by the end of the text: the parser stays inside the text.
    TiXmlDocument cut;
    EXPECT_FALSE(ZyXmlText::Parse(cut, "<a>x\xe7"));
    TiXmlDocument whole;
    EXPECT_TRUE(ZyXmlText::Parse(whole, "<a>\xe7\x94\xb5</a>"));
    EXPECT_STREQ("\xe7\x94\xb5", whole.RootElement()->GetText());
}

}  // namespace
