#!/usr/bin/env python3
"""Turn a picture source into plain SVG for rsvg-convert.

Two shorthands keep the sources short:
  <!--BEAR-->              the shared bear parts (bear-defs.svg), put inside <defs>
  <limb d="..." w="16"/>   an arm or leg: a thick round-capped stroke with a dark outline;
                           optional c="#colour" for something that is not fur.
The result is also what the program ships, to draw the pictures sharp at any size.
"""
import re
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
OUTLINE = "#3B2314"
FUR = "#B0702F"


def attrs(text):
    return dict(re.findall(r'(\w+)="([^"]*)"', text))


def limb(match):
    a = attrs(match.group(1))
    w = float(a.get("w", "16"))
    colour = a.get("c", FUR)
    d = a["d"]
    common = 'fill="none" stroke-linecap="round" stroke-linejoin="round"'
    return (f'<path d="{d}" {common} stroke="{OUTLINE}" stroke-width="{w + 10:g}"/>'
            f'<path d="{d}" {common} stroke="{colour}" stroke-width="{w:g}"/>')


def expand(text):
    bear = (HERE / "bear-defs.svg").read_text()
    text = text.replace("<!--BEAR-->", bear)
    text = re.sub(r"<limb\s+([^>]*?)/>", limb, text)
    # Qt's SVG reader follows only the older xlink:href of <use>; rsvg reads both.
    return re.sub(r"<use href=", "<use xlink:href=", text)


if __name__ == "__main__":
    src, dst = sys.argv[1], sys.argv[2]
    Path(dst).write_text(expand(Path(src).read_text()))
