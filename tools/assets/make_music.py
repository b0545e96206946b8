#!/usr/bin/python3
"""Renders the orchestral music tracks into data/BGM/.

Each track is a text score in assets/music/*.score (format described below).
The score is turned into a MIDI file, rendered with FluidSynth and the
FluidR3 General MIDI SoundFont, trimmed, brought to one integrated loudness
with a true-peak ceiling (assets/loudness.py) and encoded with oggenc using
a fixed stream serial, so every run gives the same bytes.

Looping tracks are rendered as two passes of the loop body (plus its first
section); the second pass is cut out exactly, so reverb and held notes from
the end of the loop are already sounding at its start and the seam is
continuous. One-shot tracks keep their decay down to TAIL_LU under the
track's loudness, the last second faded out.

Usage: make_music.py [track ...] [--keep DIR]

Score format (one statement per line, ' #' starts a comment):

  title TEXT              free text
  out FILE.ogg            output name under data/BGM/
  mode loop|once
  serial N                ogg stream serial
  room SIZE DAMP LEVEL    reverb settings
  inst NAME ch=C prog=P vol=V pan=P rev=R cho=C
  drum NAME STEPS         drum pattern, STEPS per bar; then lines
      NOTE  x..o..X.        one per drum (GM number or name);
                            X accent, x hit, o soft, g ghost, . rest
  pat NAME STEPS          chord pattern, STEPS per bar; then token lines:
                            0 1 2..  n-th chord tone above the part's base
                            R F O T S  bass root, fifth, octave, third, seventh
                            A  chromatic approach to the next bass note
                            *  the first n chord tones (part option n=)
                            a+b  together, '-' hold, '.' rest, '>' accent
  section NAME BARS [like=S] [beats=4] [tempo=T|A>B] [expr=A>B]
                    [swing=S] [trans=N]
      chords | C | Am7 F | G7:3 G7/B:1 |     ('%' repeats the last chord)
      PART | c5:1 e5 g5:2 | -:4 |            melody, durations in beats,
                                              sticky; '-' ties, r rest,
                                              c5+e5 double stop, ^ accent
      PART pat=P base=c4 vel=V gate=G n=N    accompaniment from a pattern
      PART copy=OTHER oct=N vel=V harm=below copy (or harmonise) a melody
      PART fill=DRUMPAT crash=1              drum options
      PART off                               silence a part from like=
  order A B*2 C
"""
import math
import os
import random
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import wave
from fractions import Fraction

import numpy as np

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "assets"))
import loudness  # noqa: E402

SCORES = os.path.join(ROOT, "assets", "music")
OUTDIR = os.path.join(ROOT, "data", "BGM")
SF2 = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
RATE = 44100
TPQ = 480
LUFS = -16.0        # integrated loudness of every track
CEILING = -1.5      # dBTP before encoding; the encoded file stays under -1
TAIL_LU = 20.0      # a one-shot track ends where it falls this far under its loudness
FADE = 1.0          # seconds of fade before that end

DRUM_NAMES = {
    "kick": 36, "kick2": 35, "snare": 38, "snare2": 40, "rim": 37, "clap": 39,
    "hat": 42, "phat": 44, "ohat": 46, "crash": 49, "crash2": 57, "ride": 51,
    "bell": 53, "splash": 55, "tamb": 54, "cowbell": 56, "tri": 81, "mtri": 80,
    "ltom": 45, "mtom": 47, "htom": 50, "ftom": 41, "shaker": 70, "cabasa": 69,
    "claves": 75, "chimes": 84, "bongo": 60, "conga": 63, "lconga": 64,
    "timp": 47,
}
DRUM_VEL = {"X": 122, "x": 98, "o": 72, "g": 46}

NOTE_PC = {"c": 0, "d": 2, "e": 4, "f": 5, "g": 7, "a": 9, "b": 11}

CHORD_QUAL = [
    ("m7b5", [0, 3, 6, 10]), ("maj9", [0, 4, 7, 11, 14]), ("maj7", [0, 4, 7, 11]),
    ("madd9", [0, 3, 7, 14]), ("7sus4", [0, 5, 7, 10]), ("dim7", [0, 3, 6, 9]),
    ("add9", [0, 4, 7, 14]), ("sus4", [0, 5, 7]), ("sus2", [0, 2, 7]),
    ("dim", [0, 3, 6]), ("aug", [0, 4, 8]), ("7b9", [0, 4, 7, 10, 13]),
    ("m9", [0, 3, 7, 10, 14]), ("m7", [0, 3, 7, 10]), ("m6", [0, 3, 7, 9]),
    ("9", [0, 4, 7, 10, 14]), ("7", [0, 4, 7, 10]), ("6", [0, 4, 7, 9]),
    ("m", [0, 3, 7]), ("5", [0, 7]), ("", [0, 4, 7]),
]


