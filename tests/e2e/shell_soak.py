#!/usr/bin/env python3
"""Soak of the real quorvex.exe, on the end-to-end harness (run_shell_e2e.sh with
E2E_DRIVER pointing here; scripts/soak does that). The shell starts together with a
burst of later starts at the same instant, then runs while $QV_SOAK_STARTS later starts
(default 100) hand over random commands: select_page for every page id (plain and with
a Base64 page command), ids that do not exist and malformed command lines; every tenth
start a tab is clicked with real input, and half-way a burst of later starts comes at
once. Every later start must end with exit code 0 and prove it ran to its end (below).
At the end the shell must still run, every well-formed hand-over must have reached its
page stand-in once and no other one any, and the state file and the log must be intact.
What the shell holds is read after every start from the end of the warm-up (the first
WARMUP starts, which show every page) on: resident memory from /proc and committed
memory as the shell's own address space shows it, kernel handles, windows and
message-only windows from outside, GDI and USER objects from inside (the page stand-ins
count them with each soak command). None of them may grow past its bound from the
baseline after the warm-up to the end; the bounds stand just above what a healthy shell
measured, so that a leak in steps and a steady one fail alike. Last, the shell quits
while a burst of starts comes: it must log its end within QUIT_SECONDS of the click, the
time its main thread waited for a processor aside (the scheduler's account), and each
start is acted on by the ending shell (or by the next instance it handed over to), or
becomes the next instance, or ends with the program's own code for a start that could
not hand over (1) after its own line in the log saying so; none ends with 0 and its command lost, and
none with any other code (a crash, a fault, a program that did not start). The figures
are printed.

Every start is made through a small Windows launcher (soak_start.exe), which reports the
start's process id and its exit code as Windows gives it. Under Wine a process whose Unix
side was killed reads as exit code 0, so that code proves nothing: a start counts as
ended only when the program's own last log line ("process <id> ends, exit code <code>")
names its process and the code the launcher read; a start without it did not run to its
end and fails, named. Wine ends a process's Unix side by SIGKILL when it has not gone
soon after its last thread ended, and a busy machine lets that happen to a launcher: one
that reported the start's end and then died by SIGKILL counts only when the trace of
Wine's server shows that the server sent it; without the trace (no strace) it fails.

Each start i carries the marker "soak=i" in its page command; the stand-ins record the
page commands they receive, so the marker tells where a hand-over arrived. The random
seed is printed; --seed or $QV_SOAK_SEED repeats a run."""
import argparse
import base64
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import threading
import time

from shell_e2e import EFFECT_TIMEOUT, POPUP_QUIT, TABS, ProgramLog, Records, Session, Shot, StepFailed, wait_until

# Every page id; "PageModuleId_SoftUninstall" has a tab in the table but no DLL.
PAGES = [page for page, _ in TABS] + ["PageModuleId_SoftUninstall"]
DLL_OF = dict(TABS)
# Malformed forms: a misspelt, empty or missing action, an empty, glued or misspelt page
# id, other separators. "%d" takes the start's number.
MALFORMED = [
    "/action:select_page /page_id:PageModuleId_SysSlim/invk_page_params:/soak:%d",
    "/action:select_pag /page_id:PageModuleId_TrashClean /invk_page_params:/soak:%d",
    "/action: /page_id:PageModuleId_Defrag /invk_page_params:/soak:%d",
    "/page_id:PageModuleId_AdBlock /invk_page_params:/soak:%d",
    "/action:select_page /page_id:PageModuleId_HealthyCheckX /invk_page_params:/soak:%d",
    "/action:select_page /page_id: /invk_page_params:/soak:%d",
    "/action=select_page=/page_id=PageModuleId_Defrag /invk_page_params:/soak:%d",
]
# The baseline is taken after the warm-up: the median of the first SPAN readings; the
# bound holds for the growth from there to the median of the last SPAN readings. Medians
# keep a reading taken while a hand-over was still being handled from deciding. The bounds
# stand just above what a healthy shell measured (README, "Soak figures"): for the counted
# kinds one object leaked every 30th start fails (at least +2 between the medians of a
# default soak), and for memory 4 KiB kept per start (about +320 KiB). The median growth
# per start over every run of SPAN readings is printed beside it: it shows whether growth
# was steady, but a steady leak fails the total first.
WARMUP = 10
SPAN = 10
# kind: (unit, total bound)
BOUNDS = {
    "resident memory": ("KiB", 128),
    "committed memory": ("KiB", 128),
    "kernel handles": ("", 1),
    "windows": ("", 1),
    "message-only windows": ("", 1),
    "GDI objects": ("", 1),
    "USER objects": ("", 1),
}
# The quitting shell logs its end within this many seconds of the click on 确定退出, less
# the time its main thread waited for a processor: on a loaded machine that wait makes most
# of the quit (healthy: 0.06 to 2.64 s beside 0.2 to 3.3 s of waiting). A wait of the
# shell's own of this length fails whatever the load, since it is all in the figure.
QUIT_SECONDS = 3
# The main window's class, by which the reader finds the shell's process.
MAIN_CLASS = "corvaneui_ravelin_{F308B572-B6B5-4EF5-8BD8-D9279CB4E40B}"
# Starts in each burst, at the same instant; burst starts are numbered from BURST_BASE.
BURST = 6
BURST_BASE = 100000
# A later start waits up to 10 s for an instance that can take its command, and up to 5 s
# for its answer.
LATER_START_SECONDS = 60
LOG_RECORD = re.compile(r"^\[([0-9]+) *\|[0-9-]+ [0-9:]+\| *[A-Z]+\|[^]]*\] ")
# The last line every start of the program logs, as its last act.
END_LINE = re.compile(r"process ([0-9]+) ends, exit code (-?[0-9]+)$")
# A later start that could not hand its command line over ends with this code, after one of
# these lines from its own thread (brennic/SingleInstanceAppT.h); any other code is not
# the program's.
EXIT_NOT_HANDED_OVER = 1
NOT_HANDED_OVER = re.compile(r"running instance did not take the command line"
                             r"|running instance refused the command line for "
                             r"|no running instance window to hand the command line to within ")


