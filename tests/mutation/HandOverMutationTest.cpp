// A later start's command line reaches the running shell as WM_COPYDATA bytes any process
// may send. Mutated command lines go the way the main window takes them: the hand-over
// data, the shell's command with its nested page command, the page selection and the
// page's command, against the page stand-ins. Every input is either handled (its page
// is shown, made from its own DLL) or refused with a log line (nothing changes), and each
// seed as it stands is taken as it must be (the well-formed ones handled). Each input is
// also sent with other byte counts than a later start's own: odd ones, ones past the NUL,
// inside the text, without a NUL and at the size limit. The text the shell must read from
// each, whether an input must be handled, which page it must show and which DLL that page
// comes from, the test reads from the input on its own, with its own copy of the page
// table: a shell that reads another text, shows another page than the command names, or
// makes the page from another page's DLL, fails.
#include <gtest/gtest.h>

#include <stdio.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Log.h"
#include "MainDlgUnderTest.h"
#include "support/CommandPageReader.h"
#include "support/HandOverOracle.h"
#include "MutationFixtures.h"
#include "brennic/CommandLineHandler.h"
#include "brennic/HandOver.h"
#include "brennic/modules/PageModuleImpl.h"
#include "brennic/modules/PageModuleMgr.h"
#include "modules/ShellTestFolder.h"
#include "support/ChildProcess.h"

namespace {

// The page the command must show: the one it names when it asks for a page the folder
// has a DLL for; empty when the command must be refused. The shell finds a page it has
// made whatever the ASCII case of the id, and the seeds make every page before any other
// input.
std::wstring PageToShow(const std::wstring& text) {
    const CommandPageReader named(text);
    if (!named.SelectsPage()) return std::wstring();
    const HandOverOracle::Page* page = HandOverOracle::FindAnyCase(named.Page());
    return page ? page->id : std::wstring();
}

// Seeds and how the shell must take each one as it stands: a shell that refuses every
// command must not pass.
struct Seed {
    const char* text;
    bool handled;
};

const Seed kSeeds[] = {
    {" /action:select_page /page_id:PageModuleId_SysSlim /from:30", true},
    {" /action:select_page /page_id:PageModuleId_TrashClean /invk_page_params:\"/scan:quick /mode:2\"", true},
    // "/do:scan /from:2" as Base64 of its UTF-8 bytes
    {" /action:SELECT_PAGE /page_id:PageModuleId_Defrag /from:7 /invk_page_encode_params:L2RvOnNjYW4gL2Zyb206Mg==",
     true},
    {" /action:select_page /page_id:PageModuleId_PrivacyClean", true},
    // A tab without a page DLL.
    {" /action:select_page /page_id:PageModuleId_SoftUninstall /from:4", false},
    {" /action:select_page /page_id:PageModuleId_AdBlock /invk_page_params:/tab:2", true},
    {" /action:select_page /page_id:PageModuleId_HealthyCheck", true},
    {" /action:select_page /page_id:PageModuleId_Nowhere /from:3", false},
    // The first of a name counts; a quoted value holds no switch.
    {" /action:select_page /page_id:PageModuleId_Defrag /page_id:PageModuleId_AdBlock", true},
    {" /action:Select_Page /invk_page_params:\"/page_id:PageModuleId_SysSlim\" /page_id=PageModuleId_PrivacyClean", true},
    // A closing quote right before the next switch; a quoted page id.
    {" /action:select_page /invk_page_params:\"/x:1\"/page_id:PageModuleId_AdBlock", true},
    {" /action:select_page /page_id:\"PageModuleId_SysSlim\" /from:\"9\"", true},
    // A wide blank is no blank: the action runs on to the end.
    {" /action:select_page\xe3\x80\x80/page_id:PageModuleId_HealthyCheck", false},
    {" /action:quit", false},
    {"\"C:\\quorvex.exe\" -action=select_page --page_id PageModuleId_SysSlim", false},
};

// Bytes beginning FF FE are UTF-16 units as they stand (lone surrogates included); other
// bytes are UTF-8 text.
CString InputText(const std::string& input) {
    if (input.size() < 2 || static_cast<unsigned char>(input[0]) != 0xFF || static_cast<unsigned char>(input[1]) != 0xFE)
        return CString(input.c_str());
    CString text;
    for (size_t i = 2; i + 1 < input.size(); i += 2) {
        const wchar_t unit = static_cast<wchar_t>(static_cast<unsigned char>(input[i]) |
                                                  (static_cast<unsigned char>(input[i + 1]) << 8));
        if (!unit) break;
        text += unit;
    }
    return text;
}

// The bytes of a message: the text's UTF-16 units, then its NUL, then what `after` holds.
std::vector<unsigned char> MessageBytes(const CString& text, const wchar_t* after) {
    std::vector<unsigned char> bytes;
    const auto put = [&bytes](wchar_t unit) {
        bytes.push_back(static_cast<unsigned char>(unit & 0xFF));
        bytes.push_back(static_cast<unsigned char>((unit >> 8) & 0xFF));
    };
    for (int i = 0; i < text.GetLength(); ++i) put(text[i]);
    put(L'\0');
    for (; after && *after; ++after) put(*after);
    return bytes;
}

// The byte counts a message of `bytes` bytes is sent with, its text holding `units` units:
// odd ones, one ending in the NUL's first byte, ones past the NUL into the bytes after it,
// one without the NUL, and two inside the text (where `pick` says).
std::vector<DWORD> OtherCounts(size_t units, size_t bytes, uint64_t pick) {
    const DWORD exact = static_cast<DWORD>(2 * units + 2);
    const DWORD inside = static_cast<DWORD>(2 * (pick % (units + 1)));
    std::vector<DWORD> counts = {exact - 1, exact + 1, exact + 2, exact + 7, static_cast<DWORD>(bytes),
                                 exact - 2, inside, inside + 1};
    counts.erase(std::remove_if(counts.begin(), counts.end(), [bytes](DWORD count) { return count > bytes; }),
                 counts.end());
    return counts;
}

// The message's first `count` bytes in a block of their own, followed by guard units: a
// reader that goes past the count reads text that the message does not carry.
std::vector<unsigned char> Sent(const std::vector<unsigned char>& message, DWORD count) {
    std::vector<unsigned char> block(message.begin(), message.begin() + count);
    for (int i = 0; i < 8; ++i) block.push_back(i % 2 ? 0 : 'X');
    return block;
}

// The file name of the DLL that holds the code of an object: its table of operations lies
// in the image of the DLL that made it. Empty when no module holds it.
std::wstring CodeModuleOf(const void* object) {
    if (!object) return std::wstring();
    const void* table = *static_cast<const void* const*>(object);
    HMODULE module = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<const wchar_t*>(table), &module))
        return std::wstring();
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(module, path, MAX_PATH);
    const std::wstring file = path;
    return file.substr(file.find_last_of(L"\\/") + 1);
}

