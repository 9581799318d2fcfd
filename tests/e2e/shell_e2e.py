#!/usr/bin/env python3
"""Drives the real quorvex.exe from outside, as a user does: real mouse input through
XTest (xdotool), real second and third starts, the screen read back (ImageMagick's
import) and the stand-ins' records. Runs on the display in $DISPLAY, which must have a
compositing manager. Every step saves a screenshot into --shots; a failing step saves
"failure.png" and ends the run with exit code 1.

Coordinates are window-relative and come from the shell's layouts: main window 930 x
580 (tab column 170 wide, tabs 50 high from y 91, header buttons at the top right),
quit pop-up 360 x 180 (logo at 9,9, caption at 33,10, close cross at -27,7, action
button -130..-20 and quit button -260..-150 on the bottom row from -56).
"""
import argparse
import base64
import os
import subprocess
import sys
import time

MAIN_SIZE = (930, 580)
POPUP_SIZE = (360, 180)
TITLE = "quorvex"
# Tab order of the layout: page id, the DLL of its stand-in.
TABS = [("PageModuleId_HealthyCheck", "nyxfopt"), ("PageModuleId_SysSlim", "nyxscleaner"),
        ("PageModuleId_TrashClean", "nyxrubbish"), ("PageModuleId_PrivacyClean", "nyxprcleaner"),
        ("PageModuleId_AdBlock", "nyxadgui"), ("PageModuleId_Defrag", "nyxdefrag")]
# Element rectangles (left, top, right, bottom) in their window.
CLOSE_BUTTON = (896, 6, 924, 34)
MENU_BUTTON = (836, 6, 864, 34)
# In the menu window: the first command item (设置), below the 1-pixel padding and the spacer.
MENU_SETTINGS = (1, 7, 109, 39)
POPUP_CLOSE = (333, 7, 353, 27)
POPUP_QUIT = (100, 124, 210, 160)
NESTED_PAGE_COMMAND = "/action:scan /mode:deep"


class StepFailed(Exception):
    pass


def run(args, **kw):
    return subprocess.run(args, capture_output=True, text=True, **kw)


