"""The main window comes back where the player left it: five starts and quits in a row leave it
exactly where it was, not a frame's width further each time, and a window left maximised starts
maximised, with its earlier place kept for when it is made normal again. At a scale that is not
a whole number the desktop's pixels are not all the program's: there the place may round by a
pixel once, and never moves after that."""
import time

import os

from desktop import Game, check, frame, geometry, key, main, poll, run, states

STARTS = 5
MAXIMISED = {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"}
WHOLE_SCALE = float(os.environ.get("QT_SCALE_FACTOR", "1")).is_integer()


def near(place, where):
    """The same place, or at a fractional scale within a pixel of it."""
    if WHOLE_SCALE:
        return place == where
    return all(abs(a - b) <= 1 for a, b in zip(place, where))


def start(program):
    game = Game(program)
    time.sleep(0.3)   # the window manager's last word on the place
    return game


def quit_game(game):
    key("ctrl+q")   # no game in progress: nothing is asked
    code = game.ended()
    check(code == 0, f"Ctrl+Q ends the program (code {code})")


def toggle_maximised(game):
    """A double click on the title bar, as openbox maximises and restores a window."""
    x, y, width, _ = geometry(game.main)
    top = frame(game.main)[2]
    run("xdotool", "mousemove", str(x + width // 2), str(y - top // 2), "click", "--repeat", "2",
        "--delay", "80", "1")


def starts_where_it_was(program, where, starts=STARTS):
    """Starts and quits: each start where the window was left, and every one at the same place."""
    places = []
    for n in range(1, starts + 1):
        game = start(program)
        try:
            places.append(geometry(game.main))
            check(near(places[-1], where) and places[-1] == places[0],
                  f"start {n}: at {places[-1]}, where it was left ({where})")
            quit_game(game)
        finally:
            game.stop()
    return places[0]


def starts_maximised(program):
    """Five starts, each maximised; the last one is left running."""
    for n in range(1, STARTS + 1):
        game = start(program)
        try:
            check(MAXIMISED <= states(game.main), f"start {n}: maximised, as it was left")
            if n < STARTS:
                quit_game(game)
        finally:
            if n < STARTS:
                game.stop()
    return game


def test(program, work):
    # The first start places the window; every later one puts it back exactly there.
    game = start(program)
    first = geometry(game.main)
    check(first[2] > 0 and first[3] > 0, f"the first start shows the window at {first}")
    quit_game(game)
    starts_where_it_was(program, first, STARTS - 1)

    # Moved and made smaller by the player: kept as it was left.
    game = start(program)
    x, y, width, height = geometry(game.main)
    run("xdotool", "windowsize", str(game.main), str(width - 40), str(height - 30))
    run("xdotool", "windowmove", str(game.main), "40", "60")
    poll("the window to move", lambda: geometry(game.main) != (x, y, width, height))
    time.sleep(0.3)
    moved = geometry(game.main)
    quit_game(game)
    moved = starts_where_it_was(program, moved)

    # Maximised: it starts maximised, and made normal again it goes back to its place.
    game = start(program)
    toggle_maximised(game)
    poll("the window to be maximised", lambda: MAXIMISED <= states(game.main))
    quit_game(game)
    game = starts_maximised(program)
    try:
        toggle_maximised(game)
        poll("the window to be normal again", lambda: not (MAXIMISED & states(game.main)))
        time.sleep(0.3)
        check(near(geometry(game.main), moved),
              f"made normal again, it is where it was before ({geometry(game.main)}, {moved})")
        quit_game(game)
    finally:
        game.stop()
    starts_where_it_was(program, moved, 1)


if __name__ == "__main__":
    main(test)
