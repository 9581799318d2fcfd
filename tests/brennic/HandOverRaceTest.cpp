// Starts of the real program that race each other: a first start and several later ones
// released at the same instant, in rounds. Whichever start takes the instance shows the
// window; every start's page command must reach the page exactly once and every later
// start must end with 0. QV_RACE_ROUNDS and QV_RACE_STARTS (later starts per round) make
// the run longer; the figures are printed either way.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "StartupTestSupport.h"
#include "brennic/InstanceNames.h"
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
    RaceRound(const ProgramFolder& folder, int round, int starts) : folder_(folder), round_(round) {
        const std::wstring exe = folder.File(L"quorvex.exe");
        for (int k = 0; k < starts; ++k) {
            std::wstring cmd = L"\"" + exe + L"\"" + kPageArgs + std::to_wstring(k) +
                               L" /invk_page_params:/race:" + std::to_wstring(round) + L"_" + std::to_wstring(k);
            STARTUPINFOW si = {};
            si.cb = sizeof(si);
            PROCESS_INFORMATION pi = {};
            if (!CreateProcessW(exe.c_str(), &cmd[0], nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, nullptr,
                                &si, &pi))
                continue;
            processes_.push_back(pi.hProcess);
            threads_.push_back(pi.hThread);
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

    void Run(RaceFigures& figures) {
        for (HANDLE t : threads_) ResumeThread(t);
        const int starts = static_cast<int>(processes_.size());
        DWORD begun = GetTickCount();
        const CString windowClass = InstanceWindowClassName();
        while (!FindWindowExW(HWND_MESSAGE, nullptr, windowClass, nullptr) && GetTickCount() - begun < kExitDeadlineMs)
            Sleep(2);
        figures.windowMs.push_back(GetTickCount() - begun);
        // All but the instance end: the one still running is the instance.
        int ended = 0;
        while ((ended = CountEnded()) < starts - 1 && GetTickCount() - begun < kExitDeadlineMs) Sleep(50);
        int running = starts - ended;
        if (running != 1) ++figures.instancesLeft;
        for (HANDLE p : processes_) {
            DWORD code = STILL_ACTIVE;
            if (GetExitCodeProcess(p, &code) && code != STILL_ACTIVE) ++figures.laterExitCodes[static_cast<int>(code)];
        }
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

private:
    int CountEnded() const {
        int n = 0;
        for (HANDLE p : processes_) n += WaitForSingleObject(p, 0) == WAIT_OBJECT_0;
        return n;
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

    const ProgramFolder& folder_;
    int round_;
    std::vector<HANDLE> processes_;
    std::vector<HANDLE> threads_;
};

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
