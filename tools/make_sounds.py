#!/usr/bin/env python3
"""Synthesise the sound effects and background tunes in runtime/Geluid/.

    python3 tools/make_sounds.py

Writes goed.wav, fout.wav and eight Standard MIDI Files, reads every file back
to check it, and prints each tune's length. The output is the same byte for
byte on every run: all randomness comes from generators with fixed seeds.

The melodies are public-domain tunes (traditional dance tunes, Beethoven,
Haydn, a Viennese folk song) written out here as note data, plus one tune of
our own ("regendansje"). All accompaniment is generated from chord lists.
"""

import math
import os
import random
import struct
import sys
import wave
from fractions import Fraction

HERE = os.path.dirname(os.path.abspath(__file__))
OUT_DIR = os.path.join(os.path.dirname(HERE), "runtime", "Geluid")

# ---------------------------------------------------------------------------
# Sound effects
# ---------------------------------------------------------------------------

RATE = 22050
PEAK = 10 ** (-3 / 20)  # -3 dBFS


def normalise_to_pcm(samples):
    """Scale to the target peak and convert to 16-bit little-endian bytes."""
    top = max(abs(s) for s in samples)
    scale = PEAK * 32767 / top
    ints = [int(round(s * scale)) for s in samples]
    return struct.pack("<%dh" % len(ints), *ints)


def fade(samples, fade_in, fade_out):
    """Raised-cosine fades so the clip starts and stops without a click; the
    first and last samples come out exactly zero."""
    n = len(samples)
    out = list(samples)
    for i in range(fade_in):
        out[i] *= 0.5 - 0.5 * math.cos(math.pi * i / fade_in)
    for i in range(fade_out):
        out[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / fade_out)
    out[0] = 0.0
    out[-1] = 0.0
    return out


def bell(t, freq, tau):
    """A small bell: a few partials, the upper ones dying away faster."""
    if t < 0:
        return 0.0
    attack = min(1.0, t / 0.004)
    partials = ((1.0, 1.0, 1.0), (2.0, 0.35, 0.7), (3.0, 0.12, 0.5), (4.2, 0.08, 0.3))
    v = 0.0
    for mult, amp, life in partials:
        v += amp * math.exp(-t / (tau * life)) * math.sin(2 * math.pi * freq * mult * t)
    return attack * v


def make_goed():
    """Rising C-E-G-C chime, quick attack and soft decay."""
    length = 0.85
    notes = ((0.00, 523.25, 0.22, 0.8), (0.08, 659.26, 0.22, 0.8),
             (0.16, 783.99, 0.24, 0.85), (0.24, 1046.50, 0.30, 1.0))
    samples = []
    for i in range(int(length * RATE)):
        t = i / RATE
        samples.append(sum(gain * bell(t - start, f, tau) for start, f, tau, gain in notes))
    return fade(samples, int(0.002 * RATE), int(0.08 * RATE))


def make_fout():
    """A soft falling "oh-oh": E4 then C4 sliding a little flat, round timbre."""
    length = 0.66
    samples = []
    phase = 0.0
    for i in range(int(length * RATE)):
        t = i / RATE
        if t < 0.22:
            freq = 329.63
            env = min(1.0, t / 0.02) * (1.0 - 0.25 * t / 0.22)
            if t > 0.19:  # short dip between the two notes
                env *= max(0.35, 1.0 - (t - 0.19) / 0.03 * 0.65)
        else:
            u = t - 0.22
            freq = 261.63 * (1.0 - 0.045 * min(1.0, u / 0.40)) * (1.0 + 0.006 * math.sin(2 * math.pi * 5.5 * u))
            env = (0.35 + 0.65 * min(1.0, u / 0.025)) * math.exp(-u / 0.35)
        phase += 2 * math.pi * freq / RATE
        v = math.sin(phase) + 0.22 * math.sin(2 * phase) + 0.06 * math.sin(3 * phase)
        samples.append(env * v)
    return fade(samples, int(0.004 * RATE), int(0.09 * RATE))


def write_wav(path, samples):
    frames = normalise_to_pcm(samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)
    check_wav(path)