class ScoreError(Exception):
    pass


def note_number(text):
    """'c4' is middle C (60); accepts c#4, eb3, f##5."""
    m = re.fullmatch(r"([a-g])([#b]*)(-?\d)", text)
    if not m:
        raise ScoreError("bad note %r" % text)
    pc = NOTE_PC[m.group(1)] + m.group(2).count("#") - m.group(2).count("b")
    return 12 * (int(m.group(3)) + 1) + pc


def pitch_class(text):
    m = re.fullmatch(r"([A-G])([#b]?)", text)
    if not m:
        raise ScoreError("bad root %r" % text)
    pc = NOTE_PC[m.group(1).lower()] + (1 if m.group(2) == "#" else -1 if m.group(2) == "b" else 0)
    return pc % 12


class Chord:
    def __init__(self, symbol, trans=0):
        self.symbol = symbol
        m = re.fullmatch(r"([A-G][#b]?)([^/]*)(?:/([A-G][#b]?))?", symbol)
        if not m:
            raise ScoreError("bad chord %r" % symbol)
        self.root = (pitch_class(m.group(1)) + trans) % 12
        for name, ivs in CHORD_QUAL:
            if m.group(2) == name:
                self.intervals = ivs
                break
        else:
            raise ScoreError("unknown chord quality %r" % symbol)
        self.bass = (pitch_class(m.group(3)) + trans) % 12 if m.group(3) else self.root
        self.pcs = sorted({(self.root + i) % 12 for i in ivs})

    def tones_from(self, base):
        """Chord tones at or above base, ascending."""
        out = []
        n = base
        while len(out) < 24:
            if n % 12 in self.pcs:
                out.append(n)
            n += 1
        return out

    def degree(self, base, which):
        """Bass-register notes: root/bass, fifth, octave, third, seventh."""
        low = base + (self.bass - base) % 12
        rootn = base + (self.root - base) % 12
        if which == "R":
            return low
        if which == "O":
            return low + 12
        if which == "F":
            f = rootn + 7
            return f if f > low else f + 12
        iv = self.intervals
        if which == "T":
            t = rootn + iv[1]
            return t if t > low else t + 12
        if which == "S":
            s = [i for i in iv if 9 <= i <= 11]
            t = rootn + (s[0] if s else 12)
            return t if t > low else t + 12
        raise ScoreError("bad bass token %r" % which)


def spread(tones, n):
    """n chord tones upward, skipping any that would sit within a tone of
    the one below it (keeps pads from clustering)."""
    out = []
    for x in tones:
        if not out or x - out[-1] >= 3:
            out.append(x)
        if len(out) == n:
            break
    return out


class Section:
    def __init__(self, name, bars, opts):
        self.name = name
        self.bars = bars
        self.opts = opts
        self.chords = []          # [(start, length, Chord)]
        self.chord_text = None
        self.own_chords = False   # chords given here, not inherited by like=
        self.parts = {}           # part -> dict(melody=str or None, opts)

    @property
    def beats(self):
        return int(self.opts.get("beats", 4))


