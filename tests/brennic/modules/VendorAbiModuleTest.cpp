// The suite's page DLLs are built with the platform vendor's compiler. A page module
// built for that ABI (suite/pagemodule_msvc: clang for the msvc target, no C runtime)
// is loaded by the host under a page DLL's name, as the real ones are; the host calls
// every page-module slot, and the module calls back every host slot, the bundle
// operations, the task scheduler, the reporter and the recommended-entry manager,
// recording what each answered. Each case runs in a child process from its own folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "../PageActionRecords.h"
#include "HostUnderTest.h"
#include "brennic/ITaskSchedulerMgr.h"
#include "ShellTestFolder.h"
#include "brennic/modules/PageModuleMgr.h"
#include "cf/KBundle.h"

namespace {

const wchar_t kHealthy[] = L"PageModuleId_HealthyCheck";  // nyxfopt.dll: the vendor-ABI module
const wchar_t kTrash[] = L"PageModuleId_TrashClean";      // nyxrubbish.dll: the MinGW stand-in
const wchar_t kVendor[] = L"nyxfopt";
const wchar_t kConfirmQuit[] = L"pgmd_showed_confirm_quit_dlg";

std::wstring Join(const StandinLog::Entry& entry) {
    std::wstring line;
    for (size_t i = 0; i < entry.size(); ++i) line += (i ? L" " : L"") + entry[i];
    return line;
}

// The vendor module's records from the last record equal to `from` on, joined by blanks.
std::vector<std::wstring> RecordsFrom(const std::wstring& from) {
    std::vector<std::wstring> all;
    for (const StandinLog::Entry& e : ShellTestFolder::ChildLog(kVendor)) all.push_back(Join(e));
    size_t start = all.size();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i] == from) start = i;
    return std::vector<std::wstring>(all.begin() + static_cast<std::ptrdiff_t>(start), all.end());
}

// The record in ASCII, other characters as \uXXXX (the console shows no others).
std::string Printable(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) {
        char escaped[8];
        snprintf(escaped, sizeof(escaped), "\\u%04x", static_cast<unsigned>(c));
        out += (c >= 0x20 && c < 0x7F) ? std::string(1, static_cast<char>(c)) : std::string(escaped);
    }
    return out;
}

// Compares, printing both lists when they differ (the child's output shows in the test's).
bool SameRecords(const std::vector<std::wstring>& expected, const std::vector<std::wstring>& actual) {
    if (expected == actual) return true;
    fprintf(stderr, "expected records:\n");
    for (const std::wstring& e : expected) fprintf(stderr, "  %s\n", Printable(e).c_str());
    fprintf(stderr, "actual records:\n");
    for (const std::wstring& a : actual) fprintf(stderr, "  %s\n", Printable(a).c_str());
    return false;
}

std::wstring Number(const void* p) { return std::to_wstring(reinterpret_cast<uintptr_t>(p)); }

// A bundle of the host whose release the module is to call: counted, not freed.
class ScratchBundle : public cf::KBundle {
public:
    void Release() override { ++released; }
    int released = 0;
};

// The folder: the MinGW page stand-ins, the vendor-ABI module as nyxfopt.dll, the
// reporting stand-in, the program a recommended entry starts and the entries' sample.
struct VendorFolder : ShellTestFolder {
    VendorFolder() : ShellTestFolder(Files()) {
        Folder().Copy(L"pagemodule_msvc.dll", L"nyxfopt.dll");
        Folder().Copy(L"testdata\\rcmdentry\\sample_config.dat", L"sample_config.dat");
    }
    static std::vector<std::wstring> Files() {
        std::vector<std::wstring> files = PageDlls();
        files.push_back(L"nyxstat.dll");
        files.push_back(L"nyxsuggest.exe");
        return files;
    }
};

