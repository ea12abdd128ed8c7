#!/usr/bin/env python3
"""Writes two animated GIFs for the mascot tests whose frames a plain search for 00 21 F9 cuts
wrongly, into tests/media/fixtures:

marker-in-data.gif  four frames of one colour each; the image data of frame 2 holds the bytes
                    00 21 F9 (two pixels of colours 0 and 33 end a data sub-block that is
                    followed by one of 249 bytes).
extensions.gif      three frames laid out as ImageMagick writes them: the first graphic control
                    extension straight after a colour table that does not end in 00, then an
                    application and a comment extension before the first image, and a comment
                    between two frames.

The image data is written uncompressed (a clear code every 100 pixels keeps every code 8 bits
wide), so each data byte is a pixel's colour number and the sub-blocks can be placed exactly.
"""
import os
import struct
import sys

W, H = 24, 16
COLOURS = 128  # 7-bit colour numbers; code 128 clears, 129 ends
CLEAR, END = 128, 129


def palette(last=(0xC8, 0xC8, 0xC8)):
    entries = [(0, 0, 0)] * COLOURS
    entries[0] = (0x20, 0x20, 0x20)
    entries[1] = (0xFF, 0x00, 0x00)
    entries[2] = (0x00, 0xA0, 0x00)
    entries[3] = (0x00, 0x00, 0xFF)
    entries[4] = (0xFF, 0xFF, 0x00)
    entries[33] = (0xFF, 0x80, 0xC0)
    entries[-1] = last
    return b"".join(bytes(e) for e in entries)


def codes(pixels):
    out = []
    for i, p in enumerate(pixels):
        if i % 100 == 0:
            out.append(CLEAR)
        out.append(p)
    out.append(END)
    return bytes(out)


def sub_blocks(data, lengths=()):
    """Splits data into sub-blocks, first of the given lengths, then of up to 255 bytes."""
    out, at = b"", 0
    for n in list(lengths):
        out += bytes([n]) + data[at:at + n]
        at += n
    while at < len(data):
        n = min(255, len(data) - at)
        out += bytes([n]) + data[at:at + n]
        at += n
    return out + b"\x00"


def control(delay):
    return b"\x21\xF9\x04\x00" + struct.pack("<H", delay) + b"\x00\x00"


def image(pixels, left=0, top=0, w=W, h=H, lengths=()):
    descriptor = b"\x2C" + struct.pack("<HHHH", left, top, w, h) + b"\x00"
    return descriptor + b"\x07" + sub_blocks(codes(pixels), lengths)


def header(last):
    return b"GIF89a" + struct.pack("<HH", W, H) + bytes([0x80 | 0x70 | 6, 0, 0]) + palette(last)


NETSCAPE = b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"


def comment(text):
    return b"\x21\xFE" + sub_blocks(text.encode("ascii"))


def marker_in_data():
    plain = [[c] * (W * H) for c in (1, 2, 3, 4)]
    # Frame 2: its 99th and 100th pixels are colours 0 and 33; with the clear code in front
    # they are data bytes 99 and 100, the end of a first sub-block of 101 bytes, and the next
    # sub-block is 249 bytes long: 00 21 F9 in the image data.
    second = list(plain[1])
    second[98], second[99] = 0, 33
    frames = [
        image(plain[0]),
        image(second, lengths=(101, 249)),
        image(plain[2]),
        image(plain[3]),
    ]
    body = b"".join(control(10 * (k + 1)) + f for k, f in enumerate(frames))
    return header((0x00, 0x00, 0x00)) + NETSCAPE + body + b"\x3B"


def extensions():
    half = [1] * (W * H // 2)
    return (header((0xC8, 0xC8, 0xC8)) + control(12) + NETSCAPE + comment("eerste beeld") +
            image([1] * (W * H)) + control(25) + image([2] * (W * H // 2), 0, 8, W, H // 2) +
            comment("tussen twee beelden") + control(40) + image([3] * len(half), 0, 0, W, H // 2) +
            b"\x3B")


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "mascot", "fixtures")
    data = {"marker-in-data.gif": marker_in_data(), "extensions.gif": extensions()}
    # Four control blocks, and one marker more in the image data.
    assert data["marker-in-data.gif"].count(b"\x00\x21\xF9") == 5
    for name, content in data.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(content)
    return 0


if __name__ == "__main__":
    sys.exit(main())