def wait_until(what, condition, timeout, interval=0.2):
    """Polls condition() until it returns a true value; StepFailed after the deadline."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise StepFailed("timed out after %.0f s waiting for %s" % (timeout, what))
        time.sleep(interval)


_screen_width = []


def screen_width():
    if not _screen_width:
        _screen_width.append(int(run(["xdotool", "getdisplaygeometry"]).stdout.split()[0]))
    return _screen_width[0]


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
        self.width = screen_width()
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


class Windows:
    """Visible top-level X windows: id -> (x, y, width, height, name)."""

    @staticmethod
    def list():
        out = run(["xdotool", "search", "--onlyvisible", "--name", ".*"]).stdout.split()
        windows = {}
        for wid in out:
            geometry = run(["xdotool", "getwindowgeometry", "--shell", wid]).stdout
            values = dict(line.split("=", 1) for line in geometry.split() if "=" in line)
            if "WIDTH" not in values:
                continue
            name = run(["xdotool", "getwindowname", wid]).stdout.rstrip("\n")
            windows[wid] = (int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"]), name)
        return windows

    @staticmethod
    def of_size(size):
        return [w for w in Windows.list().values() if (w[2], w[3]) == size]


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


class Session:
    def __init__(self, options):
        self.wine = options.wine
        self.program = options.program
        self.shots = options.shots
        self.records = Records(options.program)
        self.processes = []
        self.main = None
        self.step_name = ""
        self.shot_index = 0

    # Processes -------------------------------------------------------------
    def start(self, *args):
        process = subprocess.Popen([self.wine, os.path.join(self.program, "quorvex.exe")] + list(args),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(process)
        return process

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

    def press(self, origin, target, hover_timeout=5):
        """As a hand does it: the pointer comes from aside onto the element, rests there
        until the element shows its hover look (the window takes input by then), and the
        button is pressed and released a moment later. target: the element's rectangle
        in the window; the click lands in its middle. True when the hover look showed
        (an element without one, or still drawn hovered from an earlier visit, shows
        none: it is clicked all the same)."""
        box = (origin[0] + target[0], origin[1] + target[1], origin[0] + target[2], origin[1] + target[3])
        subprocess.run(["xdotool", "mousemove", "0", "0"], check=True)
        time.sleep(0.1)
        before = Shot().crop(box)
        subprocess.run(["xdotool", "mousemove", str((box[0] + box[2]) // 2), str((box[1] + box[3]) // 2)], check=True)
        try:
            wait_until("hover look", lambda: Shot().crop(box) != before, hover_timeout)
            hovered = True
        except StepFailed:
            hovered = False
        subprocess.run(["xdotool", "mousedown", "1"], check=True)
        time.sleep(0.1)
        subprocess.run(["xdotool", "mouseup", "1"], check=True)
        return hovered

    def click_until(self, origin, target, what, effect, timeout=20, attempts=3):
        """Clicks until the effect shows. Under load a click can be lost (the program
        takes it before its window is ready for it); as a user does, the click is made
        again when nothing happened for a while, and the run says so."""
        for attempt in range(1, attempts + 1):
            self.press(origin, target)
            try:
                return wait_until(what, effect, timeout)
            except StepFailed:
                if attempt == attempts:
                    raise
                print("  (no %s %d s after the click: clicking again)" % (what, timeout), flush=True)

    def main_window(self):
        found = [w for w in Windows.of_size(MAIN_SIZE) if w[4] == TITLE]
        return found[0] if len(found) == 1 else None

    def popup(self):
        found = Windows.of_size(POPUP_SIZE)
        return found[0] if len(found) == 1 else None

    def tab_box(self, index):
        top = 91 + 50 * index
        return (self.main[0], self.main[1] + top, self.main[0] + 170, self.main[1] + top + 50)

    def highlighted_tabs(self, shot):
        """Tabs whose highlight panel shows: a green line on top, a green tint inside."""
        tabs = []
        for i in range(len(TABS)):
            left, top, _, _ = self.tab_box(i)
            if greenish(shot.pixel(left + 2, top), 60) and greenish(shot.pixel(left + 10, top + 3), 30):
                tabs.append(i)
        return tabs

    def page_text_box(self):
        x, y = self.main[0], self.main[1]
        return (x + 250, y + 260, x + 850, y + 320)

    def tab_column_painted(self):
        shot = Shot()
        x, y = self.main[0], self.main[1]
        # The column's background, and the first tab highlighted as the start page.
        return shot.pixel(x + 20, y + 400) == (0xF2, 0xF9, 0xF5) and self.highlighted_tabs(shot) == [0]

    # Steps -----------------------------------------------------------------
    def step_start(self):
        self.first = self.start()
        self.main = wait_until("the main window (titled %r, 930 x 580)" % TITLE, self.main_window, 90)
        print("  main window at %d,%d, title %r" % (self.main[0], self.main[1], self.main[4]))

    def step_first_paint(self):
        wait_until("the first paint of the tab column", self.tab_column_painted, 30)
        shot = self.save("first-paint")
        # A soft shadow: outside the window edge the desktop darkens gradually, never black.
        x, y = self.main[0], self.main[1] + 300
        near, mid, far = shot.pixel(x - 1, y), shot.pixel(x - 6, y), shot.pixel(x - 40, y)
        if not (0x30 < near[0] < mid[0] < far[0]):
            raise StepFailed("no soft shadow left of the window: 1 px %s, 6 px %s, 40 px %s" % (near, mid, far))

    def select_tab(self, index):
        page, who = TABS[index]
        shown = self.records.count("pages", "Show", who, "1")
        before = Shot().crop(self.page_text_box())
        left, top, _, _ = self.tab_box(index)
        self.click_until((left, top), (0, 0, 170, 50), "%s's stand-in shown" % who,
                         lambda: self.records.count("pages", "Show", who, "1") > shown, 10)
        wait_until("only tab %d (%s) highlighted" % (index, page), lambda: self.highlighted_tabs(Shot()) == [index], 15)

        def page_drawn():
            shot = Shot()
            dark = shot.count(self.page_text_box(), lambda p: max(p) < 0x80)
            return dark > 30 and shot.crop(self.page_text_box()) != before
        wait_until("%s's page text to replace the previous page" % who, page_drawn, 15)
        self.save("tab-" + page)

    def step_tabs(self):
        # Every tab once, the start page last, so that the hand-over finds another page selected.
        for index in [1, 2, 3, 4, 5, 0]:
            self.select_tab(index)

    def step_second_start(self):
        encoded = base64.b64encode(NESTED_PAGE_COMMAND.encode("utf-8")).decode("ascii")
        commands = self.records.count("pages", "Command", "nyxdefrag")
        begun = time.monotonic()
        second = self.start("/action:select_page", "/page_id:PageModuleId_Defrag", "/from:3",
                            "/invk_page_encode_params:" + encoded)
        try:
            code = second.wait(timeout=30)
        except subprocess.TimeoutExpired:
            raise StepFailed("the second start did not exit within 30 s")
        print("  second start exited with %d after %.1f s" % (code, time.monotonic() - begun))
        if code != 0:
            raise StepFailed("the second start exited with %d" % code)
        wait_until("the Defrag stand-in's nested command",
                   lambda: self.records.count("pages", "Command", "nyxdefrag") > commands, 15)
        nested = [line for line in self.records.lines("pages") if line[:2] == ["Command", "nyxdefrag"]][-1]
        for expected in ("action=scan", "mode=deep", "from=3"):
            if expected not in nested[2:]:
                raise StepFailed("nested command %s lacks %s" % (nested[2:], expected))
        wait_until("only the Defrag tab highlighted", lambda: self.highlighted_tabs(Shot()) == [5], 15)
        if len([w for w in Windows.of_size(MAIN_SIZE) if w[4] == TITLE]) != 1:
            raise StepFailed("the second start showed a window of its own")
        self.save("handed-over-defrag")

    def menu_window(self):
        return next(iter(w for w in Windows.list().values() if w[2] == 110 and w[3] > 100), None)

    def step_menu(self):
        starts = self.records.count("nyxsettings", "start")
        started = lambda: self.records.count("nyxsettings", "start") > starts
        for attempt in range(1, 4):
            menu = self.click_until(self.main, MENU_BUTTON, "main menu", self.menu_window, 10)
            # Painted: the items' icons and captions are drawn on white.
            wait_until("the menu's items to be drawn", lambda: Shot().count(
                (menu[0] + 10, menu[1] + 7, menu[0] + 100, menu[1] + 7 + 32 * 5), lambda p: max(p) < 0xC0) > 50, 10)
            if attempt == 1:
                self.save("menu")
            self.press(menu, MENU_SETTINGS)
            # The command runs once the menu has hidden itself (about 2 s without a window
            # manager), then the program starts.
            wait_until("the menu to close", lambda: self.menu_window() is None or started(), 20)
            try:
                wait_until("nyxsettings.exe to be started", started, 10)
                break
            except StepFailed:
                # The menu closes when it loses activation. Under Wine a late activation of
                # the main window (from the click on its menu button) can close it around
                # the click on 设置; a user then opens it again.
                if attempt == 3:
                    raise
                print("  (the menu closed without running 设置: opening it again)", flush=True)
        line = self.records.lines("nyxsettings")[-1]
        if not line[1].endswith("/from:main"):
            raise StepFailed("nyxsettings.exe started with %r" % line[1])
        if self.records.count("nyxsettings", "start") != starts + 1:
            raise StepFailed("nyxsettings.exe started more than once")
        wait_until("the menu to close", lambda: self.menu_window() is None, 15)

    def popup_drawn(self, popup):
        shot = Shot()
        x, y = popup[0], popup[1]
        logo = shot.count((x + 9, y + 9, x + 25, y + 25), greenish)
        caption = shot.count((x + 33, y + 8, x + 160, y + 28), lambda p: max(p) < 0xB0)
        cross = shot.count((x + 333, y + 7, x + 353, y + 27), lambda p: grey(p, 0x70, 0xC0))
        button = (x + 230, y + 124, x + 340, y + 160)
        green = shot.count(button, lambda p: greenish(p, 60))
        label = shot.count(button, lambda p: min(p) > 0xF0)
        self.popup_figures = dict(logo=logo, caption=caption, cross=cross, green=green, label=label)
        return logo > 100 and caption > 40 and cross > 15 and green > 2000 and label > 40

    def open_quit_popup(self):
        popup = self.click_until(self.main, CLOSE_BUTTON, "quit pop-up", self.popup, 10)
        self.popup_figures = {}
        try:
            wait_until("the pop-up's logo, caption, close cross and green action button",
                       lambda: self.popup_drawn(popup), 15)
        except StepFailed as e:
            raise StepFailed("%s (pixels found: %s)" % (e, self.popup_figures))
        return popup

    def step_quit_popup(self):
        self.popup_window = self.open_quit_popup()
        print("  pop-up pixels:", self.popup_figures)
        self.save("quit-popup")

    def step_popup_close(self):
        shows = self.records.count("nyxstat", "SetInt", "click", "3")
        self.click_until(self.popup_window, POPUP_CLOSE, "closing of the pop-up", lambda: self.popup() is None, 10)
        wait_until("the pop-up's report (click 3)", lambda: self.records.count("nyxstat", "SetInt", "click", "3") > shows, 10)
        if self.first.poll() is not None or self.main_window() is None:
            raise StepFailed("the main window did not stay")
        wait_until("the main window to be drawn again", self.tab_column_painted_any, 10)
        self.save("popup-closed")

    def tab_column_painted_any(self):
        return Shot().pixel(self.main[0] + 20, self.main[1] + 400) == (0xF2, 0xF9, 0xF5)

    def quit_through_popup(self, process):
        popup = self.open_quit_popup()
        self.save("quit-popup-again")
        self.click_until(popup, POPUP_QUIT, "end of the pop-up",
                         lambda: process.poll() is not None or self.popup() is None, 10)
        try:
            code = process.wait(timeout=60)
        except subprocess.TimeoutExpired:
            raise StepFailed("the program did not exit within 60 s of 确定退出")
        if code != 0:
            raise StepFailed("the program exited with %d" % code)

    def step_quit(self):
        data = self.records.count("nyxdata", "start")
        self.quit_through_popup(self.first)
        print("  exited with 0")
        starts = self.records.lines("nyxdata")[data:]
        if not any(line[1].endswith("/type:1") for line in starts):
            raise StepFailed("nyxdata.exe was not started with /type:1: %s" % starts)
        wait_until("the main window to go", lambda: self.main_window() is None, 20)
        self.save("exited")
        # The instance mutex is free: a third start is the first instance again.
        third = self.start()
        self.main = wait_until("the third start's main window", self.main_window, 90)
        wait_until("the third start's first paint", self.tab_column_painted, 30)
        if third.poll() is not None:
            raise StepFailed("the third start exited: it took itself for a second instance")
        self.save("third-start")
        self.quit_through_popup(third)


STEPS = [
    ("1 start quorvex.exe", "step_start"),
    ("2 first paint of the tab column", "step_first_paint"),
    ("3 each tab shows its page and is highlighted", "step_tabs"),
    ("4 second start hands over to the Defrag page", "step_second_start"),
    ("5 menu 设置 starts nyxsettings.exe /from:main", "step_menu"),
    ("6 close shows the quit pop-up", "step_quit_popup"),
    ("7 the pop-up's close button keeps the window", "step_popup_close"),
    ("8 确定退出 ends the program; the instance is free again", "step_quit"),
]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--wine", required=True, help="runs a Windows program of this build")
    parser.add_argument("--program", required=True, help="the laid-out program folder")
    parser.add_argument("--shots", required=True, help="folder for the screenshots")
    options = parser.parse_args()
    os.makedirs(options.shots, exist_ok=True)
    session = Session(options)
    try:
        for title, method in STEPS:
            print("step", title, flush=True)
            begun = time.monotonic()
            getattr(session, method)()
            print("  ok (%.1f s)" % (time.monotonic() - begun), flush=True)
    except (StepFailed, subprocess.CalledProcessError) as e:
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
