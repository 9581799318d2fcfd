#!/usr/bin/env python3
"""The real quorvex.exe at the DPI rates 2.0 and 1.5 (run by run_shell_e2e.sh with
E2E_DRIVER naming this file), as on a screen of 200 % and of 150 %: the suite's DPI
settings (data\\dpiconfig.ini beside the program) list the rate and give the DPI as the
debug DPI, and the prefix's own DPI (LogPixels) is the same, so logical and physical
pixels differ nowhere (shared/notes: "DPI under Wine").

At each rate, once the start page's stand-in window is drawn in the page area, the
header's close and menu buttons are drawn whole (their glyphs' lower halves show ink as
their upper halves do) and each answers a click in its lower part (below the middle, near
its bottom edge): the menu opens, the close button brings the quit pop-up, and each
reports its page action. The page area spans the header's strip: a page keeps clear of the
strip, 40 layout pixels scaled as the rest of the window.
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import shell_e2e as e2e  # noqa: E402
from shell_e2e import EFFECT_TIMEOUT, Shot, StepFailed, Windows, wait_until  # noqa: E402

SUPPORT_RATES = "1.0|1.2|1.5|2.0"
# The debug DPI and the rate it chooses among SUPPORT_RATES.
RATES = [(192, 2.0), (144, 1.5)]
# The header's buttons in resource 62000 (header.xml), right-aligned in the header host at
# the top right of the client area: left, top, right, bottom, the horizontal ones from
# the right edge.
CLOSE = ("the close button", (34, 6, 6, 34), 2)
MENU = ("the menu button", (94, 6, 66, 34), 7)
# The page stand-in's text, drawn in the middle of the page area once its window is shown.
START_PAGE = "nyxfopt"
HEADER_HOVER = (0xE6, 0xEC, 0xEA)
# How long a click on a button answers at most once its hover look shows (a dropped click
# is a failure, never clicked again); without the hover look the click is made all the
# same, to tell a covered button from a slow one.
NO_HOVER_WAIT = 10


def scaled(length, rate):
    """A layout length at the rate, as the framework scales it (truncated)."""
    return int(length * rate)


def ink(p):
    """A pixel of a header glyph: grey, darker than the button's rest and hover looks."""
    return max(p) < 0xC8


def near(p, q, margin=8):
    return all(abs(a - b) <= margin for a, b in zip(p, q))


