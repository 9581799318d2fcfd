#!/usr/bin/env python3
"""Closes the real quorvex.exe from outside while something is open, as a user, an
installer or a log-off does (run by run_shell_e2e.sh with E2E_DRIVER naming this file):

1. The quit guide opened while the page modules pre-load, and the session ends (sent
   WM_QUERYENDSESSION, then WM_ENDSESSION TRUE): both are answered within the bound and
   the process ends by itself, with its own end line, without a click.
2. WM_CLOSE posted while another program's window is the active one, then a click on the
   header's close button: one guide only, and its 确定退出 ends the process (exit 0 and
   its end line).
3. The close command posted to the minimised window: the window comes back under the
   guide; a click on the header's close button then changes nothing, and 确定退出 ends the
   process.
4. The session ends with nothing open once pre-loading is done: answered within the bound,
   every page module told to wind down once, before the answer, and the process ends by
   itself.
5. The session ends with the window's system menu open: answered within the bound, the
   menu ends, every page module is wound down once and the process ends by itself.
6. The session ends while a page's PreInit runs long on the worker: answered within the
   bound, the other page wound down before the answer, the slow one once after its
   PreInit, and the process ends by itself.
7. The quit guide open, and the session ends as Windows may end it (wineboot
   --end-session: the answer, then the process ended at once): every loaded page was
   wound down and the state file no longer says the shell works.
8. The main menu open, and the session ends as Windows may end it: every page was wound
   down before the process was ended, and its end line written.
9. A page's own dialog open, however its code came to run it (a click handed to its
   window, a thread timer's callback, a message its own thread sent to its window, a
   timer of its modeless dialog, its thread timer inside the quit guide's loop), and the
   session ends: answered within the bound with every other page wound down before the
   answer, the dialog's loop ended by it, the page wound down only after its dialog, and
   the process ends by itself.
10. A page DLL that takes seconds to load on the worker (its DllGetClassObject), the mouse
   over the shown page, and the session ends: both messages answered within the bound,
   the loaded page wound down before the answer, the loading one never initialised, and
   the process ends by itself once the load ended.
11. The session ended as Windows may end it (wineboot --end-session) with a page's own
   dialog open (opened by a message the page's own thread sent, delivered inside the main
   loop's wait) and with the window's system menu open: every page not beneath was wound
   down before the process was ended, the page never beneath its dialog, and the end line
   written.

The helper close_helper.exe (in $QV_E2E_HELPERS) sends and posts the messages.
"""
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import shell_e2e as e2e  # noqa: E402
from shell_e2e import EFFECT_TIMEOUT, StepFailed, wait_until  # noqa: E402

MAIN_CLASS = "corvaneui_ravelin_{F308B572-B6B5-4EF5-8BD8-D9279CB4E40B}"
# What the session's end may take to be answered: the shell's bound is 2 s (at most 1.5 s
# of it waiting for its worker and the state file), with a margin for a loaded machine. A
# hang reads as the helper's own timeout, well above it.
END_SESSION_BOUND_MS = 3000
HELPER_TIMEOUT_MS = 10000
END_LINE = re.compile(r"process ([0-9]+) ends, exit code (-?[0-9]+)$")
GUIDE_LINE = "hit curpage pop_page:"
PRELOAD_LINE = "PageModuleMgr::PreLoadPageModule : "
# The pages pre-loaded after the first one take this long each on the worker, so that
# pre-loading is still under way once the guide is open, however slow the machine.
SLOW_PRELOAD = ("nyxrubbish", "nyxprcleaner", "nyxscleaner", "nyxdefrag", "nyxadgui")
SLOW_PRELOAD_MS = 8000
LOG_KEY = r"HKLM\Software\Dunmore\antivirus\sysopt"
# A PreInit longer than the helper waits for the answer: an answer that waits for it fails.
LONG_PREINIT_MS = 12000
STATE_FILE = os.path.join("data", "asrecord.dat")
# A page DLL's load this long: far longer than the session's end may take to be answered.
SLOW_LOAD_MS = 6000
# How the page's own code comes to run its dialog, and the stand-in's way for it.
PAGE_DIALOG_WAYS = [("click", "click"), ("timer", "timer"), ("sent", "sent"), ("modeless", "modeless"),
                    ("guide", "timer")]


