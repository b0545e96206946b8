#!/usr/bin/env python3
"""Sound effects: short, dry, synthesised recipes written as 16-bit mono
WAV files under data/SE/.

Every effect is built from a few numpy layers (noise through a swept
state-variable filter, pitched sweeps, bell partials, grains) in a buffer
long enough for it to ring out; then it is cut where it has died away and
its loudest 100 ms is set to one loudness (assets/loudness.py, measured as
the game plays it: the mono file on both channels), so the hits and the
spells sit at one level against the music.
Random parts use a fixed seed per effect, so every run writes the same
bytes.
"""
import os
import sys
import wave

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import loudness  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "data", "SE")
SR = 44100
LOUDNESS = -16.0   # LUFS over the loudest 100 ms, played on both speakers
PEAK_DB = -1.5     # dBTP, the most any effect may reach
TAIL_DB = -50.0    # under the peak: where a tail counts as gone


# ---------------------------------------------------------------- helpers

def n_of(sec):
    return int(round(sec * SR))


def time(sec):
    return np.arange(n_of(sec)) / SR


def curve(sec, points):
    """Piecewise-linear curve through (time, value) points."""
    t = time(sec)
    ts, vs = zip(*points)
    return np.interp(t, ts, vs)


def expcurve(sec, points):
    """Like curve() but interpolates in the log domain (for pitches)."""
    ts, vs = zip(*points)
    return np.exp(np.interp(time(sec), ts, np.log(vs)))


def decay(sec, tau, attack=0.002, start=0.0):
    t = time(sec) - start
    env = np.where(t >= 0, np.exp(-np.maximum(t, 0) / tau), 0.0)
    if attack:
        env *= np.clip(t / attack, 0.0, 1.0)
    return env


def phase(f):
    return np.cumsum(f) / SR


def sine(f):
    return np.sin(2 * np.pi * phase(f))


def tri(f):
    p = phase(f) % 1.0
    return 1.0 - 4.0 * np.abs(p - 0.5)


def _blep(t, dt):
    out = np.zeros_like(t)
    a = t < dt
    x = t[a] / dt[a]
    out[a] = x + x - x * x - 1.0
    b = t > 1.0 - dt
    x = (t[b] - 1.0) / dt[b]
    out[b] = x * x + x + x + 1.0
    return out


def pulse(f, duty=0.5):
    dt = np.minimum(np.asarray(f, float) / SR, 0.5)
    p = phase(f) % 1.0
    y = np.where(p < duty, 1.0, -1.0) + _blep(p, dt) - _blep((p - duty) % 1.0, dt)
    return y - (2 * duty - 1)


def saw(f):
    dt = np.minimum(np.asarray(f, float) / SR, 0.5)
    p = phase(f) % 1.0
    return 2.0 * p - 1.0 - _blep(p, dt)


def const(sec, v):
    return np.full(n_of(sec), float(v))


def svf(x, cutoff, q=0.7, mode="band"):
    """Topology-preserving state-variable filter with a per-sample cutoff."""
    cutoff = np.broadcast_to(np.asarray(cutoff, float), x.shape)
    g = np.tan(np.pi * np.clip(cutoff, 10.0, SR * 0.45) / SR)
    k = 1.0 / q
    a1 = 1.0 / (1.0 + g * (g + k))
    a2 = g * a1
    a3 = g * a2
    ic1 = ic2 = 0.0
    low = np.empty_like(x)
    band = np.empty_like(x)
    xs, a1s, a2s, a3s = x.tolist(), a1.tolist(), a2.tolist(), a3.tolist()
    for i in range(len(xs)):
        v3 = xs[i] - ic2
        v1 = a1s[i] * ic1 + a2s[i] * v3
        v2 = ic2 + a2s[i] * ic1 + a3s[i] * v3
        ic1 = 2.0 * v1 - ic1
        ic2 = 2.0 * v2 - ic2
        low[i] = v2
        band[i] = v1
    if mode == "low":
        return low
    if mode == "band":
        return band * k
    return x - k * band - low