class Score:
    def __init__(self, path):
        self.path = path
        self.name = os.path.splitext(os.path.basename(path))[0]
        self.meta = {"mode": "loop", "serial": "1", "room": "0.6 0.3 0.8"}
        self.insts = {}
        self.drums = {}
        self.pats = {}
        self.sections = {}
        self.order = []
        self.parse()

    def parse(self):
        cur = None        # (kind, name) of the block that takes indented lines
        with open(self.path, encoding="utf-8") as f:
            lines = f.read().split("\n")
        for lineno, raw in enumerate(lines, 1):
            line = re.sub(r"(^|\s)#.*", "", raw).rstrip()
            if not line.strip():
                continue
            try:
                indented = line[0] in " \t"
                words = line.split()
                if indented:
                    self.block_line(cur, words, line.strip())
                    continue
                key = words[0]
                if key in ("title", "out", "mode", "serial"):
                    self.meta[key] = " ".join(words[1:])
                elif key == "room":
                    self.meta["room"] = " ".join(words[1:])
                elif key == "inst":
                    self.insts[words[1]] = kv(words[2:])
                elif key == "drum":
                    self.drums[words[1]] = (int(words[2]), {})
                    cur = ("drum", words[1])
                elif key == "pat":
                    self.pats[words[1]] = (int(words[2]), [])
                    cur = ("pat", words[1])
                elif key == "section":
                    opts = kv(words[3:])
                    sec = Section(words[1], int(words[2]), opts)
                    if "like" in opts:
                        base = self.sections[opts["like"]]
                        sec.chord_text = base.chord_text
                        sec.parts = {k: dict(v, _own=False) for k, v in base.parts.items()}
                        for k, v in base.opts.items():
                            if k not in opts and k not in ("like",):
                                sec.opts[k] = v
                    self.sections[words[1]] = sec
                    cur = ("section", words[1])
                elif key == "order":
                    for w in words[1:]:
                        name, _, n = w.partition("*")
                        self.order += [name] * int(n or 1)
                else:
                    raise ScoreError("unknown statement %r" % key)
            except ScoreError as e:
                raise ScoreError("%s:%d: %s" % (self.path, lineno, e))
        for s in self.order:
            if s not in self.sections:
                raise ScoreError("order names unknown section %r" % s)

    def block_line(self, cur, words, text):
        if cur is None:
            raise ScoreError("indented line outside a block")
        kind, name = cur
        if kind == "drum":
            note = int(words[0]) if words[0].isdigit() else DRUM_NAMES[words[0]]
            row = "".join(words[1:])
            if len(row) % self.drums[name][0] or set(row) - set(".Xxog"):
                raise ScoreError("drum row %r does not fit %d steps" % (row, self.drums[name][0]))
            self.drums[name][1][note] = row
        elif kind == "pat":
            self.pats[name][1].extend(words)
        else:
            sec = self.sections[name]
            part = words[0]
            rest = text[len(part):].strip()
            if part == "chords":
                if not sec.own_chords:
                    sec.chord_text = None
                sec.own_chords = True
                sec.chord_text = (sec.chord_text + " " + rest) if sec.chord_text else rest
            elif rest.startswith("|"):
                p = sec.parts.get(part)
                if p is None or not p.get("_own"):
                    p = {"_own": True}
                    sec.parts[part] = p
                p["melody"] = (p.get("melody", "") + " " + rest).strip()
            elif rest == "off":
                sec.parts.pop(part, None)
            else:
                p = {"_own": True}
                p.update(kv(rest.split()))
                old = sec.parts.get(part)
                if old and "melody" in old and "pat" not in p and "copy" not in p:
                    p["melody"] = old["melody"]
                sec.parts[part] = p


def kv(words):
    out = {}
    for w in words:
        k, eq, v = w.partition("=")
        if not eq:
            raise ScoreError("expected key=value, got %r" % w)
        out[k] = v
    return out


def split_bars(text, bars, what):
    segs = [s.strip() for s in text.split("|") if s.strip()]
    if len(segs) != bars:
        raise ScoreError("%s: %d bars, section has %d" % (what, len(segs), bars))
    return segs


def parse_chords(sec, trans):
    out = []
    last = None
    segs = split_bars(sec.chord_text or "", sec.bars, "chords of " + sec.name)
    for b, seg in enumerate(segs):
        toks = seg.split()
        fixed = [Fraction(t.split(":")[1]) for t in toks if ":" in t]
        free = [t for t in toks if ":" not in t]
        each = (sec.beats - sum(fixed)) / len(free) if free else 0
        t = Fraction(b * sec.beats)
        for tok in toks:
            sym, _, d = tok.partition(":")
            d = Fraction(d) if d else each
            if sym == "%":
                ch = last
            else:
                ch = Chord(sym, trans)
            out.append((t, d, ch))
            last = ch
            t += d
        if t != (b + 1) * sec.beats:
            raise ScoreError("chords of %s bar %d do not fill the bar" % (sec.name, b + 1))
    return out


def chord_at(chords, t):
    for s, d, ch in chords:
        if s <= t < s + d:
            return ch
    return chords[-1][2]


def next_chord_after(chords, t, tail):
    for s, d, ch in chords:
        if s > t:
            return ch
    return tail


