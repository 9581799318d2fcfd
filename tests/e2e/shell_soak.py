#!/usr/bin/env python3
"""Soak of the real quorvex.exe, on the end-to-end harness (run_shell_e2e.sh with
E2E_DRIVER pointing here; scripts/soak does that). The shell starts together with a
burst of later starts at the same instant, then runs while $QV_SOAK_STARTS later starts
(default 100) hand over random commands: select_page for every page id (plain and with
a Base64 page command), ids that do not exist and malformed command lines; every tenth
start a tab is clicked with real input, and half-way a burst of later starts comes at
once. Every later start must end with exit code 0. At the end the shell must still run,
every well-formed hand-over must have reached its page stand-in once and no other one
any, the state file and the log must be intact, and resident memory, GDI objects and
windows must not have grown past a small bound from the baseline taken after the
warm-up (the first WARMUP starts, which show every page); resident memory must not
grow by more than a small bound per start either, read after every start from the
warm-up on. Last, the shell quits while a burst of starts comes: each of them is acted
on by the ending shell (or by the next instance it handed over to), or becomes the next
instance, or ends with the program's own code for a start that could not hand over (1)
after its own line in the log saying so; none ends with 0 and its command lost, and none
with any other code (a crash, a fault, a program that did not start). The figures are
printed.

Each start i carries the marker "soak=i" in its page command; the stand-ins record the
page commands they receive, so the marker tells where a hand-over arrived. The random
seed is printed; --seed or $QV_SOAK_SEED repeats a run."""
import argparse
import base64
import os
import random
import re
import subprocess
import sys
import time

from shell_e2e import EFFECT_TIMEOUT, POPUP_QUIT, TABS, Records, Session, Shot, StepFailed, wait_until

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
# The baseline is taken after the warm-up; the bounds hold for the growth from there to
# the last sample. With the default 100 starts, one GDI object or window leaked per ten
# hand-overs grows by 9 over the 90 starts after the baseline, past either bound.
WARMUP = 10
RSS_BOUND_KB = 24 * 1024
# Growth per start: the median, over every run of RSS_SPAN consecutive starts after the
# warm-up, of the resident memory the run added divided by its starts. A shell that keeps
# 64 KiB per hand-over grows by about that much in every run; memory that grows once (a
# heap segment, a cache filled by a tab click) moves only the few runs that hold it, not
# the median. A healthy shell measured a median of 0 KiB per start in three runs of 100
# starts (its runs of 10 starts between -10.4 and 10.4 KiB per start); one that kept
# 64 KiB per hand-over measured 64.
RSS_SPAN = 10
RSS_PER_START_KB = 16
GDI_BOUND = 8
WINDOW_BOUND = 4
# Starts in each burst, at the same instant; burst starts are numbered from BURST_BASE.
BURST = 6
BURST_BASE = 100000
# A later start waits up to 10 s for an instance that can take its command, and up to 5 s
# for its answer.
LATER_START_SECONDS = 60
LOG_RECORD = re.compile(r"^\[([0-9]+) *\|[0-9-]+ [0-9:]+\| *[A-Z]+\|[^]]*\] ")
# A later start that could not hand its command line over ends with this code, after one of
# these lines from its own thread (brennic/SingleInstanceAppT.h); any other code is not
# the program's.
EXIT_NOT_HANDED_OVER = 1
NOT_HANDED_OVER = re.compile(r"running instance did not take the command line"
                             r"|running instance refused the command line for "
                             r"|no running instance window to hand the command line to within ")


