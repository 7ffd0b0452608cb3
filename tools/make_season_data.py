#!/usr/bin/env python3
"""Writes the season's fixed data below data/DAT/: the player pool SPIELER.DAT,
the clubs' own players TEAMEI<crest>.DAT, the calendar SPIELE.DAT and the league
fixtures SPIELT1.DAT..SPIELT38.DAT. Deterministic: running it again gives the
same files. The game reads the files; it never runs this script.

    python3 tools/make_season_data.py [repository folder]
"""
import os
import random
import re
import sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
DAT = os.path.join(ROOT, "data", "DAT")

# Invented syllables; three different ones make a surname no real player carries.
SYLLABLES = ["bra", "ke", "lo", "mun", "dri", "sa", "vo", "tel", "qui", "ra",
             "zen", "fo", "gri", "ha", "jor", "ni", "pe", "sto", "ul", "wa",
             "dab", "vik", "mer", "os"]
INITIALS = "ABCDEFGHJKLMNOPRSTVW"


def write_lines(name, lines):
    with open(os.path.join(DAT, name), "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode("cp1252"))


class Names:
    """Unique player names of at most 12 characters ("X. Surname")."""

    def __init__(self, rng):
        self.rng = rng
        self.surnames = set()

    def next(self):
        while True:
            parts = [self.rng.choice(SYLLABLES) for _ in range(3)]
            surname = "".join(parts).capitalize()
            if (len(set(parts)) == 3 and 6 <= len(surname) <= 9
                    and surname not in self.surnames):
                self.surnames.add(surname)
                return self.rng.choice(INITIALS) + ". " + surname


def block(name, position, quality, variant, age):
    return [name, position, str(quality), str(variant), str(age)]


# Pool classes per position, index = class 0..9. Enough of every band for the
# squad draw at each difficulty, and free players of each position to buy.
# A band's players are of its cheapest class (1, 4 and 6: the caps of 2, 3,
# 5 and 7 and a lower wage), since the drawn class sets a starting player's
# wage for good.
POOL = {
    "T": [1, 3, 0, 0, 3, 0, 3, 0, 1, 1],
    "V": [2, 11, 0, 0, 8, 0, 6, 0, 3, 2],
    "M": [2, 11, 0, 0, 8, 0, 6, 0, 3, 2],
    "S": [2, 10, 0, 0, 8, 0, 6, 0, 2, 2],
}


def player_pool(rng, names):
    players = [(pos, cls) for pos, counts in POOL.items()
               for cls, n in enumerate(counts) for _ in range(n)]
    assert len(players) == 106
    rng.shuffle(players)
    lines = []
    for pos, cls in players:
        variant = 1 if rng.random() < 0.15 else 0
        lines += block(names.next(), pos, cls, variant, rng.randint(18, 34))
    write_lines("SPIELER.DAT", lines)


def league_clubs():
    """(crest, strength) of the 40 league clubs W1..W40 of KAVO.INI."""
    text = open(os.path.join(ROOT, "data", "KAVO.INI"), encoding="cp1252").read()
    clubs = []
    for i in range(1, 41):
        m = re.search(r"^W%d=([^\r\n]*)" % i, text, re.M | re.I)
        fields = m.group(1).split(",")
        clubs.append((int(fields[3]), int(fields[2])))
    return clubs


# A club's own players by its strength (50..65): the strongest clubs' players
# reach the skill cap of 100, mostly at the cheapest class that gives it (6),
# so keeping them for a second season stays affordable; no club fields a
# player of class 0 (cap 50).
CLASS_FOR_CLUBS = [1, 1, 2, 3, 4, 5, 6, 6, 6, 7]


def picture_face(cls, variant):
    """The picture a player shows: 4 for variant 1, else by the class band."""
    return 4 if variant == 1 else 1 if cls <= 3 else 2 if cls <= 5 else 3


def spread_variant(faces, pos, cls):
    """Variant 1 (picture 4) where the class's own picture is already the
    commoner one among this position's players so far, so that a squad of
    players of one class alternates between two faces instead of one."""
    own = faces.get((pos, picture_face(cls, 0)), 0)
    variant = 1 if own > faces.get((pos, 4), 0) else 0
    face = picture_face(cls, variant)
    faces[(pos, face)] = faces.get((pos, face), 0) + 1
    return variant


def club_teams(rng, names):
    slots = "TTT" + "VVVVV" + "MMMMM" + "SSSSS"
    for crest, strength in league_clubs():
        centre = round((strength - 50) * 2 / 5) + 2
        lines = []
        faces = {}  # (position, face) -> players showing it so far
        for pos in slots:
            cls = CLASS_FOR_CLUBS[max(0, min(9, centre + rng.randint(-2, 2)))]
            rng.random()  # the draw that once chose the variant keeps the names and ages
            variant = spread_variant(faces, pos, cls)
            lines += block(names.next(), pos, cls, variant, rng.randint(18, 35))
        write_lines("TEAMEI%d.DAT" % crest, lines)


# Cups: kind, title stem, draw base, first-round pairings, league days after
# which the rounds fall, gate money per round.
CUPS = [
    (1, "LANTERN", 0, 16, [4, 10, 17, 25, 33], [150000, 200000, 300000, 500000, 1000000]),
    (2, "MERIDIAN", 40, 8, [7, 14, 22, 30], [300000, 400000, 600000, 1500000]),
    (3, "CORONET", 40, 8, [7, 14, 22, 30], [250000, 350000, 500000, 1200000]),
    (4, "PINNACLE", 40, 8, [7, 14, 22, 30], [400000, 500000, 800000, 2000000]),
]


def round_title(stem, digit, rounds):
    """A round's title reads as words on the screens. The final's title names
    its outcome picture, so it stays one word; the others start with the stem,
    whose first 7 letters name the cup's pennant picture."""
    if digit == rounds:
        return stem + "FINAL"
    if digit == rounds - 1:
        return stem + " CUP SEMI-FINAL"
    return stem + " CUP ROUND " + str(digit)


def calendar():
    after = {}  # league day -> cup lines following it
    for kind, stem, base, pairings, days, gates in CUPS:
        rounds = len(days)
        assert 2 ** (rounds - 1) == pairings
        for digit, (day, gate) in enumerate(zip(days, gates), start=1):
            code = digit | (128 if digit == rounds else 0)
            title = round_title(stem, digit, rounds)
            after.setdefault(day, []).append(
                "%d,%d,%d,%s,%d,%d,%d" % (kind, day, gate, title, code, base, pairings))
    lines = []
    for day in range(1, 39):
        lines.append("9,%d,0,LEAGUE,0,0,0" % day)
        lines += after.get(day, [])
    lines.append("0,38,0,SEASONEND,0,0,0")  # never played, never shown
    write_lines("SPIELE.DAT", lines)


def round_robin():
    """19 days of a single round robin of slots 1..20 (Berger tables): slot 20
    stays, the others turn; homes alternate, so no slot plays more than two
    home or two away matches in a row."""
    m = 19
    days = []
    for r in range(m):
        pairs = [(r, m) if r % 2 == 0 else (m, r)]
        for k in range(1, 10):
            a, b = (r + k) % m, (r - k) % m
            pairs.append((a, b) if k % 2 == 1 else (b, a))
        days.append([(h + 1, a + 1) for h, a in pairs])
    return days


def fixtures():
    """The second half swaps home and away and starts one day on, which keeps
    the runs of home or away matches at two across the turn of the halves."""
    first = round_robin()
    swapped = [[(b, a) for a, b in day] for day in first]
    second = swapped[1:] + swapped[:1]
    for day, pairs in enumerate(first + second, start=1):
        write_lines("SPIELT%d.DAT" % day,
                    ["MATCH DAY %d" % day] + ["%d:%d" % p for p in pairs])


def main():
    os.makedirs(DAT, exist_ok=True)
    rng = random.Random(1997)
    names = Names(rng)
    player_pool(rng, names)
    club_teams(rng, names)
    calendar()
    fixtures()


if __name__ == "__main__":
    main()
