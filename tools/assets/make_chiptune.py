#!/usr/bin/env python3
"""Chiptune tracks: a small console-chip synthesiser playing the MML scores
in assets/chiptune/ and writing seamless looping OGG files to data/BGM/.

Voices: two pulse channels (A, B; duty 12.5/25/50/75 %), a 4-bit triangle
bass (T) and a noise drum channel (N).  Everything is rendered at twice the
output rate with band-limited pulse edges, low-passed in the frequency
domain, decimated and brought to one integrated loudness under a true-peak
ceiling (assets/loudness.py).  A loop is rendered circularly: note tails
that run past the loop point wrap to its start, so the file loops without a
click.

Score syntax (one MML line per channel, lines with the same key append):
  title NAME / tempo BPM / meter BEATS / serial N / echo BEATS GAIN
  $name: mml          macro, expanded wherever $name appears
  A: B: T: mml        c d e f g a b (+ # sharp, - flat), r rest, ^ tie,
                      length 1 2 4 8 16 32 (12 24 triplets) and dots,
                      o4 octave (o4 c = middle C), > < octave up/down,
                      l default length, v0-15 volume, @0-3 duty, q1-8 gate,
                      E0-3 envelope, m vibrato cents, w bend semitones,
                      K transpose, [ ... ]N repeat, | bar line (checked)
  N: drums            k kick, s snare, h hat, p open hat, x crash (with kick), t tom,
                      r rest, l length, v volume, [ ]N, $macros
"""
import os
import re
import subprocess
import sys
import tempfile
import wave

import numpy as np

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "assets"))
import loudness  # noqa: E402

SRC = os.path.join(ROOT, "assets", "chiptune")
OUT = os.path.join(ROOT, "data", "BGM")

SR = 44100
OS = 2
FS = SR * OS
WHOLE = 384                      # ticks per whole note
QUARTER = WHOLE // 4
DUTIES = (0.125, 0.25, 0.5, 0.75)
TAIL = 4 * FS                    # room for release tails before folding

TRACKS = ("famicorn", "famiconstant", "famiconsmile", "famicomparison")


# ---------------------------------------------------------------- scores

def read_score(path):
    head = {"tempo": 120.0, "meter": 4, "serial": 1, "echo": (0.75, 0.0)}
    macros, chans = {}, {}
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            m = re.match(r"\$(\w+):(.*)$", line)
            if m:
                macros[m.group(1)] = macros.get(m.group(1), "") + " " + m.group(2)
                continue
            m = re.match(r"([ABTN]):(.*)$", line)
            if m:
                chans[m.group(1)] = chans.get(m.group(1), "") + " " + m.group(2)
                continue
            key, _, val = line.partition(" ")
            val = val.strip()
            if key == "tempo":
                head["tempo"] = float(val)
            elif key in ("meter", "serial"):
                head[key] = int(val)
            elif key == "echo":
                beats, gain = val.split()
                head["echo"] = (float(beats), float(gain))
            elif key == "title":
                head["title"] = val
            else:
                raise ValueError("%s: unknown line %r" % (path, line))
    return head, macros, chans


def expand(text, macros, depth=0):
    if depth > 20:
        raise ValueError("macro recursion")
    out = re.sub(r"\$(\w+)", lambda m: " " + macros[m.group(1)] + " ", text)
    return out if out == text else expand(out, macros, depth + 1)


TOKEN = re.compile(r"\s*(?:([a-g])([+#-]*)(\d*)(\.*)|([rkshpxt])(\d*)(\.*)|(\^)(\d*)(\.*)"
                   r"|([olvq@EmwK])(-?\d+)(\.*)|([<>\[|])|\](\d*))")


def length(num, dots, default):
    ticks = WHOLE // int(num) if num else default
    add = ticks
    for _ in dots:
        add //= 2
        ticks += add
    return ticks


def tokens(text):
    pos, out = 0, []
    text = text.strip()
    while pos < len(text):
        m = TOKEN.match(text, pos)
        if not m or m.end() == pos:
            raise ValueError("bad MML near %r" % text[pos:pos + 20])
        out.append(m.groups())
        pos = m.end()
        while pos < len(text) and text[pos].isspace():
            pos += 1
    return out


def unroll(toks):
    """Expand [ ... ]N repeats."""
    stack = [[]]
    for t in toks:
        if t[13] == "[":
            stack.append([])
        elif t[14] is not None:
            body = stack.pop()
            stack[-1].extend(body * int(t[14] or 2))
        else:
            stack[-1].append(t)
    if len(stack) != 1:
        raise ValueError("unbalanced [ ]")
    return stack[0]