def check_wav(path):
    with open(path, "rb") as f:
        data = f.read()
    # The program strips 0x20 bytes from both ends of a clip it loads.
    assert data[0] != 0x20 and data[-1] != 0x20, path
    assert data[-2:] == b"\x00\x00", "clip must end on exact silence: " + path
    assert data[:4] == b"RIFF" and data[8:16] == b"WAVEfmt ", path
    riff_size, = struct.unpack("<I", data[4:8])
    assert riff_size == len(data) - 8, path
    fmt_size, fmt_tag, channels, rate, _, align, bits = struct.unpack("<IHHIIHH", data[16:36])
    assert (fmt_size, fmt_tag, channels, rate, align, bits) == (16, 1, 1, RATE, 2, 16), path
    assert data[36:40] == b"data", path
    data_size, = struct.unpack("<I", data[40:44])
    assert data_size == len(data) - 44, path
    pcm = struct.unpack("<%dh" % (data_size // 2), data[44:])
    peak = max(abs(s) for s in pcm) / 32767
    assert abs(20 * math.log10(peak) + 3) < 0.1, path
    seconds = len(pcm) / RATE
    assert seconds < 1.0, path
    return seconds


# ---------------------------------------------------------------------------
# Note data: a small subset of ABC notation
#
#   C D E F G A B = octave 4 (C = middle C), c d e f g a b = octave 5,
#   ' raises and , lowers an octave, ^ sharp, _ flat, = natural (to the end
#   of the bar, as on paper), a number after a note multiplies the unit
#   length, /2 halves it, z is a rest, (3 makes a triplet, | is a bar line.
#   Every bar is checked against the metre, which catches most typing slips.
# ---------------------------------------------------------------------------

STEPS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
KEYS = {
    "C": {}, "G": {"F": 1}, "D": {"F": 1, "C": 1}, "F": {"B": -1},
    "Edor": {"F": 1, "C": 1},
}


def parse_abc(text, key, unit, bar_len, start=0):
    """Return ([(start, duration, pitch)], end_tick, bar_count)."""
    keysig = KEYS[key]
    notes = []
    t = start
    bar_start = start
    bars = 0
    accidentals = {}
    triplet_left = 0
    tie_next = False
    i = 0
    n = len(text)

    def close_bar():
        nonlocal bar_start, bars, accidentals
        if t == bar_start:
            return
        if t - bar_start != bar_len:
            raise ValueError("bar %d lasts %d ticks, not %d, in %r" % (bars + 1, t - bar_start, bar_len, text))
        bars += 1
        bar_start = t
        accidentals = {}

    while i < n:
        c = text[i]
        if c in " \n\t:":
            i += 1
            continue
        if c == "|":
            close_bar()
            i += 1
            continue
        if c == "(" and i + 1 < n and text[i + 1] == "3":
            triplet_left = 3
            i += 2
            continue
        if c == "-":
            tie_next = True
            i += 1
            continue
        acc = None
        while c in "^_=":
            step = {"^": 1, "_": -1, "=": 0}[c]
            acc = step if acc is None or c == "=" else acc + step
            i += 1
            c = text[i]
        if c.upper() not in STEPS and c != "z":
            raise ValueError("unexpected %r at %d in %r" % (c, i, text))
        letter = c
        i += 1
        octave = 0
        while i < n and text[i] in "',":
            octave += 1 if text[i] == "'" else -1
            i += 1
        num = 0
        while i < n and text[i].isdigit():
            num = num * 10 + int(text[i])
            i += 1
        length = Fraction(num or 1)
        if i < n and text[i] == "/":
            i += 1
            den = 0
            while i < n and text[i].isdigit():
                den = den * 10 + int(text[i])
                i += 1
            length /= den or 2
        if triplet_left:
            length *= Fraction(2, 3)
            triplet_left -= 1
        ticks = length * unit
        if ticks.denominator != 1:
            raise ValueError("note length %s is not a whole number of ticks" % ticks)
        ticks = int(ticks)
        if letter != "z":
            base = letter.upper()
            oct_no = (4 if letter.isupper() else 5) + octave
            slot = (base, oct_no)
            if acc is not None:
                accidentals[slot] = acc
            alter = accidentals.get(slot, keysig.get(base, 0))
            pitch = 12 * (oct_no + 1) + STEPS[base] + alter
            if tie_next and notes and notes[-1][2] == pitch and notes[-1][0] + notes[-1][1] == t:
                s, d, p = notes[-1]
                notes[-1] = (s, d + ticks, p)
            else:
                notes.append((t, ticks, pitch))
        tie_next = False
        t += ticks
    close_bar()
    return notes, t, bars


QUALITIES = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10), "dim": (0, 3, 6)}


def chord_parts(name):
    root = STEPS[name[0]]
    rest = name[1:]
    if rest[:1] == "#":
        root += 1
        rest = rest[1:]
    elif rest[:1] == "b":
        root -= 1
        rest = rest[1:]
    return root % 12, QUALITIES[rest]


def chord_pcs(name):
    root, ivs = chord_parts(name)
    return {(root + iv) % 12 for iv in ivs}


def voicing(name, low, high, count=4):
    """The lowest `count` chord tones from `low` upwards, never above `high`."""
    pcs = chord_pcs(name)
    notes = [p for p in range(low, high + 1) if p % 12 in pcs]
    return notes[:count]


def root_in(name, low):
    root, _ = chord_parts(name)
    return low + (root - low) % 12


def fifth_in(name, low):
    root, ivs = chord_parts(name)
    return low + (root + ivs[2] - low) % 12


class Arrangement:
    """Melody and chord plan laid out section by section on one time line."""

    def __init__(self, key, unit, bar_len):
        self.key = key
        self.unit = unit
        self.bar = bar_len
        self.t = 0
        self.melody = []    # (start, dur, pitch, section tag)
        self.chords = []    # (start, end, chord name)
        self.sections = []  # (start, end, tag)

    def add(self, abc, chords, tag, key=None):
        notes, end, bars = parse_abc(abc, key or self.key, self.unit, self.bar, self.t)
        per_bar = [b.split() for b in chords.split("|") if b.strip()]
        if len(per_bar) != bars:
            raise ValueError("%s: %d bars of music but %d bars of chords" % (tag, bars, len(per_bar)))
        for b, names in enumerate(per_bar):
            bar_start = self.t + b * self.bar
            step = self.bar // len(names)
            for k, name in enumerate(names):
                if name != "-":
                    self.chords.append((bar_start + k * step, bar_start + (k + 1) * step, name))
        self.melody.extend((s, d, p, tag) for s, d, p in notes)
        self.sections.append((self.t, end, tag))
        self.t = end
        return self

    def notes(self, *tags):
        return [(s, d, p) for s, d, p, tag in self.melody if not tags or tag in tags]

    def span(self, *tags):
        spans = [(s, e) for s, e, tag in self.sections if tag in tags]
        return spans

    def chord_at(self, tick):
        for s, e, name in self.chords:
            if s <= tick < e:
                return name
        return None


def in_spans(tick, spans):
    return any(s <= tick < e for s, e in spans)


def harmony_below(notes, arr, lowest_gap=3, widest_gap=9):
    """A second voice: for each melody note the nearest chord tone a third to a
    sixth below it (notes with no chord or no such tone are left out)."""
    out = []
    for s, d, p in notes:
        name = arr.chord_at(s)
        if not name:
            continue
        pcs = chord_pcs(name)
        cands = [q for q in range(p - widest_gap, p - lowest_gap + 1) if q % 12 in pcs]
        if cands:
            out.append((s, d, max(cands)))
    return out


