#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What Orca speaks while the program is used by keyboard alone, on a virtual X server.

  dbus-run-session -- orca_walk.py PROGRAM [--print] [--log FILE]

Starts Xvfb, Orca (its own Python module, with a settings folder of its own and speech only
logged) and PROGRAM, then walks the keyboard: a run on page 1, page changes, a binomial
Berechnen on page 3, the info page's text, then the window "Prüfplan": a change of c, the
curve's cursor, the plan search, the AOQ tab, a short series and the way out of its table.
Each step must be heard as the step expects; --print shows every step's speech. Exits 0 when all are heard, 1 with the speech heard when one is not, 77 when Orca,
Xvfb or xdotool are not installed. Every wait has a deadline, and everything started is
ended, whatever happens.
"""
import importlib.util
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

STEP_SECONDS = 8  # the longest a step waits for its speech
SPLASH_SECONDS = 15  # for the program's window after its splash
QUIET_LOOKS = 4  # looks, 0.1 s apart, that find the speech unchanged before a key is pressed again
# Where Orca's log says what it takes for the focus after each event: "locusOfFocus: [push
# button | Starten]" (Orca 43), "Locus of focus is [push button: 'Starten']" (Orca 48).
LOCUS = re.compile(r"locus\s*of\s*focus(?::| is) (\[[^]\n]*\])", re.I)

# (what is done, the keys, what Orca must say). A key given as "type:TEXT" types TEXT. A step
# that names a number of presses repeats its keys, which move the focus, up to that many times
# until the words come, each time once Orca has spoken the new focus.
WALK = [
    ("the sample size chosen on page 1", ["Down"], r"(?:^|\| )(?:notification )?100\b"),
    ("Start on page 1", ["alt+s"],
     r"Unter den n = 100 gezogenen Kugeln waren \d+ weiße, \d+ rote, \d+ hellblaue, \d+ grüne, "
     r"\d+ schwarze, \d+ dunkelblaue\."),
    ("page 2 by Ctrl+Tab", ["ctrl+Tab"], r"Urnenmodell - Hypergeometrische Verteilung"),
    # A field is read whole as the focus enters it.
    ("page 3 by Ctrl+PageDown", ["ctrl+Next"], r"Einzel- und Summenwahrscheinlichkeiten.*\| 1000(?!\d)"),
    ("the next field by Tab", ["Tab"], r"Fehlerquote: p= text\.? \| 0[.,]01(?!\d)"),
    ("Berechnen in the binomial panel", ["alt+e"], r"P\(X=k\) 0[.,]\d{12}, P\(X<=k\) 0[.,]\d{12}"),
    ("page 4 by Ctrl+Tab", ["ctrl+Tab"], r"Info page tab.*Dieses Programm ist in Anlehnung.*dankbar!"),
    # The window "Prüfplan", from the binomial panel's n = 1000, k = 20.
    ("page 3 by Ctrl+Shift+Tab", ["ctrl+shift+Tab"], r"Einzel- und Summenwahrscheinlichkeiten"),
    ("Kennlinie opens the plan window", ["alt+k"], r"Prüfplan"),
    ("a change of c, L(AQL) heard", ["alt+z", "ctrl+a", "type:5"], r"L\(AQL\) = 0[.,]\d+"),
    ("Tab to the curve", ["Tab"], r"Annahmekennlinie", 30),
    ("a cursor key on the curve", ["Right"], r"p = \d+[.,]\d+ %.*L\(p\) = [01][.,]\d+"),
    ("a second cursor key", ["Right"], r"p = \d+[.,]\d+ %.*L\(p\) = [01][.,]\d+"),
    ("Plan suchen, n and c heard", ["alt+s"], r"Kleinster Plan: n = \d+, c = \d+"),
    # The focus comes back to the cursor, and its read-out is heard with the chart.
    ("Tab to the curve again, its read-out", ["Tab"], r"Annahmekennlinie.*p = \d+[.,]\d+ %.*L\(p\) = [01][.,]\d+", 30),
    ("the AOQ tab by Ctrl+Tab, its name", ["ctrl+Tab"], r"Durchschlupf und Prüfaufwand"),
    # The series tab is the last: back over the first, whatever tabs lie between.
    ("the series tab by Ctrl+Shift+Tab", ["ctrl+shift+Tab"], r"Fehlerhafte Farbe", 2),
    ("a short series: its count", ["alt+r", "ctrl+a", "type:2000"], r"Anzahl der Stichproben"),
    ("Tab to Starten", ["Tab"], r"Starten", 10),
    ("the series heard at its end", ["space"], r"Serie beendet\. Gezogene Stichproben: 2[.,]?000 von 2[.,]?000"),
    ("Tab into the series table", ["Tab"], r"Tabelle der Stichprobenserie", 20),
    ("Tab out of the series table", ["Tab"], r"Kopieren"),
]

def run_orca(settings_dir, log_path):
    """Orca's own start, without the check for other Orcas of this user, which would find
    a screen reader already running on the desktop. Orca 43 (Debian 12) and 48 (Debian 13)
    name their settings manager and speech start differently."""
    sys.argv = ["orca"]
    from orca import debug

    debug.debugLevel = debug.LEVEL_INFO
    debug.eventDebugLevel = debug.LEVEL_OFF
    debug.debugFile = open(log_path, "w", buffering=1)  # each line as it is spoken
    # In the order Orca's own start imports them: they import each other.
    for name in ("messages", "settings", "debugging_tools_manager", "script_manager", "settings_manager"):
        if importlib.util.find_spec("orca." + name):
            importlib.import_module("orca." + name)
    from orca import orca, speech

    # No sound: what it says is only logged.
    for start in ("_initSpeechServer", "_init_speech_server"):
        if hasattr(speech, start):
            setattr(speech, start, lambda *args: None)

    if hasattr(orca, "getSettingsManager"):
        manager = orca.getSettingsManager()
        manager.activate(settings_dir, {})
        sys.path.insert(0, manager.getPrefsDir())
    else:
        from orca import settings_manager

        manager = settings_manager.get_manager()
        manager.activate(settings_dir, {})
        sys.path.insert(0, manager.get_prefs_dir())
    return orca.main()


class Desktop:
    def __init__(self, program, kept_log=None):
        self.program = program
        self.kept_log = kept_log
        self.folder = tempfile.mkdtemp(prefix="orca-walk-")
        self.log_path = os.path.join(self.folder, "orca.log")
        self.processes = []
        self.env = dict(os.environ)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(3)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        if self.kept_log:
            shutil.copyfile(self.log_path, self.kept_log)
        shutil.rmtree(self.folder, ignore_errors=True)

    def start(self, command, **kwargs):
        process = subprocess.Popen(command, env=self.env, stdin=subprocess.DEVNULL, **kwargs)
        self.processes.append(process)
        return process

    def start_x(self):
        read, write = os.pipe()
        self.start(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                   pass_fds=[write], stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as display:
            number = display.readline().strip()  # written once the server accepts clients
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.env["DISPLAY"] = ":" + number
        self.own_accessibility_bus()

    def own_accessibility_bus(self):
        """The session bus starts the accessibility bus on demand, with a socket named after its
        own environment; without a display and a folder of this run's own, every run on the
        machine would share one socket, and two at once would take it from each other."""
        self.env["XDG_RUNTIME_DIR"] = self.folder
        subprocess.run(["dbus-update-activation-environment", "DISPLAY=" + self.env["DISPLAY"],
                        "XDG_RUNTIME_DIR=" + self.folder], env=self.env, check=True, timeout=5,
                       capture_output=True)

    def start_orca(self):
        settings = os.path.join(self.folder, "orca-settings")
        os.makedirs(settings)
        self.start([sys.executable, __file__, "--orca", settings, self.log_path],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.wait_for(lambda: "Screen reader on." in " ".join(self.speech(0)), 15, "Orca's start")

    def start_program(self):
        env = dict(self.env, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        self.processes.append(subprocess.Popen([self.program], env=env, stdin=subprocess.DEVNULL,
                                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        window = self.wait_for(lambda: self.xdotool("search", "--name", "Simulationsprogramm zum Bollenspind"),
                               SPLASH_SECONDS, "the main window")
        self.xdotool("windowfocus", "--sync", window.split()[0])

    def press(self, keys):
        for key in keys:
            if key.startswith("type:"):
                self.xdotool("type", "--delay", "100", key[len("type:"):])
            else:
                self.xdotool("key", "--delay", "100", key)

    def wait_for_focus_speech(self, start, what):
        """Until the focus Orca reports after each event differs from the one before offset
        `start` of its log, then Orca has said nothing new for a moment: one press of a key that
        moves the focus. A stop Orca does not take for a new focus only costs the deadline."""
        before = self.locus(self.log()[:start])
        try:
            self.wait_for(lambda: self.locus(self.log()[start:]) not in (None, before), STEP_SECONDS,
                          "Orca's focus to move after the keys of " + what)
        except RuntimeError:
            return
        sizes = [len(self.speech(0))]

        def settled():
            sizes.append(len(self.speech(0)))
            return len(sizes) > QUIET_LOOKS and len(set(sizes[-QUIET_LOOKS:])) == 1

        self.wait_for(settled, STEP_SECONDS, "the speech after " + what + " to end")

    @staticmethod
    def locus(log):
        """The last focus Orca reports in `log`: "[push button | Starten]"."""
        found = LOCUS.findall(log)
        return found[-1] if found else None

    def xdotool(self, *args):
        done = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True, timeout=5)
        return done.stdout.strip() if done.returncode == 0 else ""

    def log(self):
        try:
            with open(self.log_path, encoding="utf-8", errors="replace") as log:
                return log.read()
        except FileNotFoundError:
            return ""

    def speech(self, since):
        # The words, without the voice Orca logs after them.
        return re.findall(r"SPEECH OUTPUT: '(.*?)'(?: voice=\w+)? ?(?:\{.*|None)?$", self.log()[since:], re.M)

    @staticmethod
    def wait_for(found, seconds, what):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            result = found()
            if result:
                return result
            time.sleep(0.1)
        raise RuntimeError("waited %d s in vain for %s" % (seconds, what))


def walk(program, show, kept_log):
    with Desktop(program, kept_log) as desktop:
        desktop.start_x()
        desktop.start_orca()
        desktop.start_program()
        time.sleep(1)  # Orca presents the window's focus first
        failed = []
        for what, keys, expected, *presses in WALK:
            since = len(desktop.log())
            heard = lambda: re.search(expected, " | ".join(desktop.speech(since)))
            try:
                for _ in range(presses[0] if presses else 1):
                    before = len(desktop.log())
                    desktop.press(keys)
                    if presses:
                        desktop.wait_for_focus_speech(before, what)
                    if heard():
                        break
                desktop.wait_for(heard, STEP_SECONDS, what)
            except RuntimeError:
                failed.append(what)
            time.sleep(0.5)  # what follows the expected words belongs to this step too
            spoken = " | ".join(desktop.speech(since))
            if show or what in failed:
                print("%-35s %s: %s" % (what, "+".join(keys), spoken), flush=True)
        for what in failed:
            print("not heard: " + what)
        return 1 if failed else 0


def missing(modules):
    """The first of Xvfb, xdotool and the Python modules that is not installed, or None."""
    tools = [tool for tool in ("Xvfb", "xdotool") if not shutil.which(tool)]
    return next(iter(tools + [name for name in modules if importlib.util.find_spec(name) is None]), None)


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--orca":
        return run_orca(sys.argv[2], sys.argv[3])
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    absent = missing(["orca"])
    if absent:
        print(absent + " is not installed")
        return 77
    try:
        options = sys.argv[2:]
        kept_log = options[options.index("--log") + 1] if "--log" in options[:-1] else None
        return walk(sys.argv[1], "--print" in options, kept_log)
    except RuntimeError as error:
        print(error)
        return 1


if __name__ == "__main__":
    sys.exit(main())
