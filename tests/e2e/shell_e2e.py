#!/usr/bin/env python3
"""Drives the real quorvex.exe from outside, as a user does: real mouse and key input
through XTest (xdotool), real later starts, the screen read back (ImageMagick's import),
the window manager's view of the windows (xprop) and the stand-ins' records. Runs on the
display in $DISPLAY, which must have a compositing manager and a window manager. Every
action is made once, after a condition shows the program ready for it (its window
active, the element's hover look), and its effect must follow within a bound: nothing is
clicked twice. Every step saves a screenshot into --shots; a failing step saves
"failure.png" and ends the run with exit code 1.

Coordinates are window-relative and come from the shell's layouts: main window 930 x
580 (tab column 170 wide, tabs 50 high from y 91, header buttons at the top right),
quit pop-up 360 x 180 (logo at 9,9, caption at 33,10, close cross at -27,7, action
button -130..-20 and quit button -260..-150 on the bottom row from -56).
"""
import argparse
import base64
import collections
import os
import subprocess
import sys
import tempfile
import time

MAIN_SIZE = (930, 580)
POPUP_SIZE = (360, 180)
TITLE = "quorvex"
# The drop shadow every top-level window of the program has, this far around it.
SHADOW = 12
# Tab order of the layout: page id, the DLL of its stand-in.
TABS = [("PageModuleId_HealthyCheck", "nyxfopt"), ("PageModuleId_SysSlim", "nyxscleaner"),
        ("PageModuleId_TrashClean", "nyxrubbish"), ("PageModuleId_PrivacyClean", "nyxprcleaner"),
        ("PageModuleId_AdBlock", "nyxadgui"), ("PageModuleId_Defrag", "nyxdefrag")]
NESTED_PAGE_COMMAND = "/action:scan /mode:deep"
# How long an action may take to show its effect: a bound for a lost effect, not for speed.
# Without load every one takes well under a second; with every core busy elsewhere and the
# test's tree beside it, a step took up to 48 s and a tooltip more than 10.
EFFECT_TIMEOUT = 30


class Element(collections.namedtuple("Element", "name box point rest hover")):
    """A clickable element: its rectangle (left, top, right, bottom) in its window, and a
    point of it (from the rectangle's top-left) whose colour tells its look: `rest` with
    the pointer elsewhere, `hover` with the pointer on it."""

    def moved(self, dx, dy):
        left, top, right, bottom = self.box
        return self._replace(box=(left + dx, top + dy, right + dx, bottom + dy))


WHITE = (0xFF, 0xFF, 0xFF)
HEADER_HOVER = (0xE6, 0xEC, 0xEA)
CLOSE_BUTTON = Element("the close button", (896, 6, 924, 34), (2, 2), WHITE, HEADER_HOVER)
MINIMISE_BUTTON = Element("the minimise button", (866, 6, 894, 34), (2, 2), WHITE, HEADER_HOVER)
MENU_BUTTON = Element("the menu button", (836, 6, 864, 34), (2, 2), WHITE, HEADER_HOVER)
# A tab that is not the highlighted one; tab i lies 50 * i lower.
TAB = Element("tab 0", (0, 91, 170, 141), (3, 3), (0xF2, 0xF9, 0xF5), (0xDD, 0xEB, 0xEB))
# In the menu window: the first command item (设置), below the 1-pixel padding and the spacer.
MENU_SETTINGS = Element("the menu item 设置", (1, 7, 109, 39), (3, 3), WHITE, (0xF1, 0xF4, 0xF9))
# In the quit pop-up: the close cross (its middle darkens) and 确定退出 (its outline darkens).
POPUP_CLOSE = Element("the pop-up's close cross", (333, 7, 353, 27), (10, 10), (0x99,) * 3, (0x55,) * 3)
POPUP_QUIT = Element("确定退出", (100, 124, 210, 160), (55, 0), (0xCB,) * 3, (0xA9,) * 3)


class StepFailed(Exception):
    pass


