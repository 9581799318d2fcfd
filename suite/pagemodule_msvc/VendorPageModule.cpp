/*
 * Turns calls on the module into log lines and, when a command asks for it, calls back into the
 * host and writes down the answers. Initialize stores the host pointer that Command and its
 * routines need, and Uninit drops it again. Command picks a routine by the text under "do".
 * Callbacks that arrive while a routine runs add their own lines between that routine's lines, so
 * the log shows the real order of events. The scheduler pointer outlives its command, because the
 * module stays registered as a listener until Uninit.
 */
#include "VendorPageModule.h"

#include "RecordLine.h"
#include "brennic/IPageMoudleTelvo.h"
#include "cf/IBundle.h"
#include "rcmdentry/IRcmdEntryCfgMgr.h"

namespace {

// Two nulls are equal, and a null differs from a string. The loop stops at the first difference or
// at the end of a, so "host" against "hos" ends on 't' against the terminator and gives false.
bool Same(const wchar_t* a, const wchar_t* b) {
    if (!a || !b) return a == b;
    while (*a && *a == *b) ++a, ++b;
    return *a == *b;
}

// Going through the unsigned size_t keeps a high 32-bit address positive: 0x80000000 becomes
// 2147483648, not a negative number.
long long Address(const void* p) { return static_cast<long long>(reinterpret_cast<size_t>(p)); }

const unsigned char kBinary[] = {9, 8, 7, 6};

}  // namespace

// Takes memory from the process heap, so the module needs no C runtime. The operator delete below
// must use the same heap, since Release frees the object through it.
void* VendorPageModule::operator new(size_t size) { return HeapAlloc(GetProcessHeap(), sys::kHeapZeroMemory, size); }

void VendorPageModule::operator delete(void* p) { HeapFree(GetProcessHeap(), 0, p); }

VendorPageModule::VendorPageModule(const wchar_t* who) {
    int n = 0;
    // Copies at most 63 characters, which leaves the last of the 64 places for the terminator: a
    // name of 70 characters keeps its first 63. The name must not be null.
    for (; who[n] && n < 63; ++n) who_[n] = who[n];
    who_[n] = 0;
}

void VendorPageModule::Record(const RecordLine& line) const { line.Write(who_); }

// The count starts at 1 for the creator, so the first AddRef returns 2.
int VendorPageModule::AddRef() {
    Record(RecordLine(L"AddRef"));
    return __atomic_add_fetch(&refs_, 1, __ATOMIC_SEQ_CST);
}

int VendorPageModule::Release() {
    // The new count is kept in a local because no member may be read after delete. The line is
    // recorded before the delete, as Record needs who_.
    long left = __atomic_sub_fetch(&refs_, 1, __ATOMIC_SEQ_CST);
    Record(RecordLine(L"Release").Arg(left));
    if (left == 0) delete this;
    return static_cast<int>(left);
}

int VendorPageModule::PreInit() {
    // PreInit and Initialize both log the thread id, so the log shows whether they ran on the same
    // thread.
    Record(RecordLine(L"PreInit").Arg(static_cast<long long>(GetCurrentThreadId())));
    return 0;
}

int VendorPageModule::Initialize(lumora::IPageModuleHost* host) {
    // The pointer is stored without taking a reference, so the host must stay alive until Uninit.
    host_ = host;
    Record(RecordLine(L"Initialize").Arg(static_cast<long long>(GetCurrentThreadId())).Arg(L"ok"));
    return 0;
}

int VendorPageModule::Uninit() {
    // Both listeners are removed while the pointers needed for that are still set. Clearing
    // scheduler_ or host_ first would leave this object registered.
    if (scheduler_) scheduler_->RemoveListener(this);
    if (displayListener_ && host_) host_->RemoveDisplayModeListener(this);
    scheduler_ = nullptr;
    displayListener_ = false;
    host_ = nullptr;
    Record(RecordLine(L"Uninit"));
    return 0;
}

int VendorPageModule::Command(cf::IBundle* in, cf::IBundle* out) {
    const wchar_t* what = in ? in->GetString(L"do", L"") : L"(no bundle)";
    // Recorded before the argument check, so a refused call leaves a line too. Return value 1
    // means that a bundle or the host was absent; an unknown "do" text still returns 0.
    Record(RecordLine(L"Command").Arg(what));
    if (!in || !out || !host_) return 1;
    if (Same(what, L"bundle")) ExerciseBundle(in, out);
    if (Same(what, L"host")) ExerciseHost(in, out);
    if (Same(what, L"scheduler")) ExerciseScheduler(in);
    if (Same(what, L"rcmd")) ExerciseRcmd(in);
    if (Same(what, L"close")) {
        // notice_ is set only around RequestClose, so a CanQuit call made from inside it finds the
        // bundle and one made at another time does not. The "RequestClose" line therefore comes
        // after the lines of such nested calls.
        notice_ = in->GetBundle(L"notice");
        host_->RequestClose(in->GetString(L"reason", nullptr));
        notice_ = nullptr;
        Record(RecordLine(L"RequestClose"));
    }
    return 0;
}

