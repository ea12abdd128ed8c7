#!/usr/bin/python3
# The keys a scripted child presses for the row on ZOMMEL's main screen, read off what a screen
# reader hears: the top row's circles ("rondje N: kleur"), the arrow (under the working row or
# not), the working row's circles ("onderste rij, rondje N: kleur") and the colour choices that
# show. Prints the task it saw and the keys, e.g.
# "anders 4 7 7 4 7 7".
#
#   scripted-child.py PID right|wrong
#
# Right: extend fills every grey circle from the shortest piece the given circles repeat; copy
# makes the top row again; abstract gives each of the top row's colours an offered colour of its
# own; the unit is the shortest piece the top row repeats from its start. Wrong, as children
# get it wrong: another colour in every circle; one offered colour everywhere; for the unit, the
# row's start copied as far as the working row goes.
import re
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402
import pyatspi  # noqa: E402

KEYS = {"rood": 1, "perzik": 2, "geel": 3, "groen": 4, "lichtblauw": 5, "lila": 6,
        "lichtgroen": 7, "oranje": 8, "blauw": 9, "roze": 0}
COLOURS = list(KEYS)


def walk(pid):
    for app in pyatspi.Registry.getDesktop(0):
        try:
            if app is None or app.get_process_id() != pid:
                continue
            # Names and states as the program has them now, not as last heard of.
            app.set_cache_mask(Atspi.Cache.NONE)
            app.clear_cache()
        except Exception:
            continue
        stack = [app]
        while stack:
            node = stack.pop()
            yield node
            for i in range(node.childCount):
                try:
                    stack.append(node.getChildAtIndex(i))
                except Exception:
                    pass


def smallest_piece(row):
    """The shortest piece that the known circles (None: grey) repeat, and its colours."""
    for piece in range(1, len(row) + 1):
        colours = {}
        if all(colours.setdefault(i % piece, c) == c for i, c in enumerate(row) if c):
            if all(i % piece in colours for i in range(len(row))):
                return piece, colours
    return len(row), {}


def read_row(pid):
    top, working, offered, arrow = {}, {}, set(), ""
    for node in walk(pid):
        try:
            name = node.name or ""
            if not node.getState().contains(pyatspi.STATE_SHOWING):
                continue
        except Exception:
            continue
        found = re.fullmatch(r"rondje (\d+): (\w+)", name)
        if found:
            top[int(found.group(1))] = found.group(2)
            continue
        found = re.fullmatch(r"onderste rij, rondje (\d+): (\w+)", name)
        if found:
            working[int(found.group(1))] = found.group(2)
        elif name.startswith("pijltje onder"):
            arrow = name
        elif name in KEYS:
            offered.add(name)
    return [top[n] for n in sorted(top)], working, offered, arrow


def working_length(row, offered):
    """As the task lays it out: a copy or abstract row as long as the top row (four to eight
    circles), the unit's six."""
    return len(row) if len(row) <= 8 or len(offered) < len(COLOURS) else 6


def extend_row(row):
    """The grey circles of an extend row and the piece the given circles before them repeat;
    the row ends where a circle after the first grey one breaks that piece (a hidden circle the
    screen reader still reports). None while the row does not read as one."""
    if "leeg" not in row:
        return None
    given = row[:row.index("leeg")]
    piece, colours = smallest_piece(given)
    if piece > 4 or len(given) <= piece:
        return None
    end = len(row)
    for i in range(len(given), len(row)):
        if row[i] != "leeg" and row[i] != colours[i % piece]:
            end = i
            break
    return [i for i in range(end) if row[i] == "leeg"], piece, colours


def whole_units(row):
    """The top row of a working-row task as it shows: whole units of a piece of two to four
    circles, at least two; a circle or two past them is one the screen reader still reports
    after it was hidden. None while the row does not read as one."""
    if "leeg" in row:
        row = row[:row.index("leeg")]
    for end in range(len(row), max(len(row) - 3, 0), -1):
        piece, _ = smallest_piece(row[:end])
        if piece <= 4 and end % piece == 0 and end >= 2 * piece:
            return row[:end]
    return None


def settled(row, working, offered, arrow):
    """A new row as the screen reader has caught up with it: a top row and the arrow, a working
    row still empty, and no grey circle above a working row."""
    if not row or not arrow:
        return False
    if not arrow.endswith("van de onderste rij"):
        return extend_row(row) is not None
    row = whole_units(row)
    if row is None:
        return False
    length = working_length(row, offered)
    return all(working.get(n) == "leeg" for n in range(1, length + 1))


def main():
    pid, right = int(sys.argv[1]), sys.argv[2] == "right"
    for _ in range(20):
        row, working, offered, arrow = read_row(pid)
        if settled(row, working, offered, arrow):
            if arrow.endswith("van de onderste rij"):
                row = whole_units(row)
            break
        time.sleep(0.5)
    else:
        print("unsettled row:", row, working, sorted(offered), arrow, file=sys.stderr)
        sys.exit(1)
    offered = [c for c in COLOURS if c in offered]
    if not arrow.endswith("van de onderste rij"):
        task = "verder"
        grey, piece, colours = extend_row(row)
        answer = [colours[i % piece] for i in grey]
    elif len(offered) < len(COLOURS):
        task = "anders"
        first = {}
        for c in row:
            first.setdefault(c, len(first))
        answer = [offered[first[c]] for c in row]
        if not right:
            answer = [offered[0]] * len(row)
    elif working_length(row, offered) == len(row):
        task = "nadoen"
        answer = row
    else:
        task = "stukje"
        piece, _ = smallest_piece(row)
        # Wrong: the start of the row as far as the working row goes, A B A B A B for A B.
        answer = row[:piece] if right else row[:working_length(row, offered)]
    keys = [KEYS[c] for c in answer]
    if not right and task in ("verder", "nadoen"):
        keys = [(k + 1) % 10 for k in keys]  # the next choice: another colour in every circle
    print(task, " ".join(str(k) for k in keys))


main()
