// Prints how fast the shell's real windows are against the plainest window that does
// the same job, measured in the same run (see BareWindow):
//   1. start-up in a process of its own, by phase (UI resources, main layout parsed into
//      its element tree, window created, first paint with the page stand-in shown), from
//      the process start, against the bare window started the same way;
//   2. a full repaint of the 930x580 main window against a GDI+ fill plus one line of text;
//   3. a tab switch, from the tab's click notice until the page is shown and painted;
//   4. the hover repaint of a tab;
//   5. the main menu and 6. the quit pop-up, from opening until their first paint;
//   7. the working set after start;
//   8. layout 100 parsed into an element tree.
// Run it from a program folder (the page-module and skin stand-ins beside it) on an X
// display: bench/ui-bench does both, then measures the start-up from outside.
// Children: "--start shell" runs one start-up of the shell and prints its figures; the bare
// window's start-up figures come from bare_window.exe --figures, a program of its own.
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "BareWindow.h"
#include "BenchTiming.h"
#include "brennic/CQutiGuideDlg.h"
#include "brennic/CorvaneApp.h"
#include "brennic/CrashMonitor.h"
#include "brennic/MainDlg.h"
#include "brennic/modules/DelayTaskMgr.h"
#include "brennic/modules/PageModuleMgr.h"
#include "zywin/core/ZyDialogNotify.h"
#include "zywin/core/ZyResManager.h"
#include "zywin/core/ZySkinResources.h"
#include "zywin/core/ZyWicWarmUp.h"

namespace {

// Milliseconds on the performance counter.
double Now() { return bench::NowSeconds() * 1000.0; }

using bench::Median;
using bench::PumpUntilIdle;
using bench::SinceProcessStartMs;
using bench::WorkingSetMb;
using bench::Percentile;

void PrintFigure(const char* name, const std::vector<double>& v, const char* unit = "ms") {
    if (v.empty()) {
        printf("  %-40s (no figures)\n", name);
        return;
    }
    printf("  %-40s median %8.2f %s   spread %8.2f .. %8.2f (p10..p90, %zu runs)\n", name, Median(v), unit,
           Percentile(v, 0.1), Percentile(v, 0.9), v.size());
}

void PrintRatio(const char* name, const std::vector<double>& a, const std::vector<double>& b, const char* target) {
    if (a.empty() || b.empty() || Median(b) <= 0) return;
    printf("  %-40s %8.2f x   %s\n", name, Median(a) / Median(b), target);
}

std::vector<double> Repeat(int count, const std::function<void()>& before, const std::function<void()>& measured) {
    std::vector<double> times;
    for (int i = 0; i < count; ++i) {
        if (before) before();
        double start = Now();
        measured();
        times.push_back(Now() - start);
    }
    return times;
}

// The main window with what the benchmark reaches of it.
class BenchMainDlg : public MainDlg {
public:
    using MainDlg::BringToFront;
    using MainDlg::LoadLayoutResource;

    // The page pre-loading the creation hook posts would load every page module later.
    void CancelPreload() {
        GetHost()->GetDelayTaskMgr()->GetTaskManager()->CancelTaskByKey(cf::taskmgr::KeyOf(GetHost()), false);
    }

    RECT ElementRect(int id) {
        CZyWindow* element = FindChildByCmdID(id);
        return element ? element->Rect() : RECT{0, 0, 0, 0};
    }
};

// The start-up steps before the window, in the order the program's entry runs them.
// The single-instance test runs only in a start-up child (it holds the instance).
struct ShellStart {
    double entry = 0, resources = 0, layout = 0, window = 0, paint = 0, workingSet = 0;
    ZyWicWarmUp imaging;
    CorvaneApp app;
    BenchMainDlg* dlg = nullptr;