def schedstat(pid):
    """Unix thread id -> (seconds run, seconds waited for a processor) of each thread of the
    process, from the scheduler's account; {} once it has gone."""
    found = {}
    try:
        for tid in os.listdir("/proc/%d/task" % pid):
            with open("/proc/%d/task/%s/schedstat" % (pid, tid)) as f:
                ran, waited = f.read().split()[:2]
            found[int(tid)] = (int(ran) / 1e9, int(waited) / 1e9)
    except (OSError, ValueError):
        pass
    return found


class Counts:
    """What the running shell holds, read from outside by the soak's Windows-side reader
    (soak_counts.exe), which serves every reading of the run."""

    def __init__(self, wine, reader):
        self.process = subprocess.Popen([wine, reader, MAIN_CLASS], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, env=dict(os.environ, WINEDEBUG="-all"))
        self.answers = None

    def read(self):
        """kind -> count (committed memory in KiB, private and mapped views; images
        apart), or None when the shell's process was not found."""
        self.process.stdin.write(b"\n")
        self.process.stdin.flush()
        words = self.process.stdout.readline().decode("ascii", errors="replace").split()
        if len(words) < 16 or words[0] != "pid":
            return None
        self.answers = words[13:16]
        self.committed_image = int(words[11])
        return {"kernel handles": int(words[3]), "windows": int(words[5]), "message-only windows": int(words[7]),
                "committed memory": int(words[9]) + int(words[10]), "committed private": int(words[9]),
                "committed mapped": int(words[10])}

    def stop(self):
        if self.process.poll() is None:
            self.process.stdin.close()
            try:
                self.process.wait(timeout=20)
            except subprocess.TimeoutExpired:
                self.process.kill()


