#!/usr/bin/env python3
"""Writes the seed corpora of the two fuzz targets into fuzz/corpus/.

The seeds are small and readable on purpose: each one starts the fuzzer on a path it would take
long to find alone. Run from anywhere; it rewrites the files it owns and leaves others alone.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def write(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


# --- saved games -------------------------------------------------------------------------------

VERSION = struct.pack("<f", 1.0)


def fields(cash=2000, debt=5500, bank=0, coat=100, health=100, day=1, location=0,
           drugs=None, guns=None, prices=None, events=None, borrow=1, buygun=1):
    drugs = drugs or {}
    guns = guns or {}
    prices = prices or {}
    events = events or {}
    out = b""
    used = 0
    for i in range(12):
        qty, avg = drugs.get(i, (0, 0))
        used += qty
        out += struct.pack("<4i", qty, avg, prices.get(i, 0), events.get(i, 0))
    count = 0
    for g in range(4):
        qty, avg = guns.get(g, (0, 0))
        count += qty
        used += 4 * qty
        out += struct.pack("<2i", qty, avg)
    worth = cash + bank - debt
    out += struct.pack("<12i", count, cash, debt, bank, worth, coat, used, health, day, location,
                       borrow, buygun)
    return out


def wide(text):
    units = text.encode("utf-16-le")
    n = len(units) // 2
    if n < 0xFF:
        mark = bytes([n])
    elif n < 0xFFFE:
        mark = b"\xff" + struct.pack("<H", n)
    else:
        mark = b"\xff\xff\xff" + struct.pack("<I", n)
    return b"\xff\xfe\xff" + mark + units


def narrow(raw):
    n = len(raw)
    if n < 0xFF:
        mark = bytes([n])
    elif n < 0xFFFE:
        mark = b"\xff" + struct.pack("<H", n)
    else:
        mark = b"\xff\xff\xff" + struct.pack("<I", n)
    return mark + raw


def savegames():
    market = {0: 1200, 2: 300, 5: 2100, 11: 90}
    write("savegame", "fresh", VERSION + fields(prices=market) + wide(""))
    write("savegame", "midgame", VERSION + fields(
        cash=15400, debt=7320, bank=1102, coat=120, health=72, day=9, location=6,
        drugs={2: (30, 400), 11: (12, 350)}, guns={1: (2, 3500)}, prices=market,
        events={2: 2, 11: 1}, borrow=0, buygun=0) +
        wide("You meet a friend! He gives you 5 Pot\r\n\r\n"))
    write("savegame", "last-day", VERSION + fields(day=30, location=1, prices=market) +
          wide("Cops made a big Cocaine bust! Prices are outrageous!\r\n\r\n"))
    write("savegame", "long-log", VERSION + fields(prices=market) +
          wide("The market is flooded with cheap home-made acid!\r\n" * 8 + "\u00e9\U0001F600"))
    write("savegame", "eight-bit-log", VERSION + fields(prices=market) + narrow(b"caf\xe9 \x80"))
    # A log just past the bound the game keeps, in the 8-bit form that fits twice the log a
    # save writes: its oldest lines are cut on reading.
    write("savegame", "log-past-the-bound", VERSION + fields(prices=market) +
          narrow(b"".join(b"Day %d: prices are up.\r\n" % (n % 1000) for n in range(2800))))
    write("savegame", "wrong-version", struct.pack("<f", 2.0) + fields() + wide(""))
    write("savegame", "cut-short", VERSION + fields()[:100])
    write("savegame", "bad-district", VERSION + fields(location=9) + wide(""))


# --- whole games -------------------------------------------------------------------------------

JET, BUY, SELL, DROP, DRAG, FIN, GUNS, HOSPITAL, SAVE, OPTIONS, SCORES, OPEN = range(1, 13)


def game(settings=(), seed=1, draws=(), start=0, ops=b""):
    out = bytes([len(settings)])
    for pick, value in settings:
        out += bytes([pick]) + value
    out += struct.pack("<iB", seed, len(draws))
    for raw in draws:
        out += struct.pack("<H", raw)
    return out + bytes([start]) + ops


def number(pick, extra=b""):
    """A number entry: the byte that keeps it a number, then ByteReader::Number's choice."""
    return bytes([0, pick]) + extra