    bool Run(bool checkInstance) {
        entry = SinceProcessStartMs();
        imaging.Start();
        CoInitialize(nullptr);
        StartCrashMonitor();
        INITCOMMONCONTROLSEX icc = {};
        icc.dwSize = sizeof(icc);
        icc.dwICC = ICC_BAR_CLASSES;
        InitCommonControlsEx(&icc);
        app.CreateSingleInstance();
        app.ParseCommandLine();
        if (checkInstance && app.CheckInstance() != kInstanceFirst) {
            fprintf(stderr, "ui_bench: another instance of the shell runs\n");
            return false;
        }
        if (!InitSkinResources()) {
            fprintf(stderr, "ui_bench: UI resources not started (nyxskin.dll beside the program?)\n");
            return false;
        }
        resources = SinceProcessStartMs();
        dlg = new BenchMainDlg();
        dlg->SetStartCommandLine(app.GetArgs());
        app.SetMainWindow(dlg);
        if (!dlg->LoadLayoutResource()) return false;
        layout = SinceProcessStartMs();
        if (!dlg->Create(nullptr)) return false;
        dlg->CancelPreload();
        window = SinceProcessStartMs();
        // As the modal run does: centred, brought to the front, painted, then its loop
        // runs what was posted.
        dlg->CenterWindow(nullptr);
        dlg->BringToFront();
        UpdateWindow(dlg->m_hWnd);
        PumpUntilIdle();
        paint = SinceProcessStartMs();
        workingSet = WorkingSetMb();
        return true;
    }
};

// One start-up of the shell, printed as "<entry> <resources> <layout> <window> <paint>
// <working set>". The bare window's start-up is bare_window.exe's own (--figures), so
// its reference carries none of the shell's code and imports.
int RunStartChild() {
    ShellStart start;
    if (!start.Run(true)) return 1;
    printf("%.3f %.3f %.3f %.3f %.3f %.3f\n", start.entry, start.resources, start.layout, start.window, start.paint,
           start.workingSet);
    fflush(stdout);
    // Ends without the shell's exit sequence, which would start the data program.
    TerminateProcess(GetCurrentProcess(), 0);
    return 0;
}

// A program of this program's folder (null: this program).
std::wstring ProgramPath(const wchar_t* name) {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path = self;
    return name ? path.substr(0, path.find_last_of(L"\\/") + 1) + name : path;
}

// Runs a program of this folder (null: this one) with the arguments and returns what it
// printed.
std::string RunChild(const wchar_t* program, const wchar_t* arguments) {
    std::wstring commandLine = L"\"" + ProgramPath(program) + L"\" " + arguments;
    SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return "";
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process = {};
    std::vector<wchar_t> line(commandLine.begin(), commandLine.end());
    line.push_back(0);
    BOOL started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
    CloseHandle(writeEnd);
    std::string out;
    if (started) {
        char buffer[512];
        DWORD got = 0;
        while (ReadFile(readEnd, buffer, sizeof(buffer), &got, nullptr) && got) out.append(buffer, got);
        WaitForSingleObject(process.hProcess, 30000);
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
    }
    CloseHandle(readEnd);
    return out;
}

// The bare reference window as its own small program.
const wchar_t kBareProgram[] = L"bare_window.exe";

struct StartFigures {
    std::vector<double> entry, resources, layout, window, paint, workingSet;
    // In-process time from the program entry to the end of each phase.
    std::vector<double> resourcesPhase, layoutPhase, windowPhase, paintPhase, inProcess;