class CloseSession(e2e.Session):
    def __init__(self, options):
        super().__init__(options)
        self.helper = os.path.join(os.environ["QV_E2E_HELPERS"], "close_helper.exe")
        self.program_log = e2e.ProgramLog(options.program)

    # The program's own log ---------------------------------------------------
    def count_lines(self, since, text):
        return sum(1 for line in self.program_log.lines(since) if text in line)

    def end_lines(self, since):
        return [m for m in (END_LINE.search(line.rstrip()) for line in self.program_log.lines(since)) if m]

    # Helpers ------------------------------------------------------------------
    def helper_run(self, *args, timeout=60):
        done = e2e.run([self.wine, self.helper] + list(args), timeout=timeout,
                       env=dict(os.environ, WINEDEBUG="-all"))
        return done.returncode, done.stdout

    def side(self, name, text):
        with open(os.path.join(self.program, name), "w") as f:
            f.write(text)

    def unside(self, name):
        try:
            os.remove(os.path.join(self.program, name))
        except OSError:
            pass

    # Shared steps ------------------------------------------------------------
    def start_shown(self):
        self.log_from = self.program_log.size()
        self.close_clicks = 0
        self.first = self.start()
        self.main = wait_until("the main window", self.main_window, 90)
        wait_until("the first paint of the tab column", self.tab_column_painted, 60)
        self.save("started")

    def ends_by_itself(self, process, what, timeout=60):
        """The process ends by itself, exit code 0 and its own end line."""
        try:
            code = process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise StepFailed("the program did not end within %d s of %s" % (timeout, what))
        ends = self.end_lines(self.log_from)
        if code != 0 or len(ends) != 1 or ends[0].group(2) != "0":
            raise StepFailed("the program ended with %d after %s; its end lines: %s"
                             % (code, what, [m.group(0) for m in ends]))
        print("  the program ended by itself after %s: %s" % (what, ends[0].group(0)))
        wait_until("the program's windows to go", lambda: not e2e.Windows.list(), EFFECT_TIMEOUT)

    def header_click_changes_nothing(self):
        """The guide disables the main window; a click on the header's close button, as a
        hand makes it (the pointer onto the button and one press; a disabled window shows
        no hover look to wait for), then starts nothing."""
        code, said = self.helper_run("enabled", MAIN_CLASS)
        if said.strip() != "enabled 0":
            raise StepFailed("the main window takes input under the guide (%s)" % said.strip())
        button = e2e.CLOSE_BUTTON.moved(self.main.x, self.main.y)
        x, y = (button.box[0] + button.box[2]) // 2, (button.box[1] + button.box[3]) // 2
        subprocess.run(["xdotool", "mousemove", str(x), str(y)], check=True)
        subprocess.run(["xdotool", "click", "1"], check=True)
        self.save("header-close-clicked")

    def answer_once(self, popup, what):
        """确定退出 on the guide: the process ends by itself, and one guide was shown."""
        self.click(popup, e2e.POPUP_QUIT, "the pop-up ended",
                   lambda: self.first.poll() is not None or self.popup() is None)
        self.ends_by_itself(self.first, "one answer to the guide after %s" % what)
        guides = self.count_lines(self.log_from, GUIDE_LINE)
        if guides != 1:
            raise StepFailed("%d quit guides shown after %s, not one" % (guides, what))

    # Cases -------------------------------------------------------------------
    def pages_loaded(self):
        """Waits until pre-loading is done and every page initialised; the pages' Uninit
        counts then."""
        pages = [who for _, who in e2e.TABS]
        wait_until("pre-loading done", lambda: all(self.records.count(who, "PreInitDone") > self.seen[who][0]
                                                   for who in pages), EFFECT_TIMEOUT)
        # The last pre-loaded page is initialised on the window's thread a little later.
        wait_until("every page initialised", lambda: all(self.records.count(who, "Initialize") > self.seen[who][1]
                                                         for who in pages), EFFECT_TIMEOUT)
        return dict((who, self.records.count(who, "Uninit")) for who in pages)

    def note_pages(self):
        self.seen = dict((who, (self.records.count(who, "PreInitDone"), self.records.count(who, "Initialize")))
                         for _, who in e2e.TABS)

    def wound_down(self, before, what, pages=None):
        """Each page told to wind down once since `before`."""
        told = dict((who, self.records.count(who, "Uninit") - before[who]) for who in (pages or before))
        if any(n != 1 for n in told.values()):
            raise StepFailed("page modules told to wind down %s: %s, not once each" % (what, told))

    def state_working(self):
        try:
            with open(os.path.join(self.program, STATE_FILE), encoding="utf-8", errors="replace") as f:
                text = f.read()
        except OSError:
            return None
        section = re.search(r"\[forground_ui_progress\]([^[]*)", text)
        value = section and re.search(r"^working=(\d+)", section.group(1), re.M)
        return value.group(1) if value else None

    def end_session(self):
        """The log-off's two messages, each answered within the bound."""
        code, said = self.helper_run("end_session", MAIN_CLASS, str(HELPER_TIMEOUT_MS))
        print("  " + said.strip().replace("\n", "\n  "))
        answers = dict((line.split()[0], line.split()[1:]) for line in said.splitlines() if line.strip())
        for name in ("queryendsession", "endsession"):
            answer = answers.get(name, [])
            if len(answer) != 3 or answer[0] != "answered":
                raise StepFailed("%s not answered within %d ms: %s" % (name, HELPER_TIMEOUT_MS, said.strip()))
            if float(answer[2]) > END_SESSION_BOUND_MS:
                raise StepFailed("%s answered after %s ms, above the bound of %d ms"
                                 % (name, answer[2], END_SESSION_BOUND_MS))
        if answers["queryendsession"][1] == "0":
            raise StepFailed("the session's end was refused")

    def step_session_end_over_guide(self):
        e2e.run([self.wine, "reg", "add", LOG_KEY, "/v", "LogLevel", "/t", "REG_DWORD", "/d", "0", "/f"])
        for who in SLOW_PRELOAD:
            self.side(who + ".preinit_ms", str(SLOW_PRELOAD_MS))
        try:
            self.start_shown()
            self.open_quit_popup()
            since = self.program_log.size()
            wait_until("a pre-load task begun while the guide is open",
                       lambda: self.count_lines(since, PRELOAD_LINE) > 0, 2 * SLOW_PRELOAD_MS / 1000 + EFFECT_TIMEOUT)
            if self.popup() is None:
                raise StepFailed("the guide went before the session's end")
            self.end_session()
            self.ends_by_itself(self.first, "the session's end")
        finally:
            for who in SLOW_PRELOAD:
                self.unside(who + ".preinit_ms")
            e2e.run([self.wine, "reg", "delete", LOG_KEY, "/v", "LogLevel", "/f"])

    def step_session_end_when_idle(self):
        self.note_pages()
        self.start_shown()
        before = self.pages_loaded()
        self.end_session()
        self.wound_down(before, "before the answer")
        self.ends_by_itself(self.first, "the session's end")
        self.wound_down(before, "by the end")

    def step_session_end_in_system_menu(self):
        self.note_pages()
        self.start_shown()
        before = self.pages_loaded()
        code, said = self.helper_run("post_sys_menu", MAIN_CLASS)
        if code != 0:
            raise StepFailed("the system menu command was not posted: %s" % said.strip())
        wait_until("the system menu tracked", lambda: self.helper_run("modes", MAIN_CLASS)[1].split()[1] == "1",
                   EFFECT_TIMEOUT)
        self.save("system-menu")
        self.end_session()
        self.wound_down(before, "before the answer")
        self.ends_by_itself(self.first, "the session's end in the system menu")
        self.wound_down(before, "by the end")

    def step_session_end_in_long_preinit(self):
        slow = "nyxrubbish"
        self.side(slow + ".preinit_ms", str(LONG_PREINIT_MS))
        try:
            pages = [who for _, who in e2e.TABS]
            before = dict((who, self.records.count(who, "Uninit")) for who in pages)
            begun = self.records.count(slow, "PreInit")
            done = self.records.count(slow, "PreInitDone")
            self.start_shown()
            wait_until("the slow PreInit begun", lambda: self.records.count(slow, "PreInit") > begun, EFFECT_TIMEOUT)
            if self.records.count(slow, "PreInitDone") > done:
                raise StepFailed("the slow PreInit ended before the session's end")
            self.end_session()
            if self.records.count(slow, "PreInitDone") > done:
                raise StepFailed("the answer waited for the slow PreInit")
            self.wound_down(before, "before the answer", ["nyxfopt"])
            if self.records.count(slow, "Uninit") > before[slow]:
                raise StepFailed("the page whose PreInit runs was wound down beneath it")
            self.ends_by_itself(self.first, "the session's end during a long PreInit", timeout=60 + LONG_PREINIT_MS / 1000)
            self.wound_down(before, "by the end", ["nyxfopt", slow])
        finally:
            self.unside(slow + ".preinit_ms")

    def step_session_ended_by_system_over_guide(self):
        self.side("nyxfopt.pushtask", "")
        try:
            self.note_pages()
            self.start_shown()
            before = self.pages_loaded()
            wait_until("the state file saying the shell works", lambda: self.state_working() == "1", EFFECT_TIMEOUT)
            self.open_quit_popup()
            self.ended_by_system(before)
            if self.state_working() != "0":
                raise StepFailed("the state file says working=%s after the session's end" % self.state_working())
        finally:
            self.unside("nyxfopt.pushtask")

    def step_session_ended_by_system_in_main_menu(self):
        self.note_pages()
        self.start_shown()
        before = self.pages_loaded()
        menu = self.click(self.main, e2e.MENU_BUTTON, "the main menu", self.menu_window)
        wait_until("the menu's items to be drawn", lambda: self.menu_painted(menu), EFFECT_TIMEOUT)
        self.save("main-menu")
        self.ended_by_system(before)

    def ended_by_system(self, before, pages=None):
        """The session ended as Windows may end it (wineboot --end-session: the answer,
        then the process ended at once): every page (of `pages`) was wound down before,
        and the end line written."""
        done = e2e.run([self.wine, "wineboot", "--end-session"], timeout=120, env=dict(os.environ, WINEDEBUG="-all"))
        print("  wineboot --end-session exited with %d" % done.returncode)
        try:
            self.first.wait(timeout=EFFECT_TIMEOUT)
        except subprocess.TimeoutExpired:
            raise StepFailed("the program still runs after wineboot --end-session")
        self.wound_down(before, "before the system ended the process", pages)
        ends = self.end_lines(self.log_from)
        if len(ends) != 1:
            raise StepFailed("end lines after the session's end: %s" % [m.group(0) for m in ends])

    def step_session_ended_by_system_in_page_dialog_and_system_menu(self):
        self.side("nyxfopt.pagedialog", "sent")
        try:
            self.note_pages()
            self.start_shown()
            before = self.pages_loaded()
            since = len(self.records.lines("pages"))
            self.side("nyxfopt.opendialog", "")
            wait_until("the page's own dialog", lambda: self.page_records(since, "PageDialog", "nyxfopt"),
                       EFFECT_TIMEOUT)
            self.save("page-dialog-before-system-end")
            self.ended_by_system(before, [who for _, who in e2e.TABS if who != "nyxfopt"])
            if self.page_records(since, "Uninit", "nyxfopt", "inside PageDialog"):
                raise StepFailed("the page was wound down beneath its own dialog")
        finally:
            self.unside("nyxfopt.pagedialog")
            self.unside("nyxfopt.opendialog")
        self.note_pages()
        self.start_shown()
        before = self.pages_loaded()
        code, said = self.helper_run("post_sys_menu", MAIN_CLASS)
        if code != 0:
            raise StepFailed("the system menu command was not posted: %s" % said.strip())
        wait_until("the system menu tracked", lambda: self.helper_run("modes", MAIN_CLASS)[1].split()[1] == "1",
                   EFFECT_TIMEOUT)
        self.save("system-menu-before-system-end")
        self.ended_by_system(before)

    def step_session_end_under_page_dialog(self):
        for way, code_way in PAGE_DIALOG_WAYS:
            print("  the page's dialog opened by way of: %s" % way)
            self.side("nyxfopt.pagedialog", code_way)
            try:
                self.session_end_under_page_dialog(way, code_way)
            finally:
                self.unside("nyxfopt.pagedialog")
                self.unside("nyxfopt.opendialog")

    def session_end_under_page_dialog(self, way, code_way):
        self.note_pages()
        since = len(self.records.lines("pages"))
        self.start_shown()
        self.pages_loaded()
        if way == "guide":
            self.open_quit_popup()
        if way == "click":
            x, y = self.main.x + 500, self.main.y + 300
            subprocess.run(["xdotool", "mousemove", str(x), str(y)], check=True)
            subprocess.run(["xdotool", "click", "1"], check=True)
        else:
            self.side("nyxfopt.opendialog", "")
        wait_until("the page's own dialog opened by way of %s" % way,
                   lambda: self.page_records(since, "PageDialog", "nyxfopt", code_way), EFFECT_TIMEOUT)
        self.save("page-dialog-" + way)
        self.end_session()
        self.ends_by_itself(self.first, "the session's end under the page's dialog opened by way of %s" % way)
        self.wound_down_around_page_dialog(since)

    def step_session_end_during_slow_load(self):
        slow = "nyxrubbish"
        self.side(slow + ".classobject_ms", str(SLOW_LOAD_MS))
        try:
            since = len(self.records.lines("pages"))
            self.start_shown()
            wait_until("the slow page DLL's load begun",
                       lambda: self.page_records(since, "DllGetClassObject", slow), EFFECT_TIMEOUT)
            x, y = self.main.x + 500, self.main.y + 300
            subprocess.run(["xdotool", "mousemove", str(x), str(y)], check=True)
            subprocess.run(["xdotool", "mousemove", str(x + 5), str(y + 5)], check=True)
            self.end_session()
            if not self.page_records(since, "Uninit", "nyxfopt"):
                raise StepFailed("the loaded page was not wound down before the answer")
            self.ends_by_itself(self.first, "the session's end during a page DLL's load",
                                timeout=60 + SLOW_LOAD_MS / 1000)
            told = [op for op in ("PreInit", "Initialize", "Uninit") if self.page_records(since, op, slow)]
            if told or not self.page_records(since, "Release", slow):
                raise StepFailed("the page loaded after the session's end was told %s, released %d times"
                                 % (told, len(self.page_records(since, "Release", slow))))
        finally:
            self.unside(slow + ".classobject_ms")

    def page_records(self, since, *fields):
        return [i for i, line in enumerate(self.records.lines("pages")[since:]) if line[:len(fields)] == list(fields)]

    def wound_down_around_page_dialog(self, since):
        """In the pages' shared log: every other page wound down before the page's dialog
        ended (the answer came before that), the page once, after it, never beneath it."""
        ended = self.page_records(since, "PageDialogEnded", "nyxfopt", "quit")
        page = self.page_records(since, "Uninit", "nyxfopt")
        inside = [i for i in page if len(self.records.lines("pages")[since + i]) > 2]
        late = [who for _, who in e2e.TABS if who != "nyxfopt"
                and not any(i < ended[0] for i in self.page_records(since, "Uninit", who))] if ended else []
        if len(ended) != 1 or len(page) != 1 or inside or page[0] < ended[0] or late:
            raise StepFailed("around the page's dialog: its end by the session's end at %s, the page wound down at "
                             "%s (%s beneath its dialog), pages not wound down before the answer: %s"
                             % (ended, page, len(inside), late))

    def step_close_from_other_program(self):
        self.start_shown()
        helper = subprocess.Popen([self.wine, self.helper, "close_from_front", MAIN_CLASS], stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL, text=True, env=dict(os.environ, WINEDEBUG="-all"))
        try:
            said = helper.stdout.readline().strip()
            if said != "posted":
                raise StepFailed("the other program did not close the shell from its active window: %r" % said)
            popup = self.popup_shown("WM_CLOSE from another program's active window")
            self.save("guide-from-other-program")
        finally:
            helper.kill()
            helper.wait()
        self.header_click_changes_nothing()
        self.answer_once(popup, "WM_CLOSE from another program")

    def step_sys_close_minimised(self):
        self.start_shown()
        self.minimise()
        code, said = self.helper_run("post_sys_close", MAIN_CLASS)
        if code != 0:
            raise StepFailed("the close command was not posted: %s" % said.strip())
        popup = self.popup_shown("the close command to the minimised window")
        self.save("guide-over-restored-window")
        self.header_click_changes_nothing()
        self.answer_once(popup, "the close command to the minimised window")