// Slots the host calls, then every kind of bundle item both ways.
int PageSlotsAndBundles(PageModuleMgr& host) {
    const std::wstring thread = std::to_wstring(GetCurrentThreadId());
    PageModuleImpl* vendor = host.GetModule(kHealthy);
    CHILD_CHECK(vendor && vendor->GetState() == PageModuleImpl::kInitialized);
    lumora::IPageModule* module = vendor->Module();
    // The shell itself never calls slots 0 and 8: called here so every slot is crossed.
    CHILD_CHECK(module->AddRef() == 2 && module->Release() == 1 && module->Reserved8() == 0);
    CHILD_CHECK(host.ActivateModule(vendor) == 0);
    RECT moved = {10, 20, 110, 220};
    host.UpdateLayout(&moved);
    host.SetDisplayMode(3);
    CHILD_CHECK(SameRecords({L"DllGetClassObject object msvc", L"PreInit " + thread, L"Initialize " + thread + L" ok",
                             L"AddRef", L"Release 1", L"Reserved8", L"Show 1", L"SetPos 170 0 760 580",
                             L"SetPos 10 20 100 200", L"OnDisplayModeChanged 3"},
                            RecordsFrom(L"DllGetClassObject object msvc")));

    cf::KBundle in, out, first, second;
    first.SetInt(L"t", 1);
    second.SetInt(L"t", 2);
    cf::IBundle* two[] = {&first, &second};
    const unsigned char bytes[] = {1, 0xFE, 3};
    int marker = 0;
    ScratchBundle scratch;
    in.SetString(L"do", L"bundle");
    in.SetInt(L"i", 7);
    in.SetInt64(L"l", 1LL << 40);
    in.SetDouble(L"d", 2.5);
    in.SetPtr(L"p", &marker);
    in.SetString(L"s", L"text");
    in.SetBinary(L"b", bytes, sizeof(bytes));
    in.SetBundle(L"n", &first);
    in.SetList(L"list", two, 2);
    in.SetPtr(L"scratch", static_cast<cf::IBundle*>(&scratch));
    CHILD_CHECK(host.SendModuleCommand(kHealthy, &in, &out) == 0);
    CHILD_CHECK(SameRecords(
        {L"Command bundle",
         L"Read i=7 l=1099511627776 d_milli=2500 p=" + Number(&marker) +
             L" s=text b=130563 n.t=1 list=2 list1.t=2 list0=1 past=1 has_s=1 has_none=0 wrong=-1",
         L"Write set=1 lists=1", L"Scratch form=1 loaded=1 had_s=1 removed=1 cleared=1"},
        RecordsFrom(L"Command bundle")));

    // What the module wrote into the host's bundle.
    CHILD_CHECK(out.GetInt(L"o_i", 0) == -3 && out.GetInt64(L"o_l", 0) == -(1LL << 41));
    CHILD_CHECK(out.GetDouble(L"o_d", 0) == -0.75 && out.GetPtr(L"o_p") == module);
    CHILD_CHECK(out.GetString(L"o_s", L"") == std::wstring(L"vendor \u00fc\u4e2d"));
    unsigned size = 0;
    const unsigned char* binary = static_cast<const unsigned char*>(out.GetBinary(L"o_b", &size));
    CHILD_CHECK(size == 4 && binary[0] == 9 && binary[3] == 6);
    CHILD_CHECK(out.GetBundle(L"o_n") && out.GetBundle(L"o_n")->GetInt(L"t", 0) == 1);
    unsigned count = 0;
    out.GetList(L"o_list", &count);
    CHILD_CHECK(count == 1 && out.GetListItem(L"o_list", 0)->GetInt(L"t", 0) == 2);
    // The scratch bundle's copy reached `out` without the removed key, then it was
    // cleared and released.
    CHILD_CHECK(out.GetInt(L"i", 0) == 7 && !out.HasKey(L"s"));
    CHILD_CHECK(scratch.released == 1 && !scratch.HasKey(L"i"));
    return 0;
}

// Host slots 0 to 17, called by the module.
int HostSlots(PageModuleMgr& host, FakeMainWindow& window) {
    cf::KBundle in, out, peerIn, notice;
    peerIn.SetString(L"invk", L"scan");
    notice.SetString(L"action", kConfirmQuit);
    in.SetString(L"do", L"host");
    in.SetString(L"page", kTrash);
    in.SetString(L"peer", kTrash);
    in.SetBundle(L"peer_in", &peerIn);
    in.SetBundle(L"notice", &notice);
    in.SetString(L"cmdline", L"/action:vendor");
    CHILD_CHECK(host.SendModuleCommand(kHealthy, &in, &out) == 0);
    CHILD_CHECK(SameRecords({L"Command host", L"GetHostVersion 3", L"GetModuleId PageModuleId_HealthyCheck",
                             L"GetMainHwnd " + Number(window.GetHwnd()), L"ActivateModule 0 self=1", L"Show 0",
                             L"SelectPage 0 self=0", L"Show 1", L"SetPos 170 0 760 580", L"ActivateModule 0 self=1",
                             L"SendModuleCommand 0 standin=nyxrubbish", L"Notify", L"ShowMainMenu",
                             L"OnDisplayModeChanged 2", L"OnWndDisplayModeChanged 2", L"GetDisplayMode 2",
                             L"OnDisplayModeChanged 1", L"GetDisplayMode 1", L"BeginDragMove", L"Reserved15 null=1",
                             L"GetPageTelvo version=1", L"PostCommandLine"},
                            RecordsFrom(L"Command host")));
    CHILD_CHECK(window.selectedPages == std::vector<std::wstring>{kTrash});
    CHILD_CHECK(host.GetActiveModule() == host.GetModule(kHealthy)->Module());
    // The MinGW module got the command the vendor-ABI module sent it, then the display modes.
    std::vector<std::wstring> trash;
    for (const StandinLog::Entry& e : ShellTestFolder::ChildLog(L"nyxrubbish")) trash.push_back(Join(e));
    CHILD_CHECK(trash.size() > 3);
    CHILD_CHECK(SameRecords({L"Command invk=scan", L"OnDisplayModeChanged 2", L"OnDisplayModeChanged 1"},
                            std::vector<std::wstring>(trash.end() - 3, trash.end())));
    CHILD_CHECK(host.GetQuitDialogShown() == 1);
    CHILD_CHECK(window.menuCalls == 1 && window.beginDragCalls == 1 && window.GetDisplayMode() == 1);
    CHILD_CHECK(window.postedCommandLines == std::vector<std::wstring>{L"/action:vendor"});
    return 0;
}

