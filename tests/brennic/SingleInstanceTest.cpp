// One instance per machine across real processes: the first start holds the mutex and
// the message window; a later start (quorvex.exe itself) hands over its argument string
// and ends with exit code 0, or with 1 when the running instance did not take it.
#include <gtest/gtest.h>
#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "StartupTestSupport.h"
#include "brennic/CorvaneApp.h"
#include "brennic/ElevationApi.h"
#include "brennic/InstanceNames.h"
#include "support/ChildProcess.h"
#include "support/ProgramFolder.h"

namespace {

const UINT kTextMessage = WM_APP + 1;

bool AlwaysAdmin() { return true; }

std::wstring NumberedName(const wchar_t* stem, int n) { return stem + std::to_wstring(n) + L".bin"; }

// Copies the text and posts it to this thread, as the main window does; the text is
// written out only when the posted message is taken from the queue.
class PostingTarget : public IHandOverTarget {
public:
    bool TakeCommandLine(const wchar_t* text) override {
        PostThreadMessageW(GetCurrentThreadId(), kTextMessage, 0, reinterpret_cast<LPARAM>(new CString(text)));
        return true;
    }
};

// Takes nothing, as a main window that is closing.
class RefusingTarget : public IHandOverTarget {
public:
    bool TakeCommandLine(const wchar_t*) override { return false; }
};

// Pumps messages until the stop event is set; thread messages go to `onText`.
template <class OnText>
int PumpUntilStopped(const std::wstring& stopEvent, OnText onText) {
    HANDLE stop = OpenEventW(SYNCHRONIZE, FALSE, stopEvent.c_str());
    if (!stop) return 4;
    int code = 0;
    for (;;) {
        DWORD w = MsgWaitForMultipleObjects(1, &stop, FALSE, 60000, QS_ALLINPUT);
        if (w == WAIT_OBJECT_0) break;
        if (w != WAIT_OBJECT_0 + 1) {
            code = 3;
            break;
        }
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!msg.hwnd && msg.message == kTextMessage) onText(msg);
            else DispatchMessageW(&msg);
        }
    }
    CloseHandle(stop);
    return code;
}

// A raw first instance that records exactly what arrives: dwData, cbData, the bytes.
std::wstring g_spyFolder;
int g_spyCount = 0;

LRESULT CALLBACK SpyWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_COPYDATA) return DefWindowProcW(hwnd, msg, wParam, lParam);
    const COPYDATASTRUCT* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    std::string record(sizeof(uint64_t) + sizeof(uint32_t), '\0');
    uint64_t id = data->dwData;
    uint32_t bytes = data->cbData;
    memcpy(&record[0], &id, sizeof(id));
    memcpy(&record[sizeof(id)], &bytes, sizeof(bytes));
    if (data->lpData) record.append(static_cast<const char*>(data->lpData), data->cbData);
    WriteFileBytes(g_spyFolder + L"\\" + NumberedName(L"spy_", ++g_spyCount), record.data(), record.size());
    return 1;
}

struct SpyRecord {
    uint64_t id = 0;
    uint32_t bytes = 0;
    std::string data;
};

SpyRecord ReadSpyRecord(const std::string& raw) {
    SpyRecord r;
    if (raw.size() < sizeof(uint64_t) + sizeof(uint32_t)) return r;
    memcpy(&r.id, raw.data(), sizeof(r.id));
    memcpy(&r.bytes, raw.data() + sizeof(r.id), sizeof(r.bytes));
    r.data = raw.substr(sizeof(r.id) + sizeof(r.bytes));
    return r;
}

std::string BytesWithTerminator(const std::wstring& text) {
    std::string bytes(reinterpret_cast<const char*>(text.c_str()), (text.size() + 1) * sizeof(wchar_t));
    return bytes;
}

LRESULT SendCopyData(HWND wnd, ULONG_PTR id, const void* data, DWORD bytes) {
    COPYDATASTRUCT cds = {id, bytes, const_cast<void*>(data)};
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(wnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds), SMTO_BLOCK, 10000, &result))
        return -1;
    return static_cast<LRESULT>(result);
}

