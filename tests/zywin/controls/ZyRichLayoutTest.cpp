#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstdio>
#include <string>
#include <vector>

#include "zywin/controls/CZyRichText.h"
#include "zywin/controls/ZyRichLayout.h"
#include "zywin/controls/ZyRichMarkup.h"

namespace {

std::string Utf8(const CString& text) { return std::string(CStringA(text).GetString()); }

// One item as text: run "x@font[^align][#rrggbb]", break "|", offset ">n", link "[id:text]",
// image "img:path".
std::string Describe(const ZyRichItem& item) {
    char buffer[64];
    switch (item.kind) {
    case ZyRichItem::kBreak:
        return "|";
    case ZyRichItem::kOffset:
        std::snprintf(buffer, sizeof(buffer), ">%d", item.offset);
        return buffer;
    case ZyRichItem::kLink:
        std::snprintf(buffer, sizeof(buffer), "[%d:", item.linkId);
        return buffer + Utf8(item.text) + "]";
    case ZyRichItem::kImage:
        return "img:" + Utf8(item.text);
    case ZyRichItem::kText:
        break;
    }
    std::string out = Utf8(item.text);
    std::snprintf(buffer, sizeof(buffer), "@%x", item.font);
    out += buffer;
    if (item.align != 1) out += "^" + std::to_string(item.align);
    if (item.color != CLR_INVALID) {
        std::snprintf(buffer, sizeof(buffer), "#%02x%02x%02x", GetRValue(item.color), GetGValue(item.color),
                      GetBValue(item.color));
        out += buffer;
    }
    return out;
}

std::string DescribeAll(const std::vector<ZyRichItem>& items) {
    std::string out;
    for (const ZyRichItem& item : items) out += (out.empty() ? "" : " ") + Describe(item);
    return out;
}

// The items of markup wrapped in a root element, as the control keeps it.
std::string ParseText(const char* markup, ZyRichMarkup::Flavour flavour, WORD defaultFont = 0) {
    CZyRichText control;
    if (!control.LoadMarkup(markup)) return "<error>";
    TiXmlDocument document;
    document.Parse((std::string("<richtext>") + markup + "</richtext>").c_str(), nullptr, TIXML_ENCODING_UTF8);
    return DescribeAll(ZyRichMarkup::Parse(document.RootElement(), defaultFont, flavour));
}

struct MarkupCase {
    const char* markup;
    const char* gdi;      // "<error>": the markup does not parse
    const char* gdiplus;  // null: as the GDI flavour
};

const MarkupCase kMarkupCases[] = {
    {"x", "x@0", nullptr},
    {"<b>x</b>y", "x@4 y@0", nullptr},
    {"<B><i>x</i></B><U>u</U>", "x@5 u@2", nullptr},
    {"<s size=\"1\"><s size=\"2\">x</s></s>", "x@300", "x@0"},
    {"<s size=\"zz\">x</s><s>y</s>", "x@0 y@0", "x@0 y@0"},
    {"<g align=\"c\">x<g align=\"b\">y</g></g><g align=\"q\">z</g>", "x@0^2 y@0^3 z@0", "x@0 y@0 z@0"},
    {"<c color=\"ff0000\">x</c>y", "x@0#ff0000 y@0", nullptr},
    {"<c>x</c>", "x@0#000000", nullptr},
    {"a<br/>b<BR/>", "a@0 | b@0 |", nullptr},
    {"<o offset=\"1a\"/><o offset=\"1g\"/><o offset=\"ffffffff\"/>", ">26 >0 >32767", nullptr},
    {"<a id=\"7\" color=\"00ff00\">go<b>x</b></a>z", "[7:go] z@0", nullptr},
    {"<a>go</a><a id=\"x\"><b>in</b></a>", "[0:go] [0:]", nullptr},
    {"<img src=\"p.png\">t</img>", "t@0", "img:p.png t@0"},
    {"<img/>", "", ""},
    {"<unknown k=\"v\">x</unknown><!-- note -->y", "x@0 y@0", nullptr},
    {"\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9@0", nullptr},
    // Markup that does not parse is refused whole.
    {"<b>x", "<error>", nullptr},
    {"<b>x</i>", "<error>", nullptr},
    {"<a id=\"1\">open", "<error>", nullptr},
    {"a < b", "<error>", nullptr},
    // Unquoted values are read as far as they go.
    {"<c color=ff0000>x</c>", "x@0#ff0000", nullptr},
};

TEST(ZyRichMarkup, TagsGiveTheirRunsInBothFlavours) {
    for (const MarkupCase& c : kMarkupCases) {
        EXPECT_EQ(c.gdi, ParseText(c.markup, ZyRichMarkup::kGdi)) << c.markup;
        EXPECT_EQ(c.gdiplus ? c.gdiplus : c.gdi, ParseText(c.markup, ZyRichMarkup::kGdiplus)) << c.markup;
    }
}

TEST(ZyRichMarkup, DefaultFontIsTheBaseOfEveryRun) {
    EXPECT_EQ("x@104 y@100", ParseText("<b>x</b>y", ZyRichMarkup::kGdi, 0x100));
}

TEST(ZyRichMarkup, NestingBeyondTheLimitIsDroppedNotFollowed) {
    auto nested = [](int depth) {
        std::string deep;
        for (int i = 0; i < depth; ++i) deep += "<b>";
        deep += "x";
        for (int i = 0; i < depth; ++i) deep += "</b>";
        return deep;
    };
    EXPECT_EQ("top@0", ParseText(("top" + nested(200)).c_str(), ZyRichMarkup::kGdi));
    // Past the bound of every XML text the markup is refused before it is parsed.
    EXPECT_EQ("<error>", ParseText(("top" + nested(500)).c_str(), ZyRichMarkup::kGdi));
    std::string shallow = "<b><b><b>x</b></b></b>";
    EXPECT_EQ("x@4", ParseText(shallow.c_str(), ZyRichMarkup::kGdi));
}

TEST(ZyRichMarkup, BadMarkupLeavesTheControlEmpty) {
    CZyRichText control;
    ASSERT_TRUE(control.LoadMarkup("<b>x</b>"));
    EXPECT_EQ(1u, control.ParseItems().size());
    EXPECT_FALSE(control.LoadMarkup("<b>x"));
    EXPECT_TRUE(control.ParseItems().empty());
    EXPECT_TRUE(control.LoadMarkup(nullptr));
    EXPECT_TRUE(control.ParseItems().empty());
}

// Every character 10 wide; fonts 16 high plus 2 per size step; images known by name.
class FixedMeasure : public IZyRichMeasure {
public:
    void MeasureText(WORD, const wchar_t*, int count, float* width, float* height) override {
        *width = 10.0f * static_cast<float>(count);
        *height = 16;
        ++calls;
    }
    float FontHeight(WORD font) override { return 16.0f + 2.0f * static_cast<float>(font >> 8); }
    bool ImageSize(const wchar_t* path, float* width, float* height) override {
        if (std::wstring(path) == L"big.png") {
            *width = 40;
            *height = 40;
            return true;
        }
        if (std::wstring(path) == L"small.png") {
            *width = 8;
            *height = 6;
            return true;
        }
        return false;
    }
    int calls = 0;
};

// The pieces of the markup as "text@x,y", one per line piece.
std::string Layout(const char* markup, float right, float startX = 0, ZyRichMarkup::Flavour flavour = ZyRichMarkup::kGdi,
                   float* endX = nullptr, float* endY = nullptr) {
    TiXmlDocument document;
    document.Parse((std::string("<r>") + markup + "</r>").c_str(), nullptr, TIXML_ENCODING_UTF8);
    const std::vector<ZyRichItem> items = ZyRichMarkup::Parse(document.RootElement(), 0, flavour);
    FixedMeasure measure;
    ZyRichLayout layout(measure, ZyRichLayout::Box{0, 0, right, 3, 20, 30});
    layout.Run(items, startX, 0);
    if (endX) *endX = layout.EndX();
    if (endY) *endY = layout.EndY();
    std::string out;
    for (const ZyRichPiece& p : layout.Pieces()) {
        const ZyRichItem& item = items[static_cast<size_t>(p.item)];
        std::string text = item.kind == ZyRichItem::kImage ? "img"
                                                            : Utf8(CString(item.text.Mid(p.start, p.count)));
        char place[64];
        std::snprintf(place, sizeof(place), "@%g,%g", p.x, p.y);
        if (item.kind == ZyRichItem::kImage) std::snprintf(place, sizeof(place), "@%g,%g/%gx%g", p.x, p.y, p.width, p.height);
        out += (out.empty() ? "" : " ") + text + place;
    }
    return out;
}

struct LayoutCase {
    const char* markup;
    float right;
    const char* pieces;
};

const LayoutCase kLayoutCases[] = {
    // Runs follow each other with the spacing between them.
    {"<b>x</b>y", 100, "x@0,0 y@13,0"},
    // A run wider than the line breaks at the last character that fits.
    {"abcdefghijklmno", 100, "abcdefghij@0,0 klmno@0,20"},
    {"abcdefgh<c color=\"ff\">ijkl</c>", 100, "abcdefgh@0,0 i@83,0 jkl@0,20"},
    // A link never breaks: it moves whole to the next line.
    {"abcdefgh<a id=\"1\">link</a>z", 100, "abcdefgh@0,0 link@0,20 z@43,20"},
    // A link or image wider than an empty line stays on it instead of moving on forever.
    {"<a id=\"1\">abcdefghijkl</a>", 100, "abcdefghijkl@0,0"},
    // Lines narrower than one character still take one each.
    {"abc", 5, "a@0,0 b@0,20 c@0,40"},
    {"abc", 0, "a@0,0 b@0,20 c@0,40"},
    // Breaks use their own spacing; offsets past the edge continue over the lines.
    {"a<br/>b", 100, "a@0,0 b@0,30"},
    {"<o offset=\"fa\"/>x", 100, "x@50,40"},
    {"<o offset=\"ffffffff\"/>x", 0, "x@0,20"},
    // A larger size on an aligned run lifts it by the height difference.
    {"<s size=\"2\"><g align=\"b\">x</g><g align=\"c\">y</g>z</s>", 100, "x@0,-4 y@13,-2 z@26,0"},
};

TEST(ZyRichLayout, PlacesRunsLinksBreaksAndOffsets) {
    for (const LayoutCase& c : kLayoutCases) EXPECT_EQ(c.pieces, Layout(c.markup, c.right)) << c.markup;
}

TEST(ZyRichLayout, ImagesFitOneLineAndMissingOnesAreSkipped) {
    EXPECT_EQ("img@0,0/20x20 img@20,0/8x6 x@28,0",
              Layout("<img src=\"big.png\"/><img src=\"gone.png\"/><img src=\"small.png\"/>x", 100, 0,
                     ZyRichMarkup::kGdiplus));
    EXPECT_EQ("abcdefghi@0,0 img@0,20/20x20", Layout("abcdefghi<img src=\"big.png\"/>", 100, 0, ZyRichMarkup::kGdiplus));
}

TEST(ZyRichLayout, EndPenGivesWhereTheLastLineEnds) {
    float x = 0, y = 0;
    Layout("abcdefghijklmno", 100, 0, ZyRichMarkup::kGdi, &x, &y);
    EXPECT_EQ(53.0f, x);
    EXPECT_EQ(20.0f, y);
    // A pen that starts right of the left edge (centring) still wraps to the left edge.
    EXPECT_EQ("abcde@50,0 fghij@0,20", Layout("abcdefghij", 100, 50));
}

TEST(ZyRichLayout, LongRunIsPlacedWithFewMeasurements) {
    std::string text(20000, 'a');
    TiXmlDocument document;
    document.Parse(("<r>" + text + "</r>").c_str(), nullptr, TIXML_ENCODING_UTF8);
    const std::vector<ZyRichItem> items = ZyRichMarkup::Parse(document.RootElement(), 0, ZyRichMarkup::kGdi);
    FixedMeasure measure;
    ZyRichLayout layout(measure, ZyRichLayout::Box{0, 0, 1000, 0, 20, 20});
    layout.Run(items, 0, 0);
    EXPECT_EQ(200u, layout.Pieces().size());
    EXPECT_LT(measure.calls, 200 * 20);
}

}  // namespace
