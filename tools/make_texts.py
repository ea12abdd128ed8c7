#!/usr/bin/env python3
"""Build the Dutch text files of ZOMMEL from the UTF-8 sources in tools/texts/.

Writes, byte for byte the same on every run:
  runtime/Data/Help.txt     help text, Windows-1252, CR LF after every line
  runtime/Data/Gebruik.txt  usage agreement, Windows-1252, CR LF between lines
                            and none after the last one
  runtime/Data/scores1.dat  empty top-10 score file

  python3 tools/make_texts.py          write the files
  python3 tools/make_texts.py --check  only compare; exit 1 if a file is stale
"""

import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SOURCES = ROOT / "tools" / "texts"
DATA = ROOT / "runtime" / "Data"

CRLF = "\r\n"

# The help screen draws each line centred in Arial 12 pt bold on a panel
# 557 px wide; 48 characters of ordinary Dutch stay well inside it.
HELP_MAX_LINE = 48

# The agreement box shows the text as it stands: 10 paragraphs with one
# empty line between them, 51 lines in all.
AGREEMENT_LINES = 51
AGREEMENT_PARAGRAPHS = 10
AGREEMENT_CHARS = (4700, 5300)

SCORE_SLOTS = 10
EMPTY_SCORE_RECORD = b'"",0,0\r\n'


class TextError(Exception):
    pass


def read_source_lines(name):
    """The lines of a UTF-8 source, which must end every line in a bare LF."""
    path = SOURCES / name
    text = path.read_bytes().decode("utf-8")
    if not text.endswith("\n"):
        raise TextError(f"{name}: last line has no line feed")
    lines = text[:-1].split("\n")
    for number, line in enumerate(lines, 1):
        where = f"{name}:{number}"
        for ch in line:
            # Tabs and stray CRs would show up as boxes or break lines on screen.
            if ord(ch) < 0x20 or ord(ch) == 0x7F:
                raise TextError(f"{where}: control character U+{ord(ch):04X}")
        if line != line.rstrip(" "):
            raise TextError(f"{where}: trailing blank")
        try:
            line.encode("cp1252")
        except UnicodeEncodeError as err:
            bad = line[err.start:err.end]
            raise TextError(f"{where}: {bad!r} has no Windows-1252 code") from None
    return lines


def build_help(lines):
    for number, line in enumerate(lines, 1):
        if len(line) > HELP_MAX_LINE:
            raise TextError(
                f"help.txt:{number}: {len(line)} characters, at most {HELP_MAX_LINE}")
    if not lines or not lines[0]:
        raise TextError("help.txt: must start with a line of text")
    data = "".join(line + CRLF for line in lines).encode("cp1252")
    assert data.endswith(b"\r\n") and data.count(b"\r\n") == len(lines)
    return data


def paragraphs_of(lines):
    """Split on empty lines; an empty line may only stand between two paragraphs."""
    paragraphs = [[]]
    for number, line in enumerate(lines, 1):
        if line:
            paragraphs[-1].append(line)
        elif not paragraphs[-1]:
            raise TextError(f"gebruik.txt:{number}: empty line at start or after another")
        else:
            paragraphs.append([])
    if not paragraphs[-1]:
        raise TextError("gebruik.txt: ends in an empty line")
    return paragraphs


def build_agreement(lines):
    if len(lines) != AGREEMENT_LINES:
        raise TextError(f"gebruik.txt: {len(lines)} lines, want {AGREEMENT_LINES}")
    paragraphs = paragraphs_of(lines)
    if len(paragraphs) != AGREEMENT_PARAGRAPHS:
        raise TextError(
            f"gebruik.txt: {len(paragraphs)} paragraphs, want {AGREEMENT_PARAGRAPHS}")
    text = CRLF.join(lines)
    low, high = AGREEMENT_CHARS
    # Both the visible characters and the whole file (with its line breaks)
    # stay in the range, so either way of counting gives about five thousand.
    for label, count in (("text", len("".join(lines))), ("file", len(text))):
        if not low <= count <= high:
            raise TextError(f"gebruik.txt: {count} {label} characters, want {low}-{high}")
    data = text.encode("cp1252")
    # No line break after the last line: the box would show an extra empty line.
    assert not data.endswith(b"\n") and data.count(b"\r\n") == AGREEMENT_LINES - 1
    return data


def build_scores():
    data = EMPTY_SCORE_RECORD * SCORE_SLOTS
    assert len(data) == 80 and data.endswith(b"\r\n")
    return data


def build_all():
    return {
        DATA / "Help.txt": build_help(read_source_lines("help.txt")),
        DATA / "Gebruik.txt": build_agreement(read_source_lines("gebruik.txt")),
        DATA / "scores1.dat": build_scores(),
    }


def main(argv):
    check = argv[1:] == ["--check"]
    if argv[1:] and not check:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    try:
        outputs = build_all()
    except TextError as err:
        print(f"make_texts: {err}", file=sys.stderr)
        return 1
    stale = []
    for path, data in outputs.items():
        current = path.read_bytes() if path.exists() else None
        if current == data:
            continue
        if check:
            stale.append(path.relative_to(ROOT))
        else:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(data)
            print(f"wrote {path.relative_to(ROOT)} ({len(data)} bytes)")
    if stale:
        for path in stale:
            print(f"make_texts: {path} is out of date", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