def brown(rng, n):
    w = rng.standard_normal(n)
    b = np.cumsum(w)
    b -= np.convolve(b, np.ones(441) / 441, mode="same")     # keep it centred
    return b / (np.abs(b).max() + 1e-9)


def crackle(rng, sec, rate, env, bright=3000.0):
    """Sparse random snaps, the pops of burning wood."""
    n = n_of(sec)
    x = np.zeros(n)
    t = 0.0
    while True:
        t += rng.exponential(1.0 / rate)
        i = int(t * SR)
        if i >= n - 200:
            break
        length = int(rng.uniform(0.0015, 0.005) * SR)
        x[i:i + length] += rng.uniform(0.3, 1.0) * rng.choice((-1, 1)) * np.exp(-np.arange(length) / (length / 3))
    return svf(x, bright, 0.8, "high") * env


def bell(sec, f, tau, start=0.0, partials=((1, 1.0), (2.76, 0.35), (5.4, 0.12))):
    t = time(sec) - start
    on = t >= 0
    y = np.zeros(len(t))
    for ratio, amp in partials:
        if f * ratio > 15000:
            continue
        y += amp * np.sin(2 * np.pi * f * ratio * np.maximum(t, 0)) * np.exp(-np.maximum(t, 0) / (tau / ratio ** 0.5))
    y *= on * np.clip(t / 0.002, 0.0, 1.0)
    return y


def at(sec, y, start):
    """Places a layer at a start time inside a buffer of the given length."""
    out = np.zeros(n_of(sec))
    i = n_of(start)
    m = min(len(y), len(out) - i)
    out[i:i + m] = y[:m]
    return out


def note(name):
    names = {"c": 0, "d": 2, "e": 4, "f": 5, "g": 7, "a": 9, "b": 11}
    p = names[name[0]] + (1 if "#" in name else 0) - (1 if name[1] == "b" and len(name) > 2 else 0)
    octave = int(name[-1])
    return 440.0 * 2 ** ((12 * (octave + 1) + p - 69) / 12)


def finish(x):
    """Cut where the sound has died away (TAIL_DB under its peak), soften
    both ends, then set the loudest 100 ms to the common loudness."""
    x = x / (np.abs(x).max() + 1e-12)
    loud = np.nonzero(np.abs(x) > 10 ** (TAIL_DB / 20))[0]
    if len(x) - loud[-1] <= n_of(0.01):
        raise ValueError("still sounding at the end of its buffer")
    x = x[: loud[-1] + 1]
    rise = n_of(0.0015)
    x[:rise] *= np.linspace(0.0, 1.0, rise)
    fade = n_of(0.01)
    x[-fade:] *= 0.5 + 0.5 * np.cos(np.linspace(0.0, np.pi, fade))
    for _ in range(4):
        x = x * 10 ** ((LOUDNESS - loudness.loudest(x, SR, 0.1, dual_mono=True)) / 20)
        if loudness.true_peak(x) <= PEAK_DB:
            return x
        x = loudness.limit(x, SR, PEAK_DB - 0.1)[0][:, 0]     # round off the onset's peak
    raise ValueError("peak over %.1f dBTP at the common loudness" % PEAK_DB)