// Host slot 18: the scheduler, with the module's listener told on the worker.
int Scheduler(PageModuleMgr& host) {
    cf::KBundle in, out;
    in.SetString(L"do", L"scheduler");
    in.SetString(L"task", L"vendor_scan");
    CHILD_CHECK(host.SendModuleCommand(kHealthy, &in, &out) == 0);
    CHILD_CHECK(PollUntil([]() { return RecordsFrom(L"Command scheduler").size() >= 4; }));
    std::vector<std::wstring> records = RecordsFrom(L"Command scheduler");
    // The module writes its own line once its calls have returned, while the worker may
    // already be telling its listener: that line may stand anywhere after the command; the
    // listener's calls keep their order.
    const std::wstring own = L"Scheduler version=1 before=0 running=1 working=1 after=0";
    auto ownAt = std::find(records.begin(), records.end(), own);
    CHILD_CHECK(ownAt != records.end() && ownAt != records.begin());
    records.erase(ownAt);
    CHILD_CHECK(SameRecords({L"Command scheduler", L"OnTaskPopped vendor_scan", L"OnWorkingStateChanged 0"}, records));
    CHILD_CHECK(!host.GetTaskSchedulerMgr()->IsWorking());
    return 0;
}

// Host slot 19: a recommended-entry manager, its entries and their texts; one entry runs.
int RecommendedEntries(PageModuleMgr& host) {
    cf::KBundle in, out;
    in.SetString(L"do", L"rcmd");
    in.SetString(L"config", (ShellTestFolder::ChildFolder() + L"\\sample_config.dat").c_str());
    in.SetString(L"scene", L"quit_guide_pops");
    in.SetString(L"junk_size", L"1.5G");
    CHILD_CHECK(host.SendModuleCommand(kHealthy, &in, &out) == 0);
    CHILD_CHECK(SameRecords(
        {L"Command rcmd", L"RcmdManager reserved=1 release=1", L"GetEntrys count=2 got=2",
         // The junk entry's title under an int64, no, a text and a cleared context value.
         L"Context int64=\u5783\u573e\u6e05\u7406 \u00b7 5 removed=\u5783\u573e\u6e05\u7406 "
         L"value=\u5783\u573e\u6e05\u7406 \u00b7 1.5G cleared=\u5783\u573e\u6e05\u7406",
         L"Entry disk_slim is_id=1 reserved=1 check=1 title=C\u76d8\u7626\u8eab text_reserved=1 set=changed release=1 "
         L"entry_release=2",
         L"Entry junk_clean is_id=1 reserved=1 check=1 title=\u5783\u573e\u6e05\u7406 \u00b7 1.5G text_reserved=1 "
         L"set=changed release=1 execute=1 entry_release=2",
         L"Uninitialize count=0 release=0"},
        RecordsFrom(L"Command rcmd")));
    auto started = StandinLog::WaitFor(ShellTestFolder::ChildFolder(), L"nyxsuggest", 1);
    CHILD_CHECK(started.size() == 1 && started[0].size() == 2 && started[0][1].find(L"/from:quit") != std::wstring::npos);
    return 0;
}

// A close asked by the module: CanQuit tells the host of its own quit dialog first.
int Close(PageModuleMgr& host, FakeMainWindow& window) {
    cf::KBundle in, out, notice;
    notice.SetString(L"action", kConfirmQuit);
    in.SetString(L"do", L"close");
    in.SetString(L"reason", L"vendor_close");
    in.SetBundle(L"notice", &notice);
    CHILD_CHECK(host.SendModuleCommand(kHealthy, &in, &out) == 0);
    CHILD_CHECK(SameRecords({L"Command close", L"CanQuit 1", L"RequestClose"}, RecordsFrom(L"Command close")));
    CHILD_CHECK(window.quitCalls == 1 && window.quitReason == L"vendor_close" && window.quitDialogShownAtQuit == 1);
    return 0;
}

}  // namespace

QV_CHILD(vendor_abi_module) {
    HostUnderTest t;
    int failed = PageSlotsAndBundles(t.host);
    if (!failed) failed = HostSlots(t.host, t.window);
    if (!failed) failed = Scheduler(t.host);
    if (!failed) failed = RecommendedEntries(t.host);
    if (!failed) failed = Close(t.host, t.window);
    t.host.Uninit();
    if (failed) return failed;
    CHILD_CHECK(SameRecords({L"Uninit", L"Release 0"}, RecordsFrom(L"Uninit")));
    return 0;
}

TEST(VendorAbiModuleTest, HostAndModuleCallEveryOperationAcrossTheAbis) {
    VendorFolder folder;
    ASSERT_EQ(0, folder.Run("vendor_abi_module"));
    // The reporter's records of the module's three reports, page 1 being the module's.
    EXPECT_EQ((std::vector<std::wstring>{L"0 1 71", L"0 1 72", L"0 1 73"}), PageActions(folder));
}
