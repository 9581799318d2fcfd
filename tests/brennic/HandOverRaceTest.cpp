// Starts of the real program that race each other: a first start and several later ones
// released at the same instant, in rounds. Whichever start takes the instance shows the
// window; every start's page command must reach the page exactly once and every later
// start must end with 0. QV_RACE_ROUNDS and QV_RACE_STARTS (later starts per round) make
// the run longer; the figures are printed either way. Where no start can show the window,
// every start must end with 1 and say why in the log.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "StartupTestSupport.h"
#include "brennic/InstanceNames.h"
#include "support/ChildProcess.h"
#include "support/ProgramFolder.h"
#include "support/StandinLog.h"

namespace {

const wchar_t kPageArgs[] = L" /action:select_page /page_id:PageModuleId_AdBlock /from:";
const wchar_t kPageStandin[] = L"nyxadgui";
const DWORD kExitDeadlineMs = 90000;
const DWORD kRecordDeadlineMs = 15000;

int EnvNumber(const wchar_t* name, int fallback) {
    wchar_t buf[16] = {};
    DWORD n = GetEnvironmentVariableW(name, buf, 16);
    int value = n > 0 && n < 16 ? _wtoi(buf) : 0;
    return value > 0 ? value : fallback;
}

// Copies a build folder's tree into the program folder under another name.
void CopyTree(const std::wstring& from, const std::wstring& to) {
    CreateDirectoryW(to.c_str(), nullptr);
    WIN32_FIND_DATAW fd;
    HANDLE find = FindFirstFileW((from + L"\\*").c_str(), &fd);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        std::wstring name = fd.cFileName;
        if (name == L"." || name == L"..") continue;
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            CopyTree(from + L"\\" + name, to + L"\\" + name);
        else
            CopyFileW((from + L"\\" + name).c_str(), (to + L"\\" + name).c_str(), FALSE);
    } while (FindNextFileW(find, &fd));
    FindClose(find);
}

// The program as it is laid out for a user: quorvex.exe, the suite's stand-ins and their data.
void LayOutProgram(const ProgramFolder& folder) {
    folder.Copy(L"quorvex.exe");
    for (const wchar_t* pattern : {L"nyx*.exe", L"nyx*.dll", L"merrow*.dll"}) {
        WIN32_FIND_DATAW fd;
        HANDLE find = FindFirstFileW((ProgramFolder::BuildFolder() + L"\\" + pattern).c_str(), &fd);
        if (find == INVALID_HANDLE_VALUE) continue;
        do folder.Copy(fd.cFileName);
        while (FindNextFileW(find, &fd));
        FindClose(find);
    }
    CopyTree(ProgramFolder::BuildFolder() + L"\\standin-data", folder.File(L"data"));
}

std::wstring Marker(int round, int start) { return L"race=" + std::to_wstring(round) + L"_" + std::to_wstring(start); }

struct RaceFigures {
    int rounds = 0;
    int starts = 0;
    int lost = 0;
    int duplicated = 0;
    int instancesLeft = 0;  // rounds where not exactly one start kept running
    std::map<int, int> laterExitCodes;
    // From the release of the starts until the instance's message window could be found.
    std::vector<DWORD> windowMs;

    void Print() {
        std::sort(windowMs.begin(), windowMs.end());
        if (!windowMs.empty())
            printf("race: instance window after %lu ms (median), %lu ms (longest)\n",
                   static_cast<unsigned long>(windowMs[windowMs.size() / 2]),
                   static_cast<unsigned long>(windowMs.back()));
        printf("race: %d rounds, %d starts (%d later), %d commands lost, %d acted on twice, %d rounds without "
               "exactly one instance; later starts' exit codes:",
               rounds, starts, starts - rounds, lost, duplicated, instancesLeft);
        for (const auto& code : laterExitCodes) printf(" %d x%d", code.first, code.second);
        printf("\n");
        fflush(stdout);
    }
};