def parse_channel(text, drums, bar):
    st = dict(o=4, l=WHOLE // 8, v=12, duty=2, q=7, E=0, m=0, w=0, K=0)
    tick, events = 0, []
    for g in unroll(tokens(text)):
        note, acc, num, dots, let, lnum, ldots, tie, tnum, tdots, cmd, val, cdots = g[:13]
        if g[13] == "|":
            if tick % bar:
                raise ValueError("bar line at tick %d, %d into a bar" % (tick, tick % bar))
        elif g[13] in ("<", ">"):
            st["o"] += 1 if g[13] == ">" else -1
        elif note and not drums:
            dur = length(num, dots, st["l"])
            pitch = 12 * (st["o"] + 1) + "c d ef g a b".index(note) + st["K"]
            pitch += acc.count("+") + acc.count("#") - acc.count("-")
            events.append(dict(t=tick, d=dur, p=pitch, v=st["v"], duty=st["duty"],
                               q=st["q"], e=st["E"], m=st["m"], w=st["w"]))
            tick += dur
        elif let:
            dur = length(lnum, ldots, st["l"])
            if let != "r":
                if not drums:
                    raise ValueError("drum %r in a melodic channel" % let)
                events.append(dict(t=tick, d=dur, p=let, v=st["v"]))
            tick += dur
        elif tie:
            dur = length(tnum, tdots, st["l"])
            events[-1]["d"] += dur
            tick += dur
        elif cmd:
            v = int(val)
            if cmd == "l":
                st["l"] = length(str(v), cdots, 0)
            elif cmd == "@":
                st["duty"] = v
            else:
                st[cmd] = v
        else:
            raise ValueError("unexpected token %r" % (g,))
    return events, tick


# ---------------------------------------------------------------- voices

def freq(p):
    return 440.0 * 2.0 ** ((p - 69) / 12.0)


def polyblep(t, dt):
    out = np.zeros_like(t)
    a = t < dt
    x = t[a] / dt[a]
    out[a] = x + x - x * x - 1.0
    b = t > 1.0 - dt
    x = (t[b] - 1.0) / dt[b]
    out[b] = x * x + x + x + 1.0
    return out


def envelope(kind, t, n_gate, rel):
    if kind == 0:
        lev = 0.72 + 0.28 * np.exp(-t / 0.15)
    elif kind == 1:
        lev = 0.22 + 0.78 * np.exp(-t / 0.2)
    elif kind == 2:
        lev = np.exp(-t / 0.07)
    else:
        lev = 0.6 + 0.4 * (1.0 - np.exp(-t / 0.3))
    lev = lev * np.minimum(1.0, t / 0.003)
    if n_gate < len(t):
        end = lev[n_gate - 1] if n_gate > 0 else 0.0
        k = np.arange(len(t) - n_gate)
        lev[n_gate:] = end * (1.0 - k / rel) ** 2
    return lev


def melodic(ev, spt, wave_kind):
    dur_s = ev["d"] * spt / FS
    gate_s = dur_s * ev["q"] / 8.0
    if ev["q"] >= 8:
        gate_s = dur_s - 0.012
    rel = int((0.012 if wave_kind == "tri" else 0.03) * FS)
    n_gate = max(1, int(gate_s * FS))
    n = n_gate + rel
    t = np.arange(n) / FS
    cents = np.zeros(n)
    if ev["m"]:
        fade = np.clip((t - 0.16) / 0.2, 0.0, 1.0)
        cents += ev["m"] * fade * np.sin(2 * np.pi * 5.6 * t)
    semis = np.zeros(n)
    if ev["w"]:
        x = np.clip((t - 0.3 * gate_s) / (0.7 * gate_s), 0.0, 1.0)
        semis += ev["w"] * x * x * (3 - 2 * x)
    f = freq(ev["p"]) * 2.0 ** (cents / 1200.0 + semis / 12.0)
    dt = f / FS
    if wave_kind == "tri":
        ph = (0.25 + np.cumsum(dt) - dt) % 1.0
        tri = 1.0 - 4.0 * np.abs(ph - 0.5)
        y = np.round(tri * 7.5 + 7.5) / 7.5 - 1.0       # 16 steps, like the chip
        amp = 1.0 if ev["v"] >= 12 else ev["v"] / 12.0
    else:
        duty = DUTIES[ev["duty"]]
        ph = (np.cumsum(dt) - dt) % 1.0
        y = np.where(ph < duty, 1.0, -1.0)
        y += polyblep(ph, dt) - polyblep((ph - duty) % 1.0, dt)
        y -= 2 * duty - 1.0
        y *= 1.0 / (2.0 * np.sqrt(duty * (1 - duty)))        # equal loudness across duties
        amp = ev["v"] / 15.0
    return y * envelope(ev["e"], t, n_gate, rel) * amp


def lfsr(short):
    reg, out = 1, []
    for _ in range(93 if short else 32767):
        bit = (reg ^ (reg >> (6 if short else 1))) & 1
        reg = (reg >> 1) | (bit << 14)
        out.append(1.0 if reg & 1 else -1.0)
    return np.array(out)


NOISE_LONG = lfsr(False)
NOISE_SHORT = lfsr(True)


def noise(n, clock, short=False):
    seq = NOISE_SHORT if short else NOISE_LONG
    idx = (np.arange(n) * clock / FS).astype(np.int64) % len(seq)
    return seq[idx]


def sweep_tone(n, f0, f1, tau):
    t = np.arange(n) / FS
    f = f1 + (f0 - f1) * np.exp(-t / tau)
    ph = np.cumsum(f / FS)
    return np.sin(2 * np.pi * ph)


def drum(kind):
    if kind == "k":
        n = int(0.2 * FS)
        t = np.arange(n) / FS
        body = sweep_tone(n, 170.0, 46.0, 0.03) * np.exp(-t / 0.09)
        click = noise(n, 20000) * np.exp(-t / 0.004) * 0.35
        return (body * 0.9 + click) * np.minimum(1.0, t / 0.0008)
    if kind == "s":
        n = int(0.22 * FS)
        t = np.arange(n) / FS
        nz = noise(n, 15000) * np.exp(-t / 0.065)
        tone = sweep_tone(n, 240.0, 170.0, 0.02) * np.exp(-t / 0.04)
        return 0.75 * nz + 0.55 * tone
    if kind == "t":
        n = int(0.25 * FS)
        t = np.arange(n) / FS
        return sweep_tone(n, 260.0, 120.0, 0.06) * np.exp(-t / 0.1)
    if kind in ("h", "p"):
        n = int((0.05 if kind == "h" else 0.22) * FS)
        t = np.arange(n) / FS
        nz = noise(n + 1, 60000, short=False)
        nz = nz[1:] - nz[:-1]                     # tilt towards the highs
        return 0.26 * nz * np.exp(-t / (0.014 if kind == "h" else 0.07))
    if kind == "x":                               # crash over a kick
        n = int(1.0 * FS)
        t = np.arange(n) / FS
        nz = noise(n + 1, 40000)
        nz = 0.6 * (nz[1:] - nz[:-1]) + 0.4 * nz[1:]
        out = 0.42 * nz * np.exp(-t / 0.28) * np.minimum(1.0, t / 0.002)
        k = drum("k")
        out[:len(k)] += k
        return out
    raise ValueError(kind)


DRUMS = {k: drum(k) for k in "kshpxt"}


# ---------------------------------------------------------------- mixing

def add(buf, start, y):
    buf[start:start + len(y)] += y


def fast_size(n):
    """Smallest 2^a 3^b 5^c at least n, a quick FFT length."""
    best = 1 << (n - 1).bit_length()
    p5 = 1
    while p5 < best:
        p35 = p5
        while p35 < best:
            m = p35
            while m < n:
                m *= 2
            best = min(best, m)
            p35 *= 3
        p5 *= 5
    return best


def band_filter(x):
    """Zero-phase filtering of one loop, treated as circular: a gentle chip
    low-pass, a DC/rumble high-pass and the band limit before decimation."""
    n = len(x)
    pad = FS // 2
    ext = np.concatenate([x[-pad:], x, x[:pad]])
    m = fast_size(len(ext))
    bins = np.fft.rfft(ext, m)
    f = np.fft.rfftfreq(m, 1.0 / FS)
    h = 1.0 / np.sqrt(1.0 + (f / 13000.0) ** 2)
    fr = np.maximum(f, 1e-6)
    h *= 1.0 / np.sqrt(1.0 + (28.0 / fr) ** 4)
    h *= np.clip((20000.0 - f) / 1500.0, 0.0, 1.0)
    return np.fft.irfft(bins * h, m)[pad:pad + n]


LUFS = -16.0                     # integrated loudness of every track
CEILING = 10 ** (-1.5 / 20)      # also the true-peak ceiling, in dBTP below


def soft_limit(x, knee=0.72):
    """Leaves the music alone below the knee and rounds off drum peaks
    above it so nothing passes the ceiling."""
    a = np.abs(x)
    over = a > knee
    room = CEILING - knee
    y = x.copy()
    y[over] = np.sign(x[over]) * (knee + room * np.tanh((a[over] - knee) / room))
    return y


def render(name):
    head, macros, chans = read_score(os.path.join(SRC, name + ".mml"))
    tempo = head["tempo"]
    total = None
    parsed = {}
    bar = QUARTER * head["meter"]
    for ch in "ABTN":
        events, ticks = parse_channel(expand(chans.get(ch, ""), macros), ch == "N", bar)
        parsed[ch] = events
        if total is None:
            total = ticks
        elif ticks != total:
            raise ValueError("%s: channel %s has %d ticks, A has %d" % (name, ch, ticks, total))
    if total % bar:
        raise ValueError("%s: %d ticks is not a whole number of bars" % (name, total))
    n_out = int(round(total / QUARTER * 60.0 / tempo * SR))
    n = n_out * OS
    spt = n / total                                  # samples per tick at FS
    bufs = {ch: np.zeros(n + TAIL) for ch in "ABTN"}
    for ch in "ABT":
        kind = "tri" if ch == "T" else "pulse"
        for ev in parsed[ch]:
            add(bufs[ch], int(round(ev["t"] * spt)), melodic(ev, spt, kind))
    for ev in parsed["N"]:
        add(bufs["N"], int(round(ev["t"] * spt)), DRUMS[ev["p"]] * ev["v"] / 15.0)
    for ch in "ABTN":                                 # wrap the tails round the loop
        b = bufs[ch]
        b[:TAIL] += b[n:n + TAIL]
        bufs[ch] = b[:n]

    gains = {"A": 0.24, "B": 0.2, "T": 0.36, "N": 0.34}
    pans = {"A": -0.28, "B": 0.28, "T": 0.0, "N": 0.06}
    left, right = np.zeros(n), np.zeros(n)
    for ch in "ABTN":
        a = (pans[ch] + 1.0) * np.pi / 4
        left += bufs[ch] * gains[ch] * np.cos(a) * np.sqrt(2)
        right += bufs[ch] * gains[ch] * np.sin(a) * np.sqrt(2)
    beats, g = head["echo"]
    if g:
        d = int(round(beats * QUARTER * spt))
        left += g * np.roll(bufs["B"] * gains["B"], d)
        right += g * np.roll(bufs["A"] * gains["A"], d)
    left = band_filter(left)[::OS]
    right = band_filter(right)[::OS]
    pcm = level(np.stack([left, right], axis=1))
    return head, np.round(pcm * 32767).astype("<i2"), total / QUARTER / head["meter"]


def level(mix):
    """Gain to LUFS, drum peaks rounded off by the soft limiter and any true
    peak left over the ceiling limited (circularly, as the loop plays);
    repeated while that moves the loudness."""
    ceiling = 20 * np.log10(CEILING)
    gain = 10 ** ((LUFS - loudness.integrated(mix, SR)) / 20)
    for _ in range(4):
        out = loudness.limit(soft_limit(mix * gain), SR, ceiling, circular=True)[0]
        miss = LUFS - loudness.integrated(out, SR)
        if abs(miss) < 0.05:
            break
        gain *= 10 ** (miss / 20)
    return out


def write_ogg(head, pcm, path):
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "t.wav")
        with wave.open(wav, "wb") as w:
            w.setnchannels(2)
            w.setsampwidth(2)
            w.setframerate(SR)
            w.writeframes(pcm.tobytes())
        subprocess.run(["oggenc", "-Q", "-q", "6", "-s", str(head["serial"]),
                        "-t", head.get("title", ""), "-o", path, wav], check=True)


def main(names):
    os.makedirs(OUT, exist_ok=True)
    for name in names or TRACKS:
        head, pcm, bars = render(name)
        write_ogg(head, pcm, os.path.join(OUT, name + ".ogg"))
        print("%s.ogg: %d bars, %.2f s" % (name, bars, len(pcm) / SR))


if __name__ == "__main__":
    main(sys.argv[1:])