std::wstring DaclText(HANDLE object) {
    PSECURITY_DESCRIPTOR sd = nullptr;
    if (GetSecurityInfo(object, SE_KERNEL_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, nullptr, nullptr,
                        &sd) != ERROR_SUCCESS)
        return L"(no descriptor)";
    LPWSTR text = nullptr;
    std::wstring result;
    if (ConvertSecurityDescriptorToStringSecurityDescriptorW(sd, SDDL_REVISION_1, DACL_SECURITY_INFORMATION, &text,
                                                             nullptr)) {
        result = text;
        LocalFree(text);
    }
    LocalFree(sd);
    return result;
}

LRESULT SendText(HWND wnd, ULONG_PTR id, const std::wstring& text) {
    return SendCopyData(wnd, id, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

std::wstring Quoted(const std::wstring& path) { return L"\"" + path + L"\""; }

}  // namespace

// args: folder for the received texts, stop event.
QV_CHILD(instance_receiver) {
    ElevationApi::Replace(&AlwaysAdmin, nullptr);
    const std::wstring folder = ChildProcess::Args().at(0);
    CorvaneApp app;
    PostingTarget target;
    app.SetMainWindow(&target);
    app.CreateSingleInstance();
    int r = app.CheckInstance();
    if (r != kInstanceFirst) return 10 + r;
    int received = 0;
    return PumpUntilStopped(ChildProcess::Args().at(1), [&](const MSG& msg) {
        CString* text = reinterpret_cast<CString*>(msg.lParam);
        WriteFileBytes(folder + L"\\" + NumberedName(L"recv_", ++received), text->GetString(),
                       text->GetLength() * sizeof(wchar_t));
        delete text;
    });
}

// A message window of the instance class (current names) with the given procedure; null on failure.
static HWND CreateInstanceWindow(WNDPROC proc) {
    CString cls = InstanceWindowClassName();
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = cls;
    if (!RegisterClassExW(&wc)) return nullptr;
    return CreateWindowExW(0, cls, nullptr, WS_CHILD, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
}

// args: folder for the records, stop event.
QV_CHILD(instance_spy) {
    g_spyFolder = ChildProcess::Args().at(0);
    HANDLE mutex = CreateMutexW(nullptr, TRUE, InstanceMutexName());
    if (!mutex) return 5;
    HWND wnd = CreateInstanceWindow(&SpyWindowProc);
    if (!wnd) return 7;
    int code = PumpUntilStopped(ChildProcess::Args().at(1), [](const MSG&) {});
    DestroyWindow(wnd);
    CloseHandle(mutex);
    return code;
}

// args: stop event. Holds the mutex and, with `window`, a message window whose thread
// takes no messages, as a hung instance does.
static int MuteInstance(bool window) {
    HANDLE stop = OpenEventW(SYNCHRONIZE, FALSE, ChildProcess::Args().at(0).c_str());
    HANDLE mutex = CreateMutexW(nullptr, TRUE, InstanceMutexName());
    if (!stop || !mutex) return 5;
    HWND wnd = nullptr;
    if (window && !(wnd = CreateInstanceWindow(&DefWindowProcW))) return 7;
    const int code = WaitForSingleObject(stop, 60000) == WAIT_OBJECT_0 ? 0 : 3;
    if (wnd) DestroyWindow(wnd);
    CloseHandle(mutex);
    CloseHandle(stop);
    return code;
}

QV_CHILD(instance_without_window) { return MuteInstance(false); }
QV_CHILD(instance_not_answering) { return MuteInstance(true); }

// args: stop event. The real receiver, whose main window takes nothing.
QV_CHILD(instance_refusing) {
    ElevationApi::Replace(&AlwaysAdmin, nullptr);
    CorvaneApp app;
    RefusingTarget target;
    app.SetMainWindow(&target);
    app.CreateSingleInstance();
    if (app.CheckInstance() != kInstanceFirst) return 10;
    return PumpUntilStopped(ChildProcess::Args().at(0), [](const MSG&) {});
}

// args: "window" or "end", a time in ms, folder for the records, stop event. Holds the
// mutex without a message window for that time, as a first start on a loaded machine
// does; then makes the window (recording what arrives) or ends.
QV_CHILD(instance_slow) {
    const std::vector<std::wstring>& args = ChildProcess::Args();
    g_spyFolder = args.at(2);
    HANDLE mutex = CreateMutexW(nullptr, TRUE, InstanceMutexName());
    if (!mutex) return 5;
    Sleep(static_cast<DWORD>(_wtoi(args.at(1).c_str())));  // the slowness under test
    if (args.at(0) == L"end") {
        CloseHandle(mutex);
        return 0;
    }
    HWND wnd = CreateInstanceWindow(&SpyWindowProc);
    if (!wnd) return 7;
    int code = PumpUntilStopped(args.at(3), [](const MSG&) {});
    DestroyWindow(wnd);
    CloseHandle(mutex);
    return code;
}

// A later start's instance check; exit code 20 + its outcome.
QV_CHILD(instance_check) {
    ElevationApi::Replace(&AlwaysAdmin, nullptr);
    CorvaneApp app;
    app.CreateSingleInstance();
    app.ParseCommandLine();
    return 20 + app.CheckInstance();
}

// A later start that finds the instance taken but no window waits: it hands over once the
// window is there, and becomes the instance itself when the other one ends instead.
TEST(SingleInstanceWaitTest, LaterStartWaitsForTheWindowOrTakesTheInstanceWhenItEnds) {
    const struct {
        const wchar_t* mode;
        int outcome;
    } cases[] = {
        {L"window", kInstanceRunning},
        {L"end", kInstanceFirst},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode, c.mode + wcslen(c.mode)));
        ScopedInstanceNames names;
        ProgramFolder folder;
        HANDLE stop = CreateEventW(nullptr, TRUE, FALSE, names.StopEventName().c_str());
        HANDLE first = ChildProcess::Start("instance_slow", {c.mode, L"1500", folder.Path(), names.StopEventName()});
        ASSERT_NE(nullptr, first);
        ASSERT_TRUE(WaitForInstanceMutex());
        EXPECT_EQ(20 + c.outcome, ChildProcess::Run("instance_check", {L"/marker"}));
        if (c.outcome == kInstanceRunning) {
            SpyRecord r = ReadSpyRecord(WaitForFileBytes(folder, NumberedName(L"spy_", 1)));
            EXPECT_NE(std::string::npos, WideFromBytes(r.data).find(L"/marker"));
        }
        SetEvent(stop);
        EXPECT_EQ(0, ChildProcess::Wait(first));
        CloseHandle(stop);
    }
}