uint64_t Hash(const std::string& input) {
    uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : input) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

size_t CountLines(const std::string& text, const char* marker) {
    size_t count = 0;
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + 1)) ++count;
    return count;
}

// The process log of this program in the child's folder.
std::string ReadLogFile() {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring exe = self;
    exe = exe.substr(exe.find_last_of(L"\\/") + 1);
    const std::wstring path = ShellTestFolder::ChildFolder() + L"\\log\\" + exe.substr(0, exe.rfind(L'.')) + L"." + exe + L".log";
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::string();
    std::string bytes;
    char buffer[65536];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof(buffer), &got, nullptr) && got > 0) bytes.append(buffer, got);
    CloseHandle(file);
    return bytes;
}

}  // namespace

QV_CHILD(mutation_handover) {
    LogInitOnce();
    MainDlgUnderTest dlg;
    dlg.Create();
    size_t handledCount = 0, refused = 0, wrong = 0;
    MutationTarget target;
    target.name = "handover";
    for (const Seed& seed : kSeeds) target.seeds.push_back(seed.text);
    for (const std::string& file : mutation::CorpusFiles("handover")) target.seeds.push_back(file);
    target.dictionary = {"/action:", "select_page", "/page_id:", "PageModuleId_", "HealthyCheck", "SysSlim",
                         "TrashClean", "PrivacyClean", "SoftUninstall", "AdBlock", "Defrag", "/from:",
                         "/invk_page_params:", "/invk_page_encode_params:", "\"", "\\\"", " ", "-", "--", "=", ":",
                         "L2RvOnNjYW4=", "====", "\xff\xfe", "\xed\xa0\x80", "%s", "/",
                         // quotes of every kind and blanks wide and narrow, as UTF-8
                         "\"\"", ":\"", "=\"", "\"/", "\" /", "'", "`", "\xe2\x80\x9c", "\xe2\x80\x9d", "\xe2\x80\x9e",
                         "\xc2\xab", "\xc2\xbb", "\xef\xbc\x82", "\xe2\x80\x98", "\xe2\x80\x99", "\t", "\r\n",
                         "\xc2\xa0", "\xe3\x80\x80", "\xe2\x80\x82", "\xe2\x80\x8b", "\xef\xbb\xbf"};
    // The text a message read past its NUL would take: another page.
    const wchar_t kAfterNul[] = L" /action:select_page /page_id:PageModuleId_Defrag";
    // A message's first `count` bytes read as the shell reads them, against what they carry.
    auto readsAsItCarries = [&](const std::vector<unsigned char>& message, DWORD count) {
        std::vector<unsigned char> block = Sent(message, count);
        const COPYDATASTRUCT data = {kHandOverDataId, count, block.data()};
        CString text;
        const bool taken = ReadHandOverText(&data, text);
        std::wstring carried;
        const bool carries = HandOverOracle::Text(HandOverOracle::kDataId, block.data(), count, carried);
        if ((taken != carries || std::wstring(text.GetString(), text.GetLength()) != carried) && wrong++ < 5)
            printf("mutation handover: a message of %lu bytes was %s as \"%s\"; it carries \"%s\"\n",
                   static_cast<unsigned long>(count), taken ? "taken" : "refused",
                   CStringA(CommandLineHandler::LogExcerpt(text).c_str()).GetString(),
                   CStringA(CommandLineHandler::LogExcerpt(carried.c_str()).c_str()).GetString());
    };
    // Whether the input was handled; a wrong outcome is counted.
    auto handOver = [&](const std::string& input) {
        const CString sent = InputText(input);
        // The message a later start sends, as the running instance reads it.
        const COPYDATASTRUCT data = MakeHandOverData(sent);
        CString text;
        const bool taken = ReadHandOverText(&data, text);
        std::wstring carried;
        const bool carries = HandOverOracle::Text(HandOverOracle::kDataId, sent.GetString(),
                                                  (sent.GetLength() + 1) * sizeof(wchar_t), carried);
        if (taken != carries || std::wstring(text.GetString(), text.GetLength()) != carried) {
            if (wrong++ < 5)
                printf("mutation handover: the hand-over was %s as \"%s\"; it carries \"%s\"\n", taken ? "taken" : "refused",
                       CStringA(CommandLineHandler::LogExcerpt(text).c_str()).GetString(),
                       CStringA(CommandLineHandler::LogExcerpt(carried.c_str()).c_str()).GetString());
            return false;
        }
        // The same text sent with other byte counts, and a message at the size limit.
        const std::vector<unsigned char> message = MessageBytes(sent, kAfterNul);
        const uint64_t pick = Hash(input);
        for (DWORD count : OtherCounts(sent.GetLength(), message.size(), pick)) readsAsItCarries(message, count);
        readsAsItCarries(MessageBytes(sent + CString(L' ', static_cast<int>(HandOverOracle::kMaxUnits) + 2), nullptr),
                         static_cast<DWORD>(HandOverOracle::kMaxUnits * 2 - 1 + pick % 4));
        if (!taken) return false;
        const CString before = dlg.GetHighlightedPage();
        const std::wstring expected = PageToShow(carried);
        const bool handled = dlg.HandleCommand(text, false);
        // Handled: the page it names is shown. Refused: nothing changed.
        const CString shown = dlg.GetHighlightedPage();
        if (handled != !expected.empty() || (handled ? shown != expected.c_str() : shown != before)) {
            if (wrong++ < 5)
                printf("mutation handover: %s \"%s\" showed \"%s\"; the command asks for \"%s\"\n",
                       handled ? "handled" : "refused", CStringA(CommandLineHandler::LogExcerpt(text).c_str()).GetString(),
                       CStringA(shown).GetString(), CStringA(expected.c_str()).GetString());
        }
        // The shown page runs the code of its own DLL.
        const HandOverOracle::Page* page = handled ? HandOverOracle::FindAnyCase(expected) : nullptr;
        const PageModuleImpl* active = dlg.GetHost()->GetActiveRecord();
        const std::wstring dll = CodeModuleOf(active ? active->Module() : nullptr);
        if (page && !HandOverOracle::IsPageDll(*page, dll) && wrong++ < 5)
            printf("mutation handover: page \"%s\" is made from \"%s\"; its DLL is \"%s\"\n",
                   CStringA(expected.c_str()).GetString(), CStringA(dll.c_str()).GetString(),
                   CStringA(page->dll).GetString());
        if (handled) ++handledCount;
        if (!handled && !text.IsEmpty()) ++refused;
        return handled;
    };
    // The seeds as they stand, before any mutation: each taken as it must be.
    size_t seedsMistaken = 0;
    for (const Seed& seed : kSeeds) {
        if (handOver(seed.text) == seed.handled) continue;
        printf("mutation handover: the seed \"%s\" was %s\n", seed.text, seed.handled ? "refused" : "handled");
        ++seedsMistaken;
    }
    target.run = [&](const std::string& input) { handOver(input); };
    const int code = mutation::RunTarget(target);
    // Every refusal left its line in the process log.
    const size_t logged = CountLines(ReadLogFile(), "ignored: ");
    printf("mutation handover: %zu handled, %zu refused, %zu refusal lines logged, %zu wrong outcomes, %zu seeds "
           "mistaken\n",
           handledCount, refused, logged, wrong, seedsMistaken);
    fflush(stdout);
    if (code) return code;
    return wrong ? 20 : logged < refused ? 21 : seedsMistaken ? 22 : 0;
}

TEST(HandOverMutation, SeedsAreTakenAsTheyMustAndAnyOtherTextIsHandledOrRefusedWithALogLine) {
    std::vector<std::wstring> dlls = {L"nyxstat.dll"};
    for (const HandOverOracle::Page* page = HandOverOracle::Begin(); page != HandOverOracle::End(); ++page)
        dlls.push_back(page->dll);
    ShellTestFolder folder(dlls);
    EXPECT_EQ(0, folder.Run("mutation_handover", {ProgramFolder::BuildFolder() + L"\\mutation_artifacts"},
                            (MutationSeconds() + 300) * 1000));
}
