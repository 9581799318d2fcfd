/*
 * Supplies what the mutation targets share, split over two processes. In the test process,
 * ExpectChildPasses starts a child by name and passes it the artifacts folder. In the child,
 * LoadShellUiResources has to succeed before shell documents can be read as seeds; the target then
 * gathers seeds and a dictionary, and RunTarget turns the driver's report into the exit code that
 * the waiting test compares with 0. The corpus folder is found from the artifacts folder, so both
 * processes agree on it wherever the child runs. The resources, strings, skins and fonts live in
 * process-wide singletons, which inputs of one child therefore share.
 */
#include "MutationFixtures.h"

#include <gtest/gtest.h>
#include <stdio.h>

#include "CStringA.h"
#include "support/ChildProcess.h"
#include "support/ProgramFolder.h"
#include "zywin/core/ZyFontPool.h"
#include "zywin/core/ZyGdiplusToken.h"
#include "zywin/core/ZyResManager.h"
#include "zywin/core/ZySkinResources.h"
#include "zywin/core/ZyString.h"

namespace mutation {

bool LoadShellUiResources() {
    // Static, so that GDI+ stays started until the process ends; the skins and later inputs draw
    // with it after this function has returned.
    static ZyGdiplusToken gdiplus;
    const std::wstring exe = ProgramFolder::BuildFolder() + L"\\quorvex.exe";
    // Mapped as data: its resources can be read, but none of its code runs. The handle is not
    // released here, because ShellDocument reads through it later.
    HMODULE module = LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module) return false;
    // The module goes in first, since the strings and skins loaded next come out of it.
    ZyResManager::Instance().SetResourceModule(module);
    ZyString::Instance().LoadStringsXml();
    return ReloadSkinResources();
}

// Copies by length rather than up to the first zero byte, so the seed is the resource byte for
// byte.
std::string ShellDocument(UINT id) {
    CStringA data;
    if (!ZyResManager::Instance().LoadResourceData(id, L"xml", data)) return std::string();
    return std::string(data.GetString(), data.GetLength());
}

