#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Text dropped from another program onto the p field while a long binomial calculation runs,
on a virtual X server.

  dbus-run-session -- xvfb_drop.py PROGRAM [--shots FOLDER]

Starts Xvfb, a small GTK window that offers "777" for dragging, and PROGRAM; types long
binomial inputs on page 3 by keyboard and calculates them once to learn how long they take,
and drags once onto the empty desktop to learn how long a drag takes here; both are measured,
so that no speed is assumed. Then it calculates again and, while that runs, drags "777" onto
the p field with the mouse. The field texts are read through AT-SPI all along: no result may stand beside a p
it was not computed from, and the dropped text must stay. --shots keeps screenshots of the
moments checked. Exits 0 when all holds, 1 with what failed, 77 when Xvfb, xdotool, pyatspi
or GTK are missing or when this machine calculates the longest inputs faster than it drags. Every wait has a deadline, and everything started is ended.
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orca_walk import Desktop, missing  # noqa: E402

# The longest legal binomial inputs take seconds: long enough to drag during them.
LONG_INPUTS = ["2147483647", "0{}000000345", "0"]  # with the separator the program uses
DROPPED = "777"
SOURCE_TITLE = "Ziehquelle"
SOURCE_AT = (20, 20)  # clear of the main window, which is centred
EMPTY_SPOT = (20, 400)  # the bare desktop, where a drop does nothing
CALC_SECONDS = 60  # a deadline for a hang only: a loaded machine may take long
POLL_SECONDS = 0.1


def run_source():
    """A window with one button; dragging it carries DROPPED as plain text."""
    import gi

    gi.require_version("Gtk", "3.0")
    from gi.repository import Gdk, Gtk

    window = Gtk.Window(title=SOURCE_TITLE)
    button = Gtk.Button(label=DROPPED)
    button.drag_source_set(Gdk.ModifierType.BUTTON1_MASK, [], Gdk.DragAction.COPY)
    button.drag_source_add_text_targets()
    button.connect("drag-data-get", lambda widget, context, data, info, when: data.set_text(DROPPED, -1))
    window.add(button)
    window.set_default_size(120, 60)
    window.move(*SOURCE_AT)
    window.connect("destroy", Gtk.main_quit)
    window.show_all()
    Gtk.main()


class Page:
    """The calculator page's binomial fields, read through the accessibility bus."""

    def __init__(self):
        import pyatspi

        self.pyatspi = pyatspi
        self.app = Desktop.wait_for(self._find_app, 10, "the program on the accessibility bus")
        self.p = self._field("Fehlerquote: p=")
        self.single = self._field("P(X=k)")
        self.cumulative = self._field("P(X<=k)")

    def _find_app(self):
        desktop = self.pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and self._descendant(app, "Fehlerquote: p=") is not None:
                return app
        return None

    def _descendant(self, node, name):
        return self.pyatspi.findDescendant(node, lambda acc: acc.name == name and
                                           acc.getRole() == self.pyatspi.ROLE_TEXT)

    def _field(self, name):
        field = self._descendant(self.app, name)
        if field is None:
            raise RuntimeError("no field named " + name)
        return field

    @staticmethod
    def text(field):
        return field.queryText().getText(0, -1)

    def texts(self):
        return self.text(self.p), self.text(self.single), self.text(self.cumulative)

    def centre(self, field):
        box = field.queryComponent().getExtents(self.pyatspi.DESKTOP_COORDS)
        return box.x + box.width // 2, box.y + box.height // 2


class Check:
    def __init__(self, desktop, shots):
        self.desktop = desktop
        self.shots = shots
        self.failed = []

    def expect(self, holds, what):
        print(("ok     " if holds else "FAILED ") + what)
        if not holds:
            self.failed.append(what)

    def shot(self, name):
        if self.shots:
            subprocess.run(["import", "-window", "root", os.path.join(self.shots, name + ".png")],
                           env=self.desktop.env, timeout=10, check=False)


def type_inputs(page, desktop):
    """The long inputs, written with the decimal separator of the p the page starts with."""
    separator = page.text(page.p)[1]
    inputs = [text.format(separator) for text in LONG_INPUTS]
    desktop.xdotool("key", "--delay", "100", "ctrl+Tab", "ctrl+Next")  # page 3, focus in n
    for index, text in enumerate(inputs):
        if index:
            desktop.xdotool("key", "Tab")
        desktop.xdotool("key", "ctrl+a")
        desktop.xdotool("type", "--delay", "20", text)
    return inputs[1]