class DpiSession(e2e.Session):
    def __init__(self, options):
        super().__init__(options)
        self.rate = None

    # Set-up -------------------------------------------------------------------
    def set_rate(self, dpi, rate):
        data = os.path.join(self.program, "data")
        os.makedirs(data, exist_ok=True)
        with open(os.path.join(data, "dpiconfig.ini"), "w", newline="") as f:
            f.write("[basesetting]\r\ndebug=1\r\ndebugdpi=%d\r\nsupportrate=%s\r\nsupportprocess=quorvex\r\n"
                    % (dpi, SUPPORT_RATES))
        done = e2e.run([self.wine, "reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels", "/t", "REG_DWORD",
                        "/d", str(dpi), "/f"], timeout=120)
        if done.returncode != 0:
            raise StepFailed("LogPixels not set to %d: %s" % (dpi, done.stderr.strip()))
        self.rate = rate

    def main_window(self):
        # The whole window at the rate: the screen (QV_SCREEN) has room for it.
        size = (scaled(e2e.MAIN_SIZE[0], self.rate), scaled(e2e.MAIN_SIZE[1], self.rate))
        found = [w for w in Windows.of_size(size) if w.name == e2e.TITLE]
        return found[0] if len(found) == 1 else None

    def box(self, button):
        """The button's rectangle on the screen."""
        left, top, right, bottom = button[1]
        r = self.rate
        w = self.main
        return (w.x + w.width - scaled(left, r), w.y + scaled(top, r), w.x + w.width - scaled(right, r),
                w.y + scaled(bottom, r))

    def page_drawn(self, shot):
        """The start page's stand-in window shows its text in the page area below the header."""
        w = self.main
        margin = scaled(20, self.rate)
        box = (w.x + scaled(170, self.rate) + margin, w.y + scaled(60, self.rate), w.x + w.width - margin,
               w.y + w.height - margin)
        return shot.count(box, lambda p: max(p) < 0x80) > 30

    # Checks -------------------------------------------------------------------
    def halves(self, shot, button):
        left, top, right, bottom = self.box(button)
        middle = (top + bottom) // 2
        return shot.count((left, top, right, middle), ink), shot.count((left, middle, right, bottom), ink)

    def drawn_whole(self, shot, button):
        upper, lower = self.halves(shot, button)
        # The glyphs (a cross, three bars) are as heavy below their middle as above it.
        return upper >= scaled(8, self.rate) and lower * 2 >= upper

    def lower_point(self, button):
        left, top, right, bottom = self.box(button)
        return (left + right) // 2, bottom - max(2, (bottom - top) // 8)

    def click_lower_part(self, button, what, effect):
        """The pointer comes onto the button's lower part from just below the button, and
        one click is made there; `effect` must follow."""
        name = button[0]
        left, top, right, bottom = self.box(button)
        x, y = self.lower_point(button)
        self.wait_active(self.main)
        subprocess.run(["xdotool", "mousemove", str(x), str(bottom + 3)], check=True)
        time.sleep(0.3)
        subprocess.run(["xdotool", "mousemove", str(x), str(y)], check=True)
        # The hover look at the lower part's left, clear of the glyph.
        look = (left + scaled(3, self.rate), y)
        seen = []

        def hovered():
            seen[:] = [Shot().pixel(*look)]
            return near(seen[0], HEADER_HOVER)
        hover = True
        try:
            wait_until("the hover look of %s's lower part" % name, hovered, EFFECT_TIMEOUT)
        except StepFailed:
            hover = False
        subprocess.run(["xdotool", "click", "1"], check=True)
        clicked = time.monotonic()
        try:
            value = wait_until("%s after one click at %d,%d in %s's lower part (%d..%d)"
                               % (what, x - self.main.x, y - self.main.y, name, top - self.main.y,
                                  bottom - self.main.y), effect, EFFECT_TIMEOUT if hover else NO_HOVER_WAIT)
        except StepFailed as e:
            if hover:
                raise
            raise StepFailed("%s; nor did the pointer there give the button its hover look (%d,%d shows %s)"
                             % (e, look[0] - self.main.x, look[1] - self.main.y, seen[0] if seen else "?"))
        if not hover:
            raise StepFailed("%s answered the click in its lower part, but showed no hover look there (%s)"
                             % (name, seen[0] if seen else "?"))
        print("  %s %.2f s after the click at %d,%d in %s's lower part"
              % (what, time.monotonic() - clicked, x - self.main.x, y - self.main.y, name))
        return value

    def reports(self, action):
        return self.records.count("nyxstat", "SetInt", "action", str(action))

    def other_windows(self, known):
        return next(iter(w for w in Windows.list() if w.id not in known), None)

    # Steps ----------------------------------------------------------------------
    def at_rate(self, dpi, rate):
        tag = "%.1f" % rate
        self.set_rate(dpi, rate)
        process = self.start()
        self.main = wait_until("the main window at %s" % tag, self.main_window, 90)
        print("  main window %d x %d at %d,%d" % (self.main.width, self.main.height, self.main.x, self.main.y))
        wait_until("the start page's stand-in to be shown",
                   lambda: self.records.count("pages", "Show", START_PAGE, "1") > 0, EFFECT_TIMEOUT)
        wait_until("the start page's text drawn", lambda: self.page_drawn(Shot()), EFFECT_TIMEOUT)
        self.main = self.main_window() or self.main
        seen = {}

        def whole():
            shot = Shot()
            for button in (CLOSE, MENU):
                seen[button[0]] = self.halves(shot, button)
            return all(self.drawn_whole(shot, button) for button in (CLOSE, MENU))
        try:
            wait_until("the close and menu buttons drawn whole at %s" % tag, whole, EFFECT_TIMEOUT)
        except StepFailed as e:
            raise StepFailed("%s (glyph pixels in the upper and lower halves: %s)" % (e, seen))
        print("  glyph pixels in the upper and lower halves: %s" % seen)
        self.save("header-%s" % tag)

        # The menu: it opens, and its page action is reported; Escape closes it.
        known = set(w.id for w in Windows.list())
        menus = self.reports(MENU[2])
        menu = self.click_lower_part(MENU, "the main menu", lambda: self.other_windows(known))
        wait_until("the menu's page action (%d) reported" % MENU[2], lambda: self.reports(MENU[2]) > menus,
                   EFFECT_TIMEOUT)
        self.save("menu-%s" % tag)
        subprocess.run(["xdotool", "key", "Escape"], check=True)
        wait_until("the menu to close", lambda: not any(w.id == menu.id for w in Windows.list()), EFFECT_TIMEOUT)

        # The close button: the quit pop-up (the close action is reported once it closes).
        known = set(w.id for w in Windows.list())
        self.click_lower_part(CLOSE, "the quit pop-up", lambda: self.other_windows(known))
        self.save("quit-popup-%s" % tag)

        # Ended from outside: the next rate is the first start again.
        process.kill()
        process.wait()
        wait_until("the program's windows to go", lambda: not Windows.list(), EFFECT_TIMEOUT)

    def step_rate_20(self):
        self.at_rate(*RATES[0])

    def step_rate_15(self):
        self.at_rate(*RATES[1])


STEPS = [
    ("1 at 2.0 the header's close and menu buttons are whole and answer clicks in their lower part",
     "step_rate_20"),
    ("2 at 1.5 the header's close and menu buttons are whole and answer clicks in their lower part",
     "step_rate_15"),
]


if __name__ == "__main__":
    sys.exit(e2e.main(DpiSession, STEPS))