// One round: every start made suspended, then all released together.
class RaceRound {
public:
    RaceRound(const ProgramFolder& folder, int round, int starts)
        : folder_(folder), round_(round), begun_(GetTickCount()) {
        const std::wstring exe = folder.File(L"quorvex.exe");
        for (int k = 0; k < starts; ++k) {
            std::wstring cmd = L"\"" + exe + L"\"" + kPageArgs + std::to_wstring(k) +
                               L" /invk_page_params:/race:" + std::to_wstring(round) + L"_" + std::to_wstring(k);
            PROCESS_INFORMATION pi = {};
            if (!ChildProcess::CreateRetrying(exe, cmd, CREATE_SUSPENDED, nullptr, &pi, "racing start"))
                continue;
            processes_.push_back(pi.hProcess);
            threads_.push_back(pi.hThread);
            threadIds_.push_back(pi.dwThreadId);
        }
    }
    ~RaceRound() {
        for (HANDLE p : processes_) {
            if (WaitForSingleObject(p, 0) == WAIT_TIMEOUT) {
                TerminateProcess(p, 99);
                WaitForSingleObject(p, 10000);
            }
            CloseHandle(p);
        }
        for (HANDLE t : threads_) CloseHandle(t);
    }

    size_t Started() const { return processes_.size(); }

    // Every start begins at once.
    void Release() {
        begun_ = GetTickCount();
        for (HANDLE t : threads_) ResumeThread(t);
    }

    // Waits until `count` starts have ended; how many have.
    int WaitEnded(int count) const {
        int ended = 0;
        while ((ended = CountEnded()) < count && GetTickCount() - begun_ < kExitDeadlineMs) Sleep(50);
        return ended;
    }

    // Each start's exit code (STILL_ACTIVE while it runs), in start order.
    std::vector<DWORD> ExitCodes() const {
        std::vector<DWORD> codes;
        for (HANDLE p : processes_) {
            DWORD code = STILL_ACTIVE;
            GetExitCodeProcess(p, &code);
            codes.push_back(code);
        }
        return codes;
    }

    // The first thread of each start, in start order: the one that logs its outcome.
    const std::vector<DWORD>& MainThreadIds() const { return threadIds_; }

    void Run(RaceFigures& figures) {
        Release();
        const int starts = static_cast<int>(processes_.size());
        const CString windowClass = InstanceWindowClassName();
        while (!FindWindowExW(HWND_MESSAGE, nullptr, windowClass, nullptr) && GetTickCount() - begun_ < kExitDeadlineMs)
            Sleep(2);
        figures.windowMs.push_back(GetTickCount() - begun_);
        // All but the instance end: the one still running is the instance.
        if (starts - WaitEnded(starts - 1) != 1) ++figures.instancesLeft;
        for (DWORD code : ExitCodes())
            if (code != STILL_ACTIVE) ++figures.laterExitCodes[static_cast<int>(code)];
        // Every start's command at its page, once.
        std::map<std::wstring, int> seen;
        for (DWORD wait = GetTickCount();; Sleep(50)) {
            seen = MarkersSeen();
            if (static_cast<int>(seen.size()) >= starts || GetTickCount() - wait > kRecordDeadlineMs) break;
        }
        for (int k = 0; k < starts; ++k) {
            auto at = seen.find(Marker(round_, k));
            if (at == seen.end()) {
                ++figures.lost;
                printf("race: round %d, start %d: its command did not reach the page\n", round_, k);
            } else if (at->second > 1) {
                ++figures.duplicated;
            }
        }
        ++figures.rounds;
        figures.starts += starts;
    }

    std::map<std::wstring, int> MarkersSeen() const {
        std::map<std::wstring, int> seen;
        const std::wstring prefix = L"race=" + std::to_wstring(round_) + L"_";
        for (const StandinLog::Entry& e : StandinLog::Read(folder_.Path(), kPageStandin)) {
            if (e.empty() || e[0] != L"Command") continue;
            for (const std::wstring& field : e)
                if (field.compare(0, prefix.size(), prefix) == 0) ++seen[field];
        }
        return seen;
    }

private:
    int CountEnded() const {
        int n = 0;
        for (HANDLE p : processes_) n += WaitForSingleObject(p, 0) == WAIT_OBJECT_0;
        return n;
    }

    const ProgramFolder& folder_;
    int round_;
    DWORD begun_;
    std::vector<HANDLE> processes_;
    std::vector<HANDLE> threads_;
    std::vector<DWORD> threadIds_;
};

// The texts of the program's log lines, by the thread that wrote them.
std::map<DWORD, std::vector<std::string>> LogLinesByThread(const ProgramFolder& folder) {
    std::map<DWORD, std::vector<std::string>> lines;
    const std::string log = folder.Read(L"log\\quorvex.quorvex.exe.log");
    for (size_t at = 0; at < log.size();) {
        size_t end = log.find('\n', at);
        if (end == std::string::npos) end = log.size();
        const std::string line = log.substr(at, end - at);
        at = end + 1;
        if (line.size() < 2 || line[0] != '[') continue;
        const size_t text = line.find("] ");
        if (text != std::string::npos) lines[strtoul(line.c_str() + 1, nullptr, 10)].push_back(line.substr(text + 2));
    }
    return lines;
}