def parse_melody(text, sec, trans, octave):
    """-> list of (start, dur, [pitches], accent) in section beats."""
    segs = [x.strip() for x in text.split("|") if x.strip()]
    notes = []
    dur = Fraction(1)
    t = Fraction(0)
    resting = True
    for seg in segs:
        for tok in seg.split():
            body, _, d = tok.partition(":")
            if d:
                dur = Fraction(d)
            accent = body.endswith("^")
            body = body.rstrip("^")
            if body == "-":
                if not resting:
                    s, od, p, a = notes[-1]
                    notes[-1] = (s, od + dur, p, a)
            elif body == "r":
                resting = True
            else:
                resting = False
                ps = [note_number(x) + trans + 12 * octave for x in body.split("+")]
                notes.append((t, dur, ps, accent))
            t += dur
        if t % sec.beats:
            raise ScoreError("melody in %s: bar line at beat %s is not on a bar" % (sec.name, t))
    if t != sec.bars * sec.beats:
        raise ScoreError("melody in %s has %s beats, section has %d" % (sec.name, t, sec.bars * sec.beats))
    return [n for n in notes if n[2] is not None]


def swing_time(t, s):
    if not s:
        return t
    whole = math.floor(t)
    f = t - whole
    if f <= 0.5:
        f = f * (0.5 + s) / 0.5
    else:
        f = 0.5 + s + (f - 0.5) * (0.5 - s) / 0.5
    return whole + f


