"""A road chase played with the keyboard alone, through the doctor's offer, then Ctrl+S: every
box of the chase stands over the chase's own window and gives the keyboard back to it, the chase
is a framed dialog with its caption, and once it is over the main window has the keyboard again,
so Ctrl+S saves the game without a click.

The game is started with a fixed seed and police that never let the player escape and always
hit: a loan in the Bronx, a Ruger in the Ghetto, and the Jet to Brooklyn meets Officer HardAss
and two deputies; three shots win the fight, the doctor is paid, and the day's news follows."""
import os

from desktop import (Failure, Game, WAIT, active_window, check, frame, key, main, name, poll, prop,
                     transient_for, type_text)

SEED = "42"
POLICE = "[Preferences/Cops]\nEscapeProb=1\nHitProb=100\nDamage=10\n"
BOX = "Vantorix"   # the caption of every message box of the game


def answer_box(game, owner, text=None):
    """The active window is a box over `owner`; Return answers it, and `owner` has the keyboard
    again, or the next box over it does."""
    box = game.wait_active(BOX)
    check(box != game.main and transient_for(box) == owner,
          f"{text or 'a box'} stands over {name(owner)!r} (its owner is {transient_for(box):#x})")
    key("Return")
    def back():
        now = active_window()
        return box not in game.windows() and (now == owner or (now in game.windows() and transient_for(now) == owner))
    poll(f"the box to close and {name(owner)!r} to have the keyboard again", back)


def answer_boxes(game, owner):
    """Answers the boxes the day brings (its news), if any."""
    while True:
        try:
            poll("a box", lambda: active_window() not in (owner, 0) and name(active_window()) == BOX,
                 wait=1.5)
        except Failure:
            return
        answer_box(game, owner, "the day's news")


def test(program, work):
    settings = os.path.join(os.environ["XDG_CONFIG_HOME"], "Norvessa")
    os.makedirs(settings, exist_ok=True)
    with open(os.path.join(settings, "Vantorix.conf"), "w") as f:
        f.write(POLICE)

    game = Game(program, "--seed", SEED)
    try:
        play(game, work)
    finally:
        game.stop()


def play(game, work):
    main_window = game.main
    key("ctrl+n")
    game.wait_active("Starting new game:")
    key("Return")                                   # the Bronx
    answer_boxes(game, main_window)

    key("alt+n")                                    # Finances: borrow 5500, Done
    game.wait_active("Finances")
    key("alt+b")
    game.wait_active("Borrow Money")
    key("ctrl+a")
    type_text("5500")
    key("Return")
    game.wait_active("Finances")
    key("Return")
    poll("the main window to have the keyboard", lambda: active_window() == main_window)

    key("alt+j")                                    # to the Ghetto
    game.wait_active("Jet")
    key("Return")
    answer_boxes(game, main_window)

    key("alt+g")                                    # a Ruger, the third gun
    game.wait_active("Gun Shop")
    key("Down", "Down", "alt+b")
    key("alt+d")
    poll("the main window to have the keyboard", lambda: active_window() == main_window)

    key("alt+j")                                    # to Brooklyn, the fifth destination
    game.wait_active("Jet")
    key("Down", "Down", "Down", "Down", "Return")
    chase = game.wait_active("Police Chase")
    check(len(frame(chase)) == 4 and frame(chase)[2] > 0,
          f"the chase is a framed dialog with a title bar (frame {frame(chase)})")
    check(transient_for(chase) == main_window, "the chase stands over the main window")
    check("MAXIMIZE" not in prop(chase, "_NET_WM_ALLOWED_ACTIONS"),
          "the chase keeps its size: the window manager offers no maximise")

    for shot in ("one deputy falls", "another deputy falls", "the officer falls"):
        key("alt+f")
        answer_box(game, chase, f"'{shot}'")
    doctor = game.wait_active(BOX)
    check(transient_for(doctor) == chase, "the doctor's offer stands over the chase")
    key("Return")                                   # Yes: the doctor sews the player up
    poll("the chase to end", lambda: chase not in game.windows())
    answer_boxes(game, main_window)
    poll("the main window to have the keyboard after the chase",
         lambda: active_window() == main_window, wait=WAIT)

    saved = os.path.join(work, "brooklyn.vtx")
    key("ctrl+s")                                   # a game not saved yet: Save As asks
    game.wait_active("Save As")
    key("ctrl+a")
    type_text(saved)
    key("Return")
    poll("the game to be saved", lambda: os.path.exists(saved))
    poll("the main window to have the keyboard after saving", lambda: active_window() == main_window)
    check(os.path.getsize(saved) > 0, f"Ctrl+S saved the game to {saved}")


if __name__ == "__main__":
    main(test)