def games():
    # A day in each service: buy, the gun shop, the hospital, the bank, a save, a drop.
    day = bytes([JET, 1, GUNS, 2, 0, BUY, 11, 0, BUY, 2, 0, JET, 6, HOSPITAL, 1,
                 SELL, 11, 0, DRAG, 2, 0, JET, 0, FIN, 4, 0, 0, 2, 0, 3, 0, 1, 0, 1,
                 SAVE, DROP, 2, 0, 2, JET, 3, 0, 0, 0])
    write("game", "a-few-days", game(seed=7, ops=day))
    # Thirty days of jets: the end of a game, its high score, and a new game.
    write("game", "whole-game", game(seed=11, ops=bytes([JET, 1, 2, 0] * 32) + bytes([SCORES])))
    # A hand-edited drug table: a price range upside down, negative, a row with only a name,
    # every flag cleared; police values far outside the sheet's ranges.
    hostile = [
        (1, number(19)),                        # Drug0 MinPrice = INT_MAX
        (2, number(21)),                        # Drug0 MaxPrice = INT_MIN
        (6 + 0, bytes([4]) + b"Kif%"),          # Drug1 Name only
        (12 + 1, number(2)),                    # Drug2 MinPrice = -1
        (12 + 2, number(100, bytes([10]))),     # Drug2 MaxPrice = -118
        (18 + 3, number(0)), (18 + 4, number(0)),
        (72 + 4, number(19)),                   # Cops Damage = INT_MAX
        (72 + 1, number(21)),                   # Cops DeputyEscape = INT_MIN
        (72 + 6, number(12)),                   # Cops DropProb = 100
        (80 + 2, number(2)),                    # LoanMultiplier = -1
        (80 + 3, bytes([240, 5]) + b"lots!"),   # MinLoanAmount as text
    ]
    write("game", "hostile-settings", game(settings=hostile, seed=3, ops=day))
    # Draws that bring a police chase on the first day, fought and run.
    chase = [32767, 32767, 32767] + [0] * 6
    write("game", "first-day-chase", game(seed=5, draws=chase, ops=bytes([1, 0, 2, 0, JET, 4, 0])))
    # Options mid-game: every drug flag cleared and a zero price range, then a day.
    opts = bytes([OPTIONS, 3, 0, 0, 3, 0, 0, 1, 4, 0, 0, 0, 2, 0, JET, 5, BUY, 0, 0])
    write("game", "options-mid-game", game(seed=9, ops=opts))
    # A game opened from another player's file, then played on: a fight, trades, a save.
    midgame = VERSION + fields(
        cash=15400, debt=7320, bank=1102, coat=120, health=72, day=9, location=1,
        drugs={2: (30, 400), 11: (12, 350)}, guns={1: (2, 3500)}, prices={2: 300, 11: 90},
        borrow=0, buygun=1) + wide("A friend's game\r\n")
    played = bytes([OPEN]) + struct.pack("<H", len(midgame)) + midgame + bytes(
        [DROP, 2, 0, 1, 1, 0, GUNS, 0, 0, SELL, 11, 0, SAVE, JET, 6, HOSPITAL, 1])
    write("game", "opened-file", game(settings=[(72 + 6, number(12))], seed=13, ops=played))
    # A file with a coat no game reaches and half a billion guns, then a seen drop and a
    # fight: each fight drew once per gun until such files were refused.
    guns = VERSION + fields(coat=2**31 - 1, drugs={0: (1, 100)}, guns={0: (500_000_000, 3000)},
                            prices={0: 500}) + wide("")
    hang = bytes([OPEN]) + struct.pack("<H", len(guns)) + guns + bytes([DROP, 0, 0, 1, 1, 1, 1])
    write("game", "million-guns", game(settings=[(72 + 6, number(12))], seed=1, ops=hang))


if __name__ == "__main__":
    savegames()
    games()