def calculate_once(page, desktop):
    """Seconds the long inputs take, measured as the time until their results show."""
    start = time.monotonic()
    desktop.xdotool("key", "alt+e")
    desktop.wait_for(lambda: all(page.texts()[1:]), CALC_SECONDS, "results of the long inputs")
    return time.monotonic() - start


def drag(desktop, source, target):
    desktop.xdotool("mousemove", "--sync", *map(str, source))
    desktop.xdotool("mousedown", "1")
    steps = 12
    for step in range(1, steps + 1):
        x = source[0] + (target[0] - source[0]) * step // steps
        y = source[1] + (target[1] - source[1]) * step // steps
        desktop.xdotool("mousemove", str(x), str(y))
        time.sleep(0.03)
    time.sleep(0.2)  # the target's answer to the last move, before the drop
    desktop.xdotool("mouseup", "1")


def window_centre(desktop, window):
    shell = dict(line.split("=", 1) for line in desktop.xdotool("getwindowgeometry", "--shell", window).split())
    return int(shell["X"]) + int(shell["WIDTH"]) // 2, int(shell["Y"]) + int(shell["HEIGHT"]) // 2


def drop_during_calculation(check, page, source, seconds):
    """Calculates again, drops while that runs, and samples the fields until well after its end."""
    desktop = check.desktop
    started = time.monotonic()
    desktop.xdotool("key", "alt+e")
    time.sleep(0.5)
    check.expect(page.texts()[1:] == ("", ""), "results emptied as the calculation starts")
    drag(desktop, source, page.centre(page.p))
    dropped_after = time.monotonic() - started
    check.expect(dropped_after < seconds, "the drop came %.1f s into a %.1f s calculation" % (dropped_after, seconds))
    samples = []
    while time.monotonic() - started < 1.5 * seconds + 1:  # the calculation and a margin
        samples.append(page.texts())
        if len(samples) == 3:
            check.shot("2-just-after-the-drop")
        time.sleep(POLL_SECONDS)
    check.shot("3-after-the-calculation")
    return samples


def run(program, shots):
    with Desktop(program) as desktop:
        desktop.start_x()
        desktop.start([sys.executable, __file__, "--source"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        source_window = desktop.wait_for(lambda: desktop.xdotool("search", "--name", SOURCE_TITLE), 10,
                                         "the drag source's window").split()[0]
        desktop.start_program()
        check = Check(desktop, shots)
        page = Page()
        typed_p = type_inputs(page, desktop)
        check.expect(page.text(page.p) == typed_p, "p typed: " + typed_p)
        try:
            seconds = calculate_once(page, desktop)
        finally:
            check.shot("1-long-inputs-calculated")
        shown = ", ".join(page.texts()[1:])
        check.expect(all(page.texts()[1:]), "the long inputs show results: " + shown)
        source = window_centre(desktop, source_window)
        started = time.monotonic()
        drag(desktop, source, EMPTY_SPOT)
        # The drop must land inside the calculation, half a second after its start (see below).
        dragging = time.monotonic() - started + 0.5
        if seconds < 1.5 * dragging:
            print("skipped: the longest inputs take %.1f s here, a drag %.1f s" % (seconds, dragging))
            return 77

        samples = drop_during_calculation(check, page, source, seconds)
        p_now = page.text(page.p)
        check.expect(DROPPED in p_now and p_now != typed_p, "the dropped text is in p: " + p_now)
        stale = [s for s in samples if s[0] != typed_p and any(s[1:])]
        check.expect(not stale, "no result beside a p it was not computed from (%d of %d samples)" %
                     (len(stale), len(samples)))
        # The drop lands a moment after the button's release; from then on p keeps it.
        after_drop = [s[0] for s in samples if s[0] != typed_p]
        check.expect(after_drop and set(after_drop) == {p_now},
                     "p kept the dropped text from the drop on (%d samples)" % len(after_drop))
        check.expect(page.texts()[1:] == ("", ""), "results empty after the calculation")
        for what in check.failed:
            print("failed: " + what)
        return 1 if check.failed else 0


def main():
    if sys.argv[1:] == ["--source"]:
        return run_source()
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    absent = missing(["pyatspi", "gi"])
    if absent:
        print(absent + " is not installed")
        return 77
    options = sys.argv[2:]
    shots = options[options.index("--shots") + 1] if "--shots" in options[:-1] else None
    if shots:
        os.makedirs(shots, exist_ok=True)
    try:
        return run(sys.argv[1], shots)
    except RuntimeError as error:
        print(error)
        return 1


if __name__ == "__main__":
    sys.exit(main())
