// Every name the shell's layouts (main window 100, header 62000, quit guide 105), its
// menu (101) and the suite's quit-guide offers use resolves once the UI resources start
// as the program starts them: the skin DLL stand-in beside the program, the program's
// own resources (compiled into this test program) behind it. A name that does not
// resolve fails the test and is listed.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ChildSuite.h"
#include "LayoutReferences.h"
#include "ZyJsonExDocument.h"
#include "ScrambledFile.h"
#include "brennic/QuitGuideAction.h"
#include "zywin/core/ZyResManager.h"
#include "zywin/core/ZySkinResources.h"
#include "zywin/core/ZySkinTable.h"
#include "zywin/core/ZyString.h"
#include "zywin/core/ZyStylePool.h"

namespace {

std::string Utf8(const wchar_t* text) {
    if (!text || !*text) return std::string();
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, &out[0], size, nullptr, nullptr);
    out.resize(static_cast<size_t>(size) - 1);
    return out;
}

std::string ReadBytes(const std::wstring& path) {
    std::ifstream in(path.c_str(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The texts of one text list of an entry ("text_list" -> name -> [{"context": ...}]).
std::vector<std::string> EntryTexts(ZyJsonEx::Handle entry, const wchar_t* name) {
    std::vector<std::string> texts;
    ZyJsonEx::Handle list = entry[L"text_list"][name];
    for (int i = 0; i < list.Size(); ++i) texts.push_back(Utf8(list[i][L"context"].GetString()));
    return texts;
}

// Each offer's picture and the classes of its title markup, whatever its conditions.
void CheckQuitGuideOffers(LayoutReferences& check) {
    const CString path = QuitGuideAction::ConfigPath();
    DWORD length = 0;
    BYTE* block = ReadScrambledFile(path.GetString(), length);
    ASSERT_TRUE(block) << "the suite's quit-guide configuration is laid out beside the program";
    const CString text(reinterpret_cast<const char*>(block), static_cast<int>(length));
    LocalFree(block);
    ZyJsonEx::Document document;
    ASSERT_TRUE(document.Parse(text));
    ZyJsonEx::Handle entries = static_cast<ZyJsonEx::Handle&>(document)[L"entrys"];
    ASSERT_GT(entries.Size(), 0);
    for (int i = 0; i < entries.Size(); ++i) {
        ZyJsonEx::Handle entry = entries[i];
        const std::string source = "quit-guide offer " + Utf8(entry[L"id"].GetString());
        const std::vector<std::string> images = EntryTexts(entry, L"imgskintext");
        EXPECT_EQ(1u, images.size()) << source;
        for (const std::string& image : images) check.CheckSkin(image, source);
        for (const wchar_t* title : {L"title_text", L"default_title"})
            for (const std::string& markup : EntryTexts(entry, title))
                check.CheckDocument("<markup>" + markup + "</markup>", source + " " + Utf8(title));
    }
}

}  // namespace

TEST(ShellReferences, EveryNameResolves) {
    ProgramFolder folder({L"nyxskin.dll"});
    ASSERT_TRUE(folder.Write(L"data\\asrecommend\\quit_guide.dat",
                             ReadBytes(ProgramFolder::BuildFolder() + L"\\standin-data\\asrecommend\\quit_guide.dat")));
    EXPECT_EQ(0, RunSuiteInCopy(folder, L"resources_tests.exe", "DISABLED_InChildShellReferences.*"));
}

TEST(ShellReferences, MissingNamesAreListed) { EXPECT_EQ(0, RunSuiteInChild("DISABLED_InChildReferenceCheck.*")); }

TEST(DISABLED_InChildShellReferences, LayoutsMenuAndQuitGuideOffers) {
    ASSERT_TRUE(InitSkinResources());
    LayoutReferences check;
    const struct {
        UINT id;
        const char* name;
    } documents[] = {{100, "main window (100)"}, {62000, "window header (62000)"}, {105, "quit guide (105)"},
                     {101, "main menu (101)"}};
    for (const auto& d : documents) {
        CStringA xml;
        // The lookup the windows use: the skin DLL's document first, else the program's.
        EXPECT_TRUE(ZyResManager::Instance().LoadResourceData(d.id, L"xml", xml)) << d.name;
        check.CheckDocument(xml.GetString(), d.name);
    }
    // The class the main window gives a selected tab's caption.
    check.CheckClass("tabbtntext_hit", "main window's selected tab");
    CheckQuitGuideOffers(check);
    EXPECT_TRUE(check.Missing().empty()) << "names that do not resolve:\n" << check.MissingText();
    // The walk reached the documents' names (skins, classes, strings and fonts).
    EXPECT_GT(check.Checked(), 50);
}

TEST(DISABLED_InChildReferenceCheck, EachKindOfNameIsListedWhenItDoesNotResolve) {
    ZySkinTable::Instance().LoadSkinsFromDocuments({"<skins><png name=\"nothing_drawn\" src=\"65000\"/></skins>"});
    ZyStylePool::Instance().LoadStylesFromDocuments(
        {"<style><class name=\"known\" font=\"0200\"/></style>"});
    ZyString::Instance().LoadStringsFromDocuments({"<string><s id=\"7\">seven</s></string>"});
    LayoutReferences check;
    check.CheckDocument(
        "<layer title=\"%str7% %str8%\"><img skin=\"nothing_drawn\"/><img skin=\"unknown_skin\"/>"
        "<text class=\"known\" font=\"0104\">%str7%</text><text class=\"unknown_class\" font=\"12345\">%str0%</text>"
        "<text hoverfont=\"g1\">%str9</text></layer>",
        "doc");
    check.CheckDocument("<broken>", "broken");
    EXPECT_EQ((std::vector<std::string>{"doc <layer>: string %str8%", "doc <img>: skin nothing_drawn",
                                        "doc <img>: skin unknown_skin", "doc <text>: class unknown_class",
                                        "doc <text>: font 12345", "doc <text>: string %str0%",
                                        "doc <text>: font g1", "doc <text>: string %str9",
                                        "broken: document that parses"}),
              check.Missing());
}