    bool Add(const std::string& line) {
        double f[6];
        if (sscanf(line.c_str(), "%lf %lf %lf %lf %lf %lf", &f[0], &f[1], &f[2], &f[3], &f[4], &f[5]) != 6) return false;
        entry.push_back(f[0]);
        paint.push_back(f[4]);
        workingSet.push_back(f[5]);
        inProcess.push_back(f[4] - f[0]);
        if (f[1] > 0) {
            resourcesPhase.push_back(f[1] - f[0]);
            layoutPhase.push_back(f[2] - f[1]);
            windowPhase.push_back(f[3] - f[2]);
        } else {
            windowPhase.push_back(f[3] - f[0]);
        }
        paintPhase.push_back(f[4] - f[3]);
        return true;
    }
};

void BenchStartUp(int runs) {
    StartFigures shell, bare;
    RunChild(nullptr, L"--start shell");  // warm-up: file cache, fonts
    RunChild(kBareProgram, L"--figures");
    for (int i = 0; i < runs; ++i) {
        if (!shell.Add(RunChild(nullptr, L"--start shell"))) fprintf(stderr, "ui_bench: a shell start-up gave no figures\n");
        if (!bare.Add(RunChild(kBareProgram, L"--figures")))
            fprintf(stderr, "ui_bench: a bare start-up gave no figures (bare_window.exe beside ui_bench.exe?)\n");
    }
    printf("start-up in a process of its own (alternating runs)\n");
    PrintFigure("shell: process start to entry", shell.entry);
    PrintFigure("shell: entry steps + UI resources", shell.resourcesPhase);
    PrintFigure("shell: main layout parsed (100)", shell.layoutPhase);
    PrintFigure("shell: window created (page selected)", shell.windowPhase);
    PrintFigure("shell: first paint finished", shell.paintPhase);
    PrintFigure("shell: process start to first paint", shell.paint);
    PrintFigure("bare: process start to entry", bare.entry);
    PrintFigure("bare: GDI+ started, window created", bare.windowPhase);
    PrintFigure("bare: first paint finished", bare.paintPhase);
    PrintFigure("bare: process start to first paint", bare.paint);
    PrintRatio("ratio shell/bare, process start to paint", shell.paint, bare.paint, "(target 1.3 x)");
    PrintRatio("ratio shell/bare, entry to paint", shell.inProcess, bare.inProcess, "");
    printf("working set after start\n");
    PrintFigure("shell", shell.workingSet, "MB");
    PrintFigure("bare", bare.workingSet, "MB");
    PrintRatio("ratio shell/bare", shell.workingSet, bare.workingSet, "");
}

void SendTabClick(HWND hwnd, int id) {
    ZyDialogNotify notify = {};
    notify.hdr.hwndFrom = hwnd;
    notify.hdr.idFrom = static_cast<UINT_PTR>(-1);
    notify.hdr.code = ZyDialogNotify::kClick;
    notify.id = static_cast<UINT>(id);
    notify.tag = "dlgbtn";
    SendMessageW(hwnd, WM_NOTIFY, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&notify));
}