// A missing corpus folder gives an empty list, so a target can do without one. The name is widened
// char by char, which is right for ASCII names alone. The files come in the order the file system
// lists them, and are read as raw bytes.
std::vector<std::string> CorpusFiles(const std::string& target) {
    // Beside the artifacts folder: a child may run from a copy of the program elsewhere.
    std::wstring build = ArtifactDir();
    // Cuts the last path component: "C:\out\mutation_artifacts" becomes "C:\out", and the target
    // "skins" then reads "C:\out\mutation_corpus\skins\*".
    build = build.substr(0, build.find_last_of(L"\\/"));
    const std::wstring dir = build + L"\\mutation_corpus\\" + std::wstring(target.begin(), target.end());
    std::vector<std::string> files;
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW((dir + L"\\*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) return files;
    do {
        // The directory test also drops the "." and ".." entries; subfolders are not searched.
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) files.push_back(ProgramFolder::ReadAll(dir + L"\\" + found.cFileName));
    } while (FindNextFileW(find, &found));
    FindClose(find);
    return files;
}

// Without arguments, as when a child is started by hand, the folder beside the test program
// serves.
std::wstring ArtifactDir() {
    const std::vector<std::wstring>& args = ChildProcess::Args();
    return args.empty() ? ProgramFolder::BuildFolder() + L"\\mutation_artifacts" : args[0];
}

// Index 0 is part of the contract: the skin target overwrites it with "<s>" and the rich-text
// target inserts "<b>" before its own list, so new tokens belong after it.
std::vector<std::string> LayoutDictionary() {
    // The first token is the nesting tag of the deep-nesting edit.
    std::vector<std::string> words = {"<dlg>", "<layer>", "<header>", "<body>", "<footer>", "</dlg>", "/>", "<!--", "-->",
                                      "<![CDATA[", "]]>", "&amp;", "&#0;", "&#xFFFF;", "<?xml version=\"1.0\"?>"};
    for (const char* tag :
         {"button", "check", "composeprogress", "customradio", "dlg", "dlgbtn", "drawableview", "expendimg", "hicon", "hr",
          "hrex", "icon", "img", "imgbg", "imgbtn", "imgbtnsized", "imgex", "imgex2", "imggray", "imgrotale",
          "lineargradient", "linearlayout", "lineviewex", "link", "listitem", "listscrollbar", "listwnd", "memimage",
          "ownereventdlg", "progress", "progressex", "radio", "realwnd", "realwnd2", "realwndex", "richtext",
          "richtext2", "richtextex", "rotateimg", "rotatescaleimg", "roundrectdlgbtn", "rundrect", "rundrectpath",
          "scrollimg", "scrollwnd", "shadowtext", "skinbtn", "slider", "sliderviewex", "storageimage",
          "storageimageex", "syncstatusbtn", "tabctrl", "text", "unknowntag", "png", "jpg", "imglst", "imgframe",
          "imghorzex", "gradation", "skinpng", "skinjpg", "class", "color", "level", "s"}) {
        // The opening form ends in a space instead of ">", so an attribute token can follow it:
        // "<button " and then " pos=\"".
        words.push_back(std::string("<") + tag + " ");
        words.push_back(std::string("</") + tag + ">");
    }
    for (const char* attribute :
         {"pos", "id", "class", "skin", "sub", "crbg", "crtext", "crbghover", "font", "textmode", "show", "transparent",
          "tip", "width", "height", "min_width", "min_height", "layout_width", "layout_height", "layout_orientation",
          "src", "subwidth", "name", "from", "to", "alpha", "angle", "startcolor", "stopcolor", "rndwidth", "rndheight",
          "linecolor", "cursor", "margin", "padding", "value", "max_value", "cursel", "tabwidth", "tabheight", "text",
          "title", "dpiaware", "resize", "layered", "noborder", "child", "appwin", "href", "file", "mempointer",
          "handle", "stretch", "dashstyle", "linesize", "spacing", "scale", "level", "framepos", "bgskin", "iconskin"}) {
        // Leaves the quote open for a value token to follow.
        words.push_back(std::string(" ") + attribute + "=\"");
    }
    for (const char* value :
         {"0,0,-0,-0", "|-10", "|", "w16,h16", "-0", "20,26", "-400,0,-0,40", ",,,", "0,0,0,0,0,0", "%", "%str60000%",
          "%str2%", "%str999999%", "%str", "%str%", "FFFFFF", "#24CB99", "zzzzzz", "FFFFFFFFFFFFFFFF", "0xFF", "logo",
          "tab_health", "no_such_skin", "tabbtntext", "no_such_class", "full", "hand", "0204", "FFFF", "7F07",
          "-2147483648", "4294967295", "1e400", "\"", "'", "\" "}) {
        // Each value goes in bare, to land inside an existing value, and with a closing quote, to
        // complete an attribute token: " pos=\"" and "0,0,-0,-0\"" join into a whole attribute.
        words.push_back(value);
        words.push_back(std::string(value) + "\"");
    }
    return words;
}

std::vector<std::string> RichTextDictionary() {
    std::vector<std::string> words = {"<text>", "<text ", "</text>", "<a ", "<a>", "</a>", "<b>", "</b>", "<i>", "</i>",
                                      "<u>", "</u>", "<br/>", "<break/>", "<s ", "</s>", "<g ", "</g>", "<img ",
                                      "<offset ", "<font ", "</font>", "/>", ">", "&lt;", "&#1;", "<![CDATA[x]]>"};
    for (const char* attribute : {"class", "color", "hover_color", "id", "size", "src", "align", "adjust", "length",
                                  "notifymsg", "broadcaststate", "c", "o", "t", "skin"})
        words.push_back(std::string(" ") + attribute + "=\"");
    // Values have no closed form here; the quote tokens at the end of the list do the closing.
    for (const char* value : {"sub_title_richtext_class", "no_such_class", "#24CB99", "24CB99", "zz", "-1", "0",
                              "2147483647", "99999999999", "3001", "no_such.png", "c:\\missing.png", "center", "right",
                              "%s", "%str3%", "\"", "\" "})
        words.push_back(value);
    // In UTF-8 each of these characters takes three bytes, so an edit at a random byte can cut one
    // in half.
    words.push_back("电脑里还有垃圾文件");
    return words;
}

void DropImageCaches() {
    // As a change of look does it: the skins holding pooled images go with the pools.
    ReloadSkinResources();
}

// The driver sets this count against the growth in GDI objects: 3 new objects with 2 new pooled
// fonts leave 1 as a leak.
int PooledFonts() { return static_cast<int>(ZyFontPool::Instance().FontCount()); }

// Exit codes: 3 for a fault, 2 for a leak, 1 when no input ran, 0 otherwise; a fault wins over a
// leak. The children use 10 and 11 for a failed setup, so keep new codes apart from these. A hang
// does not get here, since the watchdog ends the process. The driver holds the target by
// reference, so the target has to outlive it.
int RunTarget(const MutationTarget& target) {
    MutationDriver driver(target, ArtifactDir());
    const MutationReport report = driver.Run();
    if (report.crashes > 0) return 3;
    if (report.leakedGdi > 0 || report.leakedWindows > 0) {
        printf("mutation %s: inputs leaked %d GDI objects and %d windows; the first is saved as %s-leak1.txt\n",
               target.name.c_str(), report.leakedGdi, report.leakedWindows, target.name.c_str());
        fflush(stdout);
        return 2;
    }
    // Running nothing counts as a failure, or a target without inputs would pass.
    return report.inputs > 0 ? 0 : 1;
}

void ExpectChildPasses(const std::string& name) {
    const std::wstring artifacts = ProgramFolder::BuildFolder() + L"\\mutation_artifacts";
    // The 300 s on top cover loading, the seeds and an input that runs into its bound (5 x 10 s by
    // default), so the child's watchdog can save the input before this timeout strikes. With the
    // default 20 s the limit is 320000 ms.
    const DWORD timeoutMs = (MutationSeconds() + 300) * 1000;
    EXPECT_EQ(0, ChildProcess::Run(name, {artifacts}, timeoutMs)) << "inputs that failed are in mutation_artifacts";
}

}  // namespace mutation
