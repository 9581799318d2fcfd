/*
 * Checks how style, colour and string documents become table entries: attribute parsing on a
 * single ZyStyle first, then whole documents given as text, then the documents of the built
 * program. The three tables are process-wide singletons, and a load replaces what they held, so
 * the tests load what they need or an empty list to start from. Colour sets have to be loaded
 * before styles, because a style takes over the set of its own name while it is loaded.
 */
#include <gtest/gtest.h>

#include "ChildSuite.h"
#include "support/ProgramFolder.h"
#include "zywin/core/ZyResManager.h"

#include "zywin/core/ZyColor.h"
#include "zywin/core/ZyColorTable.h"
#include "zywin/core/ZyString.h"
#include "zywin/core/ZyStyle.h"
#include "zywin/core/ZyStylePool.h"

namespace {

using Docs = std::vector<CStringA>;

// The pointer is used without a null check because an unknown name gives the shared default style.
// Comparing an address with &Style("") therefore tells whether a name is defined.
ZyStyle& Style(const char* name) { return *ZyStylePool::Instance().GetStyle(name); }

TEST(ZyStyle, AttributesAndResults) {
    // The result tells three cases apart: 1 for a colour or a known cursor word, 0 for the other
    // known attributes, and E_FAIL for an unknown name or cursor word. Note that 1 is a success
    // code, so SUCCEEDED accepts it like 0.
    struct Case {
        const char* name;
        const char* value;
        HRESULT result;
    } cases[] = {
        {"crbg", "010203", 1},     {"crbghover", "1", 1},    {"crbgdisable", "1", 1},   {"crbgpush", "1", 1},
        {"crtext", "1", 1},        {"crhover", "1", 1},      {"crdisabled", "1", 1},    {"crpush", "1", 1},
        {"crshadow", "1", 1},      {"textmode", "25", 0},    {"font", "0200", 0},       {"hoverfont", "1", 0},
        {"pushfont", "1", 0},      {"x-margin", "1", 0},     {"y-margin", "1", 0},      {"margin", "1", 0},
        {"spacing", "1", 0},       {"linespacing", "1", 0},  {"cursor", "hand", 1},     {"cursor", "arrow", 1},
        {"cursor", "wait", E_FAIL}, {"skin", "s", 0},        {"shadow", "1", 0},        {"gdiplus", "1", 0},
        {"gdipluscalctxt", "1", 0}, {"yhresizedisable", "1", 0}, {"gditxtrndhit", "1", 0}, {"alphabg", "1", 0},
        {"alphatxt", "1", 0},      {"bggdiplus", "1", 0},    {"textmodeex", "1", 0},    {"name", "n", 0},
        {"class", "x", E_FAIL},    {"unknown", "1", E_FAIL},
    };
    for (const Case& c : cases) {
        // A fresh style for each row, so no result depends on an attribute set before.
        ZyStyle style;
        EXPECT_EQ(c.result, style.SetAttribute(c.name, c.value, TRUE)) << c.name << "=" << c.value;
    }
}

TEST(ZyStyle, Defaults) {
    // An empty list drops the styles of earlier tests and leaves the defaults.
    ZyStylePool::Instance().LoadStylesFromDocuments({});
    const ZyStyle& s = Style("no such style");
    EXPECT_EQ(&s, &Style(""));
    EXPECT_EQ(0x28u, s.textMode);
    EXPECT_EQ(20, s.lineSpacing);
    EXPECT_EQ(CLR_INVALID, s.crBg);
    EXPECT_EQ(0xCCCCCCu, s.crDisabled);
    EXPECT_EQ(0x010101u, s.crShadow);
    EXPECT_EQ(255, s.alphaBg);
    EXPECT_EQ(254, s.alphaText);
    // Cursor values are resource ids cast to pointers, so this compares the ids and no text is
    // read.
    EXPECT_EQ(IDC_ARROW, s.cursor);
}

TEST(ZyStyle, ValueConventions) {
    ZyStyle s;
    // The text is read as hexadecimal: 0x10025 without the bit 0x10000 leaves 0x25.
    s.SetAttribute("textmode", "10025", TRUE);
    EXPECT_EQ(0x25u, s.textMode);  // DT_MODIFYSTRING is never kept
    s.SetAttribute("textmodeex", "10022", TRUE);
    EXPECT_EQ(0x22u, s.textModeEx);
    // "margin" sets both directions and the later "x-margin" replaces one, giving 2 and 4. In the
    // opposite order "margin" would overwrite the 2.
    s.SetAttribute("margin", "4", TRUE);
    s.SetAttribute("x-margin", "2", TRUE);
    EXPECT_EQ(2, s.xMargin);
    EXPECT_EQ(4, s.yMargin);
    s.SetAttribute("cursor", "hand", TRUE);
    s.SetAttribute("cursor", "bogus", TRUE);
    EXPECT_EQ(IDC_HAND, s.cursor);  // a bad word leaves the cursor
    // Hexadecimal again: 0x10204 cut to 16 bits is 0x0204.
    s.SetAttribute("font", "10204", TRUE);
    EXPECT_EQ(0x0204, s.font);  // the low 16 bits

    ZyStyle copy;
    copy = s;
    EXPECT_EQ(s.textMode, copy.textMode);
    EXPECT_EQ(s.cursor, copy.cursor);
}

TEST(ZyStyleLoader, ColourOverride) {
    // Loaded for level 1, so set "a" is kept and set "b" of level 2 is left out. This has to come
    // before the styles below.
    ASSERT_TRUE(ZyColorTable::Instance().LoadColorsFromDocuments(
        {"<colors><level level=\"1\"><color name=\"a\" crbg=\"111111\" crshadow=\"222222\"/></level>"
         "<level level=\"2\"><color name=\"b\" crtext=\"999999\"/></level></colors>"},
        1));
    ASSERT_TRUE(ZyStylePool::Instance().LoadStylesFromDocuments(
        {"<style><class name=\"a\" crtext=\"333333\" crbgpush=\"444444\" crbgdisable=\"555555\" crpush=\"666666\" "
         "crhover=\"777777\"/><class name=\"b\" crtext=\"333333\"/></style>"}));
    // The set replaces its whole group of colours, not just those it names: crtext is 333333 in
    // the style but missing in the set, so it ends as CLR_INVALID. The push colours and the
    // disabled background lie outside the group and keep the style's values.
    const ZyStyle& a = Style("a");
    // The colours in this test have three equal bytes, so the comparisons hold whichever end of
    // the COLORREF red is in.
    EXPECT_EQ(0x111111u, a.crBg);
    EXPECT_EQ(CLR_INVALID, a.crText);   // unset in the set: unset in the style
    EXPECT_EQ(CLR_INVALID, a.crHover);
    EXPECT_EQ(CLR_INVALID, a.crBgHover);
    EXPECT_EQ(0xCCCCCCu, a.crDisabled);
    EXPECT_EQ(0x222222u, a.crShadow);
    EXPECT_EQ(0x444444u, a.crBgPush);   // not part of a colour set
    EXPECT_EQ(0x555555u, a.crBgDisable);
    EXPECT_EQ(0x666666u, a.crPush);
    // A set of another colour level is not loaded.
    EXPECT_EQ(nullptr, ZyColorTable::Instance().GetColor("b"));
    // With no set "b" in the table, the style keeps the colour from its own document.
    EXPECT_EQ(0x333333u, Style("b").crText);
}

TEST(ZyStyleLoader, FirstDefinitionWinsAcrossDocuments) {
    ASSERT_TRUE(ZyColorTable::Instance().LoadColorsFromDocuments(
        {"<colors><level level=\"0\"><color name=\"c\" crbg=\"010101\"/><color name=\"c\" crbg=\"020202\"/>"
         "</level></colors>",
         "<colors><level level=\"0\"><color name=\"c\" crbg=\"030303\"/><color name=\"d\" crbg=\"040404\"/>"
         "</level></colors>"},
        0));
    // "c" is defined three times: 010101 stays against the repeat in the same document and against
    // the one in the second. "d" shows that the second document is still read.
    EXPECT_EQ(0x010101u, ZyColorTable::Instance().GetColor("c")->crBg);
    EXPECT_EQ(0x040404u, ZyColorTable::Instance().GetColor("d")->crBg);
    // The empty name finds an entry although neither document defines one, unlike other unknown
    // names, which give null.
    ASSERT_NE(nullptr, ZyColorTable::Instance().GetColor(""));

    ASSERT_TRUE(ZyStylePool::Instance().LoadStylesFromDocuments(
        {"<style><class name=\"x\" font=\"0200\"/><class name=\"x\" font=\"0400\"/><class font=\"0600\"/></style>",
         "<style><class name=\"x\" font=\"0800\"/><class name=\"y\" font=\"0A00\"/></style>"}));
    EXPECT_EQ(0x0200, Style("x").font);
    EXPECT_EQ(0x0A00, Style("y").font);
    EXPECT_EQ(0, Style("").font);  // a class without a name is skipped

    ASSERT_TRUE(ZyString::Instance().LoadStringsFromDocuments(
        {"<string><s id=\"1\">one</s><s id=\"1\">uno</s><s>no id</s><s id=\"2\"/></string>",
         "<string><s id=\"1\">eins</s><s id=\"3\"><![CDATA[<b>three</b>]]></s></string>"}));
    EXPECT_EQ(CString(L"one"), *ZyString::Instance().GetString(1));
    // An element with an id but no text is stored as an empty string, which is not the same as a
    // missing id: that gives null.
    EXPECT_EQ(CString(), *ZyString::Instance().GetString(2));
    EXPECT_EQ(CString(L"<b>three</b>"), *ZyString::Instance().GetString(3));
    // The element without an id is skipped, not stored under 0.
    EXPECT_EQ(nullptr, ZyString::Instance().GetString(0));
}

TEST(ZyStyleLoader, BadDocumentsLeaveTheDefaults) {
    const Docs bad = {"<style><class name=\"broken\"", "<colors><class name=\"wrongroot\"/></colors>", ""};
    // The result reflects whether documents were given, not whether they were usable: three bad
    // ones return true, the empty list below returns false.
    EXPECT_TRUE(ZyStylePool::Instance().LoadStylesFromDocuments(bad));
    EXPECT_EQ(&Style(""), &Style("broken"));
    EXPECT_EQ(&Style(""), &Style("wrongroot"));
    EXPECT_FALSE(ZyStylePool::Instance().LoadStylesFromDocuments({}));

    EXPECT_TRUE(ZyColorTable::Instance().LoadColorsFromDocuments(
        {"<style><level level=\"0\"><color name=\"c\"/></level></style>", "<colors><level><color name=\"e\"/>"
                                                                          "</level></colors>"},
        0));
    EXPECT_EQ(nullptr, ZyColorTable::Instance().GetColor("c"));  // wrong root
    // A missing level attribute does not count as level 0, although 0 is the level asked for.
    EXPECT_EQ(nullptr, ZyColorTable::Instance().GetColor("e"));  // level attribute missing

    // Puts id 1 into the table first, so the null below shows that a load clears the old strings
    // even when its one document has the wrong root.
    ZyString::Instance().LoadStringsFromDocuments({"<string><s id=\"1\">x</s></string>"});
    EXPECT_TRUE(ZyString::Instance().LoadStringsFromDocuments({"<strings><s id=\"1\">x</s></strings>"}));
    EXPECT_EQ(nullptr, ZyString::Instance().GetString(1));
}

TEST(ZyStyleLoader, CursorAndMargins) {
    ASSERT_TRUE(ZyStylePool::Instance().LoadStylesFromDocuments(
        {"<style><class name=\"linkimage\" cursor=\"hand\" margin=\"4\" x-margin=\"2\"/>"
         "<class name=\"plain\" cursor=\"wait\"/></style>"}));
    EXPECT_EQ(IDC_HAND, Style("linkimage").cursor);
    EXPECT_EQ(2, Style("linkimage").xMargin);
    EXPECT_EQ(4, Style("linkimage").yMargin);
    // The word "wait" is not accepted, so the class still loads and keeps the default arrow.
    EXPECT_EQ(IDC_ARROW, Style("plain").cursor);
}

// The shell's own style and string documents, read from the built program through the
// resource lookup (in a child: the resource module stays set).
TEST(ZyStyleLoader, ShellResourceDocuments) { EXPECT_EQ(0, RunSuiteInChild("DISABLED_InChildShellResources.*")); }

TEST(DISABLED_InChildShellResources, StylesAndStrings) {
    const std::wstring exe = ProgramFolder::BuildFolder() + L"\\quorvex.exe";
    // Mapped as a data file, the program's resources can be read without running its code.
    HMODULE module = LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(nullptr, module) << "quorvex.exe is built beside the tests";
    ZyResManager::Instance().SetResourceModule(module);
    // Empties the colour sets first, so the colours checked below are those written in the style
    // document.
    ZyColorTable::Instance().LoadColorsFromDocuments({}, 0);
    ASSERT_TRUE(ZyStylePool::Instance().LoadStylesXml());

    struct Given {
        const char* name;
        COLORREF text;
        UINT textMode;
        WORD font;
        COLORREF bgHover;
        LPCWSTR cursor;
    } given[] = {
        {"linkimage", CLR_INVALID, 0x28, 0, CLR_INVALID, IDC_HAND},
        {"tabbtntext", RGB(0x44, 0x44, 0x44), 0x24, 0x0200, CLR_INVALID, IDC_ARROW},
        {"tabbtntext_hit", RGB(0x24, 0xCB, 0x99), 0x24, 0x0204, CLR_INVALID, IDC_ARROW},
        {"tabbtn_class_bg", CLR_INVALID, 0x28, 0, RGB(0xDD, 0xEB, 0xEB), IDC_HAND},
        {"menu_item_class", CLR_INVALID, 0x24, 0, RGB(0xF1, 0xF4, 0xF9), IDC_ARROW},
        {"menu_item_text", RGB(0x71, 0x82, 0x9D), 0x24, 0, CLR_INVALID, IDC_ARROW},
        {"sub_title_richtext_class", CLR_INVALID, 0x28, 0, CLR_INVALID, IDC_ARROW},
        {"text_btn_mid_16", RGB(0x44, 0x44, 0x44), 0x25, 0x0200, CLR_INVALID, IDC_ARROW},
    };
    for (const Given& g : given) {
        const ZyStyle& s = Style(g.name);
        // This has to be checked by address: the row of "sub_title_richtext_class", for one,
        // repeats the default text mode 0x28 and arrow cursor, which a missing class would match
        // too.
        EXPECT_NE(&Style(""), &s) << g.name;
        EXPECT_EQ(g.text, s.crText) << g.name;
        EXPECT_EQ(g.textMode, s.textMode) << g.name;
        EXPECT_EQ(g.font, s.font) << g.name;
        EXPECT_EQ(g.bgHover, s.crBgHover) << g.name;
        EXPECT_EQ(g.cursor, s.cursor) << g.name;
    }
    EXPECT_EQ(20, Style("sub_title_richtext_class").lineSpacing);

    const char* const named[] = {
        "dlg_caption", "text_title", "body", "linktext", "main_text", "main_tip", "main_loading", "exit_text",
        "text_content", "text_red_content", "text_blue_content", "text_orange_content", "text_gray_content",
        "tip_error", "tip_info", "main_text_team_name_mutiline", "linktext_tips", "main_sub_text", "team_name_text",
        "exit_team_text_content", "team_text_content", "find_team", "find_team_multiline", "team_name",
        "team_full_commission_text_content", "connecting_bg", "text_title_connect", "text_time_connect",
        "combobox_btn", "combobox_item_btn", "combox_txt", "picker_text", "picker_menu_item_class",
        "pop_dlg_caption", "pop_text_title", "tips", "tips_bg", "hovertip_rect", "hover_tip", "barview_bg",
        "barview_dlg_bg", "menu_item_shortkey_text", "menu_item_center_text", "user_name", "confirm_dlg",
        "left_vcenter_text", "center_text", "text_mid_18_b", "text_mid_16", "text_mid_16_red",
    };
    // These names are checked for being defined and nothing more; their values may change freely.
    for (const char* name : named) EXPECT_NE(&Style(""), &Style(name)) << name;

    ASSERT_TRUE(ZyString::Instance().LoadStringsXml());
    for (int id = 0; id < 4; ++id) {
        ASSERT_NE(nullptr, ZyString::Instance().GetString(id)) << id;
        EXPECT_FALSE(ZyString::Instance().GetString(id)->IsEmpty()) << id;
    }
    // The ids run from 0 to 3 without a gap. Adding a string with id 4 means changing both the
    // loop above and this line.
    EXPECT_EQ(nullptr, ZyString::Instance().GetString(4));
}

}  // namespace