class Builder:
    """Collects timed MIDI events for a sequence of sections."""

    def __init__(self, score):
        self.score = score
        self.events = []      # (tick, prio, bytes)
        self.rng = random.Random(score.name)
        self.tempo_points = []  # (beat, bpm)

    def ev(self, beat, prio, data):
        self.events.append((int(round(beat * TPQ)), prio, bytes(data)))

    def setup(self):
        for name, o in self.score.insts.items():
            ch = int(o["ch"])
            self.ev(0, 0, [0xB0 | ch, 0, 0])
            self.ev(0, 0, [0xB0 | ch, 32, 0])
            self.ev(0, 1, [0xC0 | ch, int(o.get("prog", 0))])
            self.ev(0, 2, [0xB0 | ch, 7, int(o.get("vol", 100))])
            self.ev(0, 2, [0xB0 | ch, 10, int(o.get("pan", 64))])
            self.ev(0, 2, [0xB0 | ch, 91, int(o.get("rev", 40))])
            self.ev(0, 2, [0xB0 | ch, 93, int(o.get("cho", 0))])
            self.ev(0, 2, [0xB0 | ch, 11, 100])

    def note(self, ch, start, dur, pitch, vel):
        if not 0 <= pitch <= 127:
            raise ScoreError("pitch %d out of range" % pitch)
        vel = max(1, min(127, int(vel)))
        self.ev(start, 5, [0x90 | ch, pitch, vel])
        self.ev(start + dur, 3, [0x80 | ch, pitch, 0])

    def add_section(self, sec, t0, tail_chord):
        o = sec.opts
        trans = int(o.get("trans", 0))
        chords = parse_chords(sec, trans)
        beats_total = sec.bars * sec.beats
        swing = float(o.get("swing", 0))
        sw = lambda t: float(swing_time(float(t), swing))
        # tempo
        tempo = o.get("tempo", "100")
        a, _, b = tempo.partition(">")
        a = float(a)
        b = float(b) if b else a
        for i in range(beats_total if a != b else 1):
            bpm = a + (b - a) * i / max(1, beats_total - 1) if a != b else a
            self.tempo_points.append((t0 + i, bpm))
            self.ev(t0 + i, 0, [0xFF, 0x51, 3] + list(int(round(6e7 / bpm)).to_bytes(3, "big")))
        # expression
        expr = o.get("expr", "100")
        ea, _, eb = expr.partition(">")
        ea = int(ea)
        eb = int(eb) if eb else ea
        steps = beats_total if ea != eb else 1
        for i in range(steps):
            v = round(ea + (eb - ea) * i / max(1, steps - 1)) if ea != eb else ea
            for inst in self.score.insts.values():
                self.ev(t0 + i, 2, [0xB0 | int(inst["ch"]), 11, v])
        melodies = {}
        for pname, p in sorted(sec.parts.items(), key=lambda kv_: "copy" in kv_[1]):
            inst = self.score.insts.get(pname)
            if inst is None:
                raise ScoreError("section %s uses unknown part %r" % (sec.name, pname))
            ch = int(inst["ch"])
            vel = float(p.get("vel", 90))
            gate = float(p.get("gate", 0.95))
            octv = int(p.get("oct", 0))
            if ch == 9:
                self.add_drums(sec, p, t0, vel)
                continue
            if "melody" in p:
                notes = parse_melody(p["melody"], sec, trans, octv)
                melodies[pname] = notes
            elif "copy" in p:
                src = melodies.get(p["copy"])
                if src is None:
                    raise ScoreError("copy of %r: no melody in %s" % (p["copy"], sec.name))
                notes = [(s, d, [x + 12 * octv for x in ps], a) for s, d, ps, a in src]
                if p.get("harm") == "below":
                    notes = [(s, d, [self.harmony_below(chord_at(chords, s), ps[0])], a)
                             for s, d, ps, a in notes]
            elif "pat" in p:
                self.add_pattern(sec, p, ch, chords, t0, vel, gate, sw, tail_chord)
                continue
            else:
                raise ScoreError("part %s in %s has nothing to play" % (pname, sec.name))
            for s, d, ps, acc in notes:
                v = vel + (12 if acc else 0) + (4 if s % sec.beats == 0 else 0)
                v += self.rng.randint(-4, 4)
                st = sw(s)
                en = sw(s + d)
                length = max(0.05, (en - st) * gate if d <= 1 else (en - st) - (1 - gate) * 1)
                for x in ps:
                    self.note(ch, t0 + st, length, x, v)
        return chords

    @staticmethod
    def harmony_below(ch, m):
        for x in range(m - 3, m - 10, -1):
            if x % 12 in ch.pcs:
                return x
        return m - 5

    def add_drums(self, sec, p, t0, vel):
        name = p.get("pat")
        if not name:
            return
        fill = p.get("fill")
        swing = float(sec.opts.get("swing", 0))
        for bar in range(sec.bars):
            use = fill if (fill and bar == sec.bars - 1) else name
            steps, rows = self.score.drums[use]
            for note, row in rows.items():
                span = len(row) // steps
                off = (bar % span) * steps
                for i in range(steps):
                    c = row[off + i]
                    if c == ".":
                        continue
                    t = bar * sec.beats + Fraction(i * sec.beats, steps)
                    v = DRUM_VEL[c] * vel / 100 + self.rng.randint(-5, 5)
                    self.note(9, t0 + swing_time(float(t), swing), 0.2, note, v)
        if p.get("crash"):
            self.note(9, t0, 1, 49, 110 * vel / 100)

    def add_pattern(self, sec, p, ch, chords, t0, vel, gate, sw, tail_chord):
        steps, toks = self.score.pats[p["pat"]]
        if len(toks) % steps:
            raise ScoreError("pattern %s does not fill its bars" % p["pat"])
        base = note_number(p.get("base", "c4"))
        n = int(p.get("n", 4))
        span = len(toks) // steps
        step_len = Fraction(sec.beats, steps)
        total = sec.bars * steps
        i = 0
        while i < total:
            tok = toks[i % (span * steps)]
            if tok in ("-", "."):
                i += 1
                continue
            j = i + 1
            while j < total and toks[j % (span * steps)] == "-":
                j += 1
            start = i * step_len
            end = j * step_len
            accent = tok.endswith(">")
            tok = tok.rstrip(">")
            # split at chord changes inside the held span
            cuts = [start] + [s for s, d, c in chords if start < s < end] + [end]
            for k in range(len(cuts) - 1):
                s, e = cuts[k], cuts[k + 1]
                ch_now = chord_at(chords, s)
                pitches = self.resolve(tok, ch_now, base, n, chords, s, tail_chord)
                v = vel + (14 if accent else 0) + self.rng.randint(-4, 4)
                if k > 0:
                    v -= 10
                st, en = sw(s), sw(e)
                length = (en - st) * gate if gate < 1 else en - st
                for x in pitches:
                    self.note(ch, t0 + st, max(0.05, length), x, v)
            i = j

    def resolve(self, tok, ch, base, n, chords, t, tail_chord):
        out = []
        for atom in tok.split("+"):
            if atom == "*":
                out += spread(ch.tones_from(base), n)
            elif atom.isdigit():
                out.append(ch.tones_from(base)[int(atom)])
            elif atom == "A":
                nxt = next_chord_after(chords, t, tail_chord)
                target = nxt.degree(base, "R")
                cur = ch.degree(base, "R")
                out.append(target - 1 if target >= cur else target + 1)
            elif atom in ("R", "F", "O", "T", "S"):
                out.append(ch.degree(base, atom))
            else:
                raise ScoreError("bad pattern token %r" % atom)
        return out

    def build(self, names):
        self.setup()
        t = 0
        first_chords = {}
        secs = [self.score.sections[n] for n in names]
        for idx, sec in enumerate(secs):
            nxt = secs[idx + 1] if idx + 1 < len(secs) else secs[0]
            if nxt.name not in first_chords:
                first_chords[nxt.name] = parse_chords(nxt, int(nxt.opts.get("trans", 0)))[0][2]
            self.add_section(sec, t, first_chords[nxt.name])
            t += sec.bars * sec.beats
        self.end_beat = t
        return t

    def seconds(self, beat):
        """Time in seconds of a beat position, from the tempo map."""
        pts = sorted(self.tempo_points)
        sec = 0.0
        for k, (b, bpm) in enumerate(pts):
            nb = pts[k + 1][0] if k + 1 < len(pts) else float("inf")
            if beat <= b:
                break
            seg = min(beat, nb) - b
            # the MIDI file stores microseconds per beat
            sec += seg * round(6e7 / bpm) / 1e6
        return sec

    def midi(self):
        evs = sorted(self.events, key=lambda e: (e[0], e[1]))
        # cut overlapping repeats of one pitch so a note-off never kills a new note
        data = bytearray()
        last = 0
        for tick, prio, b in evs:
            data += vlq(tick - last)
            data += b
            last = tick
        data += vlq(0) + bytes([0xFF, 0x2F, 0])
        hdr = b"MThd" + struct.pack(">IHHH", 6, 0, 1, TPQ)
        return hdr + b"MTrk" + struct.pack(">I", len(data)) + bytes(data)