def write(path, x):
    full = os.path.join(OUT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    pcm = np.round(finish(x) * 32767).astype("<i2")
    with wave.open(full, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(pcm.tobytes())
    return len(pcm) / SR


# ---------------------------------------------------------------- recipes
# In a recipe, end is where its envelopes and sweeps end and s the length of
# its buffer, long enough for every layer to ring out (finish() checks).

def swish(rng, sec, f0, f1, dur, q=1.6):
    nz = rng.standard_normal(n_of(sec))
    cut = expcurve(sec, [(0, f0), (dur, f1), (sec, f1)])
    env = curve(sec, [(0, 0.5), (dur * 0.7, 1.0), (dur, 0.3), (dur * 1.6, 0.0), (sec, 0.0)])
    return svf(nz, cut, q, "band") * env


def thud(sec, f0, f1, tau, start=0.0, drop=0.03):
    t = time(sec) - start
    f = f1 + (f0 - f1) * np.exp(-np.maximum(t, 0) / drop)
    y = np.sin(2 * np.pi * np.cumsum(np.where(t >= 0, f, 0.0)) / SR)
    return y * decay(sec, tau, 0.001, start)


def click(rng, sec, start, length=0.006, bright=2500.0):
    nz = rng.standard_normal(n_of(sec))
    return svf(nz, bright, 0.9, "high") * decay(sec, length, 0.0003, start)


def smack(rng, sec, start, centre, tau):
    return svf(rng.standard_normal(n_of(sec)), centre, 1.1, "band") * decay(sec, tau, 0.0008, start)


def attack1(rng):
    s = 0.6
    hit = 0.045
    x = 0.6 * swish(rng, s, 1800, 5200, 0.05)
    x += 0.35 * click(rng, s, hit, 0.004, 3000)
    x += 0.8 * smack(rng, s, hit, 1300, 0.025)
    x += 1.0 * thud(s, 220, 80, 0.08, hit)
    return x


def attack2(rng):
    end, s = 0.36, 0.8
    hit = 0.055
    x = 0.6 * swish(rng, s, 900, 2600, 0.06, 1.3)
    x += 0.3 * click(rng, s, hit, 0.006, 1800)
    x += 0.8 * smack(rng, s, hit, 700, 0.035)
    x += 1.0 * thud(s, 150, 52, 0.11, hit)
    grit = pulse(expcurve(s, [(0, 110), (end, 60)]), 0.25)
    x += 0.2 * svf(grit, 1500, 0.7, "low") * decay(s, 0.05, 0.001, hit)
    x += 1.3 * smack(rng, s, hit, 1800, 0.03)           # 1-3 kHz crack: carries on small speakers
    x += 0.65 * smack(rng, s, hit + 0.004, 2800, 0.018)
    return x


def damage1(rng):
    end, s = 0.34, 0.7
    f = expcurve(s, [(0, 720), (0.16, 150), (end, 120)])
    x = 0.45 * pulse(f, 0.25) * decay(s, 0.11, 0.001)
    x = svf(x, 4500, 0.7, "low")
    x += 0.6 * svf(rng.standard_normal(n_of(s)), expcurve(s, [(0, 3000), (end, 900)]), 1.0, "band") * decay(s, 0.05, 0.0005)
    x += 0.6 * thud(s, 160, 60, 0.06)
    return x


def magic1(rng):
    end, s = 0.75, 2.2
    x = np.zeros(n_of(s))
    for i, n in enumerate(("c6", "e6", "g6", "c7", "e7")):
        x += 0.32 * bell(s, note(n), 0.32, 0.045 * i)
    air = svf(rng.standard_normal(n_of(s)), expcurve(s, [(0, 2500), (0.3, 7000), (end, 9000)]), 2.0, "band")
    x += 0.35 * air * curve(s, [(0, 0.4), (0.12, 1.0), (end, 0.0)])
    x += 0.18 * tri(expcurve(s, [(0, 520), (0.25, 1040), (end, 1046)])) * decay(s, 0.18, 0.005)
    return x


def magic2(rng):
    end, s = 0.75, 1.6
    x = np.zeros(n_of(s))
    for i, n in enumerate(("e5", "c5", "a4", "f4")):
        f = const(s, note(n)) * (1 + 0.012 * np.sin(2 * np.pi * 7 * time(s)))
        layer = pulse(f, 0.125) + 0.6 * pulse(f * 1.007, 0.25)
        x += 0.16 * svf(layer, 2400, 0.7, "low") * decay(s, 0.22, 0.004, 0.07 * i)
    low = svf(rng.standard_normal(n_of(s)), expcurve(s, [(0, 1800), (end, 300)]), 1.5, "band")
    x += 0.4 * low * curve(s, [(0, 0.5), (0.15, 1.0), (end, 0.0)])
    return x


def levelup1(rng):
    s = 1.8
    x = np.zeros(n_of(s))
    run = ("c5", "e5", "g5", "c6", "e6", "g6")
    step = 0.07
    for i, n in enumerate(run):
        f = const(s, note(n))
        x += 0.22 * pulse(f, 0.25) * decay(s, 0.09, 0.002, step * i) * (time(s) >= step * i)
        x += 0.2 * bell(s, note(n), 0.25, step * i)
    top = step * len(run)
    trem = 1 + 0.25 * np.sin(2 * np.pi * 9 * time(s))
    for n, a in (("c7", 0.3), ("g6", 0.22), ("e6", 0.2)):
        x += a * bell(s, note(n), 0.45, top) * trem
        f = const(s, note(n))
        x += 0.08 * pulse(f, 0.125) * decay(s, 0.35, 0.01, top) * (time(s) >= top)
    x += 0.3 * tri(const(s, note("c4"))) * decay(s, 0.35, 0.004, top) * (time(s) >= top)
    sparkle = svf(rng.standard_normal(n_of(s)), 9000, 3.0, "band")
    x += 0.12 * sparkle * decay(s, 0.4, 0.05, top)
    # damp the bells from 1.25 s, so the tower music comes back on time
    t = time(s)
    x *= np.where(t > 1.25, np.exp(-(t - 1.25) / 0.08), 1.0)
    return x


def getmagic(rng):
    end, s = 0.95, 2.5
    f = expcurve(s, [(0, 500), (0.28, 2200), (end, 2300)]) * (1 + 0.01 * np.sin(2 * np.pi * 11 * time(s)))
    x = 0.3 * sine(f) * curve(s, [(0, 0.6), (0.25, 1.0), (0.4, 0.2), (end, 0.0)])
    x += 0.12 * svf(pulse(f / 2, 0.125), 5000, 0.7, "low") * curve(s, [(0, 0.5), (0.25, 1.0), (0.35, 0.0), (end, 0.0)])
    for n, a in (("a6", 0.3), ("c#7", 0.25), ("e7", 0.22), ("a7", 0.12)):
        x += a * bell(s, note(n), 0.38, 0.26)
    for _ in range(9):
        x += 0.08 * bell(s, rng.uniform(3500, 7000), 0.06, rng.uniform(0.05, 0.7))
    return x


def roar(rng, sec, cut, env, q=0.9):
    nz = rng.standard_normal(n_of(sec))
    body = svf(nz, cut, q, "low")
    flick = 1 + 0.35 * svf(rng.standard_normal(n_of(sec)), 14.0, 0.7, "low") * 30
    return body * env * np.clip(flick, 0.2, 2.0)


def fire(rng):
    end, s = 0.62, 1.2
    cut = expcurve(s, [(0, 700), (0.08, 2600), (0.3, 1500), (end, 600)])
    x = roar(rng, s, cut, curve(s, [(0, 0.3), (0.05, 1.0), (0.2, 0.7), (end, 0.0)]))
    x += 0.5 * at(s, crackle(rng, end, 45, curve(end, [(0, 1), (end, 0.2)])), 0)
    x += 0.35 * brown(rng, n_of(s)) * decay(s, 0.2, 0.02)
    return x


def fireball(rng):
    end, s = 0.75, 1.6
    x = 0.7 * swish(rng, s, 300, 1800, 0.2, 1.2)
    cut = expcurve(s, [(0, 400), (0.2, 400), (0.24, 3000), (end, 500)])
    x += roar(rng, s, cut, decay(s, 0.2, 0.015, 0.2))
    x += 0.9 * thud(s, 120, 40, 0.16, 0.2, 0.05)
    x += 0.45 * crackle(rng, s, 35, decay(s, 0.3, 0.01, 0.2))
    return x


def firewall(rng):
    end, s = 1.05, 1.2
    cut = expcurve(s, [(0, 350), (0.55, 3200), (0.8, 2500), (end, 700)])
    env = curve(s, [(0, 0.35), (0.25, 0.8), (0.55, 1.0), (0.75, 0.9), (end, 0.0)])
    x = roar(rng, s, cut, env, 0.8)
    x += 0.3 * roar(rng, s, cut * 0.35, env, 1.2)
    x += 0.55 * crackle(rng, s, 90, env)
    x += 0.45 * brown(rng, n_of(s)) * env
    return x


def hyperfire(rng):
    end, s = 1.45, 1.6
    env = curve(s, [(0, 0.4), (0.1, 0.7), (0.6, 1.0), (0.95, 0.85), (end, 0.0)])
    cut = expcurve(s, [(0, 300), (0.7, 4500), (1.0, 3000), (end, 800)])
    x = roar(rng, s, cut, env, 0.8)
    x += 0.7 * brown(rng, n_of(s)) * env
    rise = expcurve(s, [(0, 70), (0.75, 380), (end, 300)])
    x += 0.28 * svf(saw(rise) + saw(rise * 1.5), expcurve(s, [(0, 400), (0.75, 2500), (end, 900)]), 0.9, "low") * env
    x += 0.6 * crackle(rng, s, 120, env)
    x += 0.9 * thud(s, 110, 38, 0.25, 0.0, 0.08)
    return x


def superfire(rng):
    end, s = 0.95, 2.1
    cut = expcurve(s, [(0, 5000), (0.15, 2400), (0.5, 1100), (end, 500)])
    x = roar(rng, s, cut, decay(s, 0.35, 0.004), 0.8)
    x += 0.3 * roar(rng, s, cut * 0.4, decay(s, 0.3, 0.004), 1.2)
    x += 0.55 * thud(s, 110, 40, 0.12, 0.0, 0.05)
    x += 0.55 * crackle(rng, s, 70, decay(s, 0.4, 0.01, 0.05))
    x += 0.4 * brown(rng, n_of(s)) * decay(s, 0.3, 0.01)
    return x


def rustle(rng, sec, grains, lo=1800, hi=6500, span=None):
    span = span or sec * 0.8
    x = np.zeros(n_of(sec))
    for i in range(grains):
        st = (rng.uniform(0, 1) ** 1.6) * span
        ln = rng.uniform(0.012, 0.045)
        cen = rng.uniform(lo, hi)
        nz = rng.standard_normal(n_of(ln * 3))
        g = svf(nz, cen, 1.8, "band") * decay(ln * 3, ln / 3, 0.002)
        x += at(sec, g, st) * rng.uniform(0.4, 1.0)
    return x


def leaf(rng):
    end, s = 0.55, 0.7
    x = rustle(rng, s, 34, span=0.8 * end)
    x += 0.35 * swish(rng, s, 1500, 3500, 0.15, 1.0)
    x[: n_of(0.01)] += 0.6 * svf(rng.standard_normal(n_of(0.01)), 4000, 1.2, "band") * np.linspace(0.3, 1.0, n_of(0.01))
    return x


def bubble(sec, start, f0, size=0.05):
    t = time(sec) - start
    tt = np.maximum(t, 0)
    f = f0 * (1 + 1.6 * tt / size)
    y = np.sin(2 * np.pi * np.cumsum(np.where(t >= 0, f, 0.0)) / SR)
    return y * np.where(t >= 0, np.exp(-tt / (size * 0.7)), 0.0) * np.clip(tt / 0.002, 0, 1)


def leafpoison(rng):
    end, s = 0.72, 1.3
    x = np.zeros(n_of(s))
    x += 0.6 * bubble(s, 0.0, 260, 0.07)
    for _ in range(11):
        x += rng.uniform(0.3, 0.7) * bubble(s, rng.uniform(0.03, 0.55), rng.uniform(320, 900), rng.uniform(0.03, 0.06))
    blorp = expcurve(s, [(0, 180), (0.3, 110), (end, 90)]) * (1 + 0.08 * np.sin(2 * np.pi * 13 * time(s)))
    x += 0.35 * sine(blorp) * decay(s, 0.25, 0.01)
    x += 0.3 * rustle(rng, s, 10, 1200, 3500, 0.3)
    return x


def leafsword(rng):
    s = 1.3
    x = 0.8 * swish(rng, s, 1200, 8000, 0.08, 2.2)
    ring = np.zeros(n_of(s))
    for f, a, tau in ((2130, 0.4, 0.22), (3390, 0.3, 0.16), (5210, 0.2, 0.1), (7040, 0.1, 0.07)):
        ring += a * np.sin(2 * np.pi * f * time(s)) * decay(s, tau, 0.001, 0.06)
    x += ring
    x += 0.5 * rustle(rng, s, 18, 2000, 6000, 0.35) * (time(s) > 0.07)
    return x


def trick(rng):
    end, s = 0.62, 1.3
    up = expcurve(s, [(0, 300), (0.35, 1400), (end, 1500)])
    down = expcurve(s, [(0, 1400), (0.35, 300), (end, 280)])
    wob = 1 + 0.03 * np.sin(2 * np.pi * 16 * time(s))
    env = curve(s, [(0, 0.6), (0.05, 1.0), (0.3, 0.8), (0.45, 0.15), (end, 0.0)])
    x = 0.3 * pulse(up * wob, 0.25) * env + 0.3 * pulse(down * wob, 0.125) * env
    x = svf(x, 5000, 0.7, "low")
    x += 0.35 * bell(s, note("e7"), 0.12, 0.4) + 0.3 * bell(s, note("b6"), 0.12, 0.46)
    x += 0.45 * rustle(rng, s, 14, 2000, 6000, 0.2)
    return x


def lightning(rng):
    end, s = 1.05, 1.2
    crack = rng.uniform(-1, 1, n_of(s)) * decay(s, 0.015, 0.0003)
    zapf = expcurve(s, [(0, 2600), (0.12, 700), (end, 600)]) * (1 + 0.3 * rng.standard_normal(n_of(s)))
    zap = saw(np.abs(zapf)) * decay(s, 0.07, 0.0005)
    x = 0.6 * crack + 0.35 * zap
    sizzle = svf(rng.standard_normal(n_of(s)), 3500, 1.0, "band")
    x += 0.35 * sizzle * decay(s, 0.12, 0.001) * (1 + np.sign(np.sin(2 * np.pi * 37 * time(s)))) / 2
    x += 0.5 * crackle(rng, s, 160, decay(s, 0.15, 0.0, 0.0), 1500)
    rumble = svf(brown(rng, n_of(s)), expcurve(s, [(0, 900), (end, 160)]), 0.8, "low")
    x += 0.95 * rumble / (np.abs(rumble).max() + 1e-9) * curve(s, [(0, 0.2), (0.05, 1.0), (0.4, 0.55), (end, 0.0)])
    return x


def punch(rng):
    s = 0.6
    x = 0.9 * thud(s, 160, 48, 0.08, 0.0, 0.025)
    x += 0.6 * svf(rng.standard_normal(n_of(s)), 2000, 0.7, "low") * decay(s, 0.012, 0.0005)
    x += 0.4 * svf(rng.standard_normal(n_of(s)), 650, 1.5, "band") * decay(s, 0.035, 0.001)
    x += 1.6 * smack(rng, s, 0.0, 1500, 0.025)           # 1-3 kHz knock: carries on small speakers
    x += 0.9 * smack(rng, s, 0.002, 2600, 0.015)
    return x


def sealed(rng):
    end, s = 0.95, 2.0
    env = curve(s, [(0, 0.5), (0.08, 1.0), (0.55, 0.85), (end, 0.0)])
    f = expcurve(s, [(0, 130), (0.5, 110), (end, 108)])
    hum = saw(f) + 0.7 * saw(f * 1.5 * 1.004) + 0.5 * saw(f * 2 * 0.997)
    hum = svf(hum, expcurve(s, [(0, 2200), (end, 700)]), 1.4, "low")
    trem = 1 + 0.25 * np.sin(2 * np.pi * 7 * time(s))
    x = 0.5 * hum * env * trem
    x += 0.2 * sine(f * 4) * env
    x += 0.3 * bell(s, note("e6"), 0.2, 0.0) + 0.25 * bell(s, note("b5"), 0.3, 0.5)
    return x


def water(rng):
    end, s = 0.72, 0.9
    cut = expcurve(s, [(0, 3500), (0.12, 1600), (end, 700)])
    x = svf(rng.standard_normal(n_of(s)), cut, 1.3, "band") * curve(s, [(0, 0.6), (0.02, 1.0), (0.18, 0.45), (end, 0.0)])
    x += 0.5 * thud(s, 260, 120, 0.05, 0.0, 0.02)
    for _ in range(9):
        x += rng.uniform(0.2, 0.45) * bubble(s, rng.uniform(0.08, 0.5), rng.uniform(700, 1900), rng.uniform(0.015, 0.03))
    return x


def watergun(rng):
    end, s = 0.55, 0.7
    t = time(s)
    puls = 0.75 + 0.25 * np.sin(2 * np.pi * 14 * t)
    env = curve(s, [(0, 0.5), (0.015, 1.0), (0.28, 0.85), (0.42, 0.0), (end, 0.0)]) * puls
    x = svf(rng.standard_normal(n_of(s)), expcurve(s, [(0, 2200), (0.3, 3800), (end, 3000)]), 1.6, "band") * env
    x += 0.4 * svf(rng.standard_normal(n_of(s)), 700, 1.0, "band") * decay(s, 0.04, 0.001)
    for st, f in ((0.33, 1300), (0.4, 1700), (0.47, 1100)):
        x += 0.3 * bubble(s, st, f, 0.02)
    return x


EFFECTS = [
    ("Attack1.wav", attack1), ("Attack2.wav", attack2), ("Damage1.wav", damage1),
    ("GetMagic.wav", getmagic), ("LevelUp1.wav", levelup1),
    ("Magic1.wav", magic1), ("Magic2.wav", magic2),
    ("Fire/Fire.wav", fire), ("Fire/FireBall.wav", fireball), ("Fire/FireWall.wav", firewall),
    ("Fire/HyperFire.wav", hyperfire), ("Fire/SuperFire.wav", superfire),
    ("Leaf/Leaf.wav", leaf), ("Leaf/LeafPoison.wav", leafpoison),
    ("Leaf/LeafSword.wav", leafsword), ("Leaf/Trick.wav", trick),
    ("Normal/Lightning.wav", lightning), ("Normal/Punch.wav", punch), ("Normal/Sealed.wav", sealed),
    ("Water/Water.wav", water), ("Water/WaterGun.wav", watergun),
]


def main(only):
    for i, (path, recipe) in enumerate(EFFECTS):
        if only and not any(o in path for o in only):
            continue
        rng = np.random.default_rng(9100 + i)
        try:
            secs = write(path, recipe(rng))
        except ValueError as e:
            sys.exit("%s: %s" % (path, e))
        print("%-22s %.2f s" % (path, secs))


if __name__ == "__main__":
    main(sys.argv[1:])