int VendorPageModule::Show(int show) {
    Record(RecordLine(L"Show").Arg(show));
    return 0;
}

int VendorPageModule::SetPos(int x, int y, int width, int height) {
    Record(RecordLine(L"SetPos").Arg(x).Arg(y).Arg(width).Arg(height));
    return 0;
}

int VendorPageModule::Reserved8() {
    Record(RecordLine(L"Reserved8"));
    return 0;
}

bool VendorPageModule::CanQuit() {
    // Notify goes out only during a close command; the answer is true in either case.
    if (host_ && notice_) host_->Notify(notice_, nullptr);
    Record(RecordLine(L"CanQuit").Arg(1));
    return true;
}

int VendorPageModule::OnDisplayModeChanged(int mode) {
    Record(RecordLine(L"OnDisplayModeChanged").Arg(mode));
    return 0;
}

void VendorPageModule::OnWndDisplayModeChanged() {
    Record(RecordLine(L"OnWndDisplayModeChanged").Arg(host_ ? host_->GetDisplayMode() : -1));
}

void VendorPageModule::OnWorkingStateChanged() {
    // Without a scheduler this records 0, the same as for an idle one.
    Record(RecordLine(L"OnWorkingStateChanged").Arg(scheduler_ && scheduler_->IsWorking() ? 1 : 0));
}

void VendorPageModule::OnTaskPopped(const wchar_t* name) { Record(RecordLine(L"OnTaskPopped").Arg(name)); }

// Every getter on the host's bundle, then every setter and list operation on the
// host's `out`, then the remaining operations on the "scratch" bundle, which ends
// released.
void VendorPageModule::ExerciseBundle(cf::IBundle* in, cf::IBundle* out) {
    unsigned size = 0;
    const unsigned char* bytes = static_cast<const unsigned char*>(in->GetBinary(L"b", &size));
    cf::IBundle* nested = in->GetBundle(L"n");
    unsigned count = 0;
    cf::IBundle** list = in->GetList(L"list", &count);
    cf::IBundle* second = in->GetListItem(L"list", 1);
    // The double is logged in thousandths, cut toward zero: 1.2345 gives 1234. Three bytes 1, 2, 3
    // are packed as 65536 + 512 + 3 = 66051, and another size gives -1. "past" asks for the index
    // just after the last item, and "wrong" reads a text key as an integer with -1 as the
    // fallback.
    Record(RecordLine(L"Read")
               .Pair(L"i", in->GetInt(L"i", 0))
               .Pair(L"l", in->GetInt64(L"l", 0))
               .Pair(L"d_milli", static_cast<int>(in->GetDouble(L"d", 0) * 1000))
               .Pair(L"p", Address(in->GetPtr(L"p")))
               .Pair(L"s", in->GetString(L"s", L"(none)"))
               .Pair(L"b", size == 3 && bytes ? bytes[0] * 65536 + bytes[1] * 256 + bytes[2] : -1)
               .Pair(L"n.t", nested ? nested->GetInt(L"t", 0) : -1)
               .Pair(L"list", count)
               .Pair(L"list1.t", second ? second->GetInt(L"t", 0) : -1)
               .Pair(L"list0", list && count && list[0] == in->GetListItem(L"list", 0) ? 1 : 0)
               .Pair(L"past", in->GetListItem(L"list", count) == nullptr ? 1 : 0)
               .Pair(L"has_s", in->HasKey(L"s") ? 1 : 0)
               .Pair(L"has_none", in->HasKey(L"none") ? 1 : 0)
               .Pair(L"wrong", in->GetInt(L"s", -1)));

    cf::IBundle* two[] = {nested, second};
    // The chain stops at the first setter that returns false, so "set" is 1 only if all succeeded.
    // The 64-bit value does not fit in 32 bits, which would expose a truncated argument.
    bool set = out->SetInt(L"o_i", -3) && out->SetInt64(L"o_l", -(1LL << 41)) && out->SetDouble(L"o_d", -0.75) &&
               out->SetPtr(L"o_p", static_cast<lumora::IPageModule*>(this)) &&
               out->SetString(L"o_s", L"vendor \u00fc\u4e2d") && out->SetBinary(L"o_b", kBinary, sizeof(kBinary)) &&
               out->SetBundle(L"o_n", nested);
    // [t1, t2] + t1, less the first, less the last: [t2].
    bool lists = out->SetList(L"o_list", two, 2) && out->AppendToList(L"o_list", nested) &&
                 out->RemoveFromListAt(L"o_list", 0) && out->RemoveFromList(L"o_list", out->GetListItem(L"o_list", 1));
    Record(RecordLine(L"Write").Pair(L"set", set ? 1 : 0).Pair(L"lists", lists ? 1 : 0));

    cf::IBundle* scratch = static_cast<cf::IBundle*>(in->GetPtr(L"scratch"));
    if (!scratch) return;
    unsigned formSize = 0;
    const void* form = in->Serialize(&formSize);
    bool loaded = scratch->Load(form, formSize, true);
    bool hadText = scratch->HasKey(L"s");
    scratch->Remove(L"s");
    bool removed = !scratch->HasKey(L"s");
    // Copied after "s" was removed and before Clear, so `out` gets what is left of the loaded
    // items.
    scratch->CopyTo(out);
    scratch->Clear();
    bool cleared = !scratch->HasKey(L"i");
    // The results are already in locals, because scratch must not be used after this call.
    scratch->Release();
    Record(RecordLine(L"Scratch")
               .Pair(L"form", formSize > 8 ? 1 : 0)
               .Pair(L"loaded", loaded ? 1 : 0)
               .Pair(L"had_s", hadText ? 1 : 0)
               .Pair(L"removed", removed ? 1 : 0)
               .Pair(L"cleared", cleared ? 1 : 0));
}