def harmony_above(notes, arr, lowest_gap=3, widest_gap=9):
    out = []
    for s, d, p in notes:
        name = arr.chord_at(s)
        if not name:
            continue
        pcs = chord_pcs(name)
        cands = [q for q in range(p + lowest_gap, p + widest_gap + 1) if q % 12 in pcs]
        if cands:
            out.append((s, d, min(cands)))
    return out


# ---------------------------------------------------------------------------
# Standard MIDI File writing and checking
# ---------------------------------------------------------------------------

PPQ = 480
DRUMS = 9


def vlq(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


class Track:
    def __init__(self, name, channel=None, program=None, volume=100, pan=64, reverb=40, chorus=0):
        self.name = name
        self.channel = channel
        self.events = []  # (tick, order, data)
        self.notes = []   # (start, end, pitch, velocity)
        if channel is not None:
            for cc, value in ((7, volume), (10, pan), (91, reverb), (93, chorus)):
                self.events.append((0, 1, bytes((0xB0 | channel, cc, value))))
            if program is not None:
                self.program(0, program)

    def program(self, tick, program):
        self.events.append((tick, 1, bytes((0xC0 | self.channel, program))))

    def note(self, start, dur, pitch, vel):
        assert 0 <= pitch < 128 and dur > 0 and start >= 0, (start, dur, pitch)
        vel = max(1, min(127, int(round(vel))))
        self.notes.append((start, start + dur, pitch, vel))

    def tempo(self, tick, bpm):
        self.events.append((tick, 0, b"\xFF\x51\x03" + struct.pack(">I", int(round(60000000 / bpm)))[1:]))

    def time_signature(self, tick, num, den, click):
        self.events.append((tick, 0, bytes((0xFF, 0x58, 4, num, int(math.log2(den)), click, 8))))

    def encode(self, timemap=None):
        tm = timemap or (lambda x: x)
        events = list(self.events)
        # Where the same key sounds again before it was released, end the
        # earlier note there, so every note-on has its own note-off.
        by_pitch = {}
        for n in sorted(self.notes):
            by_pitch.setdefault(n[2], []).append(list(n))
        for seq in by_pitch.values():
            for a, b in zip(seq, seq[1:]):
                if a[1] > b[0]:
                    a[1] = b[0]
            for s, e, p, v in seq:
                s, e = tm(s), tm(e)
                if e > s:
                    events.append((s, 3, bytes((0x90 | self.channel, p, v))))
                    events.append((e, 2, bytes((0x80 | self.channel, p, 64))))
        events.sort(key=lambda ev: (ev[0], ev[1], ev[2]))
        name = self.name.encode("ascii")
        out = bytearray(b"\x00\xFF\x03" + vlq(len(name)) + name)
        now = 0
        for tick, _, data in events:
            out += vlq(tick - now) + data
            now = tick
        out += b"\x00\xFF\x2F\x00"
        return b"MTrk" + struct.pack(">I", len(out)) + bytes(out)


class Song:
    def __init__(self, title, bpm, num, den, click):
        self.conductor = Track(title)
        self.conductor.tempo(0, bpm)
        self.conductor.time_signature(0, num, den, click)
        self.tracks = []
        self.timemap = None

    def track(self, *args, **kw):
        t = Track(*args, **kw)
        self.tracks.append(t)
        return t

    def encode(self):
        body = b"".join(t.encode(self.timemap) for t in [self.conductor] + self.tracks)
        return b"MThd" + struct.pack(">IHHH", 6, 1, 1 + len(self.tracks), PPQ) + body


def swing_map(ratio):
    """Hornpipe lilt: the first eighth of each beat gets `ratio` of the beat."""
    first = int(round(PPQ * ratio))

    def tm(tick):
        beat, pos = divmod(tick, PPQ)
        half = PPQ // 2
        if pos <= half:
            pos = pos * first // half
        else:
            pos = first + (pos - half) * (PPQ - first) // half
        return beat * PPQ + pos
    return tm


def read_midi(path):
    """Parse a file back; check chunk lengths, end-of-track events and note
    pairing; return (seconds, summary)."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:4] == b"MThd", path
    hlen, fmt, ntracks, division = struct.unpack(">IHHH", data[4:14])
    assert (hlen, fmt, division) == (6, 1, PPQ) and ntracks >= 3, path
    pos = 14
    tempos = []
    last_tick = 0
    programs = {}
    channels_used = set()
    note_count = 0
    for _ in range(ntracks):
        assert data[pos:pos + 4] == b"MTrk", path
        length, = struct.unpack(">I", data[pos + 4:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        assert len(body) == length, path
        pos += 8 + length
        i = 0
        tick = 0
        status = None
        sounding = {}
        ended = False
        while i < len(body):
            assert not ended, "events after end of track in " + path
            delta = 0
            while True:
                b = body[i]
                i += 1
                delta = (delta << 7) | (b & 0x7F)
                if not b & 0x80:
                    break
            tick += delta
            b = body[i]
            if b == 0xFF:
                kind = body[i + 1]
                i += 2
                ln = 0
                while True:
                    x = body[i]
                    i += 1
                    ln = (ln << 7) | (x & 0x7F)
                    if not x & 0x80:
                        break
                payload = body[i:i + ln]
                i += ln
                if kind == 0x51:
                    tempos.append((tick, int.from_bytes(payload, "big")))
                elif kind == 0x2F:
                    assert ln == 0
                    ended = True
                continue
            if b & 0x80:
                status = b
                i += 1
            assert status is not None
            kind, ch = status & 0xF0, status & 0x0F
            size = 1 if kind in (0xC0, 0xD0) else 2
            args = body[i:i + size]
            i += size
            if kind == 0xC0:
                programs[ch] = args[0]
            elif kind == 0x90 and args[1] > 0:
                key = (ch, args[0])
                assert not sounding.get(key), "note %s started twice in %s" % (key, path)
                sounding[key] = True
                channels_used.add(ch)
                note_count += 1
            elif kind == 0x80 or kind == 0x90:
                key = (ch, args[0])
                assert sounding.get(key), "note-off without note-on %s in %s" % (key, path)
                sounding[key] = False
        assert ended, "no end of track in " + path
        assert not any(sounding.values()), "notes left sounding in " + path
        last_tick = max(last_tick, tick)
    assert pos == len(data), "trailing bytes in " + path
    assert tempos and tempos[0][0] == 0, "no tempo at the start of " + path
    for ch in channels_used - {DRUMS}:
        assert ch in programs, "channel %d has no program change in %s" % (ch + 1, path)
    seconds = 0.0
    tempos.sort()
    for k, (tk, us) in enumerate(tempos):
        nxt = tempos[k + 1][0] if k + 1 < len(tempos) else last_tick
        if nxt > tk:
            seconds += (min(nxt, last_tick) - tk) * us / PPQ / 1e6
    return seconds, "%d tracks, %d notes, %s" % (ntracks, note_count,
                                                   ", ".join("ch%d:%d" % (c + 1, p) for c, p in sorted(programs.items())))


# ---------------------------------------------------------------------------
# Playing helpers
# ---------------------------------------------------------------------------

def play(track, notes, vel, rng, accents=(), transpose=0, legato=1.0, spread=4):
    for s, d, p in notes:
        bonus = max([b for period, b in accents if s % period == 0] or [0])
        dur = max(30, int(d * legato))
        track.note(s, dur, p + transpose, vel + bonus + rng.randint(-spread, spread))


def strum(track, start, dur, pitches, vel, rng, gap=12):
    for k, p in enumerate(pitches):
        track.note(start + k * gap, max(30, dur - k * gap), p, vel - 3 * k + rng.randint(-3, 3))


def slots(arr, slot, spans=None):
    """Split the chord plan into equal slots: yields (start, chord, first)
    where `first` tells whether the chord changed at this slot."""
    prev = None
    for s, e, name in arr.chords:
        t = s
        while t < e:
            if spans is None or in_spans(t, spans):
                yield t, name, name != prev
            prev = name
            t += slot


def two_beat_vamp(arr, bass, chords, rng, slot, off, bass_low=36, chord_low=50, chord_high=66,
                  bass_vel=78, chord_vel=62, bass_len=None, chord_len=None, spans=None):
    """Bass on the beat, chord on the off-beat: reels, hornpipes, jigs."""
    for t, name, first in slots(arr, slot, spans):
        note = root_in(name, bass_low) if first else fifth_in(name, bass_low)
        if note > bass_low + 9 and not first:
            note -= 12
        bass.note(t, bass_len or off - 40, note, bass_vel + rng.randint(-4, 4))
        strum(chords, t + off, chord_len or slot - off - 40, voicing(name, chord_low, chord_high), chord_vel, rng)


def bodhran(drums, start, end, bar, beat, rng, vel=60):
    t = start
    while t < end:
        pos = (t - start) % bar
        if pos == 0:
            drums.note(t, 60, 36, vel + rng.randint(-4, 4))
        elif pos % beat == 0:
            drums.note(t, 60, 45, vel - 18 + rng.randint(-4, 4))
        else:
            drums.note(t, 60, 41, vel - 30 + rng.randint(-4, 4))
        t += beat // 2 if beat == PPQ else beat // 3


def final_chord(track, tick, name, low, high, vel, rng, dur=PPQ * 3):
    strum(track, tick, dur, voicing(name, low, high, 5), vel, rng, gap=20)


# ---------------------------------------------------------------------------
# The tunes
# ---------------------------------------------------------------------------

REEL_ACCENTS = ((1920, 14), (960, 8), (480, 4))
JIG_ACCENTS = ((1440, 14), (720, 8))


def cooleys():
    """Cooley's reel, E dorian, AABB played twice: fiddle, then fiddle and flute."""
    a_tune = "EBBA B2EB|B2AB dBAG|FDAD BDAD|FDAD dAFD|EBBA B2EB|B2AB defg|afec dBAF|"
    a_chords = "Em|Em|D|D|Em|Em|D|"
    b_tune = "eB B2 efge|eB B2 gedB|A2FA DAFA|A2FA defg|eB B2 eBgB|eB B2 defg|afec dBAF|"
    b_chords = a_chords
    arr = Arrangement("Edor", 240, 1920)
    arr.add("z6 D2|", "-|", "intro")
    for rnd in (1, 2):
        arr.add(a_tune + "DEFD E2D2|", a_chords + "D Em|", "A%d" % rnd)
        arr.add(a_tune + "DEFD E2gf|", a_chords + "D Em|", "A%d" % rnd)
        arr.add(b_tune + "DEFD E2gf|", b_chords + "D Em|", "B%d" % rnd)
        arr.add(b_tune + ("DEFD E2D2|" if rnd == 1 else "DEFD E4|"), b_chords + "D Em|", "B%d" % rnd)

    rng = random.Random(101)
    song = Song("Cooley's", 180, 4, 4, 24)
    fiddle = song.track("Fiddle", 0, 110, volume=104, pan=58)
    flute = song.track("Flute", 1, 73, volume=88, pan=76)
    guitar = song.track("Guitar", 2, 25, volume=82, pan=44)
    bass = song.track("Bass", 3, 32, volume=96, pan=64)
    drums = song.track("Bodhran", DRUMS, None, volume=70, pan=70)
    play(fiddle, arr.notes(), 84, rng, REEL_ACCENTS, legato=0.96)
    play(flute, arr.notes("A2", "B2"), 80, rng, REEL_ACCENTS, legato=0.9)
    two_beat_vamp(arr, bass, guitar, rng, 960, 480)
    for s, e in arr.span("A2", "B2"):
        bodhran(drums, s, e, 1920, 480, rng)
    final_chord(guitar, arr.t, "Em", 52, 71, 72, rng)
    bass.note(arr.t, PPQ * 3, 40, 80)
    fiddle.note(arr.t, PPQ * 3, 64, 80)
    return song


def washerwoman():
    """The Irish Washerwoman, jig in G, AABB twice: accordion, then fiddle."""
    a_tune = "BGG DGG|BGB dcB|cAA EAA|cBc edc|BGG DGG|BGB dcB|cBc Adc|"
    a_chords = "G|G|Am|D|G|G|C D|"
    b_tune = "bgg dgg|bgb bag|aff dff|afa agf|egg dgg|cgg Bgg|cBc Adc|"
    b_chords = "G|G|D|D|C G|C G|C D|"
    arr = Arrangement("G", 240, 1440)
    arr.add("z4 dc|", "-|", "intro")
    for rnd in (1, 2):
        arr.add(a_tune + "BGG Gdc|", a_chords + "G|", "A%d" % rnd)
        arr.add(a_tune + "BGG Gga|", a_chords + "G|", "A%d" % rnd)
        arr.add(b_tune + "BGG Gga|", b_chords + "G|", "B%d" % rnd)
        arr.add(b_tune + ("BGG Gdc|" if rnd == 1 else "BGG G2z|"), b_chords + "G|", "B%d" % rnd)

    rng = random.Random(202)
    song = Song("The Irish Washerwoman", 156, 6, 8, 36)
    accordion = song.track("Accordion", 0, 21, volume=92, pan=54)
    fiddle = song.track("Fiddle", 1, 110, volume=100, pan=74)
    piano = song.track("Piano", 2, 0, volume=78, pan=64)
    bass = song.track("Bass", 3, 32, volume=94, pan=64)
    drums = song.track("Bodhran", DRUMS, None, volume=64, pan=70)
    play(accordion, arr.notes("intro", "A1", "B1"), 82, rng, JIG_ACCENTS, legato=0.9)
    play(accordion, arr.notes("B2"), 70, rng, JIG_ACCENTS, legato=0.9)
    play(fiddle, arr.notes("A2", "B2"), 86, rng, JIG_ACCENTS, legato=0.95)
    two_beat_vamp(arr, bass, piano, rng, 720, 480, chord_low=55, chord_high=72,
                  bass_len=440, chord_len=200, chord_vel=58)
    for s, e in arr.span("A1", "B1", "A2", "B2"):
        bodhran(drums, s, e, 1440, 720, rng, vel=56)
    final_chord(piano, arr.t, "G", 55, 74, 70, rng)
    bass.note(arr.t, PPQ * 3, 43, 80)
    fiddle.note(arr.t, PPQ * 3, 67, 80)
    return song


def king_of_the_fairies():
    """The King of the Fairies, hornpipe in E dorian (AABB), swung: flute and
    fiddle over harp."""
    a_tune = "EDEF GFGA|B2B2 G2GA|B2E2 EFGE|FGFE D2B,2|EDEF GFGA|BAGB d3c|B2E2 GFE^D|"
    a_chords = "Em|Em|Em|D|Em|Em D|Em B7|"
    b_tune = ("e2e2 Bdef|gagf e3f|e2B2 BABc|dedc BcdB|e2B2 Bdef|gagf efed|Bdeg fedf|e6ef|"
              "g3e f3d|edBc d3e|dBAF GABc|dBAF GFED|B,2E2 EFGA|B2e2 edef|e2B2 BAGF|")
    b_chords = "Em|Em|Em|D|Em|Em|Em D|Em|Em D|Em D|D G|D|Em|Em|Em B7|"
    arr = Arrangement("Edor", 240, 1920)
    arr.add("z6 B,2|", "Em|", "intro")
    arr.add(a_tune + "E6B,2|", a_chords + "Em|", "A1")
    arr.add(a_tune + "E6d2|", a_chords + "Em|", "A2")
    arr.add(b_tune + "E6d2|", b_chords + "Em|", "B1")
    arr.add(b_tune + "E8|", b_chords + "Em|", "B2")

    rng = random.Random(303)
    song = Song("The King of the Fairies", 138, 4, 4, 24)
    song.timemap = swing_map(0.62)
    flute = song.track("Flute", 0, 73, volume=96, pan=50)
    fiddle = song.track("Fiddle", 1, 110, volume=98, pan=78)
    harp = song.track("Harp", 2, 46, volume=84, pan=64)
    bass = song.track("Cello", 3, 42, volume=80, pan=64)
    drums = song.track("Bodhran", DRUMS, None, volume=58, pan=70)
    play(flute, arr.notes("intro", "A1", "A2", "B2"), 82, rng, REEL_ACCENTS, legato=0.92)
    play(fiddle, arr.notes("A2", "B1", "B2"), 84, rng, REEL_ACCENTS, legato=0.97)
    # Harp: broken chords in eighths, cello on the strong beats.
    for t, name, first in slots(arr, 960):
        tones = voicing(name, 52, 76, 5)
        for k, p in enumerate((tones[0], tones[2], tones[1], tones[3] if len(tones) > 3 else tones[2])):
            harp.note(t + k * 240, 300, p, 56 - (k % 2) * 6 + rng.randint(-3, 3))
        low = root_in(name, 36) if first else fifth_in(name, 36)
        bass.note(t, 900, low if low < 48 else low - 12, 70 + rng.randint(-3, 3))
    for s, e in arr.span("B2"):
        bodhran(drums, s, e, 1920, 480, rng, vel=52)
    final_chord(harp, arr.t, "Em", 52, 76, 70, rng)
    bass.note(arr.t, PPQ * 4, 40, 72)
    return song


def drowsy_maggie():
    """Drowsy Maggie, reel in E dorian, AB three times: fiddle, then banjo and
    fiddle, then flute and fiddle."""
    a_tune = "E2BE dEBE|E2BE AFDF|E2BE dEBE|BABc dAFD|E2BE dEBE|E2BE AFDF|E2BE dEBE|BABc dAFA|"
    a_chords = "Em|Em D|Em|Em D|Em|Em D|Em|Em D|"
    b_tune = "d2fd c2ec|defg afge|d2fd c2ec|BABc dAFA|d2fd c2ec|defg afge|afge fdec|BABc dAFD|"
    b_chords = "D A|D A|D A|Em D|D A|D A|A D|Em D|"
    arr = Arrangement("Edor", 240, 1920)
    arr.add("z8|", "Em|", "intro")
    for rnd in (1, 2, 3):
        arr.add(a_tune, a_chords, "A%d" % rnd)
        arr.add(b_tune, b_chords, "B%d" % rnd)
    arr.add("E8|", "Em|", "end")

    rng = random.Random(404)
    song = Song("Drowsy Maggie", 184, 4, 4, 24)
    fiddle = song.track("Fiddle", 0, 110, volume=104, pan=60)
    banjo = song.track("Banjo", 1, 105, volume=86, pan=80)
    guitar = song.track("Guitar", 2, 25, volume=80, pan=42)
    bass = song.track("Bass", 3, 32, volume=96, pan=64)
    flute = song.track("Flute", 4, 73, volume=88, pan=50)
    drums = song.track("Bodhran", DRUMS, None, volume=70, pan=70)
    play(fiddle, arr.notes("A1", "B1", "B2", "B3", "end"), 84, rng, REEL_ACCENTS, legato=0.96)
    play(fiddle, arr.notes("A2", "A3"), 70, rng, REEL_ACCENTS, legato=0.96)
    play(banjo, arr.notes("A2", "B2"), 82, rng, REEL_ACCENTS, legato=0.6)
    play(flute, arr.notes("A3", "B3", "end"), 80, rng, REEL_ACCENTS, legato=0.9)
    two_beat_vamp(arr, bass, guitar, rng, 960, 480)
    for s, e in arr.span("B1", "A2", "B2", "A3", "B3"):
        bodhran(drums, s, e, 1920, 480, rng)
    return song


def fur_elise():
    """Beethoven, Für Elise: the A section, the episode in C with the return of
    A, all repeated, and A once more; piano."""
    a_rh = "e^de B=dc|A2zCEA|B2zE^GB|c2zEe^d|e^de B=dc|A2zCEA|B2zEcB|"
    a_lh = "z6|A,,E,A,z3|E,,E,^G,z3|A,,E,A,z3|z6|A,,E,A,z3|E,,E,^G,z3|"
    b_rh = ("e3Gfe|d3Fed|c3Edc|B2zEez|zee'zz^d|e2z^de^d|"
            "e^deB=dc|A2zCEA|B2zE^GB|c2zEe^d|e^deB=dc|A2zCEA|B2zEcB|")
    b_lh = ("C,G,Cz3|G,,G,B,z3|A,,E,A,z3|E,,E,z4|z6|z6|"
            "z6|A,,E,A,z3|E,,E,^G,z3|A,,E,A,z3|z6|A,,E,A,z3|E,,E,^G,z3|")
    a_close = "A,,E,A,z3|"
    plan = [("z4e^d|", "z6|", "pick"),
            (a_rh + "A4e^d|", a_lh + a_close, "A"),
            (a_rh + "A2zBcd|", a_lh + a_close, "A"),
            (b_rh + "A2zBcd|", b_lh + a_close, "B"),
            (b_rh + "A4e^d|", b_lh + a_close, "B"),
            (a_rh + "A6|", a_lh + a_close, "last")]
    right = Arrangement("C", 120, 720)
    left = Arrangement("C", 120, 720)
    for rh, lh, tag in plan:
        bars = rh.count("|")
        right.add(rh, "-|" * bars, tag)
        left.add(lh, "-|" * bars, tag)
    assert right.t == left.t

    rng = random.Random(505)
    song = Song("Fur Elise", 69, 3, 8, 12)
    end = right.t
    # Hold back the last four bars a little.
    song.conductor.tempo(end - 4 * 720, 64)
    song.conductor.tempo(end - 2 * 720, 56)
    song.conductor.tempo(end - 720, 48)
    # The piano patch is soft: full volume keeps this tune level with the others.
    rh = song.track("Piano right hand", 0, 0, volume=127, pan=70, reverb=56)
    lh = song.track("Piano left hand", 1, 0, volume=120, pan=56, reverb=56)
    accents = ((720, 8), (240, 2))
    for s, d, p, tag in right.melody:
        vel = 72 + (8 if tag == "B" else 0) + max([b for per, b in accents if s % per == 0] or [0])
        rh.note(s, int(d * 1.15) if d < 360 else d, p, vel + rng.randint(-3, 3))
    # Left hand: the broken chords ring on to the end of the bar, as with the pedal.
    for s, d, p, tag in left.melody:
        bar_end = (s // 720 + 1) * 720
        lh.note(s, bar_end - s, p, 60 + (6 if s % 720 == 0 else 0) + rng.randint(-3, 3))
    return song


def surprise():
    """Haydn, Symphony no. 94 "Surprise", the Andante theme: stated softly, then
    very softly with the famous loud chord, then dressed in a few ways of our own
    (wind, minor, thirds, full orchestra) and a short quiet close."""
    theme = "CCEE|GGE2|FFDD|B,B,G,2|CCEE|GGE2|cc^F^F|Gz z2|"
    chords = "C|C|G7|G|C|C|D7|G|"
    minor = "CC_E_E|GG_E2|FFDD|B,B,G,2|CC_E_E|GG_E2|cc^F^F|Gz z2|"
    minor_chords = "Cm|Cm|G7|G|Cm|Cm|D7|G|"
    coda = "CCEE|GGE2|FFDD|B,B,G,2|C2G,2|C4|"
    coda_chords = "C|C|G7|G7|C G7|C|"
    arr = Arrangement("C", 240, 960)
    arr.add(theme, chords, "soft")
    arr.add(theme, chords, "softer")
    arr.add(theme, chords, "wind")
    arr.add(minor, minor_chords, "minor")
    arr.add(theme, chords, "thirds")
    arr.add(theme, chords, "tutti")
    arr.add(coda, coda_chords, "coda")

    rng = random.Random(606)
    song = Song("Surprise", 100, 2, 4, 24)
    end = arr.t
    song.conductor.tempo(end - 2 * 960, 88)
    song.conductor.tempo(end - 960, 74)
    # The string patches of the General MIDI soundfont are loud: these volumes keep
    # the tutti and the surprise chord below clipping, level with the other tunes.
    violins = song.track("Violins", 0, 48, volume=72, pan=48, reverb=64)
    inner = song.track("Violas", 1, 49, volume=56, pan=72, reverb=64)
    basses = song.track("Basses", 2, 45, volume=72, pan=84, reverb=56)
    flute = song.track("Flute", 3, 73, volume=72, pan=58, reverb=64)
    oboe = song.track("Oboe", 4, 68, volume=68, pan=66, reverb=64)
    horns = song.track("Horns", 5, 60, volume=60, pan=40, reverb=64)
    timp = song.track("Timpani", 6, 47, volume=72, pan=64, reverb=64)
    loud = {"soft": 58, "softer": 44, "wind": 60, "minor": 76, "thirds": 66, "tutti": 78, "coda": 50}
    accents = ((960, 8), (480, 3))

    def section_notes(tag):
        return arr.notes(tag)

    for tag in ("soft", "softer", "minor", "thirds", "tutti", "coda"):
        play(violins, section_notes(tag), loud[tag], rng, accents, legato=0.85, spread=2)
    wind = section_notes("wind")
    play(flute, wind, 70, rng, accents, transpose=12, legato=0.8, spread=2)
    play(oboe, harmony_below(wind, arr), 62, rng, accents, transpose=12, legato=0.8, spread=2)
    play(flute, harmony_above(section_notes("thirds"), arr), 62, rng, accents, transpose=12, legato=0.85, spread=2)
    play(flute, section_notes("tutti"), 86, rng, accents, transpose=12, legato=0.85, spread=2)
    play(oboe, harmony_below(section_notes("tutti"), arr), 80, rng, accents, transpose=12, legato=0.85, spread=2)

    # Accompaniment, bar by bar: sustained middle voices, bass on both beats.
    for s, e, name in arr.chords:
        tag = next(t for a, b, t in arr.sections if a <= s < b)
        v = loud[tag]
        pos = (s - next(a for a, b, t in arr.sections if t == tag)) // 960
        inner_tones = voicing(name, 55, 67, 3)
        for p in inner_tones:
            inner.note(s, e - s - 20, p, v - 18 + rng.randint(-2, 2))
        low = root_in(name, 36)
        for beat in range(s, e, 480):
            basses.note(beat, 200, low + 12, v - 6 + rng.randint(-2, 2))
            if tag in ("wind", "thirds"):
                basses.note(beat + 240, 160, fifth_in(name, 48), v - 16)
        if tag in ("minor", "tutti"):
            for p in (root_in(name, 48), fifth_in(name, 48)):
                horns.note(s, e - s - 30, p, v - 24)
            if s % 960 == 0:
                drum = 43 if chord_parts(name)[0] in (7, 2) else 48
                timp.note(s, 300, drum, v - 20)
        if pos == 7 and tag != "coda":
            # The end of the strain: a chord on the second beat. Softly the
            # first time, then the surprise.
            hit = s + 480
            force = {"softer": 92}.get(tag, v - 4)
            for p in voicing("G", 43, 79, 8):
                inner.note(hit, 440, p, force)
            basses.note(hit, 440, 31, force)
            basses.note(hit, 440, 43, force)
            if tag in ("softer", "tutti"):
                for p in (67, 71, 74, 79):
                    horns.note(hit, 440, p - 12, force - 6)
                    oboe.note(hit, 440, p + 12, force - 10)
                    flute.note(hit, 440, p + 12, force - 10)
                for k in range(6):
                    timp.note(hit + k * 40, 40, 43, force - k * 4)
    last = arr.t
    for p in (48, 55, 60, 64, 67, 72):
        inner.note(last - 960, 940, p, 44)
    return song


def augustin():
    """"O du lieber Augustin", Viennese folk song as a Ländler in F: four verses
    (accordion, clarinet with accordion, trumpet, all together) over tuba and
    accordion oom-pah-pah."""
    verse = ("c3d c4 B4|A4 F4 F4|G4 C4 C4|A4 F4 F4|c3d c4 B4|A4 F4 F4|G4 C4 C4|F12|"
             "G4 C4 C4|A4 F4 F4|G4 C4 C4|A4 F4 F4|c3d c4 B4|A4 F4 F4|G4 C4 C4|F12|")
    chords = "F|F|C7|F|F|F|C7|F|C7|F|C7|F|F|F|C7|F|"
    arr = Arrangement("F", 120, 1440)
    arr.add("z12|z12|z12|z12|", "F|C7|F|C7|", "intro")
    for k in range(1, 5):
        arr.add(verse, chords, "v%d" % k)
    arr.add("C4 F4 z4|", "F|", "end")

    rng = random.Random(707)
    song = Song("O du lieber Augustin", 168, 3, 4, 24)
    lead = song.track("Accordion", 0, 21, volume=100, pan=56)
    second = song.track("Accordion 2", 1, 21, volume=80, pan=76)
    clarinet = song.track("Clarinet", 2, 71, volume=96, pan=44)
    trumpet = song.track("Trumpet", 3, 56, volume=90, pan=66)
    tuba = song.track("Tuba", 4, 58, volume=104, pan=64)
    pah = song.track("Oom-pah", 5, 23, volume=78, pan=64)
    drums = song.track("Drums", DRUMS, None, volume=64, pan=64)
    accents = ((1440, 10), (480, 2))
    play(lead, arr.notes("v1", "v4", "end"), 82, rng, accents, legato=0.88)
    play(clarinet, arr.notes("v2"), 84, rng, accents, legato=0.92)
    play(second, harmony_below(arr.notes("v2", "v4"), arr), 66, rng, accents, legato=0.88)
    play(trumpet, arr.notes("v3"), 82, rng, accents, legato=0.8)
    play(trumpet, arr.notes("v4"), 72, rng, accents, transpose=12, legato=0.8)
    for t, name, first in slots(arr, 1440):
        low = root_in(name, 29)
        if not first:
            low = fifth_in(name, 29)
            low = low - 12 if low > 38 else low
        tuba.note(t, 420, low, 86 + rng.randint(-4, 4))
        for beat in (480, 960):
            strum(pah, t + beat, 260, voicing(name, 53, 67, 3), 60, rng, gap=4)
        drums.note(t, 60, 36, 58 + rng.randint(-3, 3))
        for beat in (480, 960):
            drums.note(t + beat, 60, 44, 38 + rng.randint(-3, 3))
    final = arr.span("end")[0][0]
    for p in (41, 53, 57, 60, 65):
        pah.note(final + 480, 400, p + 12 if p < 50 else p, 84)
    tuba.note(final + 480, 400, 29, 96)
    drums.note(final + 480, 200, 49, 70)
    return song


def rain_dance():
    """"Regendansje": our own light tune in C (AABA, then ABA), marimba and
    celesta over pizzicato strings, with raindrops."""
    a_tune = "egec d2e2|cAce a4|agfa c'2a2|gfed B2G2|egec d2e2|cAce a2g2|fedf gfdB|c4 z4|"
    a_chords = "C|Am|F|G|C|Am|Dm G|C|"
    b_tune = "c'2a2 f2a2|b2g2 d2g2|gabg e2B2|cdeg a4|a2c'2 a2f2|g2b2 g2d2|fedc d2f2|g4 fedB|"
    b_chords = "F|G|Em|Am|F|G|Dm|G7|"
    drops = "z8|z8|"
    drop_chords = "C|G7|"
    arr = Arrangement("C", 240, 1920)
    arr.add(drops, drop_chords, "drops")
    arr.add(a_tune, a_chords, "A1")
    arr.add(a_tune, a_chords, "A2")
    arr.add(b_tune, b_chords, "B1")
    arr.add(a_tune, a_chords, "A3")
    arr.add(drops, drop_chords, "drops")
    arr.add(a_tune, a_chords, "A4")
    arr.add(b_tune, b_chords, "B2")
    arr.add(a_tune, a_chords, "A5")
    arr.add("c2e2 g2c'2|c'4 z4|", "C|C|", "end")

    rng = random.Random(808)
    song = Song("Regendansje", 132, 4, 4, 24)
    marimba = song.track("Marimba", 0, 12, volume=110, pan=60, reverb=50)
    celesta = song.track("Celesta", 1, 8, volume=84, pan=80, reverb=70)
    vibes = song.track("Vibraphone", 2, 11, volume=76, pan=44, reverb=60)
    pizz = song.track("Pizzicato", 3, 45, volume=84, pan=70, reverb=50)
    bass = song.track("Bass", 4, 32, volume=96, pan=64)
    drums = song.track("Shaker", DRUMS, None, volume=60, pan=64)
    accents = ((1920, 10), (960, 5), (480, 2))
    play(marimba, arr.notes(), 84, rng, accents, legato=0.9)
    play(celesta, arr.notes("A2", "A4", "A5", "end"), 62, rng, accents, transpose=12, legato=0.8)
    play(vibes, harmony_below(arr.notes("B1", "B2", "A5"), arr), 58, rng, accents, legato=0.95)
    for t, name, first in slots(arr, 960):
        bass.note(t, 400, root_in(name, 36) if first else fifth_in(name, 36), 80 + rng.randint(-3, 3))
        strum(pizz, t + 480, 200, voicing(name, 55, 72, 3), 56, rng, gap=6)
    # Raindrops: a few high chord tones on a random eighth-note grid.
    for s, e in arr.span("drops"):
        for t in range(s, e, 240):
            if rng.random() < 0.55:
                pcs = sorted(chord_pcs(arr.chord_at(t)))
                p = 84 + rng.choice(pcs) + rng.choice((0, 12))
                celesta.note(t, 200, min(p, 100), 50 + rng.randint(0, 20))
    for s, e in arr.span("A2", "B1", "A3", "A4", "B2", "A5"):
        for t in range(s, e, 240):
            drums.note(t, 60, 70, (34 if t % 480 == 0 else 24) + rng.randint(-3, 3))
            if t % 1920 in (480, 1440):
                drums.note(t, 60, 75, 42 + rng.randint(-3, 3))
    return song


TUNES = (
    ("cooleys.mid", cooleys, "Cooley's reel"),
    ("wilucome.mid", washerwoman, "The Irish Washerwoman (jig)"),
    ("pipeswed.mid", king_of_the_fairies, "The King of the Fairies (hornpipe)"),
    ("highreel.mid", drowsy_maggie, "Drowsy Maggie (reel)"),
    ("furelise2.mid", fur_elise, "Beethoven, Für Elise"),
    ("ballet.mid", surprise, "Haydn, Surprise Symphony theme"),
    ("duits.mid", augustin, "O du lieber Augustin (Ländler)"),
    ("singingrain.mid", rain_dance, "Regendansje (our own)"),
)


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    for name, maker in (("goed.wav", make_goed), ("fout.wav", make_fout)):
        path = os.path.join(OUT_DIR, name)
        write_wav(path, maker())
        print("%-16s %5.2f s" % (name, check_wav(path)))
    for name, maker, what in TUNES:
        path = os.path.join(OUT_DIR, name)
        with open(path, "wb") as f:
            f.write(maker().encode())
        seconds, summary = read_midi(path)
        assert seconds >= 60, "%s lasts only %.1f s" % (name, seconds)
        print("%-16s %5.1f s  %s  [%s]" % (name, seconds, what, summary))
    return 0


if __name__ == "__main__":
    sys.exit(main())