def fix_overlaps(events):
    """Shorten a note that is still sounding when the same pitch restarts."""
    on = {}
    out = []
    evs = sorted(events, key=lambda e: (e[0], e[1]))
    pending_off = {}
    for tick, prio, b in evs:
        st = b[0] & 0xF0
        if st in (0x80, 0x90) and len(b) == 3:
            key = (b[0] & 0x0F, b[1])
            if st == 0x90:
                if on.get(key, 0) > 0:
                    out.append((tick, 3, bytes([0x80 | key[0], key[1], 0])))
                    pending_off[key] = pending_off.get(key, 0) + 1
                on[key] = on.get(key, 0) + 1
                out.append((tick, prio, b))
            else:
                if pending_off.get(key, 0) > 0:
                    pending_off[key] -= 1
                    on[key] -= 1
                    continue
                on[key] = on.get(key, 0) - 1
                out.append((tick, prio, b))
        else:
            out.append((tick, prio, b))
    return out


def vlq(n):
    n = int(n)
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


def render(score, names, work):
    b = Builder(score)
    b.build(names)
    b.events = fix_overlaps(b.events)
    mid = os.path.join(work, score.name + ".mid")
    with open(mid, "wb") as f:
        f.write(b.midi())
    raw = os.path.join(work, score.name + ".raw")
    room, damp, level = score.meta["room"].split()
    subprocess.run(
        ["fluidsynth", "-ni", "-q", "-g", "0.5", "-r", str(RATE),
         "-o", "synth.sample-rate=%d" % RATE, "-o", "synth.polyphony=1024",
         "-o", "synth.reverb.room-size=" + room, "-o", "synth.reverb.damp=" + damp,
         "-o", "synth.reverb.level=" + level, "-o", "synth.reverb.width=1.0",
         "-o", "synth.chorus.level=1.2",
         "-T", "raw", "-O", "float", "-E", "little", "-F", raw, SF2, mid],
        check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    audio = np.fromfile(raw, dtype="<f4").reshape(-1, 2).astype(np.float64)
    return b, audio


def measure_period(audio, start):
    """Length in samples of one pass, found by lining up the second pass
    with the third (the synth's event timing drifts slightly from the
    tempo map)."""
    mono = audio.sum(axis=1)
    a = mono[start + RATE // 2:start + 4 * RATE]
    best, best_err = 0, None
    for k in range(-4096, 4097):
        b = mono[2 * start + k + RATE // 2:2 * start + k + 4 * RATE]
        err = float(np.dot(a - b, a - b))
        if best_err is None or err < best_err:
            best, best_err = k, err
    return start + best


def trim_tail(seg):
    """Ends a one-shot track where its 400 ms loudness last reaches TAIL_LU
    under the whole track's, fading out over the FADE seconds before."""
    whole = loudness.integrated(seg, RATE)
    ends, m = loudness.momentary(seg, RATE)
    end = int(round(ends[np.nonzero(m >= whole - TAIL_LU)[0][-1]] * RATE))
    seg = seg[:end].copy()
    fade = int(FADE * RATE)
    seg[-fade:] *= (0.5 + 0.5 * np.cos(np.linspace(0, np.pi, fade)))[:, None]
    return seg


def level_track(seg, loop):
    """Gain to LUFS, then true peaks limited to CEILING (a loop's gain is
    continuous across its seam); repeated while the limiting moves the
    loudness. Returns the track and the deepest limiting in dB."""
    reduction = 0.0
    gain = 10 ** ((LUFS - loudness.integrated(seg, RATE)) / 20)
    for _ in range(4):
        out, red = loudness.limit(seg * gain, RATE, CEILING, circular=loop)
        reduction = max(reduction, red)
        miss = LUFS - loudness.integrated(out, RATE)
        if abs(miss) < 0.05:
            break
        gain *= 10 ** (miss / 20)
    return out, reduction


def make_track(path, keep=None):
    score = Score(path)
    work = tempfile.mkdtemp(prefix="music-")
    try:
        order = score.order
        if score.meta["mode"] == "loop":
            b, audio = render(score, order + order + order[:1], work)
            body_beats = sum(score.sections[s].bars * score.sections[s].beats for s in order)
            start = int(round(b.seconds(body_beats) * RATE))
            period = measure_period(audio, start)
            seg = audio[start:start + period].copy()
            # fade the end into what really preceded the start of the cut
            x = int(0.04 * RATE)
            w = np.linspace(0, 1, x)[:, None]
            seg[-x:] = seg[-x:] * (1 - w) + audio[start - x:start] * w
            note = "loop: period %+d samples vs score" % (period - start)
        else:
            b, audio = render(score, order, work)
            level = np.max(np.abs(audio), axis=1)
            thr = np.max(level) * 10 ** (-66 / 20)
            loud = np.nonzero(level > thr)[0]
            seg = audio[loud[0]:loud[-1] + 1].copy()
            seg = trim_tail(seg)
            note = "once"
        loop = score.meta["mode"] == "loop"
        seg, reduction = level_track(seg, loop)
        note += ", %.1f LUFS, %.1f dBTP, peaks limited by up to %.1f dB" % (
            loudness.integrated(seg, RATE), loudness.true_peak(seg, loop), reduction)
        if loop:
            step = float(np.max(np.abs(seg[0] - seg[-1])))
            typical = float(np.percentile(np.abs(np.diff(seg, axis=0)), 99))
            note += ", seam step %.4f (99%% of steps < %.4f)" % (step, typical)
        pcm = np.round(seg * 32767).astype("<i2")
        wav = os.path.join(work, score.name + ".wav")
        with wave.open(wav, "wb") as w:
            w.setnchannels(2)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(pcm.tobytes())
        os.makedirs(OUTDIR, exist_ok=True)
        out = os.path.join(OUTDIR, score.meta["out"])
        subprocess.run(["oggenc", "-Q", "-q", "4", "-s", score.meta["serial"],
                        "-t", score.meta.get("title", score.name), "-o", out, wav], check=True)
        if keep:
            os.makedirs(keep, exist_ok=True)
            for ext in (".mid", ".wav"):
                shutil.copy(os.path.join(work, score.name + ext), keep)
        print("%-14s %7.2f s  %s" % (score.meta["out"], len(pcm) / RATE, note))
    finally:
        shutil.rmtree(work)


def main(argv):
    keep = None
    if "--keep" in argv:
        i = argv.index("--keep")
        keep = argv[i + 1]
        argv = argv[:i] + argv[i + 2:]
    names = argv or sorted(f[:-6] for f in os.listdir(SCORES) if f.endswith(".score"))
    for n in names:
        make_track(os.path.join(SCORES, n + ".score"), keep)


if __name__ == "__main__":
    try:
        main(sys.argv[1:])
    except ScoreError as e:
        sys.exit("make_music: %s" % e)