class ServerSignals:
    """Wine's server for the soak's prefix, run under strace before the first start so that
    every signal it sends is logged: its SIGKILLs are Wine's own account of the Unix
    processes it ended. Without strace nothing is logged, and the soak says so."""

    SERVER = "/usr/lib/wine/wineserver64"

    def __init__(self, folder):
        self.log = os.path.join(folder, "server-signals.txt")
        self.process = None
        if not shutil.which("strace"):
            print("soak: no strace: Wine's server runs untraced", flush=True)
            return
        server = self.SERVER if os.path.exists(self.SERVER) else shutil.which("wineserver")
        self.process = subprocess.Popen(["strace", "-f", "-qq", "--seccomp-bpf", "-tt", "-e", "trace=kill,tgkill",
                                         "-e", "signal=none", "-o", self.log, server, "-f", "-p"],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # Ready once the server works in its folder and listens there.
        wait_until("Wine's server to listen", self.listening, 30)

    def listening(self):
        try:
            with open("/proc/%d/task/%d/children" % (self.process.pid, self.process.pid)) as f:
                children = f.read().split()
            return children and os.path.exists(os.path.join(os.readlink("/proc/%s/cwd" % children[0]), "socket"))
        except OSError:
            return False

    def killed(self):
        """Unix process id -> the time the server sent it SIGKILL; None when not traced."""
        if not self.process:
            return None
        found = {}
        with open(self.log, errors="replace") as f:
            for line in f:
                m = re.search(r"([0-9:.]+) kill\(([0-9]+), SIGKILL\)", line)
                if m:
                    found[int(m.group(2))] = m.group(1)
        return found


class Soak:
    def __init__(self, options, starts):
        self.session = Session(options)
        self.program = options.program
        self.program_log = ProgramLog(options.program)
        self.wine = options.wine
        self.records = Records(options.program)
        self.starts = starts
        self.failures = []
        self.well_formed = {}  # start -> page
        self.refused = []      # must reach no page and leave a refusal in the log
        self.garbled = []      # page selected, its page command (no Base64) dropped
        self.clicks = 0
        self.missed_clicks = 0
        self.readings = {kind: [] for kind in BOUNDS}  # kind -> [(start, value)] from the warm-up on
        self.committed = []  # (start, private, mapped, image) in KiB, from the warm-up on
        self.quit_sched = []  # the shell's threads' scheduler figures at the click and at its end
        self.probes = 0
        self.launcher = os.path.join(os.environ["QV_SOAK_HELPERS"], "soak_start.exe")
        self.counts = None
        self.shell_pid = None
        self.killed_after_end = {}  # start -> launcher pid, for launchers ended by SIGKILL after reporting the end
        self.server = ServerSignals(os.path.dirname(options.program))
        self.exit_codes = {}   # start -> exit code of its later start
        self.burst_pages = {}  # burst start -> page its command selects
        self.next_burst = BURST_BASE

    def fail(self, text):
        print("soak: FAILED:", text, flush=True)
        self.failures.append(text)

    def start(self, *args):
        # The log as it was before the start: its own last line comes after this.
        log_from = self.program_log.size()
        process = self.session.start(*args, launcher=self.launcher)
        process.log_from = log_from
        return process

    def logged_end(self, process_id, log_from):
        """The exit code with which the program's process process_id logged its end after
        the log had log_from bytes, or None. The first such line is the process's own: its
        id is not given to another process before the launcher has read its end."""
        for line in self.program_log.lines(log_from):
            record = LOG_RECORD.match(line)
            end = record and END_LINE.match(line, record.end())
            if end and int(end.group(1)) == process_id:
                return int(end.group(2))
        return None

    def check_own_end(self, n, process, code):
        """Start n's own account of its end: its last log line, with the code its launcher
        read. Without it the process did not run to its end (killed, or crashed in its
        last steps), whatever exit code Windows gave for it."""
        created = re.search(r"^created ([0-9]+)\r?$", process.report, re.M)
        if not created:
            self.fail("start %s: its launcher did not report the process it created" % n)
            return
        process_id = int(created.group(1))
        logged = self.logged_end(process_id, process.log_from)
        if logged is None:
            self.fail("start %s (process %d) ended with %d on the Windows side but did not log its end: it did "
                      "not run to its end" % (n, process_id, code))
        elif logged != code:
            self.fail("start %s (process %d) logged its end with exit code %d, but ended with %d"
                      % (n, process_id, logged, code))

    def ending(self, n, process):
        """The exit code of start n (its process ended) as its launcher read it on the
        Windows side, checked against the program's own last log line. A launcher that
        reported the start's end and then died by SIGKILL is counted with the reported code
        and said (the server's trace must account for that SIGKILL); without a report the
        launcher's own Unix status stands, which fails unless it is 0."""
        if not hasattr(process, "report"):
            process.report = getattr(process, "head", "") + process.stdout.read().decode("ascii", errors="replace")
        ended = re.search(r"^ended ([0-9]+)\r?$", process.report, re.M)
        if not ended:
            print("soak: start %s: its launcher ended with %d and reported %r"
                  % (n, process.returncode, process.report.strip()), flush=True)
            return process.returncode
        code = int(ended.group(1))
        if not hasattr(process, "end_checked"):
            process.end_checked = True
            self.check_own_end(n, process, code)
        if process.returncode != code and n not in self.killed_after_end:
            how = ("by SIGKILL" if process.returncode == -signal.SIGKILL else "with %d" % process.returncode)
            print("soak: start %s ended with %d on the Windows side; its launcher's Unix process then ended %s"
                  % (n, code, how), flush=True)
            if process.returncode == -signal.SIGKILL:
                self.killed_after_end[n] = process.pid
            else:
                self.fail("the launcher of start %s ended with %d after reporting %d" % (n, process.returncode, code))
        return code

    def later_start(self, i, *args):
        process = self.start(*args)
        process.label = i
        try:
            process.wait(timeout=LATER_START_SECONDS)
        except subprocess.TimeoutExpired:
            process.kill()
            raise
        code = self.ending(i, process)
        self.exit_codes[i] = code
        if code != 0:
            print("soak: later start %s ended with %d%s" % (i, code, self.session.said(process)), flush=True)

    def burst(self, pages):
        """Starts one process per page at once, each selecting its page with a marker:
        start number -> process."""
        started = {}
        for page in pages:
            n = self.next_burst
            self.next_burst += 1
            self.burst_pages[n] = page
            started[n] = self.start("/action:select_page", "/page_id:" + page, "/invk_page_params:/soak:%d /burst:1" % n)
            started[n].label = n
        return started

    def wait_exits(self, started, running_ok, timeout=LATER_START_SECONDS):
        """Waits until every started process but `running_ok` of them has ended; their
        exit codes (None: still running)."""
        wait_until("the burst's starts to end", lambda: sum(
            1 for p in started.values() if p.poll() is None) <= running_ok, timeout)
        codes = {n: None if p.poll() is None else self.ending(n, p) for n, p in started.items()}
        for n, code in sorted(codes.items()):
            if code:
                print("soak: burst start %d ended with %d%s" % (n, code, self.session.said(started[n])), flush=True)
        return codes

    def find_shell_pid(self, n):
        """The Unix process of start n, the instance (its launcher's child): Wine shows a
        process's Windows command line as its Unix one. Its program path tells it from the
        starts of soaks side by side, which carry the same markers."""
        marker = re.compile(r"soak:%d\b" % n)
        program = ("Z:" + os.path.join(self.program, "quorvex.exe").replace("/", "\\")).lower()
        for pid in os.listdir("/proc"):
            try:
                with open("/proc/%s/cmdline" % pid, "rb") as f:
                    line = f.read().replace(b"\0", b" ").decode("utf-8", errors="replace")
            except OSError:
                continue
            words = line.split()
            if words and words[0].strip('"').lower() == program and marker.search(line):
                return int(pid)
        return None

    def rss_kb(self):
        try:
            with open("/proc/%d/status" % self.shell_pid) as f:
                for line in f:
                    if line.startswith("VmRSS:"):
                        return int(line.split()[1])
        except OSError:
            pass
        return None

    def probe(self, i):
        """A hand-over to the home page only to have the shell's GDI and USER objects read
        as after start i (the stand-in counts them with each soak command)."""
        self.probes += 1
        self.later_start("probe %d" % self.probes, "/action:select_page", "/page_id:PageModuleId_HealthyCheck",
                         "/invk_page_params:/soak:at%d" % i)

    def read_after(self, i):
        """What the shell holds after start i, read from outside."""
        self.readings["resident memory"].append((i, self.rss_kb()))
        counts = self.counts.read()
        for kind in ("committed memory", "kernel handles", "windows", "message-only windows"):
            self.readings[kind].append((i, counts[kind] if counts else None))
        if counts:
            self.committed.append((i, counts["committed private"], counts["committed mapped"],
                                   self.counts.committed_image))

    def inside_readings(self):
        """The GDI and USER objects the page stand-ins counted with each soak command:
        (start, GDI, USER) for the starts from the warm-up on, probes included."""
        found = []
        for line in self.records.lines("pages"):
            if line[0] != "Resources" or len(line) < 6:
                continue
            at = re.fullmatch(r"soak=(?:at)?([0-9]+)", line[5])
            if at and WARMUP <= int(at.group(1)) < BURST_BASE:
                found.append((int(at.group(1)), int(line[2]), int(line[4])))
        return sorted(found)

    def click_tab(self):
        """A tab other than the highlighted one, clicked with real input until its page shows."""
        current = self.session.highlighted_tabs(Shot())
        index = random.choice([i for i in range(len(TABS)) if i not in current])
        self.clicks += 1
        try:
            self.session.select_tab(index)
        except StepFailed as e:
            self.missed_clicks += 1
            print("soak: click on tab %d: %s" % (index, e), flush=True)

    def hand_over(self, i):
        r = random.randrange(100)
        if i <= len(TABS):
            # Warm-up: every page once, so that the baseline holds what every page made.
            page = TABS[i - 1][0]
            self.later_start(i, "/action:select_page", "/page_id:" + page, "/invk_page_params:/soak:%d" % i)
            self.well_formed[i] = page
        elif r < 60:
            page = random.choice(PAGES)
            if random.randrange(2):
                self.later_start(i, "/action:select_page", "/page_id:" + page, "/from:%d" % random.randrange(40),
                                 "/invk_page_params:/soak:%d /k:v" % i)
            else:
                encoded = base64.b64encode(("/soak:%d /名:值" % i).encode("utf-8")).decode("ascii")
                self.later_start(i, "/action:SELECT_PAGE", "/page_id:" + page, "/invk_page_encode_params:" + encoded)
            if page in DLL_OF:
                self.well_formed[i] = page
            else:
                self.refused.append(i)
        elif r < 75:
            self.later_start(i, "/action:select_page", "/page_id:PageModuleId_Nowhere%d" % random.randrange(99999),
                             "/invk_page_params:/soak:%d" % i)
            self.refused.append(i)
        elif r < 80:
            self.later_start(i, "/action:select_page", "/page_id:PageModuleId_Defrag",
                             "/invk_page_encode_params:!!soak:%d!!" % i)
            self.garbled.append(i)
        else:
            self.later_start(i, *(random.choice(MALFORMED) % i).split(" "))
            self.refused.append(i)

    def start_with_burst(self):
        """The first start and BURST - 1 later ones at the same instant, each selecting the
        start page: whichever takes the instance stays, the others hand over and end."""
        started = self.burst([TABS[0][0]] * BURST)
        codes = self.wait_exits(started, 1)
        running = [n for n, code in codes.items() if code is None]
        if len(running) != 1:
            raise StepFailed("%d of the %d starts at start-up kept running" % (len(running), BURST))
        self.shell = started[running[0]]
        # Its launcher's first line names its process; the rest comes as it ends.
        self.shell.head = self.shell.stdout.readline().decode("ascii", errors="replace")
        self.session.first = self.shell
        self.shell_pid = wait_until("the instance's Unix process", lambda: self.find_shell_pid(running[0]), 30)
        self.session.main = wait_until("the main window", self.session.main_window, 90)
        self.exit_codes.update({n: code for n, code in codes.items() if code is not None})
        print("soak: start-up burst: start %d is the instance, the others ended with %s"
              % (running[0], sorted(code for code in codes.values() if code is not None)), flush=True)

    def steady_burst(self):
        started = self.burst([random.choice(TABS)[0] for _ in range(BURST)])
        codes = self.wait_exits(started, 0)
        self.exit_codes.update(codes)
        print("soak: steady burst: exit codes %s" % sorted(codes.values()), flush=True)

    def run(self):
        # The reader first: a process of the desktop from before the first start to the last
        # keeps the desktop, with its message-only windows' parent, from being made anew
        # while the burst's launchers, which have no desktop, and their starts come and go.
        # Once, with only launchers and their ending starts on a new server, the instance's
        # message-only windows were not found by any other process.
        self.counts = Counts(self.wine, os.path.join(os.environ["QV_SOAK_HELPERS"], "soak_counts.exe"))
        self.counts.read()
        self.start_with_burst()
        wait_until("the first paint of the tab column", self.session.tab_column_painted, 60)
        time.sleep(3)  # the pages' pre-loading ends
        for i in range(1, self.starts + 1):
            self.hand_over(i)
            if i == WARMUP or i == self.starts:
                self.probe(i)
            if i >= WARMUP:
                self.read_after(i)
            if i % 10 == 0:
                self.click_tab()
            if i == self.starts // 2:
                self.steady_burst()
            if self.shell.poll() is not None:
                self.fail("the shell ended after start %d" % i)
                break
        time.sleep(2)
        self.counts.stop()
        self.check()
        self.quit_with_burst()

    def quit_with_burst(self):
        """The shell quits through its pop-up while a burst of starts comes, half just
        before the click on 确定退出 and half just after it."""
        popup = self.session.open_quit_popup()
        log_from = self.program_log.size()
        self.quit_process = int(re.match(r"created ([0-9]+)", self.shell.head).group(1))
        self.quit_log_from = log_from
        pages = [random.choice(TABS)[0] for _ in range(BURST)]
        started = self.burst(pages[:BURST // 2])
        self.session.click(popup, POPUP_QUIT, "the pop-up ended",
                           lambda: self.shell.poll() is not None or self.session.popup() is None,
                           on_click=self.follow_quit)
        clicked = self.session.clicked_at
        started.update(self.burst(pages[BURST // 2:]))
        logged, ended = self.wait_shell_end(log_from)
        print("soak: the shell logged its end %s and its process ended %.1f s after the click on 确定退出"
              % ("%.2f s" % (logged - clicked) if logged else "never", ended - clicked), flush=True)
        if logged:
            waited = self.main_thread_waited()
            if waited is None:
                self.fail("the shell's main thread was not followed through its quit")
            elif logged - clicked - waited > QUIT_SECONDS:
                self.fail("the shell took %.2f s to log its end after the click on 确定退出, %.2f s of it without "
                          "its main thread waiting for a processor (bound %s s)"
                          % (logged - clicked, logged - clicked - waited, QUIT_SECONDS))
            else:
                print("soak: the quit took %.2f s without its main thread's wait for a processor (bound %s s)"
                      % (logged - clicked - waited, QUIT_SECONDS), flush=True)
        code = self.ending("the shell", self.shell)
        if code != 0:
            self.fail("the quitting shell ended with %d" % code)
        codes = self.wait_exits(started, 1)
        running = [n for n, code in codes.items() if code is None]
        if running:
            wait_until("the next instance's main window", self.session.main_window, 90)
        # A start that ended with 0 handed its command over: to the ending shell, or, once
        # the mutex was free, to the next instance, which acts on it when its window exists.
        delivered = {n: DLL_OF[self.burst_pages[n]] for n, code in codes.items() if code == 0}
        try:
            wait_until("the handed-over commands at their pages", lambda: all(
                self.reached_counts().get(n, {}) == {who: 1} for n, who in delivered.items()), EFFECT_TIMEOUT)
        except StepFailed:
            pass  # reported below, start by start
        counts = self.reached_counts()
        acted, nonzero, lost = [], [], []
        for n, code in codes.items():
            who = DLL_OF[self.burst_pages[n]]
            if code is None:
                continue
            if code != 0:
                nonzero.append(n)
            elif counts.get(n, {}) == {who: 1}:
                acted.append(n)
            else:
                lost.append(n)
        print("soak: quit burst: %d acted on, %d became the next instance, %d ended non-zero"
              % (len(acted), len(running), len(nonzero)), flush=True)
        self.check_not_handed_over({n: codes[n] for n in nonzero}, log_from)
        for n in running:
            who = DLL_OF[self.burst_pages[n]]
            wait_until("the next instance's start command at %s" % who,
                       lambda: self.reached_counts().get(n, {}).get(who, 0) >= 1, 20)
            if self.reached_counts().get(n) != {who: 1}:
                self.fail("the next instance's start command reached %s" % self.reached_counts().get(n))
        if lost:
            self.fail("%d starts during quit ended with 0 but their command was not acted on once: %s"
                      % (len(lost), lost))

    def wait_shell_end(self, log_from):
        """Waits for the quitting shell's process to end: the times its own last log line
        was seen (by the follower of the quit) and its process ended."""
        try:
            self.shell.wait(timeout=60)
        except subprocess.TimeoutExpired:
            raise StepFailed("the shell did not end within 60 s of 确定退出")
        ended = time.monotonic()
        self.quit_follower.join(10)
        logged = self.quit_logged
        if logged is None and self.logged_end(self.quit_process, log_from) is not None:
            logged = ended
        return logged, ended

    def follow_quit(self):
        """At the click on 确定退出: the scheduler's account of the shell's threads, then, on a
        thread of its own (the soak meanwhile makes the burst's starts), the account taken
        again every 20 ms until the shell has logged its end."""
        self.quit_sched = [schedstat(self.shell_pid)]
        self.quit_logged = None
        self.quit_follower = threading.Thread(target=self.follow_quit_to_end, daemon=True)
        self.quit_follower.start()

    def follow_quit_to_end(self):
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            sample = schedstat(self.shell_pid)
            if sample:
                self.quit_sched[1:] = [sample]
            if self.logged_end(self.quit_process, self.quit_log_from) is not None:
                self.quit_logged = time.monotonic()
                return
            if not sample:
                return
            time.sleep(0.02)

    def main_thread_waited(self):
        """How long the quitting shell's main thread waited for a processor, from the click
        to its last reading before its end (the scheduler's account), or None; the rest of
        the quit is the shell's own work and waits, whatever else the machine runs."""
        if len(self.quit_sched) != 2 or self.shell_pid not in self.quit_sched[1]:
            return None
        (ran0, waited0), (ran1, waited1) = (sample.get(self.shell_pid, (0, 0)) for sample in self.quit_sched)
        print("soak: during the quit the shell's main thread ran %.2f s and waited %.2f s for a processor"
              % (ran1 - ran0, waited1 - waited0), flush=True)
        return waited1 - waited0

    def not_handed_over_threads(self, log_from):
        """The threads that wrote a later start's line of a command line not handed over
        since the log had log_from bytes: thread id -> its lines."""
        threads = {}
        for line in self.program_log.lines(log_from):
            record = LOG_RECORD.match(line)
            if record and NOT_HANDED_OVER.search(line, record.end()):
                threads.setdefault(record.group(1), []).append(line[record.end():])
        return threads

    def check_not_handed_over(self, nonzero, log_from):
        """Starts during quit that ended non-zero (start -> code): each with the program's own
        code for a start that could not hand over, and as many such lines from threads of
        their own in the log since log_from. Any other code, or a start that ended with 1
        without its line, fails."""
        foreign = sorted((n, code) for n, code in nonzero.items() if code != EXIT_NOT_HANDED_OVER)
        own = sorted(n for n, code in nonzero.items() if code == EXIT_NOT_HANDED_OVER)
        threads = self.not_handed_over_threads(log_from)
        for tid, lines in sorted(threads.items()):
            print("soak: quit burst: thread %s logged %r" % (tid, lines[0]), flush=True)
        if foreign:
            self.fail("%d starts during quit ended with a code that is not the program's own %d: %s"
                      % (len(foreign), EXIT_NOT_HANDED_OVER, ", ".join("start %d with %d" % f for f in foreign)))
        if len(threads) != len(own):
            self.fail("%d starts during quit ended with %d, but %d processes logged that they could not hand "
                      "their command line over" % (len(own), EXIT_NOT_HANDED_OVER, len(threads)))

    def reached_counts(self):
        """Start number -> {stand-in: how often its marker reached it}."""
        found = {}
        for _, who in TABS:
            for line in self.records.lines(who):
                for field in line[1:]:
                    m = re.fullmatch(r"soak=([0-9]+)", field)
                    if m and line[0] == "Command":
                        counts = found.setdefault(int(m.group(1)), {})
                        counts[who] = counts.get(who, 0) + 1
        return found

    def reached(self):
        """Start number -> the stand-ins its marker reached."""
        return {n: set(counts) for n, counts in self.reached_counts().items()}

    def check(self):
        if self.shell.poll() is not None:
            self.fail("the shell is not running")
        elif not self.session.main_window():
            self.fail("the main window is gone")
        reached = self.reached()
        counts = self.reached_counts()
        missing = [i for i, page in self.well_formed.items() if reached.get(i) != {DLL_OF[page]}]
        twice = [i for i, page in self.well_formed.items() if counts.get(i, {}).get(DLL_OF[page], 0) > 1]
        bursts = [n for n, page in self.burst_pages.items() if counts.get(n) != {DLL_OF[page]: 1}]
        nonzero = sorted((str(i), code) for i, code in self.exit_codes.items() if code != 0)
        strays = [i for i in self.refused + self.garbled if i in reached]
        for i in missing[:5]:
            print("soak: start %d (%s) reached %s" % (i, self.well_formed[i], sorted(reached.get(i, []))))
        for i in strays[:5]:
            print("soak: start %d, not well-formed, reached %s" % (i, sorted(reached[i])))
        if missing:
            self.fail("%d well-formed hand-overs did not reach (only) their page" % len(missing))
        if strays:
            self.fail("%d malformed or unknown hand-overs reached a page" % len(strays))
        if twice:
            self.fail("%d hand-overs reached their page more than once: %s" % (len(twice), twice[:5]))
        if bursts:
            self.fail("%d burst starts did not reach their page exactly once: %s" % (len(bursts), bursts[:5]))
        if nonzero:
            self.fail("%d later starts ended non-zero: %s" % (len(nonzero), nonzero[:5]))
        if self.missed_clicks:
            self.fail("%d of %d tab clicks did not show their page" % (self.missed_clicks, self.clicks))
        self.check_files()
        self.check_resources()
        print("soak: %d later starts (%d well-formed, %d refused, %d with a broken page command), %d burst "
              "starts, %d tab clicks" % (self.starts, len(self.well_formed), len(self.refused), len(self.garbled),
                                         len(self.burst_pages), self.clicks))

    def check_files(self):
        state = os.path.join(self.program, "data", "asrecord.dat")
        if not os.path.exists(state) or not os.path.getsize(state):
            self.fail("no state file")
        else:
            with open(state, "rb") as f:
                text = f.read().decode("utf-8-sig", errors="strict").replace("\r", "")
            odd = [line for line in text.split("\n")
                   if line.strip() and not re.fullmatch(r"\[[^]]*\]\s*|[^=]+=.*", line)]
            if odd:
                self.fail("the state file holds %d lines that are neither sections nor values" % len(odd))
        log = self.program_log.path
        if not os.path.exists(log) or not os.path.getsize(log):
            self.fail("no log")
            return
        with open(log, "rb") as f:
            raw = f.read()
        try:
            lines = raw.decode("utf-8").replace("\r", "").split("\n")
        except UnicodeDecodeError:
            self.fail("the log is not valid UTF-8")
            return
        bad = [line for line in lines if line and not LOG_RECORD.match(line)]
        if bad:
            self.fail("%d log lines without a record prefix, first %r" % (len(bad), bad[0][:80]))
        logged = sum(1 for line in lines if "ignored: " in line)
        if logged < len(self.refused):
            self.fail("only %d refusals logged for %d refused hand-overs" % (logged, len(self.refused)))

    def report_signals(self):
        """Says which launchers Wine's server ended by SIGKILL after they had reported their
        start's end, by its own log (one it did not end so fails, as does every one when
        the server was not traced), and how many Unix processes it sent SIGKILL as they
        ended."""
        killed = self.server.killed()
        if killed is None:
            for n, pid in sorted(self.killed_after_end.items(), key=str):
                self.fail("start %s: its launcher (Unix process %d) died by SIGKILL, and without the trace of Wine's "
                          "server nothing shows who sent it" % (n, pid))
            return
        for n, pid in sorted(self.killed_after_end.items(), key=str):
            if pid in killed:
                print("soak: start %s: its launcher (Unix process %d) reported the start's end; Wine's server sent "
                      "it SIGKILL at %s" % (n, pid, killed[pid]), flush=True)
            else:
                self.fail("start %s: its launcher (Unix process %d) died by SIGKILL, which Wine's server did not send"
                          % (n, pid))
        launchers = {p.pid: p for p in self.session.processes}
        signalled = [launchers[pid] for pid in launchers if pid in killed]
        named = "".join(" (start %s, Unix status %s)" % (getattr(p, "label", "?"), p.returncode) for p in signalled)
        print("soak: Wine's server sent SIGKILL to %d Unix processes as they ended; %d of them were launchers%s, of "
              "which %d died of it" % (len(killed), len(signalled), named,
                                       sum(1 for p in signalled if p.returncode == -signal.SIGKILL)), flush=True)

    def check_resources(self):
        for i, gdi, user in self.inside_readings():
            self.readings["GDI objects"].append((i, gdi))
            self.readings["USER objects"].append((i, user))
        if self.counts.answers:
            print("soak: the system answers %s kernel handles, %s GDI and %s USER objects for the shell (Wine: 0): "
                  "handles are counted from the system's handle list, GDI and USER objects inside the shell"
                  % tuple(self.counts.answers))
        self.print_committed()
        for kind in BOUNDS:
            self.check_growth(kind, self.readings[kind])

    def check_growth(self, kind, readings):
        """Growth of one kind from the warm-up on, from the median of the first SPAN readings
        to that of the last SPAN, against its bound; beside it, as a figure, the median over
        every run of SPAN readings in a row of what the run added per start. Too few
        readings to compare two medians fail."""
        unit, total_bound = BOUNDS[kind]
        values = [value for _, value in readings]
        if None in values or len(values) < 2 * SPAN + 1:
            self.fail("%s not measured: %d readings after the warm-up, %d needed%s"
                      % (kind, len(values), 2 * SPAN + 1, ", some missing" if None in values else ""))
            return
        first = sorted(values[:SPAN])[SPAN // 2]
        last = sorted(values[-SPAN:])[SPAN // 2]
        rates = sorted((values[k + SPAN] - values[k]) / (readings[k + SPAN][0] - readings[k][0])
                       for k in range(len(values) - SPAN))
        rate = rates[len(rates) // 2]
        print("soak: %s%s: %s -> %s (%+d in total, bound %d), per start median %.2f (runs of %d readings from %.2f "
              "to %.2f), %d readings from start %d to %d"
              % (kind, " (%s)" % unit if unit else "", first, last, last - first, total_bound, rate, SPAN, rates[0],
                 rates[-1], len(values), readings[0][0], readings[-1][0]), flush=True)
        if last - first > total_bound:
            self.fail("%s grew by %d%s after the warm-up (bound %d)" % (kind, last - first, unit and " " + unit,
                                                                     total_bound))

    def print_committed(self):
        """Committed memory by kind of region, first and last reading (KiB)."""
        if self.committed:
            print("soak: committed memory (KiB) from start %d to %d: private %d -> %d, mapped views %d -> %d, images "
                  "%d -> %d" % (self.committed[0][0], self.committed[-1][0], self.committed[0][1],
                                self.committed[-1][1], self.committed[0][2], self.committed[-1][2],
                                self.committed[0][3], self.committed[-1][3]), flush=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--wine", required=True, help="runs a Windows program of this build")
    parser.add_argument("--program", required=True, help="the laid-out program folder")
    parser.add_argument("--shots", required=True, help="folder for the screenshots")
    parser.add_argument("--seed", type=int, default=None, help="random seed (default $QV_SOAK_SEED, else new)")
    options = parser.parse_args()
    os.makedirs(options.shots, exist_ok=True)
    seed = options.seed
    if seed is None:
        seed = int(os.environ["QV_SOAK_SEED"]) if os.environ.get("QV_SOAK_SEED") else random.randrange(1 << 31)
    print("soak: seed %d (QV_SOAK_SEED=%d repeats this run)" % (seed, seed), flush=True)
    random.seed(seed)
    soak = Soak(options, int(os.environ.get("QV_SOAK_STARTS", "100")))
    try:
        soak.run()
    except (StepFailed, subprocess.CalledProcessError, subprocess.TimeoutExpired) as e:
        soak.fail(str(e))
        try:
            Shot(os.path.join(options.shots, "failure.png"))
        except subprocess.CalledProcessError:
            pass
    finally:
        if soak.counts:
            soak.counts.stop()
        soak.session.stop_all()
    soak.report_signals()
    print("soak: passed" if not soak.failures else "soak: %d checks failed" % len(soak.failures), flush=True)
    return 1 if soak.failures else 0


if __name__ == "__main__":
    sys.exit(main())
