// Quit guide: which entry is offered for the active page, the result codes, the
// records the reporting DLL stand-in receives for shown and unshown pop-ups, and the
// entry's action. Each case runs in a child process from a private program folder
// holding the configuration; the pop-up's answer is scripted.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "WinVersion.h"
#include "brennic/QuitGuideAction.h"
#include "brennic/QuitGuidePop.h"
#include "brennic/TelvoTable.h"
#include "modules/ShellTestFolder.h"

namespace {

using Entries = std::vector<StandinLog::Entry>;

// The pop-up answers with the scripted result and notes what it was asked to show.
class ScriptedQuitGuide : public QuitGuideAction {
public:
    explicit ScriptedQuitGuide(int result) : result_(result) {}
    std::wstring shown;

protected:
    // Replaces the step that would show a window. Each call appends one line,
    // "id|title|image|button", so a search that offers several entries leaves several lines in the
    // order they were offered.
    int RunPop(QuitGuidePop& pop) override {
        shown += std::to_wstring(pop.GetId()) + L"|" + static_cast<const wchar_t*>(pop.Title()) + L"|" +
                 static_cast<const wchar_t*>(pop.ImageSkin()) + L"|" + static_cast<const wchar_t*>(pop.ButtonText()) +
                 L"\n";
        // The answer goes through Finish so that the pop-up's state changes as it would after a
        // real answer, and the caller gets the value Finish returns.
        return pop.Finish(result_);
    }

private:
    int result_;
};

// The first conversion call only measures, the second fills a buffer of exactly that size. The
// length is passed explicitly, so no terminating zero is counted or stored: one Chinese character
// of these titles becomes three bytes.
std::string Utf8(const std::wstring& text) {
    // The conversion call treats a length of 0 as an error, so empty text has to return before it.
    if (text.empty()) return std::string();
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), &out[0], size, nullptr, nullptr);
    return out;
}

// Inverse of Utf8, with the same measuring call and the same early return for empty input.
std::wstring Wide(const std::string& utf8) {
    if (utf8.empty()) return std::wstring();
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), static_cast<int>(utf8.size()), &out[0], size);
    return out;
}

// Arguments: page id, scripted pop-up result, then optionally a context key and value.
// Writes the pop-ups it was asked to show to "pops.txt"; exits with the result + 10.
QV_CHILD(quit_guide_check) {
    const std::vector<std::wstring>& args = ChildProcess::Args();
    // 99 lies outside the 9 to 13 that the results -1 to 3 map to, so missing arguments can't pass
    // for a result.
    if (args.size() < 2) return 99;
    ScriptedQuitGuide guide(_wtoi(args[1].c_str()));
    guide.GetCfgMgr().Initialize(QuitGuideAction::ConfigPath());
    // Key and value count only as a pair; a key alone is ignored.
    if (args.size() >= 4) guide.GetCfgMgr().SetContextValue(args[2].c_str(), args[3].c_str());
    const int result = guide.CheckAction(args[0].c_str());
    // The file is written even when nothing was shown, and is then empty. Binary mode keeps each
    // "\n" a single byte, which the parent's exact comparison relies on.
    std::ofstream((ShellTestFolder::ChildFolder() + L"\\pops.txt").c_str(), std::ios::binary) << Utf8(guide.shown);
    // The shift keeps -1 from becoming a negative exit code (it is 9) and tells result 0, which is
    // 10, from a child that just exits with 0.
    return result + 10;
}