// What a start that ended with 1 logs as its reason: its hand-over was not taken, or it
// became the instance and its own start failed.
const char* const kEndedWithOneBecause[] = {
    "running instance refused the command line for ",
    "no running instance window to hand the command line to within ",
    "running instance did not take the command line",
    "UI resources not started",
    "main window not created",
};

bool LogsWhyItEndedWithOne(const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        for (const char* reason : kEndedWithOneBecause)
            if (line.compare(0, strlen(reason), reason) == 0) return true;
    return false;
}

}  // namespace

TEST(HandOverRaceTest, StartsAtTheSameInstantLoseNoCommandAndEndWithZero) {
    const int rounds = EnvNumber(L"QV_RACE_ROUNDS", 3);
    const int later = EnvNumber(L"QV_RACE_STARTS", 5);
    ScopedInstanceNames names;
    ProgramFolder folder;
    LayOutProgram(folder);
    RaceFigures figures;
    for (int round = 1; round <= rounds; ++round) {
        RaceRound race(folder, round, later + 1);
        ASSERT_EQ(static_cast<size_t>(later + 1), race.Started());
        race.Run(figures);
    }
    figures.Print();
    EXPECT_EQ(0, figures.lost);
    EXPECT_EQ(0, figures.duplicated);
    EXPECT_EQ(0, figures.instancesLeft);
    EXPECT_EQ((std::map<int, int>{{0, rounds * later}}), figures.laterExitCodes);
}

// A first start that cannot show its window, with later starts released at the same
// instant: no start may be told its command was taken, since no window ever acts on it.
// Whichever start becomes the instance fails the same way; every start ends with 1 and
// logs why.
TEST(HandOverRaceTest, WhereNoStartCanShowItsWindowEveryRacingStartEndsWithOneAndSaysWhy) {
    const int starts = 10;
    const struct {
        const char* what;
        std::function<bool(const ProgramFolder&)> spoil;
        const char* cause;
    } cases[] = {
        {"no skin DLL", [](const ProgramFolder& f) { return DeleteFileW(f.File(L"nyxskin.dll").c_str()) != FALSE; },
         "skin DLL not loaded, error 126"},
        {"layout 100 does not parse",
         [](const ProgramFolder& f) { return SetLayout100(f.File(L"quorvex.exe"), "<layer width=\"930\"><header"); },
         "dialog layout 100 does not parse"},
        {"the window cannot be made",
         [](const ProgramFolder& f) {
             // A child window needs a parent: the system refuses to make it.
             return SetLayout100(f.File(L"quorvex.exe"), "<layer width=\"930\" height=\"580\" child=\"1\"><header/></layer>");
         },
         "dialog window not created, layout 100, error "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedInstanceNames names;
        ProgramFolder folder;
        LayOutProgram(folder);
        ASSERT_TRUE(c.spoil(folder));
        RaceRound race(folder, 1, starts);
        ASSERT_EQ(static_cast<size_t>(starts), race.Started());
        race.Release();
        ASSERT_EQ(starts, race.WaitEnded(starts));
        std::map<int, int> exitCodes;
        for (DWORD code : race.ExitCodes()) ++exitCodes[static_cast<int>(code)];
        EXPECT_EQ((std::map<int, int>{{1, starts}}), exitCodes) << "exit code, and how many starts ended with it";
        EXPECT_TRUE(race.MarkersSeen().empty());
        const std::map<DWORD, std::vector<std::string>> lines = LogLinesByThread(folder);
        std::set<int> silent;
        for (int k = 0; k < starts; ++k) {
            auto own = lines.find(race.MainThreadIds()[k]);
            if (own == lines.end() || !LogsWhyItEndedWithOne(own->second)) silent.insert(k);
        }
        EXPECT_TRUE(silent.empty()) << silent.size() << " starts ended without a reason in the log, the first: "
                                    << *silent.begin() << "\n" << folder.Read(L"log\\quorvex.quorvex.exe.log");
        EXPECT_NE(std::string::npos, folder.Read(L"log\\quorvex.quorvex.exe.log").find(c.cause));
    }
}