// Host slots 0 to 17 (the scheduler, slot 18, and the manager, slot 19, have commands
// of their own).
void VendorPageModule::ExerciseHost(cf::IBundle* in, cf::IBundle* out) {
    lumora::IPageModuleHost* h = host_;
    lumora::IPageModule* self = this;
    Record(RecordLine(L"GetHostVersion").Arg(h->GetHostVersion()));
    Record(RecordLine(L"GetModuleId").Arg(h->GetModuleId(self)));
    Record(RecordLine(L"GetMainHwnd").Arg(Address(h->GetMainHwnd())));
    // "self" is meaningful only if ActivateModule runs before GetActiveModule. C++17 guarantees
    // that order for chained calls.
    Record(RecordLine(L"ActivateModule").Arg(h->ActivateModule(self)).Pair(L"self", h->GetActiveModule() == self));
    Record(RecordLine(L"SelectPage").Arg(h->SelectPage(in->GetString(L"page", nullptr)))
               .Pair(L"self", h->GetActiveModule() == self));
    // SelectPage may have made another module active, so this one is activated again before the
    // remaining calls.
    Record(RecordLine(L"ActivateModule").Arg(h->ActivateModule(self)).Pair(L"self", h->GetActiveModule() == self));
    // Called in a statement of its own, so that "standin" is read from `out` only after the peer
    // had its chance to write it.
    int sent = h->SendModuleCommand(in->GetString(L"peer", nullptr), in->GetBundle(L"peer_in"), out);
    Record(RecordLine(L"SendModuleCommand").Arg(sent).Pair(L"standin", out->GetString(L"standin", nullptr)));
    h->Notify(in->GetBundle(L"notice"), nullptr);
    Record(RecordLine(L"Notify"));
    POINT at = {12, 34};
    h->ShowMainMenu(&at);
    Record(RecordLine(L"ShowMainMenu"));

    h->AddDisplayModeListener(this);
    // Stays true only while registered, so an Uninit that arrives during SetDisplayMode still
    // removes the listener.
    displayListener_ = true;
    h->SetDisplayMode(2);
    Record(RecordLine(L"GetDisplayMode").Arg(h->GetDisplayMode()));
    h->RemoveDisplayModeListener(this);
    displayListener_ = false;
    // A second mode change after the removal: an OnWndDisplayModeChanged line here would mean that
    // the host still calls the listener.
    h->SetDisplayMode(1);
    Record(RecordLine(L"GetDisplayMode").Arg(h->GetDisplayMode()));

    h->BeginDragMove();
    Record(RecordLine(L"BeginDragMove"));
    Record(RecordLine(L"Reserved15").Pair(L"null", h->Reserved15() == nullptr));
    lumora::IPageMoudleTelvo* telvo = h->GetPageTelvo();
    if (telvo) {
        // Each way of reporting gets its own number, so the three reports can be told apart.
        telvo->Report(L"PageModuleId_HealthyCheck", 71);
        telvo->ReportByModule(self, 72);
        telvo->ReportActivePage(73);
    }
    Record(RecordLine(L"GetPageTelvo").Pair(L"version", telvo ? telvo->GetInterfaceVersion() : -1));
    h->PostCommandLine(in->GetString(L"cmdline", nullptr));
    Record(RecordLine(L"PostCommandLine"));
}