def run(args, **kw):
    return subprocess.run(args, capture_output=True, text=True, **kw)


def wait_until(what, condition, timeout, interval=0.05):
    """Polls condition() until it returns a true value; StepFailed after the deadline."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise StepFailed("timed out after %.0f s waiting for %s" % (timeout, what))
        time.sleep(interval)


_screen_size = []


def screen_size():
    if not _screen_size:
        _screen_size.append(tuple(int(v) for v in run(["xdotool", "getdisplaygeometry"]).stdout.split()[:2]))
    return _screen_size[0]


class Shot:
    """The root window's pixels (RGB)."""

    def __init__(self, path=None):
        target = path or "rgb:-"
        if path:
            subprocess.run(["import", "-silent", "-window", "root", path], check=True)
            raw = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], check=True, capture_output=True).stdout
        else:
            raw = subprocess.run(["import", "-silent", "-window", "root", "-depth", "8", target], check=True,
                                 capture_output=True).stdout
        self.width = screen_size()[0]
        self.raw = raw

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.raw[i:i + 3])

    def count(self, box, test):
        left, top, right, bottom = box
        return sum(1 for y in range(top, bottom) for x in range(left, right) if test(self.pixel(x, y)))

    def crop(self, box):
        left, top, right, bottom = box
        return b"".join(self.raw[(y * self.width + left) * 3:(y * self.width + right) * 3] for y in range(top, bottom))


def greenish(p, margin=30):
    return p[1] - p[0] > margin and p[1] - p[2] > 10


def grey(p, low, high):
    return max(p) - min(p) < 12 and low <= p[0] <= high


Win = collections.namedtuple("Win", "id x y width height name")


class Windows:
    """The program's visible top-level X windows (Wine gives them the executable's name as
    their class; the window manager's own frames are left out)."""

    @staticmethod
    def list():
        ids = run(["xdotool", "search", "--onlyvisible", "--classname", r"^quorvex\.exe$"]).stdout.split()
        windows = []
        for wid in ids:
            geometry = run(["xdotool", "getwindowgeometry", "--shell", wid]).stdout
            values = dict(line.split("=", 1) for line in geometry.split() if "=" in line)
            if "WIDTH" not in values:
                continue
            name = run(["xdotool", "getwindowname", wid]).stdout.rstrip("\n")
            windows.append(Win(wid, int(values["X"]), int(values["Y"]), int(values["WIDTH"]),
                               int(values["HEIGHT"]), name))
        return windows

    @staticmethod
    def of_size(size):
        return [w for w in Windows.list() if (w.width, w.height) == size]

    @staticmethod
    def active():
        """The window the window manager has made the active one."""
        return run(["xdotool", "getactivewindow"]).stdout.strip()

    @staticmethod
    def frame_extents(wid):
        """The frame the window manager drew around the window: left, right, top, bottom."""
        out = run(["xprop", "-id", wid, "_NET_FRAME_EXTENTS"]).stdout
        return [int(v) for v in out.split("=", 1)[1].split(",")] if "=" in out else [0, 0, 0, 0]

    @staticmethod
    def state(wid):
        """"Normal", "Iconic" or "" (unmapped or unmanaged), from the window's WM_STATE."""
        out = run(["xprop", "-id", wid, "WM_STATE"]).stdout
        for line in out.splitlines():
            if "window state:" in line:
                return line.split(":", 1)[1].strip()
        return ""


class Records:
    """The stand-ins' records in the program folder's log folder."""

    def __init__(self, program):
        self.folder = os.path.join(program, "log")

    def lines(self, who):
        path = os.path.join(self.folder, "standin_%s.log" % who)
        if not os.path.exists(path):
            return []
        with open(path, encoding="utf-8", errors="replace") as f:
            return [line.rstrip("\r\n").split("\t") for line in f if line.strip()]

    def count(self, who, *fields):
        return sum(1 for line in self.lines(who) if line[:len(fields)] == list(fields))