class Soak:
    def __init__(self, options, starts):
        self.session = Session(options)
        self.program = options.program
        self.wine = options.wine
        self.records = Records(options.program)
        self.starts = starts
        self.failures = []
        self.well_formed = {}  # start -> page
        self.refused = []      # must reach no page and leave a refusal in the log
        self.garbled = []      # page selected, its page command (no Base64) dropped
        self.clicks = 0
        self.missed_clicks = 0
        self.samples = []
        self.rss = []          # (start, resident KiB) after every start from the warm-up on
        self.probes = 0
        self.exit_codes = {}   # start -> exit code of its later start
        self.burst_pages = {}  # burst start -> page its command selects
        self.next_burst = BURST_BASE

    def fail(self, text):
        print("soak: FAILED:", text, flush=True)
        self.failures.append(text)

    def later_start(self, i, *args):
        process = self.session.start(*args)
        try:
            code = process.wait(timeout=LATER_START_SECONDS)
        except subprocess.TimeoutExpired:
            process.kill()
            raise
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
            started[n] = self.session.start("/action:select_page", "/page_id:" + page,
                                            "/invk_page_params:/soak:%d /burst:1" % n)
        return started

    def wait_exits(self, started, running_ok, timeout=LATER_START_SECONDS):
        """Waits until every started process but `running_ok` of them has ended; their
        exit codes (None: still running)."""
        wait_until("the burst's starts to end", lambda: sum(
            1 for p in started.values() if p.poll() is None) <= running_ok, timeout)
        codes = {n: p.poll() for n, p in started.items()}
        for n, code in sorted(codes.items()):
            if code:
                print("soak: burst start %d ended with %d%s" % (n, code, self.session.said(started[n])), flush=True)
        return codes

    def rss_kb(self):
        try:
            with open("/proc/%d/status" % self.shell.pid) as f:
                for line in f:
                    if line.startswith("VmRSS:"):
                        return int(line.split()[1])
        except OSError:
            pass
        return None

    def probe(self):
        """The shell process's GDI objects and windows, counted by the home page's stand-in."""
        self.probes += 1
        self.later_start("probe %d" % self.probes, "/action:select_page", "/page_id:PageModuleId_HealthyCheck",
                         "/invk_page_params:/probe:resources /n:%d" % self.probes)
        lines = wait_until("the resource probe's record", lambda: [
            line for line in self.records.lines("nyxfopt") if line[0] == "Resources"][self.probes - 1:], 20)
        return int(lines[0][1]), int(lines[0][2])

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
        self.session.first = self.shell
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
        self.start_with_burst()
        wait_until("the first paint of the tab column", self.session.tab_column_painted, 60)
        time.sleep(3)  # the pages' pre-loading ends
        for i in range(1, self.starts + 1):
            self.hand_over(i)
            if i >= WARMUP:
                self.rss.append((i, self.rss_kb()))
            if i % 10 == 0:
                self.click_tab()
            if i == self.starts // 2:
                self.steady_burst()
            if i == 1 or i == WARMUP or i % 50 == 0 or i == self.starts:
                gdi, windows = self.probe()
                self.samples.append((i, self.rss_kb(), gdi, windows))
            if self.shell.poll() is not None:
                self.fail("the shell ended after start %d" % i)
                break
        time.sleep(2)
        self.check()
        self.quit_with_burst()

    def quit_with_burst(self):
        """The shell quits through its pop-up while a burst of starts comes, half just
        before the click on 确定退出 and half just after it."""
        popup = self.session.open_quit_popup()
        log_from = self.log_size()
        pages = [random.choice(TABS)[0] for _ in range(BURST)]
        started = self.burst(pages[:BURST // 2])
        self.session.click(popup, POPUP_QUIT, "the pop-up ended",
                           lambda: self.shell.poll() is not None or self.session.popup() is None)
        clicked = self.session.clicked_at
        started.update(self.burst(pages[BURST // 2:]))
        try:
            code = self.shell.wait(timeout=60)
        except subprocess.TimeoutExpired:
            raise StepFailed("the shell did not end within 60 s of 确定退出")
        print("soak: the shell ended %.1f s after the click on 确定退出" % (time.monotonic() - clicked), flush=True)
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

    def log_path(self):
        return os.path.join(self.program, "log", "quorvex.quorvex.exe.log")

    def log_size(self):
        try:
            return os.path.getsize(self.log_path())
        except OSError:
            return 0

    def not_handed_over_threads(self, log_from):
        """The threads that wrote a later start's line of a command line not handed over
        since the log had log_from bytes: thread id -> its lines. A log cut short when it
        reached its size limit is read whole."""
        try:
            with open(self.log_path(), "rb") as f:
                raw = f.read()
        except OSError:
            return {}
        if len(raw) < log_from:
            log_from = 0
        threads = {}
        for line in raw[log_from:].decode("utf-8", errors="replace").replace("\r", "").split("\n"):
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
        log = self.log_path()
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

    def check_resources(self):
        print("soak: starts, resident KiB, GDI objects, windows:")
        for sample in self.samples:
            print("soak:   %d %s %d %d" % sample)
        # After the warm-up every page has been shown and its window made.
        base = next((sample for sample in self.samples if sample[0] == WARMUP), self.samples[0])
        last = self.samples[-1]
        if base[1] is None or last[1] is None:
            self.fail("resident memory not measured")
        elif last[1] - base[1] > RSS_BOUND_KB:
            self.fail("resident memory grew by %d KiB" % (last[1] - base[1]))
        if last[2] - base[2] > GDI_BOUND:
            self.fail("GDI objects grew by %d" % (last[2] - base[2]))
        if last[3] - base[3] > WINDOW_BOUND:
            self.fail("windows grew by %d" % (last[3] - base[3]))
        self.check_growth_per_start()
        print("soak: resident %s -> %s KiB, GDI objects %d -> %d, windows %d -> %d (from start %d to %d)"
              % (base[1], last[1], base[2], last[2], base[3], last[3], base[0], last[0]))

    def check_growth_per_start(self):
        """Resident memory added per start, from the readings after every start since the
        warm-up: the median over every RSS_SPAN starts in a row. Too few readings to tell a
        steady growth from a single step fail."""
        readings = [kb for _, kb in self.rss]
        if None in readings or len(readings) < 2 * RSS_SPAN + 1:
            self.fail("resident memory per start not measured: %d readings after the warm-up, %d needed"
                      % (len(readings), 2 * RSS_SPAN + 1))
            return
        rates = sorted((readings[k + RSS_SPAN] - readings[k]) / RSS_SPAN for k in range(len(readings) - RSS_SPAN))
        growth = rates[len(rates) // 2]
        print("soak: resident memory per start: median %.1f KiB over %d runs of %d starts (lowest %.1f, highest %.1f)"
              % (growth, len(rates), RSS_SPAN, rates[0], rates[-1]), flush=True)
        if growth > RSS_PER_START_KB:
            self.fail("resident memory grew by %.1f KiB per start after the warm-up (bound %d KiB)"
                      % (growth, RSS_PER_START_KB))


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
        soak.session.stop_all()
    print("soak: passed" if not soak.failures else "soak: %d checks failed" % len(soak.failures), flush=True)
    return 1 if soak.failures else 0


if __name__ == "__main__":
    sys.exit(main())
