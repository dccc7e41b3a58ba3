#!/usr/bin/python3
"""Plays a short game of Vantorix through the accessibility bus, as a screen reader would.

Run inside a D-Bus session and an X server (run-screen-reader-test.sh sets both up). Starts the
real program, finds it on the AT-SPI bus, reads its accessible tree and plays: New, Buy/Sell, a
purchase, Jet to the last day, End Game. Every question the game asks is answered through AT-SPI
actions too. At each step it checks what a screen reader would say: names, roles, row texts.

With a language (screen_reader_game.py PROGRAM SEED LANGUAGE CATALOGS) the game runs in that
language and every name and text is looked up in the catalogs the game reads: its own compiled
catalog (CATALOGS/LANGUAGE/LC_MESSAGES/vantorix.mo) and Qt's for the standard buttons
(qtbase_LANGUAGE.qm). A name the game shows in English where its catalog has a translation
fails the run.

Exit codes: 0 passed, 1 failed, 77 skipped (no AT-SPI client library).
"""
import gettext
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

try:
    import pyatspi
except ImportError as error:  # pragma: no cover - depends on the machine
    print(f"SKIP: the AT-SPI client library (python3-pyatspi) cannot be loaded: {error}")
    sys.exit(77)

WAIT = float(os.environ.get("VTRIX_A11Y_WAIT", "30"))  # seconds for any one element to appear


class Failure(Exception):
    pass


def strip_mnemonic(text):
    """A text as a screen reader says it: the shortcut's "&" dropped ("&&" is a plain "&")."""
    return re.sub(r"&(.)", r"\1", text)


class Texts:
    """The game's texts in the language under test, from the catalogs the game itself reads.
    English needs no catalog: each text is itself."""

    def __init__(self, language=None, catalogs=None):
        self.language = language
        self.game = gettext.NullTranslations()
        self.qt = gettext.NullTranslations()
        if not language:
            return
        mo = os.path.join(catalogs, language, "LC_MESSAGES", "vantorix.mo")
        with open(mo, "rb") as f:
            self.game = gettext.GNUTranslations(f)
        self.qt = self._qt_catalog(language)

    @staticmethod
    def _qt_catalog(language):
        """Qt's own catalog for the standard buttons, read back into gettext's form."""
        tools = {t: shutil.which(t) or f"/usr/lib/qt6/bin/{t}" for t in ("lconvert", "qtpaths6")}
        folder = subprocess.run([tools["qtpaths6"], "--query", "QT_INSTALL_TRANSLATIONS"],
                                check=True, capture_output=True, text=True).stdout.strip()
        qm = os.path.join(folder, f"qtbase_{language}.qm")
        if not os.path.exists(qm):
            qm = os.path.join(folder, f"qtbase_{language.split('_')[0]}.qm")
        with tempfile.TemporaryDirectory() as scratch:
            po, mo = os.path.join(scratch, "qt.po"), os.path.join(scratch, "qt.mo")
            subprocess.run([tools["lconvert"], "-i", qm, "-of", "po", "-o", po], check=True)
            subprocess.run(["msgfmt", "-o", mo, po], check=True)
            with open(mo, "rb") as f:
                return gettext.GNUTranslations(f)

    def left_in_english(self, root):
        """Names under `root` that are still the English of a text the catalog translates
        otherwise: a control whose text never went through the catalog."""
        if not self.language:
            return []
        english = self._english_only()
        return sorted({acc.name for acc in walk(root) if acc.name in english})

    def _english_only(self):
        if not hasattr(self, "_english"):
            self._english = set()
            for key, text in self.game._catalog.items():  # noqa: SLF001 (gettext has no listing)
                if not isinstance(key, str) or not key:
                    continue
                english = strip_mnemonic(key.split("\x04")[-1])
                if english != strip_mnemonic(text) and len(english) > 1:
                    self._english.add(english)
        return self._english

    def tr(self, context, text):
        """A text of the game: `context` is the screen's class ("CJetDlg"), or "district",
        or None for the engine's texts without one."""
        return self.game.pgettext(context, text) if context else self.game.gettext(text)

    def name(self, context, text):
        """A control's accessible name: its translated text without the shortcut's "&"."""
        return strip_mnemonic(self.tr(context, text))

    def qt_button(self, text):
        """A standard button's name (a message box's OK or No), from Qt's own catalog."""
        return strip_mnemonic(self.qt.pgettext("QPlatformTheme|", text))

    def pattern(self, context, text, *fields):
        """A regular expression for a translated text with placeholders: %1, %2... become the
        given patterns."""
        parts = re.split(r"(%[1-9])", self.tr(context, text))
        return "".join(fields[int(p[1]) - 1] if re.fullmatch(r"%[1-9]", p) else re.escape(p)
                       for p in parts)