STEPS = [
    ("1 the session ends with the guide open while pre-loading: answered, the program ends by itself",
     "step_session_end_over_guide"),
    ("2 WM_CLOSE from another program's active window, then the header's close: one guide",
     "step_close_from_other_program"),
    ("3 the close command to the minimised window, then the header's close: one guide",
     "step_sys_close_minimised"),
    ("4 the session ends with nothing open: the modules wound down before the answer", "step_session_end_when_idle"),
    ("5 the session ends with the system menu open: answered, the program ends by itself",
     "step_session_end_in_system_menu"),
    ("6 the session ends during a long PreInit: answered within the bound", "step_session_end_in_long_preinit"),
    ("7 the system ends the session over the guide: everything wound down before the answer",
     "step_session_ended_by_system_over_guide"),
    ("8 the system ends the session with the main menu open: everything wound down before the answer",
     "step_session_ended_by_system_in_main_menu"),
    ("9 the session ends under a page's own dialog, however its code ran: the page wound down after it",
     "step_session_end_under_page_dialog"),
    ("10 the session ends while a page DLL loads: answered within the bound, the loaded page wound down",
     "step_session_end_during_slow_load"),
    ("11 the system ends the session in a page's own dialog and in the system menu: the others wound down first",
     "step_session_ended_by_system_in_page_dialog_and_system_menu"),
]


if __name__ == "__main__":
    sys.exit(e2e.main(CloseSession, STEPS))