void VendorPageModule::ExerciseScheduler(cf::IBundle* in) {
    const wchar_t* task = in->GetString(L"task", L"");
    scheduler_ = host_->GetTaskSchedulerMgr();
    if (!scheduler_) return;
    // scheduler_ is set before this call, so a callback can already query it. The listener stays
    // registered after the command and goes on recording until Uninit.
    scheduler_->AddListener(this);
    bool before = scheduler_->IsWorking();
    // "running" and "working" are read between push and pop, "before" and "after" outside them, so
    // the line shows the effect of both calls.
    scheduler_->PushRunningTask(task);
    bool running = scheduler_->IsTaskRunning(task);
    bool working = scheduler_->IsWorking();
    scheduler_->PopRunningTask(task);
    Record(RecordLine(L"Scheduler")
               .Pair(L"version", scheduler_->GetInterfaceVersion())
               .Pair(L"before", before)
               .Pair(L"running", running)
               .Pair(L"working", working)
               .Pair(L"after", scheduler_->IsTaskRunning(task)));
}

void VendorPageModule::ExerciseRcmd(cf::IBundle* in) {
    opt_rcmdentry::IRcmdEntryCfgMgr* manager = host_->CreateRcmdEntryCfgMgr();
    if (!manager) return;
    const wchar_t* scene = in->GetString(L"scene", L"");
    const wchar_t* junkSize = in->GetString(L"junk_size", L"");
    // This extra reference is given back in the next line just to log the count. The one from
    // creation is kept until the end of the method.
    manager->AddRef();
    Record(RecordLine(L"RcmdManager").Pair(L"reserved", manager->Reserved()).Pair(L"release", manager->Release()));
    manager->Initialize(in->GetString(L"config", L""));
    opt_rcmdentry::IRcmdEntryItemCfg* entries[4] = {};
    int count = manager->GetEntryCount(scene);
    int got = manager->GetEntrys(scene, entries, 4);
    Record(RecordLine(L"GetEntrys").Pair(L"count", count).Pair(L"got", got));
    // The raw number is logged first, then limited to the array: an answer of 6 would otherwise
    // make the loops read past entries[3].
    if (got > 4) got = 4;

    // The context values as an entry's text shows them.
    opt_rcmdentry::IRcmdEntryItemCfg* junk = nullptr;
    for (int i = 0; i < got; ++i)
        if (entries[i]->IsId(L"junk_clean")) junk = entries[i];
    if (junk) {
        RecordLine line(L"Context");
        // The title is fetched anew after each change to the context, so one line shows it with
        // the number, without a value, with the text value and after clearing.
        manager->SetContextInt64(L"junk_size", 5);
        PairTitle(line, L"int64", junk);
        manager->RemoveContextValue(L"junk_size");
        PairTitle(line, L"removed", junk);
        manager->SetContextValue(L"junk_size", junkSize);
        PairTitle(line, L"value", junk);
        manager->ClearContext();
        PairTitle(line, L"cleared", junk);
        Record(line);
    }
    // ClearContext dropped the value, so it is set again for the titles, conditions and Execute
    // below.
    manager->SetContextValue(L"junk_size", junkSize);

    for (int i = 0; i < got; ++i) {
        opt_rcmdentry::IRcmdEntryItemCfg* entry = entries[i];
        const wchar_t* id = entry->GetId();
        opt_rcmdentry::IStringValue* title = entry->GetText(L"title");
        RecordLine line(L"Entry");
        line.Arg(id).Pair(L"is_id", entry->IsId(id)).Pair(L"reserved", entry->Reserved());
        line.Pair(L"check", entry->CheckConditions()).Pair(L"title", title ? title->GetText() : nullptr);
        if (title) {
            title->AddRef();
            // The original title goes into the line before it is changed here. The two Release
            // calls that follow match the AddRef above and the reference from GetText.
            title->SetText(L"changed");
            line.Pair(L"text_reserved", title->Reserved()).Pair(L"set", title->GetText());
            line.Pair(L"release", title->Release());
            title->Release();
        }
        if (entry == junk) line.Pair(L"execute", entry->Execute());
        entry->AddRef();
        line.Pair(L"entry_release", entry->Release());
        Record(line);
        // Gives back the reference that came with GetEntrys. It is the last step because id was
        // obtained from the entry and the line uses it.
        entry->Release();
    }
    manager->Uninitialize();
    // The count is asked once more to show what the manager answers after Uninitialize. The final
    // Release has to come last in the chain.
    Record(RecordLine(L"Uninitialize").Pair(L"count", manager->GetEntryCount(scene)).Pair(L"release", manager->Release()));
}

// GetText hands over a reference, so the title is released after its text went into the line. An
// entry without a title is recorded with a null text.
void VendorPageModule::PairTitle(RecordLine& line, const wchar_t* key, opt_rcmdentry::IRcmdEntryItemCfg* entry) {
    opt_rcmdentry::IStringValue* title = entry->GetText(L"title");
    line.Pair(key, title ? title->GetText() : nullptr);
    if (title) title->Release();
}
