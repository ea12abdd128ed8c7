#!/usr/bin/env python3
"""Write a 32x32, 16-colour Windows icon (.ico) or cursor (.cur).

usage: winicon.py in.pam out.ico|out.cur [hotx hoty]

The input is an RGB_ALPHA PAM that ImageMagick already cut down to at most 15
colours; alpha below 128 counts as transparent. Palette entry 0 is kept black so
that a transparent pixel (AND bit 1, colour 0) leaves the screen untouched.
A cursor is an icon with type 2 and the hot spot where an icon keeps its
planes and bit count.
"""
import struct
import sys


def read_pam(path):
    data = open(path, "rb").read()
    end = data.index(b"ENDHDR\n") + len(b"ENDHDR\n")
    fields = {}
    for line in data[:end].decode("ascii").splitlines()[1:-1]:
        key, _, value = line.partition(" ")
        fields[key] = value
    w, h, depth = int(fields["WIDTH"]), int(fields["HEIGHT"]), int(fields["DEPTH"])
    if depth != 4 or int(fields["MAXVAL"]) != 255:
        sys.exit(f"{path}: need an 8-bit RGB_ALPHA PAM, got depth {depth}")
    raw = data[end:end + w * h * 4]
    px = [tuple(raw[i:i + 4]) for i in range(0, len(raw), 4)]
    return w, h, px


def main():
    src, dst = sys.argv[1], sys.argv[2]
    cursor = dst.endswith(".cur")
    hot = (int(sys.argv[3]), int(sys.argv[4])) if cursor else None
    w, h, px = read_pam(src)
    if (w, h) != (32, 32):
        sys.exit(f"{src}: {w}x{h}, want 32x32")

    palette = [(0, 0, 0)]
    index = []
    for r, g, b, a in px:
        if a < 128:
            index.append(None)
            continue
        c = (r, g, b)
        if c not in palette:
            palette.append(c)
        index.append(palette.index(c))
    if len(palette) > 16:
        sys.exit(f"{src}: {len(palette)} colours, a 4-bit icon holds 16")
    palette += [(0, 0, 0)] * (16 - len(palette))

    xor = bytearray()
    mask = bytearray()
    for y in range(h - 1, -1, -1):          # DIB rows run bottom-up
        row = index[y * w:(y + 1) * w]
        for x in range(0, w, 2):
            hi, lo = row[x] or 0, row[x + 1] or 0
            xor.append(hi << 4 | lo)
        bits = 0
        for x in range(w):
            bits = bits << 1 | (row[x] is None)
        mask += struct.pack(">I", bits)

    header = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 4, 0, len(xor) + len(mask), 0, 0, 16, 0)
    colours = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    image = header + colours + bytes(xor) + bytes(mask)
    if cursor:
        kind, f1, f2 = 2, hot[0], hot[1]
    else:
        kind, f1, f2 = 1, 1, 4
    head = struct.pack("<HHH", 0, kind, 1)
    entry = struct.pack("<BBBBHHII", w, h, 16, 0, f1, f2, len(image), 6 + 16)
    open(dst, "wb").write(head + entry + image)


if __name__ == "__main__":
    main()
