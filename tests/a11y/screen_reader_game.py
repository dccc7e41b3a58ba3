#!/usr/bin/python3
"""Plays a short game of Vantorix through the accessibility bus, as a screen reader would.

Run inside a D-Bus session and an X server (run-screen-reader-test.sh sets both up). Starts the
real program, finds it on the AT-SPI bus, reads its accessible tree and plays: New, Buy/Sell, a
purchase, Jet to the last day, End Game. Every question the game asks is answered through AT-SPI
actions too. At each step it checks what a screen reader would say: names, roles, row texts.

Exit codes: 0 passed, 1 failed, 77 skipped (no AT-SPI client library).
"""
import os
import re
import subprocess
import sys
import time

try:
    import pyatspi
except ImportError as error:  # pragma: no cover - depends on the machine
    print(f"SKIP: the AT-SPI client library (python3-pyatspi) cannot be loaded: {error}")
    sys.exit(77)

WAIT = float(os.environ.get("VTRIX_A11Y_WAIT", "30"))  # seconds for any one element to appear


class Failure(Exception):
    pass


def poll(what, probe, wait=WAIT):
    """Polls probe() until it gives something true; fails naming `what` after `wait` seconds."""
    deadline = time.monotonic() + wait
    last_error = None
    while True:
        try:
            found = probe()
            if found:
                return found
        except Exception as error:  # the tree changes under us while windows open and close
            last_error = error
        if time.monotonic() > deadline:
            raise Failure(f"timed out after {wait:.0f} s waiting for {what}"
                          + (f" (last error: {last_error})" if last_error else ""))
        time.sleep(0.05)


def showing(acc):
    try:
        return acc.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def walk(acc):
    yield acc
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def role(acc):
    return acc.getRoleName()


def find_all(root, role_name=None, name=None, only_showing=True):
    """Descendants of root by role name and by name (a text, or a compiled pattern)."""
    hits = []
    for acc in walk(root):
        if role_name and role(acc) != role_name:
            continue
        if name is not None:
            text = acc.name or ""
            if hasattr(name, "fullmatch"):
                if not name.fullmatch(text):
                    continue
            elif text != name:
                continue
        if only_showing and not showing(acc):
            continue
        hits.append(acc)
    return hits


def find(root, role_name=None, name=None, only_showing=True):
    hits = find_all(root, role_name, name, only_showing)
    return hits[0] if hits else None


def press(acc, preferred=("press", "click", "toggle", "activate")):
    """Runs the element's default action, as a screen reader's 'activate' does."""
    actions = acc.queryAction()
    names = [actions.getName(i).lower() for i in range(actions.nActions)]
    for wanted in preferred:
        if wanted in names:
            try:
                actions.doAction(names.index(wanted))
            except Exception:
                # An action that opens a modal window may answer only after that window closes;
                # what it did is checked by polling the tree.
                pass
            return
    raise Failure(f"{role(acc)} '{acc.name}' has no action among {preferred}: {names}")


def enabled(acc):
    return acc.getState().contains(pyatspi.STATE_SENSITIVE)


class Game:
    started = []  # every program started, ended by main() whatever happens

    def __init__(self, program, seed):
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
        self.proc = subprocess.Popen([program, "--seed", str(seed)], env=env)
        Game.started.append(self.proc)
        self.app = poll("the program on the accessibility bus", self._find_app)
        self.said = []  # message boxes answered, in order

    def _find_app(self):
        if self.proc.poll() is not None:
            raise SystemExit(f"FAIL: the program ended early with code {self.proc.returncode}")
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.get_process_id() == self.proc.pid:
                return app
        return None

    def windows(self):
        return [self.app.getChildAtIndex(i) for i in range(self.app.childCount)]

    def window(self, role_name, title, wait=WAIT):
        """A showing top-level window of the program by role and title (text or pattern)."""
        def probe():
            for w in self.windows():
                if w is None or role(w) != role_name or not showing(w):
                    continue
                if (title.fullmatch(w.name) if hasattr(title, "fullmatch") else w.name == title):
                    return w
            return None
        return poll(f"the {role_name} '{getattr(title, 'pattern', title)}'", probe, wait)

    def button(self, win, name):
        b = poll(f"the button '{name}' in '{win.name}'", lambda: find(win, "push button", name))
        return b

    def press_button(self, win, name):
        b = self.button(win, name)
        if not enabled(b):
            raise Failure(f"the button '{name}' in '{win.name}' is disabled")
        press(b)

    def gone(self, win, what):
        poll(f"{what} to close", lambda: not showing(win) or win.getState().contains(pyatspi.STATE_DEFUNCT))

    def answer_questions(self, until):
        """Answers whatever the game asks (message boxes with OK, offers with No, a chase with
        Stay) until `until()` gives something; returns that."""
        def probe():
            done = until()
            if done:
                return done
            for w in self.windows():
                if w is None or not showing(w):
                    continue
                if role(w) == "alert" or (role(w) == "dialog" and find(w, "push button", "OK")
                                           and find(w, "push button", "Cancel") is None
                                           and find(w, "list") is None):
                    text = " ".join(a.name for a in find_all(w, "label") if a.name)
                    for answer in ("OK", "No"):
                        b = find(w, "push button", answer)
                        if b is not None:
                            self.said.append(text)
                            press(b)
                            break
                elif role(w) == "dialog" and find(w, "push button", "Stay"):
                    self.said.append("chase: " + " ".join(a.name for a in find_all(w, "label") if a.name))
                    press(find(w, "push button", "Stay"))
            return None
        return poll("the game to settle", probe, wait=WAIT * 2)

    def figures(self, main):
        """The status figures as a screen reader reads them, e.g. {'Cash': '$2000'}."""
        said = {}
        for label in find_all(main, "label"):
            m = re.fullmatch(r"(Day|District|Cash|Bank|Debt|Total|Health|Guns): (.*)", label.name or "")
            if m:
                said[m.group(1)] = m.group(2)
        return said


