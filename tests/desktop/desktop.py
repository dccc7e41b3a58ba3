"""The game on a real desktop (an X server with openbox), seen and played through the X tools a
player's keyboard and the window manager use: xdotool for keys and windows, xprop and xwininfo
for what the window manager knows. Used by the desktop tests beside it, which
run-desktop-test.sh starts on a display of their own."""
import os
import re
import subprocess
import sys
import time

WAIT = 10  # seconds for anything a player would see at once


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)
    print("ok  ", message, flush=True)


def run(*args, timeout=10):
    result = subprocess.run(args, capture_output=True, text=True, timeout=timeout)
    return result.stdout if result.returncode == 0 else ""


def poll(what, probe, wait=WAIT):
    """The probe's first true answer, asked every tenth of a second; a failure after `wait`."""
    end = time.monotonic() + wait
    while True:
        answer = probe()
        if answer:
            return answer
        if time.monotonic() > end:
            raise Failure(f"waited {wait}s for {what}")
        time.sleep(0.1)


def name(window):
    return run("xdotool", "getwindowname", str(window)).strip()


def prop(window, atom):
    """An X property's value as xprop prints it (after "ATOM(TYPE) = " or "ATOM(TYPE): "), or ''
    when the window has none."""
    where = ["-root"] if window == "root" else ["-id", str(window)]
    out = run("xprop", *where, atom).strip()
    found = re.match(r"[^(]*\([^)]*\)\s*[:=]\s*(.*)", out, re.S)
    return found.group(1) if found else ""


def numbers(text):
    return [int(n, 0) for n in re.findall(r"0x[0-9a-fA-F]+|\d+", text)]


def geometry(window):
    """The window's own rectangle on the screen (x, y, width, height), its frame left out."""
    out = run("xwininfo", "-id", str(window))
    field = lambda label: int(re.search(label + r":\s+(-?\d+)", out).group(1))
    return (field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height"))


def frame(window):
    """The frame the window manager draws round the window: (left, right, top, bottom)."""
    return tuple(numbers(prop(window, "_NET_FRAME_EXTENTS")))


def states(window):
    return set(re.findall(r"_NET_WM_STATE_\w+", prop(window, "_NET_WM_STATE")))


def active_window():
    ids = numbers(prop("root", "_NET_ACTIVE_WINDOW"))
    return ids[0] if ids else 0


def transient_for(window):
    ids = numbers(prop(window, "WM_TRANSIENT_FOR"))
    return ids[0] if ids else 0


def key(*keys):
    """Keys as the player types them, to whatever window has the focus."""
    run("xdotool", "key", "--delay", "60", *keys)
    time.sleep(0.3)


def type_text(text):
    run("xdotool", "type", "--delay", "40", text)
    time.sleep(0.2)


class Game:
    """One run of the program."""

    def __init__(self, program, *args, env=None):
        self.log = open(os.path.join(os.environ.get("XDG_RUNTIME_DIR", "/tmp"), "game.log"), "a")
        self.proc = subprocess.Popen([program, *args], stdout=self.log, stderr=self.log,
                                     env=env or os.environ.copy())
        self.main = poll("the main window", lambda: self._main_window())
        # Managed: the window manager has framed it and made it the active window.
        poll("the main window's frame", lambda: len(frame(self.main)) == 4)
        poll("the main window to be active", lambda: active_window() == self.main)

    def _main_window(self):
        ids = run("xdotool", "search", "--onlyvisible", "--pid", str(self.proc.pid), "--name", "Vantorix").split()
        for w in ids:
            if transient_for(int(w)) == 0:
                return int(w)
        return None

    def windows(self):
        """The program's shown windows, by id."""
        return [int(w) for w in run("xdotool", "search", "--onlyvisible", "--pid", str(self.proc.pid), "--name", "").split()]

    def wait_active(self, title, wait=WAIT):
        """Waits until a window of the program with the title (text or pattern) is the active
        window, and returns it."""
        def probe():
            w = active_window()
            if w not in self.windows():
                return None
            shown = name(w)
            return w if (title.fullmatch(shown) if hasattr(title, "fullmatch") else shown == title) else None
        return poll(f"the window '{getattr(title, 'pattern', title)}' to be active", probe, wait)

    def ended(self, wait=WAIT):
        try:
            return self.proc.wait(wait)
        except subprocess.TimeoutExpired:
            raise Failure(f"the program did not end within {wait}s")

    def stop(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()


def main(test):
    """Runs test(program, work_folder); exit 0 when it passed, 1 when it failed."""
    program, work = sys.argv[1], sys.argv[2]
    os.makedirs(work, exist_ok=True)
    try:
        test(program, work)
    except Failure as failure:
        print("FAIL", failure, flush=True)
        sys.exit(1)
    print("PASS", flush=True)