// The arguments were lost: the later start says so in its log and its exit code.
TEST(SingleInstanceHandOverFailure, LaterStartEndsWithOneWhenTheInstanceDoesNotTakeItsArguments) {
    const struct {
        const char* body;
        const char* logged;
    } cases[] = {
        {"instance_without_window", "no running instance window to hand the command line to"},
        {"instance_not_answering", "running instance did not take the command line"},
        {"instance_refusing", "running instance refused the command line"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        ScopedInstanceNames names;
        ProgramFolder folder({L"quorvex.exe"});
        HANDLE stop = CreateEventW(nullptr, TRUE, FALSE, names.StopEventName().c_str());
        HANDLE first = ChildProcess::Start(c.body, {names.StopEventName()});
        ASSERT_NE(nullptr, first);
        ASSERT_TRUE(WaitForInstanceMutex());
        if (strcmp(c.body, "instance_without_window") != 0) {
            ASSERT_NE(nullptr, WaitForInstanceWindow());
        }
        const std::wstring exe = folder.File(L"quorvex.exe");
        EXPECT_EQ(1, RunProgram(exe, Quoted(exe) + L" /action:select_page"));
        const std::string log = folder.Read(L"log\\quorvex.quorvex.exe.log");
        EXPECT_NE(std::string::npos, log.find(c.logged)) << log;
        SetEvent(stop);
        EXPECT_EQ(0, ChildProcess::Wait(first));
        CloseHandle(stop);
    }
}

// A first instance (a child running `body`) with quorvex.exe in a folder of its own for
// the later starts; the instance is asked to end, and must end with 0, at the end.
class SingleInstanceTest : public testing::Test {
protected:
    SingleInstanceTest() : folder_({L"quorvex.exe"}), exe_(folder_.File(L"quorvex.exe")) {
        stop_ = CreateEventW(nullptr, TRUE, FALSE, names_.StopEventName().c_str());
    }
    ~SingleInstanceTest() override {
        SetEvent(stop_);
        if (first_) {
            EXPECT_EQ(0, ChildProcess::Wait(first_));
        }
        CloseHandle(stop_);
    }

    HWND StartFirstInstance(const char* body) {
        first_ = ChildProcess::Start(body, {folder_.Path(), names_.StopEventName()});
        return first_ ? WaitForInstanceWindow() : nullptr;
    }
    void EndFirstInstance() {
        SetEvent(stop_);
        EXPECT_EQ(0, ChildProcess::Wait(first_));
        first_ = nullptr;
    }
    int StartLater(const std::wstring& commandLine) { return RunProgram(exe_, commandLine); }
    std::wstring Received(int n) { return WideFromBytes(WaitForFileBytes(folder_, NumberedName(L"recv_", n))); }

    ScopedInstanceNames names_;
    ProgramFolder folder_;
    std::wstring exe_;
    HANDLE stop_ = nullptr;
    HANDLE first_ = nullptr;
};

TEST_F(SingleInstanceTest, FirstInstanceTakesTheArgumentsOfALaterStart) {
    HWND wnd = StartFirstInstance("instance_receiver");
    ASSERT_NE(nullptr, wnd);

    // The mutex as named; every user may wait on it and query it, and nothing more.
    HANDLE mutex = OpenMutexW(SYNCHRONIZE | READ_CONTROL, FALSE, InstanceMutexName());
    ASSERT_NE(nullptr, mutex);
    EXPECT_EQ(L"D:(A;;0x100001;;;WD)", DaclText(mutex));
    CloseHandle(mutex);

    const std::wstring args = L" /action:select_page /page_id:PageModuleId_TrashClean";
    EXPECT_EQ(0, StartLater(Quoted(exe_) + args));
    EXPECT_EQ(args, Received(1));

    // Outside input that is not a hand-over is answered 1 and goes no further.
    EXPECT_EQ(1, SendText(wnd, 99, L"/action:select_page"));
    EXPECT_EQ(1, SendText(wnd, 153, std::wstring(40000, L'x')));
    // Without a terminator only cbData is read.
    const wchar_t unterminated[] = {L'a', L'b', L'c', L'd', L'e', L'f', L'G', L'H'};
    EXPECT_EQ(1, SendCopyData(wnd, 153, unterminated, 6 * sizeof(wchar_t)));
    EXPECT_EQ(1, SendText(wnd, 153, L" /marker"));
    EXPECT_EQ(L"abcdef", Received(2));
    EXPECT_EQ(L" /marker", Received(3));
    EXPECT_FALSE(FileExists(folder_.File(NumberedName(L"recv_", 4))));

    EndFirstInstance();
    // Gone with its instance: the next start becomes the first.
    EXPECT_EQ(nullptr, OpenMutexW(SYNCHRONIZE, FALSE, InstanceMutexName()));
}

TEST_F(SingleInstanceTest, LaterStartSendsItsArgumentStringAndEnds) {
    ASSERT_NE(nullptr, StartFirstInstance("instance_spy"));
    std::wstring upper = exe_;
    for (wchar_t& c : upper) c = static_cast<wchar_t>(towupper(c));
    const struct {
        const char* what;
        std::wstring commandLine;
        std::wstring expected;
    } cases[] = {
        {"quoted path with arguments", Quoted(exe_) + L" /from:3 /k:\"a b\"", L" /from:3 /k:\"a b\""},
        {"no arguments: cbData 2", Quoted(exe_), L""},
        {"unquoted path", exe_ + L" /x", L" /x"},
        {"path spelled another way: the whole line", Quoted(upper) + L" /x", Quoted(upper) + L" /x"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(0, StartLater(c.commandLine));
        SpyRecord r = ReadSpyRecord(WaitForFileBytes(folder_, NumberedName(L"spy_", ++n)));
        EXPECT_EQ(153u, r.id);
        EXPECT_EQ(2 * c.expected.size() + 2, r.bytes);
        EXPECT_EQ(BytesWithTerminator(c.expected), r.data);
    }
}