LPARAM CentreOf(const RECT& r) { return MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

BOOL CALLBACK AddIfVisible(HWND hwnd, LPARAM list) {
    if (IsWindowVisible(hwnd)) reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
    return TRUE;
}

// Visible top-level windows of this thread (a popup menu and its shadow appear here).
std::vector<HWND> VisibleWindows() {
    std::vector<HWND> found;
    EnumThreadWindows(GetCurrentThreadId(), AddIfVisible, reinterpret_cast<LPARAM>(&found));
    return found;
}

void HideNewWindows(const std::vector<HWND>& before) {
    for (HWND hwnd : VisibleWindows())
        if (std::find(before.begin(), before.end(), hwnd) == before.end()) ShowWindow(hwnd, SW_HIDE);
    PumpUntilIdle();
}

void BenchWindows(int repaints) {
    ShellStart start;
    if (!start.Run(false)) return;
    BenchMainDlg& dlg = *start.dlg;
    HWND hwnd = dlg.m_hWnd;
    BareWindow bare;
    bare.Create();
    PumpUntilIdle();
    HWND bareHwnd = bare.Hwnd();
    SetForegroundWindow(hwnd);
    PumpUntilIdle();

    printf("repaints of the running windows\n");
    auto shellRepaint = Repeat(repaints, [&] { dlg.RedrawAll(); }, [&] { UpdateWindow(hwnd); });
    auto bareRepaint = Repeat(repaints, [&] { InvalidateRect(bareHwnd, nullptr, FALSE); }, [&] { UpdateWindow(bareHwnd); });
    PrintFigure("full repaint 930x580: shell", shellRepaint);
    PrintFigure("full repaint 930x580: bare (fill + text)", bareRepaint);
    PrintRatio("ratio shell/bare", shellRepaint, bareRepaint, "(budget 8 ms for the shell)");

    // Every page once, so the switches below find their modules loaded.
    for (const auto& tab : dlg.GetTabs()) {
        SendTabClick(hwnd, tab.first);
        PumpUntilIdle();
    }
    const int tabs[2] = {2000, 2100};
    int turn = 0;
    auto tabSwitch = Repeat(repaints / 4, nullptr, [&] {
        SendTabClick(hwnd, tabs[turn++ % 2]);
        UpdateWindow(hwnd);
        PumpUntilIdle();
    });
    // The bare window's like: a click repaints a strip the size of a tab.
    RECT strip = {0, 91, BareWindow::kColumnWidth, 141};
    auto bareStrip = Repeat(repaints / 4, nullptr, [&] {
        SendMessageW(bareHwnd, WM_LBUTTONDOWN, MK_LBUTTON, CentreOf(strip));
        InvalidateRect(bareHwnd, &strip, FALSE);
        UpdateWindow(bareHwnd);
        PumpUntilIdle();
    });
    const LPARAM hoverAt[2] = {CentreOf(dlg.ElementRect(2200)), CentreOf(dlg.ElementRect(2300))};
    auto hover = Repeat(repaints / 4, nullptr, [&] {
        SendMessageW(hwnd, WM_MOUSEMOVE, 0, hoverAt[turn++ % 2]);
        UpdateWindow(hwnd);
        PumpUntilIdle();
    });
    PrintFigure("tab switch (click notice to painted)", tabSwitch);
    PrintFigure("tab hover repaint", hover);
    PrintFigure("bare: strip repaint on a click", bareStrip);
    // Not the same work: the strip repaint only gives the scale of the smallest repaint.
    PrintRatio("scale tab switch/bare strip", tabSwitch, bareStrip, "(budget 16 ms for the shell)");
    PrintRatio("scale hover/bare strip", hover, bareStrip, "(budget 16 ms for the shell)");

    printf("pop-ups, from opening until their first paint\n");
    std::vector<HWND> mainOnly = VisibleWindows();
    std::vector<double> menuFirst, menuAgain;
    for (int i = 0; i < 12; ++i) {
        double t0 = Now();
        dlg.ShowMainMenu(nullptr);
        PumpUntilIdle();
        (i == 0 ? menuFirst : menuAgain).push_back(Now() - t0);
        HideNewWindows(mainOnly);
    }
    PrintFigure("main menu, first opening (made)", menuFirst);
    PrintFigure("main menu, later openings", menuAgain);
    std::vector<double> quitPop;
    for (int i = 0; i < 6; ++i) {
        double t0 = Now();
        CQutiGuideDlg pop(L"<text>bench</text>", L"img_trash", L"bench");
        if (pop.Create(hwnd)) {
            pop.CenterWindow(hwnd);
            pop.ShowWindow(SW_SHOW);
            PumpUntilIdle();
            quitPop.push_back(Now() - t0);
            pop.DestroyWindow();
        }
        PumpUntilIdle();
    }
    PrintFigure("quit pop-up", quitPop);
    // The window stays up to the end: its exit sequence would start the data program.
}

// A window-less dialog view that only loads layouts.
class LayoutView : public CZyDialogViewImplEx<LayoutView> {
public:
    LayoutView() : CZyDialogViewImplEx<LayoutView>(MainDlg::kLayoutId) {}
    BEGIN_MSG_MAP(LayoutView)
        CHAIN_MSG_MAP(CZyDialogViewImplEx<LayoutView>)
    END_MSG_MAP()
};

void BenchLayoutParse(int repetitions) {
    CStringA text;
    if (!ZyResManager::Instance().LoadResourceData(MainDlg::kLayoutId, L"xml", text)) {
        printf("  layout 100 not found\n");
        return;
    }
    LayoutView view;
    view.LoadLayoutXml(text.GetString());  // warm-up: styles, skins and fonts it asks for
    auto parse = Repeat(repetitions, nullptr, [&] { view.LoadLayoutXml(text.GetString()); });
    printf("layout parse\n");
    PrintFigure("layout 100 into its element tree", parse);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && strcmp(argv[1], "--start") == 0 && strcmp(argv[2], "shell") == 0) return RunStartChild();
    int runs = 9;
    if (const char* env = getenv("QV_RUNS")) runs = std::max(1, atoi(env));
    BenchStartUp(runs);
    BenchWindows(240);
    BenchLayoutParse(1000);
    fflush(stdout);
    TerminateProcess(GetCurrentProcess(), 0);
    return 0;
}