def rows(table):
    """The accessible text of each row's first cell, in order, for a list or tree table."""
    t = table.queryTable()
    return [t.getAccessibleAt(r, 0).name for r in range(t.nRows)]


def select_row(table, row):
    t = table.queryTable()
    cell = t.getAccessibleAt(row, 0)
    press(cell, ("toggle", "press", "click"))
    poll(f"row {row} of '{table.name}' to be selected",
         lambda: t.isRowSelected(row) or cell.getState().contains(pyatspi.STATE_SELECTED))


def check(condition, message):
    if not condition:
        raise Failure(message)
    print("ok  ", message)


def play(program, seed):
    game = Game(program, seed)
    main = game.window("frame", "Vantorix")
    check(find(main, "menu bar") is not None, "the main window has a menu bar")
    for menu in ("File", "Info"):
        check(find(main, "menu item", menu) is not None, f"the menu '{menu}' is found by its name")

    # New: the start dialog, a district chosen from its list, New Game.
    press(poll("File New...", lambda: find(main, "menu item", re.compile(r"New\.*"), only_showing=False)))
    start = game.window("dialog", re.compile(r"Starting new game:.*"))
    districts = poll("the list of districts", lambda: find(start, "list"))
    check(bool(districts.name), f"the start dialog's list is named: '{districts.name}'")
    names = [districts.getChildAtIndex(i).name for i in range(districts.childCount)]
    check("Bronx" in names and "Staten Island" in names, f"it offers the districts: {names}")
    item = districts.getChildAtIndex(names.index("Bronx"))
    press(item, ("toggle", "press", "click"))
    poll("Bronx to be selected", lambda: item.getState().contains(pyatspi.STATE_SELECTED))
    game.press_button(start, "New Game")

    said = game.answer_questions(lambda: game.figures(main).get("Day") == "1/30" and game.figures(main))
    check(said.get("District") == "Bronx", f"the district is read with its label: {said}")
    check(re.fullmatch(r"\$-?\d+", said.get("Cash", "")) is not None, f"so is the cash: {said.get('Cash')}")
    check(said.get("Health") == "100" and said.get("Guns") == "0", "health and guns are read with their labels")
    bar = find(main, "progress bar")
    check(bar is not None and bar.name == "Health", f"the health bar is named: {bar and bar.name}")
    check(bar.queryValue().currentValue == 100, "the health bar's value is 100")
    log = find(main, "text")
    check(log is not None and bool(log.name), f"the message log is named: {log and log.name}")
    for b in ("Jet", "Buy/Sell", "Finances", "Guns", "Hospital"):
        check(game.button(main, b) is not None, f"the button '{b}' is found by its name")
    check(enabled(game.button(main, "Finances")) and not enabled(game.button(main, "Guns")),
          "in the Bronx Finances is enabled and Guns is not")
    cash = int(said["Cash"].lstrip("$"))

    # Buy/Sell: the rows say the drug and the price, and a price event in words.
    game.press_button(main, "Buy/Sell")
    market = game.window("dialog", re.compile(r"Buy/Sell.*"))
    on_sale = poll("the list of drugs on sale", lambda: find(market, "tree", "Drugs for sale"))
    carried = poll("the list of drugs carried", lambda: find(market, "tree", "Your drugs"))
    offered = rows(on_sale)
    check(len(offered) >= 1, f"drugs on sale are read: {offered}")
    pattern = re.compile(r"(.+), price (\d+)(, price (spike|crash))?")
    check(all(pattern.fullmatch(r) for r in offered), "each row says the drug and its price")
    # The first day of this seed has a price event: its row says so in words, not colour only.
    events = [r for r in offered if pattern.fullmatch(r).group(3)]
    check(len(events) >= 1, f"a price event is read out: {events}")
    check(rows(carried) == [], "nothing is carried yet")
    prices = [int(pattern.fullmatch(r).group(2)) for r in offered]
    cheapest = prices.index(min(prices))
    drug = pattern.fullmatch(offered[cheapest]).group(1)
    check(min(prices) <= cash, f"{drug} at {min(prices)} is affordable with ${cash}")

    # A purchase of one unit through the amount dialog.
    select_row(on_sale, cheapest)
    game.press_button(market, "Buy -->")
    amount = game.window("dialog", re.compile(rf"Buying {re.escape(drug)}.*"))
    edit = poll("the amount box", lambda: find(amount, "text"))
    check(bool(edit.name), f"the amount box is named: '{edit.name}'")
    edit.queryEditableText().setTextContents("1")
    game.press_button(amount, "OK")
    bought = poll("the purchase in the list of drugs carried", lambda: rows(carried))
    check(bought == [f"{drug}, quantity 1, price paid {min(prices)}"], f"the carried row reads {bought}")
    check(find(market, "label", f"Cash ${cash - min(prices)}") is not None, "the market's cash label follows")
    game.press_button(market, "Done")
    game.gone(market, "the market")
    check(poll("the new cash", lambda: game.figures(main).get("Cash") == f"${cash - min(prices)}"),
          "the main screen's cash follows the purchase")

    # Jet, day by day, to the last day: the destination chosen from the list, every question
    # on the way answered.
    day = 1
    while True:
        jet = find(main, "push button", "Jet")
        if jet is None:
            break
        destination = "Ghetto" if day % 2 else "Bronx"
        press(jet)
        pick = game.window("dialog", re.compile(r"Jet.*"))
        heading = find(pick, "label", re.compile(r"Current Location:.*"))
        check(heading is not None, f"day {day}: the Jet dialog says where the player is: {heading and heading.name}")
        places = poll("the list of destinations", lambda: find(pick, "list"))
        index = [places.getChildAtIndex(i).name for i in range(places.childCount)].index(destination)
        item = places.getChildAtIndex(index)
        press(item, ("toggle", "press", "click"))
        poll(f"{destination} to be selected", lambda: item.getState().contains(pyatspi.STATE_SELECTED))
        game.press_button(pick, "OK")
        game.gone(pick, "the Jet dialog")
        figures = game.answer_questions(
            lambda: (game.figures(main).get("Day", "").split("/")[0] != str(day)
                     or find(game.app, "dialog", re.compile(r"Enter player name.*"))) and game.figures(main))
        if find(game.app, "dialog", re.compile(r"Enter player name.*")) is not None:
            raise Failure(f"the player died on day {day}: {game.said[-3:]}")
        day = int(figures["Day"].split("/")[0])
        check(figures.get("District") == destination, f"day {day}: the district reads {figures.get('District')}")

    # The last day: End Game in Jet's place, then the result, the name, the table, the history.
    check(day >= 30, f"the last day is reached: {day}")
    end = game.button(main, "End Game")
    check(find(main, "push button", "Jet") is None, "Jet is gone on the last day")
    press(end)
    name_dialog = game.answer_questions(lambda: find(game.app, "dialog", re.compile(r"Enter player name.*")))
    name_edit = poll("the name box", lambda: find(name_dialog, "text"))
    check(bool(name_edit.name), f"the name box is named: '{name_edit.name}'")
    name_edit.queryEditableText().setTextContents("Reader")
    game.press_button(name_dialog, "Continue")
    told = len(game.said)
    scores = game.answer_questions(lambda: find(game.app, "dialog", re.compile(r"High Scores.*")))
    check(any("rank" in s.lower() for s in game.said[told:]), f"the result is told: {game.said[told:]}")
    table = poll("the high-score list", lambda: find(scores, "tree"))
    check(bool(table.name), f"the high-score list is named: '{table.name}'")
    check(any((r or "").startswith("Reader") for r in rows(table)), f"the table holds the player: {rows(table)}")
    history = game.window("dialog", re.compile(r"History.*"))
    charts = [c.name for c in find_all(history, None, re.compile(r".+ by day"))]
    check(charts == ["Net worth by day", "Drug prices by day"], f"the History window's charts: {charts}")
    worth = find(history, None, "Net worth by day")
    check(worth.description.startswith("day 1: $"), f"its figures are read: {worth.description[:60]}...")
    game.press_button(scores, "Close")

    # The start dialog offers Exit now; leaving it ends the program with code 1.
    again = game.window("dialog", re.compile(r"Starting new game:.*"))
    game.press_button(again, "Exit")
    code = poll("the program to end", lambda: game.proc.poll() is not None and [game.proc.returncode])[0]
    check(code == 1, f"Exit after a finished game ends the program with code {code}")


def main():
    program, seed = sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 7
    try:
        play(program, seed)
    except Failure as failure:
        print(f"FAIL: {failure}")
        return 1
    finally:
        for proc in Game.started:
            if proc.poll() is None:
                proc.kill()
                proc.wait()
    print("PASS: a whole game was played through the accessibility bus")
    return 0


if __name__ == "__main__":
    sys.exit(main())