T = Texts()  # the language under test; English until main() says otherwise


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
        # The language under test, whatever the machine's: English is asked for by name.
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
                   LANGUAGE=T.language or "en")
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
        ok, no, stay = T.qt_button("OK"), T.qt_button("&No"), T.name("CCopChaseDlg", "&Stay")
        # The game's own questions with OK and Cancel (an amount) are not answered here.
        cancel = T.name("CAmountDlg", "&Cancel")
        def probe():
            done = until()
            if done:
                return done
            for w in self.windows():
                if w is None or not showing(w):
                    continue
                if role(w) == "alert" or (role(w) == "dialog" and find(w, "push button", ok)
                                           and find(w, "push button", cancel) is None
                                           and find(w, "list") is None):
                    text = " ".join(a.name for a in find_all(w, "label") if a.name)
                    for answer in (ok, no):
                        b = find(w, "push button", answer)
                        if b is not None:
                            self.said.append(text)
                            press(b)
                            break
                elif role(w) == "dialog" and find(w, "push button", stay):
                    self.said.append("chase: " + " ".join(a.name for a in find_all(w, "label") if a.name))
                    press(find(w, "push button", stay))
            return None
        return poll("the game to settle", probe, wait=WAIT * 2)

    FIGURES = {"Day": "Day:", "District": "District:", "Cash": "Cash:", "Bank": "Bank:",
               "Debt": "Debt:", "Total": "Total:", "Health": "Health:", "Guns": "# Guns:"}

    def figures(self, main):
        """The status figures as a screen reader reads them, by their English key, e.g.
        {'Cash': '$2000'}: each is read as its label, a space and the figure ("Cash: $2000")."""
        labels = {key: T.name("CVTrixView", text).replace("#", "").strip() + " "
                  for key, text in self.FIGURES.items()}
        said = {}
        for label in find_all(main, "label"):
            for key, prefix in labels.items():
                if (label.name or "").startswith(prefix):
                    said[key] = label.name[len(prefix):]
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


def nothing_in_english(win, what):
    """In a translated game, no name under `win` is left in English."""
    if T.language:
        left = T.left_in_english(win)
        check(not left, f"{what}: no name is left in English {left}")


def title(context, text):
    """A window whose title starts with the translated text."""
    return re.compile(re.escape(T.tr(context, text)) + ".*")