class ProgramLog:
    """The program's own log in the program folder's log folder."""

    def __init__(self, program):
        self.path = os.path.join(program, "log", "quorvex.quorvex.exe.log")

    def size(self):
        try:
            return os.path.getsize(self.path)
        except OSError:
            return 0

    def lines(self, log_from):
        """The log's lines written since it had log_from bytes. A log cut short when it
        reached its size limit is read whole."""
        try:
            with open(self.path, "rb") as f:
                raw = f.read()
        except OSError:
            return []
        if len(raw) < log_from:
            log_from = 0
        return raw[log_from:].decode("utf-8", errors="replace").replace("\r", "").split("\n")


class Session:
    def __init__(self, options):
        self.wine = options.wine
        self.program = options.program
        self.shots = options.shots
        self.records = Records(options.program)
        self.processes = []
        self.main = None
        self.shot_index = 0
        self.close_clicks = 0
        self.clicked_at = None

    # Processes -------------------------------------------------------------
    def start(self, *args, launcher=None):
        """A start of the program; what Wine's loader says (its errors) is kept for said().
        Through a launcher (a Windows program given the program's Windows path and the
        arguments), the launcher's output is the process's stdout pipe."""
        said = tempfile.TemporaryFile()
        program = os.path.join(self.program, "quorvex.exe")
        command = [self.wine, program] + list(args)
        if launcher:
            command = [self.wine, launcher, "Z:" + program.replace("/", "\\")] + list(args)
        process = subprocess.Popen(command, stdout=subprocess.PIPE if launcher else subprocess.DEVNULL, stderr=said,
                                   env=dict(os.environ, WINEDEBUG="fixme-all"))
        process.said = said
        self.processes.append(process)
        return process

    @staticmethod
    def said(process, lines=5):
        """The last lines a start's loader wrote, each on a line of its own after the
        message it explains: an ending of Wine's own is told from the program's by them."""
        process.said.seek(0)
        text = process.said.read().decode("utf-8", errors="replace").strip().splitlines()[-lines:]
        return "".join("\n  " + line for line in text)

    def later_start(self, *args):
        """A start while the shell runs: it hands its command line over and exits with 0."""
        begun = time.monotonic()
        process = self.start(*args)
        try:
            code = process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            raise StepFailed("the later start %s did not exit within 30 s" % (args,))
        print("  later start %s exited with %d after %.2f s" % (args, code, time.monotonic() - begun))
        if code != 0:
            raise StepFailed("the later start %s exited with %d%s" % (args, code, self.said(process)))

    def stop_all(self):
        for process in self.processes:
            if process.poll() is None:
                process.kill()
                process.wait()

    # Screen ----------------------------------------------------------------
    def save(self, name):
        self.shot_index += 1
        path = os.path.join(self.shots, "%02d-%s.png" % (self.shot_index, name))
        print("  screenshot", path)
        return Shot(path)

    def label(self, window):
        return "the main window" if self.main and window.id == self.main.id else "window %s (%d x %d)" % (
            window.id, window.width, window.height)

    def wait_active(self, window):
        try:
            wait_until("%s to be the active window" % self.label(window), lambda: Windows.active() == window.id,
                       EFFECT_TIMEOUT)
        except StepFailed as e:
            other = Windows.active()
            name = run(["xdotool", "getwindowname", other]).stdout.strip() if other else ""
            raise StepFailed("%s (active: %r %r)" % (e, other, name))

    def wait_look(self, element, look, what):
        x, y = element.box[0] + element.point[0], element.box[1] + element.point[1]
        seen = []

        def shows():
            seen[:] = [Shot().pixel(x, y)]
            return seen[0] == look
        try:
            wait_until("%s of %s" % (what, element.name), shows, EFFECT_TIMEOUT)
        except StepFailed as e:
            raise StepFailed("%s (%d,%d shows %s, not %s)" % (e, x, y, seen[0], look))

    def approach(self, element):
        """The pointer comes onto the element as a hand brings it: first to a spot of the
        same window just below it, where the element shows its rest look, then onto its
        middle, where it shows its hover look (the window takes input then). The pointer
        never jumps in from the desktop: Wine sees no motion over the bare root window, so
        a jump back to the spot it last saw brings no mouse message at all."""
        left, top, right, bottom = element.box
        middle = (left + right) // 2
        subprocess.run(["xdotool", "mousemove", str(middle), str(bottom + 3)], check=True)
        self.wait_look(element, element.rest, "the rest look")
        subprocess.run(["xdotool", "mousemove", str(middle), str((top + bottom) // 2)], check=True)
        self.wait_look(element, element.hover, "the hover look")
        return middle, (top + bottom) // 2

    def click(self, window, element, what, effect, timeout=EFFECT_TIMEOUT, on_click=None):
        """One click, as a hand makes it, and its effect: the window is ready, the pointer
        comes onto the element (approach), and the button is pressed and released once.
        StepFailed when the effect (a condition) does not follow within the timeout: a
        dropped click is a failure, never clicked again. on_click is called as soon as the
        click is made."""
        element = element.moved(window.x, window.y)
        # The window manager activates the main window; menus and pop-ups the program
        # activates itself, out of its sight: for them their drawn look stands for ready.
        if window.id == self.main.id:
            self.wait_active(window)
        self.approach(element)
        subprocess.run(["xdotool", "click", "1"], check=True)
        self.clicked_at = time.monotonic()
        if on_click:
            on_click()
        value = wait_until("%s after one click on %s" % (what, element.name), effect, timeout)
        print("  %s %.2f s after the click on %s" % (what, time.monotonic() - self.clicked_at, element.name))
        return value

    def check_as_made(self, window, where, what):
        """The window manager leaves the program's windows as the program made them: where
        the program put them, without a frame, with the program's own shadow around them."""
        window = next(iter(w for w in Windows.list() if w.id == window.id), window)
        if (window.x, window.y) != where:
            raise StepFailed("%s lies at %d,%d, not at %d,%d where the program put it"
                             % (what, window.x, window.y, where[0], where[1]))
        extents = Windows.frame_extents(window.id)
        if any(extents):
            raise StepFailed("%s has a frame of %s" % (what, extents))
        shadow = (window.x - SHADOW, window.y - SHADOW, window.width + 2 * SHADOW, window.height + 2 * SHADOW)
        wait_until("the shadow around %s" % what,
                   lambda: any((w.x, w.y, w.width, w.height) == shadow for w in Windows.list()), EFFECT_TIMEOUT)

    def main_window(self):
        found = [w for w in Windows.of_size(MAIN_SIZE) if w.name == TITLE]
        return found[0] if len(found) == 1 else None

    def popup(self):
        found = Windows.of_size(POPUP_SIZE)
        return found[0] if len(found) == 1 else None

    def menu_window(self):
        return next(iter(w for w in Windows.list() if w.width == 110 and w.height > 100), None)

    def tab(self, index):
        return TAB._replace(name="tab %d (%s)" % (index, TABS[index][0])).moved(0, 50 * index)

    def tab_box(self, index):
        left, top, right, bottom = self.tab(index).box
        return (self.main.x + left, self.main.y + top, self.main.x + right, self.main.y + bottom)

    def highlighted_tabs(self, shot):
        """Tabs whose highlight panel shows: a green line on top, a green tint inside."""
        tabs = []
        for i in range(len(TABS)):
            left, top, _, _ = self.tab_box(i)
            if greenish(shot.pixel(left + 2, top), 60) and greenish(shot.pixel(left + 10, top + 3), 30):
                tabs.append(i)
        return tabs

    def page_text_box(self):
        x, y = self.main.x, self.main.y
        return (x + 250, y + 260, x + 850, y + 320)

    def page_text_drawn(self, shot):
        return shot.count(self.page_text_box(), lambda p: max(p) < 0x80) > 30

    def tab_column_painted(self):
        shot = Shot()
        # The column's background, and the first tab highlighted as the start page.
        return self.tab_column_painted_any(shot) and self.highlighted_tabs(shot) == [0]

    def tab_column_painted_any(self, shot=None):
        return (shot or Shot()).pixel(self.main.x + 20, self.main.y + 400) == (0xF2, 0xF9, 0xF5)

    def shown_page(self, index):
        """The main window shows tab `index`'s page: only that tab highlighted, the page's text drawn."""
        page = TABS[index][0]
        wait_until("only tab %d (%s) highlighted" % (index, page), lambda: self.highlighted_tabs(Shot()) == [index],
                   EFFECT_TIMEOUT)
        wait_until("the page text of %s" % page, lambda: self.page_text_drawn(Shot()), EFFECT_TIMEOUT)

    # Steps -----------------------------------------------------------------
    def step_start(self):
        self.first = self.start()
        self.main = wait_until("the main window (titled %r, 930 x 580)" % TITLE, self.main_window, 90)
        print("  main window at %d,%d, title %r" % (self.main.x, self.main.y, self.main.name))

    def step_first_paint(self):
        wait_until("the first paint of the tab column", self.tab_column_painted, 30)
        # A soft shadow: outside the window edge the desktop darkens gradually, never black.
        x, y = self.main.x, self.main.y + 300
        seen = []

        def soft_shadow():
            shot = Shot()
            seen[:] = [shot.pixel(x - 1, y), shot.pixel(x - 6, y), shot.pixel(x - 40, y)]
            return 0x30 < seen[0][0] < seen[1][0] < seen[2][0]
        try:
            wait_until("the soft shadow left of the window", soft_shadow, EFFECT_TIMEOUT)
        except StepFailed as e:
            raise StepFailed("%s: 1 px %s, 6 px %s, 40 px %s" % (e, *seen))
        self.save("first-paint")

    def step_as_made(self):
        width, height = screen_size()
        self.check_as_made(self.main, ((width - MAIN_SIZE[0]) // 2, (height - MAIN_SIZE[1]) // 2), "the main window")
        self.wait_active(self.main)
        # A tooltip shows just below the pointer, where the program puts it.
        button = MINIMISE_BUTTON.moved(self.main.x, self.main.y)
        before = set(w.id for w in Windows.list())
        pointer = self.approach(button)
        tip = wait_until("the tooltip of %s" % button.name,
                         lambda: next(iter(w for w in Windows.list() if w.id not in before), None), EFFECT_TIMEOUT)
        print("  tooltip %d x %d at %d,%d, pointer at %d,%d" % (tip.width, tip.height, tip.x, tip.y, *pointer))
        if not (abs(tip.x - pointer[0]) <= 8 and pointer[1] < tip.y <= pointer[1] + 32 and tip.height < 40):
            raise StepFailed("the tooltip lies at %d,%d (%d x %d), not just below the pointer at %d,%d"
                             % (tip.x, tip.y, tip.width, tip.height, pointer[0], pointer[1]))
        if any(Windows.frame_extents(tip.id)):
            raise StepFailed("the tooltip has a frame of %s" % Windows.frame_extents(tip.id))
        self.save("tooltip")
        # It never takes the activation, which would close a menu as it gives it back.
        if Windows.active() != self.main.id:
            raise StepFailed("the tooltip took the activation from the main window (active: %s)" % Windows.active())

    def select_tab(self, index):
        page, who = TABS[index]
        shown = self.records.count("pages", "Show", who, "1")
        before = Shot().crop(self.page_text_box())
        self.click(self.main, self.tab(index), "%s's stand-in shown" % who,
                   lambda: self.records.count("pages", "Show", who, "1") > shown)
        wait_until("only tab %d (%s) highlighted" % (index, page), lambda: self.highlighted_tabs(Shot()) == [index],
                   EFFECT_TIMEOUT)

        def page_drawn():
            shot = Shot()
            return self.page_text_drawn(shot) and shot.crop(self.page_text_box()) != before
        wait_until("%s's page text to replace the previous page" % who, page_drawn, EFFECT_TIMEOUT)
        self.save("tab-" + page)

    def step_tabs(self):
        # Every tab once, the start page last, so that the hand-over finds another page selected.
        for index in [1, 2, 3, 4, 5, 0]:
            self.select_tab(index)

    def step_second_start(self):
        encoded = base64.b64encode(NESTED_PAGE_COMMAND.encode("utf-8")).decode("ascii")
        commands = self.records.count("pages", "Command", "nyxdefrag")
        self.later_start("/action:select_page", "/page_id:PageModuleId_Defrag", "/from:3",
                         "/invk_page_encode_params:" + encoded)
        wait_until("the Defrag stand-in's nested command",
                   lambda: self.records.count("pages", "Command", "nyxdefrag") > commands, 15)
        nested = [line for line in self.records.lines("pages") if line[:2] == ["Command", "nyxdefrag"]][-1]
        for expected in ("action=scan", "mode=deep", "from=3"):
            if expected not in nested[2:]:
                raise StepFailed("nested command %s lacks %s" % (nested[2:], expected))
        wait_until("only the Defrag tab highlighted", lambda: self.highlighted_tabs(Shot()) == [5], 15)
        if len([w for w in Windows.of_size(MAIN_SIZE) if w.name == TITLE]) != 1:
            raise StepFailed("the second start showed a window of its own")
        self.save("handed-over-defrag")

    def menu_painted(self, menu):
        # The items' icons and captions are drawn on white.
        return Shot().count((menu.x + 10, menu.y + 7, menu.x + 100, menu.y + 7 + 32 * 5), lambda p: max(p) < 0xC0) > 50

    def step_menu(self):
        starts = self.records.count("nyxsettings", "start")
        menu = self.click(self.main, MENU_BUTTON, "the main menu", self.menu_window)
        wait_until("the menu's items to be drawn", lambda: self.menu_painted(menu), EFFECT_TIMEOUT)
        # It opens below the menu button, its left edges aligned.
        self.check_as_made(menu, (self.main.x + MENU_BUTTON.box[0], self.main.y + MENU_BUTTON.box[3]), "the menu")
        self.save("menu")
        self.click(menu, MENU_SETTINGS, "nyxsettings.exe started",
                   lambda: self.records.count("nyxsettings", "start") > starts)
        line = self.records.lines("nyxsettings")[-1]
        if not line[1].endswith("/from:main"):
            raise StepFailed("nyxsettings.exe started with %r" % line[1])
        wait_until("the menu to close", lambda: self.menu_window() is None, EFFECT_TIMEOUT)
        if self.records.count("nyxsettings", "start") != starts + 1:
            raise StepFailed("nyxsettings.exe started more than once")

    def shown_tab(self):
        tabs = self.highlighted_tabs(Shot())
        if len(tabs) != 1:
            raise StepFailed("highlighted tabs %s, not one" % tabs)
        return tabs[0]

    def minimise(self):
        who = TABS[self.shown_tab()][1]
        told = self.records.count("pages", "OnDisplayModeChanged", who, "3")
        main = self.main
        self.click(main, MINIMISE_BUTTON, "the main window minimised",
                   lambda: Windows.state(main.id) == "Iconic" and self.main_window() is None)
        wait_until("the shown page told of the minimising",
                   lambda: self.records.count("pages", "OnDisplayModeChanged", who, "3") > told, EFFECT_TIMEOUT)
        # Nothing of it stays on screen, not its shadow either.
        wait_until("the program's windows to go", lambda: not Windows.list(), EFFECT_TIMEOUT)
        self.save("minimised")

    def restore_by_start(self, index, *args):
        """A later start brings the minimised window back where it was, active, on tab `index`."""
        who = TABS[index][1]
        told = self.records.count("pages", "OnDisplayModeChanged", who, "1")
        where = (self.main.x, self.main.y)
        self.later_start(*args)
        main = wait_until("the main window to come back", self.main_window, EFFECT_TIMEOUT)
        if Windows.state(main.id) != "Normal":
            raise StepFailed("the main window came back in state %r" % Windows.state(main.id))
        self.check_as_made(main, where, "the restored main window")
        self.wait_active(main)
        self.shown_page(index)
        wait_until("%s told of the restoring" % who,
                   lambda: self.records.count("pages", "OnDisplayModeChanged", who, "1") > told, EFFECT_TIMEOUT)
        self.save("restored-" + TABS[index][0])

    def step_minimise_plain_start(self):
        shown = self.shown_tab()
        self.minimise()
        self.restore_by_start(shown)

    def step_minimise_page_start(self):
        self.minimise()
        index = 2
        shows = self.records.count("pages", "Show", TABS[index][1], "1")
        self.restore_by_start(index, "/action:select_page", "/page_id:" + TABS[index][0])
        if self.records.count("pages", "Show", TABS[index][1], "1") <= shows:
            raise StepFailed("the page the start named was not shown")

    def popup_drawn(self, popup):
        shot = Shot()
        x, y = popup.x, popup.y
        logo = shot.count((x + 9, y + 9, x + 25, y + 25), greenish)
        caption = shot.count((x + 33, y + 8, x + 160, y + 28), lambda p: max(p) < 0xB0)
        cross = shot.count((x + 333, y + 7, x + 353, y + 27), lambda p: grey(p, 0x70, 0xC0))
        button = (x + 230, y + 124, x + 340, y + 160)
        green = shot.count(button, lambda p: greenish(p, 60))
        label = shot.count(button, lambda p: min(p) > 0xF0)
        self.popup_figures = dict(logo=logo, caption=caption, cross=cross, green=green, label=label)
        return logo > 100 and caption > 40 and cross > 15 and green > 2000 and label > 40

    def popup_shown(self, how):
        """The quit pop-up after `how`: drawn, centred on the main window, which stays."""
        popup = wait_until("the quit pop-up after %s" % how, self.popup, EFFECT_TIMEOUT)
        self.popup_figures = {}
        try:
            wait_until("the pop-up's logo, caption, close cross and green action button",
                       lambda: self.popup_drawn(popup), EFFECT_TIMEOUT)
        except StepFailed as e:
            raise StepFailed("%s (pixels found: %s)" % (e, self.popup_figures))
        print("  pop-up pixels:", self.popup_figures)
        where = (self.main.x + (MAIN_SIZE[0] - POPUP_SIZE[0]) // 2, self.main.y + (MAIN_SIZE[1] - POPUP_SIZE[1]) // 2)
        self.check_as_made(popup, where, "the quit pop-up")
        if self.main_window() is None:
            raise StepFailed("the main window went with the pop-up up")
        return popup

    def open_quit_popup(self):
        self.click(self.main, CLOSE_BUTTON, "the quit pop-up", self.popup)
        self.close_clicks += 1
        return self.popup_shown("a click on the close button")

    def step_quit_popup(self):
        self.popup_window = self.open_quit_popup()
        self.save("quit-popup")

    def step_popup_close(self):
        shows = self.records.count("nyxstat", "SetInt", "click", "3")
        self.click(self.popup_window, POPUP_CLOSE, "the pop-up closed", lambda: self.popup() is None)
        wait_until("the pop-up's report (click 3)", lambda: self.records.count("nyxstat", "SetInt", "click", "3") > shows,
                   EFFECT_TIMEOUT)
        if self.first.poll() is not None or self.main_window() is None:
            raise StepFailed("the main window did not stay")
        wait_until("the main window to be drawn again", self.tab_column_painted_any, EFFECT_TIMEOUT)
        self.save("popup-closed")

    def step_alt_f4(self):
        # The key closes the window as the system command does: the quit pop-up, as the
        # close button shows it (without the close button's page report).
        self.wait_active(self.main)
        subprocess.run(["xdotool", "key", "alt+F4"], check=True)
        self.popup_window = self.popup_shown("Alt+F4")
        self.save("alt-f4-popup")

    def quit_through(self, popup, process):
        self.click(popup, POPUP_QUIT, "the pop-up ended", lambda: process.poll() is not None or self.popup() is None)
        try:
            code = process.wait(timeout=60)
        except subprocess.TimeoutExpired:
            raise StepFailed("the program did not exit within 60 s of 确定退出")
        if code != 0:
            raise StepFailed("the program exited with %d" % code)
        print("  the program exited %.2f s after the click on 确定退出" % (time.monotonic() - self.clicked_at))

    def step_quit(self):
        data = self.records.count("nyxdata", "start")
        self.quit_through(self.popup_window, self.first)
        # The program starts it on its way out; it records itself once it runs.
        try:
            wait_until("nyxdata.exe started with /type:1", lambda: any(
                line[1].endswith("/type:1") for line in self.records.lines("nyxdata")[data:]), EFFECT_TIMEOUT)
        except StepFailed as e:
            raise StepFailed("%s (its starts: %s)" % (e, self.records.lines("nyxdata")[data:]))
        # One page report of the close action per click on the close button; none for Alt+F4.
        closes = self.records.count("nyxstat", "SetInt", "action", "2")
        if closes != self.close_clicks:
            raise StepFailed("%d reports of the close action for %d clicks on the close button"
                             % (closes, self.close_clicks))
        wait_until("the main window to go", lambda: self.main_window() is None, EFFECT_TIMEOUT)
        self.save("exited")
        # The instance mutex is free: a third start is the first instance again.
        third = self.start()
        self.main = wait_until("the third start's main window", self.main_window, 90)
        wait_until("the third start's first paint", self.tab_column_painted, 30)
        if third.poll() is not None:
            raise StepFailed("the third start exited: it took itself for a second instance")
        self.save("third-start")
        popup = self.open_quit_popup()
        self.save("quit-popup-again")
        self.quit_through(popup, third)


STEPS = [
    ("1 start quorvex.exe", "step_start"),
    ("2 first paint of the tab column", "step_first_paint"),
    ("3 the window manager leaves the main window and tooltips as the program made them", "step_as_made"),
    ("4 each tab shows its page and is highlighted", "step_tabs"),
    ("5 second start hands over to the Defrag page", "step_second_start"),
    ("6 menu 设置 starts nyxsettings.exe /from:main", "step_menu"),
    ("7 minimise; a plain later start restores the window on its page", "step_minimise_plain_start"),
    ("8 minimise; a later start naming a page restores the window on that page", "step_minimise_page_start"),
    ("9 close shows the quit pop-up", "step_quit_popup"),
    ("10 the pop-up's close button keeps the window", "step_popup_close"),
    ("11 Alt+F4 shows the quit pop-up", "step_alt_f4"),
    ("12 确定退出 ends the program; the instance is free again", "step_quit"),
]


def main(session_class=None, steps=None):
    """Runs the steps in order (those named by number in $QV_E2E_STEPS, "1,3", when set)."""
    session_class = session_class or Session
    steps = steps or STEPS
    only = os.environ.get("QV_E2E_STEPS")
    parser = argparse.ArgumentParser()
    parser.add_argument("--wine", required=True, help="runs a Windows program of this build")
    parser.add_argument("--program", required=True, help="the laid-out program folder")
    parser.add_argument("--shots", required=True, help="folder for the screenshots")
    options = parser.parse_args()
    os.makedirs(options.shots, exist_ok=True)
    session = session_class(options)
    try:
        for title, method in steps:
            if only and title.split()[0] not in only.split(","):
                continue
            print("step", title, flush=True)
            begun = time.monotonic()
            getattr(session, method)()
            print("  ok (%.1f s)" % (time.monotonic() - begun), flush=True)
    except (StepFailed, subprocess.CalledProcessError, subprocess.TimeoutExpired) as e:
        print("FAILED:", e, flush=True)
        try:
            Shot(os.path.join(options.shots, "failure.png"))
        except subprocess.CalledProcessError:
            pass
        return 1
    finally:
        session.stop_all()
    print("all steps passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