// A file that can't be opened gives an empty string rather than an error, so callers have to check
// for it.
std::string ReadBytes(const std::wstring& path) {
    std::ifstream in(path.c_str(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A folder with the reporting stand-in, the action's program and the configuration
// built from a fixture (none for an empty name).
class QuitGuideFolder : public ShellTestFolder {
public:
    explicit QuitGuideFolder(const std::wstring& config) : ShellTestFolder({L"nyxstat.dll", L"nyxsuggest.exe"}) {
        // Leaves the folder without a configuration file, which the "no configuration" case needs.
        if (config.empty()) return;
        const std::string bytes = ReadBytes(ProgramFolder::BuildFolder() + L"\\" + config);
        // A constructor can't use the ASSERT macros, because they return from the function. The
        // failure is recorded and the test runs on with an empty configuration.
        EXPECT_FALSE(bytes.empty()) << "configuration not built";
        // Whatever the fixture is called, it is stored under the one name the action loads, so
        // cases differ in content and not in path.
        Folder().Write(L"data\\asrecommend\\quit_guide.dat", bytes);
    }
    std::wstring Pops() const { return Wide(Folder().Read(L"pops.txt")); }
};

const wchar_t kPagesConfig[] = L"testdata\\quitguide\\quit_guide_pages.dat";
const wchar_t kFailingConfig[] = L"testdata\\quitguide\\quit_guide_failing.dat";
// The suite's configuration, as laid out beside the stand-ins.
const wchar_t kSuiteConfig[] = L"standin-data\\asrecommend\\quit_guide.dat";

// The expected calls for a pop-up that was shown. click is the pop-up's answer, num1 the entry's
// report value and num2 depends on the active page, with -1 for a page without entries. Unlike a
// page-action record, this one has no PreSendQuery before Send.
Entries ShowRecord(const std::wstring& popName, int click, int num1, int num2) {
    return {{L"GetExportInterface", L"ITelvoClient2"},
            {L"IsUsable", L"1"},
            {L"SetTableDescription", L"fendrix_pop_show:131 popname:string click:byte popstyle:byte num1:int "
                                     L"num2:int softname:string checkbox:bit scene:byte ver:byte"},
            {L"SetString", L"popname", popName},
            {L"SetInt", L"click", std::to_wstring(click)},
            {L"SetInt", L"popstyle", L"0"},
            {L"SetInt", L"num1", std::to_wstring(num1)},
            {L"SetInt", L"num2", std::to_wstring(num2)},
            {L"SetString", L"softname", L""},
            {L"SetInt", L"checkbox", L"0"},
            {L"SetInt", L"scene", L"3"},
            {L"SetInt", L"ver", L"1"},
            {L"Send", L"0"},
            {L"Release"}};
}

// The expected calls for a pop-up that could not be shown. The setters go beyond the columns of
// the description: softname and ostype are expected too. ostype is read in the test process, so it
// follows the Windows version the test runs on.
Entries NoShowRecord(const std::wstring& popName, int num2) {
    return {{L"GetExportInterface", L"ITelvoClient2"},
            {L"IsUsable", L"1"},
            {L"SetTableDescription", L"fendrix_pop_noshow:133 popname:string popstyle:byte scene:byte nshow:byte "
                                     L"errormsg:string ver:byte num2:int"},
            {L"SetString", L"popname", popName},
            {L"SetInt", L"popstyle", L"0"},
            {L"SetString", L"softname", L""},
            {L"SetInt", L"scene", L"3"},
            {L"SetInt", L"nshow", L"0"},
            {L"SetString", L"errormsg", L""},
            {L"SetInt", L"ver", L"1"},
            {L"SetInt", L"num2", std::to_wstring(num2)},
            {L"SetInt", L"ostype", std::to_wstring(GetWinVersion())},
            {L"Send", L"0"},
            {L"Release"}};
}

struct GuideCase {
    const char* name;
    const wchar_t* config;
    std::vector<std::wstring> args;  // page id, scripted result[, context key, value]
    // The plain result of CheckAction; the loop adds the child's 10.
    int result;
    // The exact text of pops.txt, or the marker "(suite)" for a looser check.
    std::wstring pops;
    Entries records;
    std::wstring actionArgs;  // what the entry's program was started with ("" none)
};

}  // namespace

// Results in the table: -1 when no entry could be considered (empty page id, failed conditions, no
// configuration), 0 when an entry decides against a pop-up, has no button or was not shown,
// otherwise the pop-up's own answer. Only answer 1 starts the entry's program.
TEST(QuitGuideActionTest, OffersEntriesOfTheActivePageFirstAndReportsEachPopUp) {
    // Tracing the first row: the child gets HealthyCheck and answer 3, offers entry 1001 once and
    // exits with 13. The log must then hold one record with click 3, num1 7 and num2 12, and no
    // program may have been started.
    const GuideCase cases[] = {
        {"current page's entry lacks its button: the other page's entry, closed with its close button",
         kPagesConfig, {L"PageModuleId_HealthyCheck", L"3"}, 3,
         L"1001|<text>trash</text>|img_trash|一键清理\n", ShowRecord(L"trash_pop", 3, 7, 12), L""},
        {"page ids compare without case; default title; action button runs the action",
         kPagesConfig, {L"PageModuleId_PrivacyClean", L"1"}, 1,
         L"1003|<text>privacy</text>|img_privacy|go\n", ShowRecord(L"privacy_pop", 1, -3, 13), L"/from:privacy"},
        {"entry 2001 with a word after the title's start; empty report value",
         kPagesConfig, {L"PageModuleId_AdBlock", L"2", L"ad_title", L"拦截弹窗广告"}, 2,
         L"2001|拦截弹窗广告|img_ad|拦截\n", ShowRecord(L"ad_pop", 2, 0, 16), L""},
        {"entry 2001 whose word comes again later", kPagesConfig,
         {L"PageModuleId_AdBlock", L"2", L"ad_title", L"垃圾垃圾"}, 2, L"2001|垃圾垃圾|img_ad|拦截\n",
         ShowRecord(L"ad_pop", 2, 0, 16), L""},
        {"entry 2001 with its word only at the start decides against a pop-up", kPagesConfig,
         {L"PageModuleId_AdBlock", L"2", L"ad_title", L"垃圾清理"}, 0, L"", {}, L""},
        {"empty title decides against a pop-up", kPagesConfig, {L"PageModuleId_SoftUninstall", L"2"}, 0, L"", {}, L""},
        {"a pop-up that was not shown is reported and the search goes on", kPagesConfig,
         {L"PageModuleId_TrashClean", L"-1"}, 0, L"1001|<text>trash</text>|img_trash|一键清理\n",
         NoShowRecord(L"trash_pop", 11), L""},
        {"a page without entries: num2 is -1", kPagesConfig, {L"PageModuleId_Defrag", L"3"}, 3,
         L"1001|<text>trash</text>|img_trash|一键清理\n", ShowRecord(L"trash_pop", 3, 7, -1), L""},
        {"a pop-up without a button", kPagesConfig, {L"PageModuleId_Defrag", L"0"}, 0,
         L"1001|<text>trash</text>|img_trash|一键清理\n", ShowRecord(L"trash_pop", 0, 7, -1), L""},
        {"empty page id", kPagesConfig, {L"", L"1"}, -1, L"", {}, L""},
        {"only entry's conditions fail", kFailingConfig, {L"PageModuleId_Defrag", L"1"}, -1, L"", {}, L""},
        {"no configuration", L"", {L"PageModuleId_TrashClean", L"1"}, -1, L"", {}, L""},
        {"the suite's configuration", kSuiteConfig, {L"PageModuleId_TrashClean", L"3"}, 3, L"(suite)",
         ShowRecord(L"quit_guide_trashclean", 3, 1, 2), L""},
    };
    for (const GuideCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so logs and pops.txt of one row can't leak into the next.
        QuitGuideFolder folder(c.config);
        EXPECT_EQ(c.result + 10, folder.Run("quit_guide_check", c.args));
        // The suite's texts are not pinned word for word. It is enough that the output starts with
        // entry 1001 (position 0, not merely found) and mentions the expected word.
        if (c.pops == L"(suite)") {
            EXPECT_EQ(0u, folder.Pops().find(L"1001|")) << Utf8(folder.Pops());
            EXPECT_NE(std::wstring::npos, folder.Pops().find(L"垃圾"));
        } else {
            EXPECT_EQ(c.pops, folder.Pops());
        }
        // Rows with empty records demand an empty log: deciding against a pop-up must not even ask
        // for the reporting client.
        EXPECT_EQ(c.records, folder.Log(L"nyxstat"));
        if (c.actionArgs.empty()) {
            EXPECT_TRUE(folder.Log(L"nyxsuggest").empty());
        } else {
            // The program runs on its own: wait for its record.
            const Entries started = StandinLog::WaitFor(folder.Path(), L"nyxsuggest", 1);
            // Ends the test if no record came, since the next line indexes the first one.
            ASSERT_EQ(1u, started.size());
            // A substring is enough here: the row names only the arguments, not everything the
            // record may hold.
            EXPECT_NE(std::wstring::npos, started[0].at(1).find(c.actionArgs));
        }
    }
}

TEST(QuitGuideActionTest, UnusableReportingClientGetsNoFields) {
    QuitGuideFolder folder(kPagesConfig);
    folder.Side(L"nyxstat.unusable");
    // 13 is result 3 plus 10: a refusing client costs the report but does not change what the
    // guide returns.
    EXPECT_EQ(13, folder.Run("quit_guide_check", {L"PageModuleId_TrashClean", L"3"}));
    EXPECT_EQ((Entries{{L"GetExportInterface", L"ITelvoClient2"}, {L"IsUsable", L"0"}, {L"Release"}}),
              folder.Log(L"nyxstat"));
}

// Quotients are cut toward zero, so 30/4 is 7 and -7/2 is -3. A divisor that is zero or no number
// leaves the dividend as it is. The division is done in 64 bits and cut afterwards: 4294967306 is
// 2^32 + 10, which leaves 10, and the wrapped quotient -2^63 has only zeros in its low 32 bits.
TEST(QuitGuideActionTest, ReportValueIsADecimalOrAQuotient) {
    const struct {
        const wchar_t* text;
        int value;
    } cases[] = {
        {L"30/4", 7}, {L"-7/2", -3}, {L"12/0", 12}, {L"", 0}, {L"15", 15}, {L"abc", 0}, {L"7/x", 7},
        {L"9/-1", -9}, {L"4294967306/1", 10},  // cut to 32 bits
        {L"-9223372036854775808/-1", 0},        // the overflowing quotient wraps instead of trapping
    };
    for (const auto& c : cases) EXPECT_EQ(c.value, QuitGuideAction::_FormatReportValue(c.text)) << Utf8(c.text);
}

// Only answer 1 counts as taken. Any other answer tried here, including -1 for a pop-up that was
// not shown, ends in the same done state.
TEST(QuitGuideActionTest, PopUpStateFollowsItsResult) {
    QuitGuidePop pop(2001, L"t", L"i", L"b");
    EXPECT_EQ(QuitGuidePop::kStateNew, pop.GetState());
    EXPECT_EQ(2001, pop.GetId());
    EXPECT_EQ(1, pop.Finish(1));
    EXPECT_EQ(QuitGuidePop::kStateTaken, pop.GetState());
    // The same pop-up is reused and starts out as taken, so this also shows that a later Finish
    // replaces the earlier state.
    for (int other : {0, 2, 3, -1}) {
        pop.Finish(other);
        EXPECT_EQ(QuitGuidePop::kStateDone, pop.GetState()) << other;
    }
}