def play(program, seed):
    game = Game(program, seed)
    main = game.window("frame", T.tr(None, "Vantorix"))
    check(find(main, "menu bar") is not None, "the main window has a menu bar")
    for menu in ("&File", "&Info"):
        check(find(main, "menu item", T.name("CMainFrame", menu)) is not None,
              f"the menu '{T.name('CMainFrame', menu)}' is found by its name")

    # New: the start dialog, a district chosen from its list, New Game.
    new = T.name("CMainFrame", "&New...")
    new_item = re.compile(re.escape(new.rstrip(".…")) + "[.…]*")
    press(poll(f"File {new}", lambda: find(main, "menu item", new_item, only_showing=False)))
    start = game.window("dialog", title("CNewGameDlg", "Starting new game:"))
    districts = poll("the list of districts", lambda: find(start, "list"))
    check(bool(districts.name), f"the start dialog's list is named: '{districts.name}'")
    bronx, ghetto = T.tr("district", "Bronx"), T.tr("district", "Ghetto")
    names = [districts.getChildAtIndex(i).name for i in range(districts.childCount)]
    check(bronx in names and T.tr("district", "Staten Island") in names, f"it offers the districts: {names}")
    item = districts.getChildAtIndex(names.index(bronx))
    press(item, ("toggle", "press", "click"))
    poll(f"{bronx} to be selected", lambda: item.getState().contains(pyatspi.STATE_SELECTED))
    game.press_button(start, T.name("CNewGameDlg", "&New Game"))

    money = re.compile(T.pattern(None, "$%1", r"(-?\d+)"))
    said = game.answer_questions(lambda: game.figures(main).get("Day") == "1/30" and game.figures(main))
    check(said.get("District") == bronx, f"the district is read with its label: {said}")
    check(money.fullmatch(said.get("Cash", "")) is not None, f"so is the cash: {said.get('Cash')}")
    check(said.get("Health") == "100" and said.get("Guns") == "0", "health and guns are read with their labels")
    bar = find(main, "progress bar")
    check(bar is not None and bar.name == T.name("CVTrixView", "Health"), f"the health bar is named: {bar and bar.name}")
    check(bar.queryValue().currentValue == 100, "the health bar's value is 100")
    log = find(main, "text")
    check(log is not None and log.name == T.name("CVTrixView", "Message log"),
          f"the message log is named: {log and log.name}")
    jet, buy_sell, finances, guns = (T.name("CVTrixView", b) for b in ("&Jet", "&Buy/Sell", "Fi&nances", "&Guns"))
    for b in (jet, buy_sell, finances, guns, T.name("CVTrixView", "&Hospital")):
        check(game.button(main, b) is not None, f"the button '{b}' is found by its name")
    check(enabled(game.button(main, finances)) and not enabled(game.button(main, guns)),
          f"in the {bronx} {finances} is enabled and {guns} is not")
    cash = int(money.fullmatch(said["Cash"]).group(1))
    nothing_in_english(main, "the main window")

    # Buy/Sell: the rows say the drug and the price, and a price event in words.
    game.press_button(main, buy_sell)
    market = game.window("dialog", title("CBuySellDlg", "Buy/Sell"))
    on_sale = poll("the list of drugs on sale",
                   lambda: find(market, "tree", T.name("CBuySellDlg", "Drugs for sale")))
    carried = poll("the list of drugs carried", lambda: find(market, "tree", T.name("CBuySellDlg", "Your drugs")))
    offered = rows(on_sale)
    check(len(offered) >= 1, f"drugs on sale are read: {offered}")
    # "Drug, price 12", or with a price event "Drug, price 12, price spike".
    price = T.pattern("CBuySellDlg", "price %1", r"(?P<price>\d+)")
    row_patterns = [(event, re.compile("(?P<drug>.+), " + T.pattern("CBuySellDlg", f"%1, price {event}", price)))
                    for event in ("spike", "crash")] + [(None, re.compile("(?P<drug>.+), " + price))]

    def read_row(row):
        """(drug, price, event) of a row on sale, or None when it reads otherwise."""
        for event, pattern in row_patterns:
            m = pattern.fullmatch(row)
            if m:
                return m.group("drug"), int(m.group("price")), event
        return None

    check(all(read_row(r) for r in offered), f"each row says the drug and its price: {offered}")
    # The first day of this seed has a price event: its row says so in words, not colour only.
    events = [r for r in offered if read_row(r)[2]]
    check(len(events) >= 1, f"a price event is read out: {events}")
    check(rows(carried) == [], "nothing is carried yet")
    nothing_in_english(market, "the market")
    prices = [read_row(r)[1] for r in offered]
    cheapest = prices.index(min(prices))
    drug = read_row(offered[cheapest])[0]
    check(min(prices) <= cash, f"{drug} at {min(prices)} is affordable with {cash}")

    # A purchase of one unit through the amount dialog.
    select_row(on_sale, cheapest)
    game.press_button(market, T.name("CBuySellDlg", "&Buy -->"))
    amount = game.window("dialog", re.compile(T.pattern(None, "Buying %1", re.escape(drug)) + ".*"))
    edit = poll("the amount box", lambda: find(amount, "text"))
    check(edit.name == T.name("CAmountDlg", "Amount"), f"the amount box is named: '{edit.name}'")
    nothing_in_english(amount, "the amount dialog")
    edit.queryEditableText().setTextContents("1")
    game.press_button(amount, T.name("CAmountDlg", "&OK"))
    bought = poll("the purchase in the list of drugs carried", lambda: rows(carried))
    carried_row = ", ".join([drug, T.tr("CBuySellDlg", "quantity %1").replace("%1", "1"),
                             T.tr("CBuySellDlg", "price paid %1").replace("%1", str(min(prices)))])
    check(bought == [carried_row], f"the carried row reads {bought}")
    cash_label = T.tr(None, "Cash $%1").replace("%1", str(cash - min(prices)))
    check(find(market, "label", cash_label) is not None, f"the market's cash label follows: {cash_label}")
    game.press_button(market, T.name("CBuySellDlg", "&Done"))
    game.gone(market, "the market")
    new_cash = T.tr(None, "$%1").replace("%1", str(cash - min(prices)))
    check(poll("the new cash", lambda: game.figures(main).get("Cash") == new_cash),
          "the main screen's cash follows the purchase")

    # Jet, day by day, to the last day: the destination chosen from the list, every question
    # on the way answered.
    player_name = title("CPlayerNameDlg", "Enter player name")
    day = 1
    while True:
        jet_button = find(main, "push button", jet)
        if jet_button is None:
            break
        destination = ghetto if day % 2 else bronx
        press(jet_button)
        pick = game.window("dialog", title("CJetDlg", "Jet"))
        heading = find(pick, "label", re.compile(re.escape(T.tr(None, "Current Location:   ").strip()) + ".*"))
        check(heading is not None, f"day {day}: the Jet dialog says where the player is: {heading and heading.name}")
        places = poll("the list of destinations", lambda: find(pick, "list"))
        if day == 1:
            nothing_in_english(pick, "the Jet dialog")
        index = [places.getChildAtIndex(i).name for i in range(places.childCount)].index(destination)
        item = places.getChildAtIndex(index)
        press(item, ("toggle", "press", "click"))
        poll(f"{destination} to be selected", lambda: item.getState().contains(pyatspi.STATE_SELECTED))
        game.press_button(pick, T.name("CJetDlg", "&OK"))
        game.gone(pick, "the Jet dialog")
        figures = game.answer_questions(
            lambda: (game.figures(main).get("Day", "").split("/")[0] != str(day)
                     or find(game.app, "dialog", player_name)) and game.figures(main))
        if find(game.app, "dialog", player_name) is not None:
            raise Failure(f"the player died on day {day}: {game.said[-3:]}")
        day = int(figures["Day"].split("/")[0])
        check(figures.get("District") == destination, f"day {day}: the district reads {figures.get('District')}")

    # The last day: End Game in Jet's place, then the result, the name, the table, the history.
    check(day >= 30, f"the last day is reached: {day}")
    end = game.button(main, T.name("CVTrixView", "&End Game"))
    check(find(main, "push button", jet) is None, f"{jet} is gone on the last day")
    press(end)
    name_dialog = game.answer_questions(lambda: find(game.app, "dialog", player_name))
    name_edit = poll("the name box", lambda: find(name_dialog, "text"))
    check(name_edit.name == T.name("CPlayerNameDlg", "Your name"), f"the name box is named: '{name_edit.name}'")
    nothing_in_english(name_dialog, "the name dialog")
    name_edit.queryEditableText().setTextContents("Reader")
    game.press_button(name_dialog, T.name("CPlayerNameDlg", "&Continue"))
    told = len(game.said)
    scores = game.answer_questions(lambda: find(game.app, "dialog", title("CHighScoresDlg", "High Scores")))
    ranked = re.compile(T.pattern(None, "You kick ass!  You rank number %1", r"\d+"))
    check(any(ranked.search(s) for s in game.said[told:]), f"the result is told: {game.said[told:]}")
    table = poll("the high-score list", lambda: find(scores, "tree"))
    check(table.name == T.name("CHighScoresDlg", "High scores"), f"the high-score list is named: '{table.name}'")
    check(any((r or "").startswith("Reader") for r in rows(table)), f"the table holds the player: {rows(table)}")
    history = game.window("dialog", title("CHistoryChartsWnd", "History"))
    chart_names = [T.tr("CHistoryChartsWnd", c) for c in ("Net worth by day", "Drug prices by day")]
    charts = [c.name for c in find_all(history, None) if c.name in chart_names]
    check(charts == chart_names, f"the History window's charts: {charts}")
    worth = find(history, None, chart_names[0])
    first_day = T.pattern("CHistoryChartsWnd", "day %1: %2", "1", T.pattern(None, "$%1", r"-?\d+"))
    check(re.match(first_day, worth.description) is not None, f"its figures are read: {worth.description[:60]}...")
    nothing_in_english(scores, "the high scores")
    nothing_in_english(history, "the History window")
    game.press_button(scores, T.name("CHighScoresDlg", "&Close"))

    # The start dialog offers Exit now; leaving it ends the program with code 1.
    again = game.window("dialog", title("CNewGameDlg", "Starting new game:"))
    nothing_in_english(again, "the start dialog")
    game.press_button(again, T.name("CNewGameDlg", "E&xit"))
    code = poll("the program to end", lambda: game.proc.poll() is not None and [game.proc.returncode])[0]
    check(code == 1, f"Exit after a finished game ends the program with code {code}")


def main():
    global T
    program, seed = sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 7
    language, catalogs = (sys.argv[3], sys.argv[4]) if len(sys.argv) > 4 else (None, None)
    try:
        T = Texts(language, catalogs)
        if language:
            # A catalog that gave nothing would leave the whole run in English unnoticed.
            check(T.name("CMainFrame", "&File") != "File" and T.qt_button("&No") != "No",
                  f"the game's and Qt's catalogs for '{language}' translate")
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
