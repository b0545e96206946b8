"""Battle effect sheets: fire, leaf, lightning, hits, water, poison, the
element orb and the range-preview boxes.

Every cell is parametric SVG rendered with rsvg-convert; random placement
uses fixed seeds so each run writes the same bytes.  Outputs go to
data/effect/.
"""
import math
import os
import random
import sys

import numpy
from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from palette import RAMPS, hexc, outline, sheet, save_png, svg_to_image  # noqa: E402

OUT = "data/effect/"
CELL = 96

FIRE_HI, FIRE_MID, FIRE_LO = RAMPS["flame"]          # yellow, orange, red-orange
FIRE_RED = RAMPS["fire"][1]
FIRE_LINE = outline(RAMPS["fire"][2])
LEAF_HI, LEAF_MID, LEAF_LO = RAMPS["leaf"]
LEAF_LINE = outline(LEAF_LO)
WATER_HI, WATER_MID, WATER_LO = RAMPS["water"]
WATER_LINE = outline(WATER_LO)
LAV_HI, LAV_MID, LAV_LO = RAMPS["lavender"]
LAV_LINE = outline(LAV_LO)
POI_HI, POI_MID, POI_LO = RAMPS["poison"]
POI_LINE = outline(POI_LO)
SMOKE = RAMPS["stone"]
WHITE = (255, 255, 255)
BOLT_HI = (255, 255, 236)
BOLT_MID = (255, 236, 128)
BOLT_GLOW = (170, 200, 255)
BOLT_LINE = (64, 60, 128)


# ---------------------------------------------------------------- rendering

FILTERS = "".join(
    '<filter id="b%d" x="-100%%" y="-100%%" width="300%%" height="300%%">'
    '<feGaussianBlur stdDeviation="%g"/></filter>' % (i, s)
    for i, s in enumerate((0.6, 1.2, 2.0, 3.0, 4.5, 7.0)))


def render(body, w=CELL, h=CELL, pad=40):
    """Render SVG body drawn in cell coordinates; the padding keeps blurs
    near the edges from being clipped."""
    W, H = w + 2 * pad, h + 2 * pad
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
           'viewBox="%d %d %d %d"><defs>%s</defs>%s</svg>'
           % (W, H, -pad, -pad, W, H, FILTERS, body))
    img = svg_to_image(svg, W, H).crop((pad, pad, pad + w, pad + h))
    return clean(img)


def clean(img):
    """Drop the faintest pixels (their unpremultiplied colour is noise) and
    keep clear of the game's colour key."""
    a = numpy.array(img)
    a[a[..., 3] <= 2] = 0
    key = (a[..., 0] == 255) & (a[..., 1] == 0) & (a[..., 2] == 255)
    a[key, 0:3] = (250, 0, 250)
    return Image.fromarray(a, "RGBA")


def f2(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def g(body, blur=None, opacity=None, transform=None):
    a = ""
    if blur is not None:
        a += ' filter="url(#b%d)"' % blur
    if opacity is not None:
        a += ' opacity="%s"' % f2(opacity)
    if transform:
        a += ' transform="%s"' % transform
    return "<g%s>%s</g>" % (a, body)


def path(d, fill=None, stroke=None, sw=1.0, opacity=None, extra=""):
    a = ' fill="%s"' % (hexc(fill) if fill else "none")
    if stroke:
        a += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (
            hexc(stroke), f2(sw))
    if opacity is not None:
        a += ' opacity="%s"' % f2(opacity)
    return '<path d="%s"%s%s/>' % (d, a, extra)


def circle(cx, cy, r, fill=None, stroke=None, sw=1.0, opacity=None):
    a = ' fill="%s"' % (hexc(fill) if fill else "none")
    if stroke:
        a += ' stroke="%s" stroke-width="%s"' % (hexc(stroke), f2(sw))
    if opacity is not None:
        a += ' opacity="%s"' % f2(opacity)
    return '<circle cx="%s" cy="%s" r="%s"%s/>' % (f2(cx), f2(cy), f2(max(r, 0.01)), a)


def ellipse(cx, cy, rx, ry, fill=None, stroke=None, sw=1.0, opacity=None, rot=0):
    a = ' fill="%s"' % (hexc(fill) if fill else "none")
    if stroke:
        a += ' stroke="%s" stroke-width="%s"' % (hexc(stroke), f2(sw))
    if opacity is not None:
        a += ' opacity="%s"' % f2(opacity)
    if rot:
        a += ' transform="rotate(%s %s %s)"' % (f2(rot), f2(cx), f2(cy))
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s/>' % (
        f2(cx), f2(cy), f2(max(rx, 0.01)), f2(max(ry, 0.01)), a)


def poly(points, closed=True):
    d = "M" + " L".join("%s,%s" % (f2(x), f2(y)) for x, y in points)
    return d + (" Z" if closed else "")


def smooth(points, closed=True):
    """Catmull-Rom through the points as cubic Beziers."""
    n = len(points)
    if n < 3:
        return poly(points, closed)
    d = "M%s,%s" % (f2(points[0][0]), f2(points[0][1]))
    last = n if closed else n - 1
    for i in range(last):
        p0 = points[(i - 1) % n] if (closed or i > 0) else points[0]
        p1 = points[i % n]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if (closed or i + 2 < n) else points[-1]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += " C%s,%s %s,%s %s,%s" % tuple(f2(v) for v in (c1 + c2 + p2))
    return d + (" Z" if closed else "")


def star(cx, cy, r_out, r_in, n, rot=0.0):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = rot + i * math.pi / n - math.pi / 2
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return poly(pts)


def sparkle(cx, cy, r, colour, core=WHITE, opacity=1.0):
    """Four-point twinkle."""
    return g(path(star(cx, cy, r, r * 0.28, 4), fill=colour) +
             circle(cx, cy, r * 0.22, fill=core), opacity=opacity)


# ---------------------------------------------------------------- flames

def tongue(cx, cy, w, h, lean=0.0):
    """A flame tongue: round bottom centred on (cx, cy), tip h above."""
    r = w / 2
    tx, ty = cx + lean, cy - h
    return ("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s A%s,%s 0 0 1 %s,%s Z" % tuple(
        f2(v) for v in (cx - r, cy,
                        cx - r, cy - h * 0.42, tx - r * 0.55 + lean * 0.2, cy - h * 0.68, tx, ty,
                        tx + r * 0.45 + lean * 0.2, cy - h * 0.62, cx + r, cy - h * 0.4, cx + r, cy,
                        r, r, cx - r, cy)))


def flame_parts_svg(parts, k, dx=0.0, dy=0.0):
    """Parts scaled by k about their own base: ('t', cx, cy, w, h, lean) or
    ('c', cx, cy, r)."""
    out = []
    for p in parts:
        if p[0] == "t":
            _, cx, cy, w, h, lean = p
            out.append(tongue(cx + dx * w, cy + dy * w, w * k, h * (0.15 + 0.85 * k), lean * k))
        else:
            _, cx, cy, r = p
            out.append(circ_d(cx + dx * r, cy + dy * r, r * k))
    return out


def circ_d(cx, cy, r):
    return "M%s,%s A%s,%s 0 1 0 %s,%s A%s,%s 0 1 0 %s,%s Z" % tuple(
        f2(v) for v in (cx - r, cy, r, r, cx + r, cy, r, r, cx - r, cy))


def flame(parts, ow=1.4, glow=0.5, tones=(FIRE_RED, FIRE_MID, FIRE_HI, WHITE),
          line=FIRE_LINE, opacity=1.0, core=True):
    """A fire mass in three or four tones with a dark rim and a soft glow.
    The inner tones sit a little left of centre: the right rim reads as the
    shaded side."""
    def layer(k, colour, dx=0.0, dy=0.0, stroke=None):
        s = []
        for item in flame_parts_svg(parts, k, dx, dy):
            s.append(path(item, fill=colour, stroke=stroke, sw=ow * 2))
        return "".join(s)
    body = ""
    if glow:
        body += g(layer(1.25, FIRE_LO if tones[0] == FIRE_RED else tones[0]), blur=4, opacity=glow)
    body += layer(1.0, line, stroke=line)
    body += layer(1.0, tones[0])
    body += layer(0.74, tones[1], dx=-0.06, dy=0.02)
    body += layer(0.48, tones[2], dx=-0.08, dy=0.05)
    if core and len(tones) > 3:
        body += g(layer(0.24, tones[3], dx=-0.08, dy=0.08), opacity=0.85)
    return g(body, opacity=opacity if opacity < 1 else None)


def embers(rng, n, x0, x1, y0, y1, size=1.6, opacity=1.0, colour=FIRE_HI):
    s = ""
    for _ in range(n):
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        r = size * rng.uniform(0.6, 1.2)
        s += circle(x, y, r * 2.2, fill=FIRE_MID, opacity=0.35 * opacity)
        s += circle(x, y, r, fill=colour, opacity=opacity)
    return s


def smoke(puffs, opacity=0.8, tone=SMOKE):
    """Puffs of soft grey-lavender smoke: (cx, cy, r)."""
    hi, mid, lo = tone
    body = "".join(circle(x, y, r, fill=outline(lo), stroke=outline(lo), sw=2.4) for x, y, r in puffs)
    body += "".join(circle(x, y, r, fill=lo) for x, y, r in puffs)
    body += "".join(circle(x - r * 0.15, y - r * 0.15, r * 0.78, fill=mid) for x, y, r in puffs)
    body += "".join(circle(x - r * 0.35, y - r * 0.35, r * 0.35, fill=hi) for x, y, r in puffs)
    return g(body, opacity=opacity)


def blaze_parts(rng, cx, floor, r, h, n, spread=1.0):
    """A dome of fire on the floor with tongues rising from it."""
    parts = [("c", cx, floor - r * 0.7, r), ("c", cx - r * 0.55, floor - r * 0.45, r * 0.7),
             ("c", cx + r * 0.55, floor - r * 0.45, r * 0.7)]
    for i in range(n):
        t = (i + 0.5) / n * 2 - 1
        x = cx + t * r * 1.05 * spread + rng.uniform(-2, 2)
        hh = h * (1 - 0.5 * t * t) * (0.72 + 0.28 * ((i * 7) % 3) / 2) * rng.uniform(0.9, 1.0)
        w = r * rng.uniform(0.55, 0.8)
        parts.append(("t", x, floor - r * 0.55, w, hh, rng.uniform(-4, 4) + t * 5))
    parts.sort(key=lambda p: 0 if p[0] == "t" else 1)
    return parts


# ---------------------------------------------------------------- Fire.png

def great_fire(i):
    """Cells 0-9: a blaze bursting from the floor (cell bottom) and dying."""
    rng = random.Random(100 + i)
    floor = 94
    cx = 48
    s = ""
    if i == 0:
        s += ellipse(cx, floor, 20, 4, fill=FIRE_MID, opacity=0.45)
        s += flame([("t", cx, floor - 6, 12, 22, 2), ("t", cx - 7, floor - 3, 8, 12, -2),
                    ("t", cx + 7, floor - 3, 8, 14, 3)])
        s += embers(rng, 6, 28, 68, 50, 86)
        return s
    # dome radius, tongue height, tongue count, smoke, embers
    table = {1: (24, 38, 5), 2: (31, 58, 7), 3: (34, 66, 8), 4: (30, 58, 7),
             5: (25, 48, 6), 6: (19, 36, 5), 7: (13, 24, 4), 8: (8, 15, 3)}
    if i >= 4:
        k = i - 4
        rs = random.Random(300 + i)
        puffs = []
        for j in range(3 + min(k, 2)):
            puffs.append((cx + rs.uniform(-24, 24), 20 - k * 2 + rs.uniform(-6, 6),
                          rs.uniform(5, 7.5) + k * 0.7))
        s += smoke(puffs, opacity=max(0.15, 0.7 - 0.1 * k))
    if i in table:
        r, h, n = table[i]
        if i == 1:
            s += ellipse(cx, floor, 46, 7, stroke=FIRE_HI, sw=3, opacity=0.8)
            s += ellipse(cx, floor, 46, 7, stroke=FIRE_MID, sw=1.2, opacity=0.9)
        s += ellipse(cx, floor - 2, r * 1.5, 5, fill=FIRE_MID, opacity=0.5)
        parts = blaze_parts(rng, cx, floor, r, h, n)
        if i >= 4:
            # tongues breaking off and rising
            for k in range(2 if i < 7 else 1):
                x = cx + rng.uniform(-r, r) * 0.9
                parts.append(("t", x, floor - h * 0.95 - rng.uniform(0, 8), r * 0.35, r * 0.6, rng.uniform(-3, 3)))
        s += flame(parts, glow=0.55 if i < 5 else 0.4)
        if i == 1:
            s += circle(cx - 3, floor - 18, 11, fill=WHITE, opacity=0.9)
            s += g(circle(cx - 3, floor - 18, 16, fill=WHITE), blur=3, opacity=0.6)
    s += embers(rng, 10 if i < 5 else 14 - i, 10, 86, 10 + max(0, 4 - i) * 8, 90, opacity=1 - 0.07 * i)
    return s


def fist(cx, cy, scale=1.0, opacity=1.0):
    """A fist of living fire punching downward, knuckles at the bottom."""
    t = "translate(%s %s) scale(%s)" % (f2(cx), f2(cy), f2(scale))
    hi, mid, lo = FIRE_HI, FIRE_MID, FIRE_LO
    ln = FIRE_LINE
    knuckles = [(-9.5, 9), (-3.2, 10), (3.2, 10), (9.5, 9)]
    body = "M-14,-10 Q-14,-16 -8,-16 L8,-16 Q14,-16 14,-10 L14,8 L-14,8 Z"
    wrist = "M-9,-28 L9,-28 L10,-14 L-10,-14 Z"
    thumb = "M-15,-4 Q-16,-10 -9,-10 L4,-8 Q8,-6 5,-2 L-10,0 Q-15,1 -15,-4 Z"
    s = ""
    s += path(wrist, fill=ln, stroke=ln, sw=3)
    s += path(body, fill=ln, stroke=ln, sw=3)
    s += "".join(circle(x, y, 5.2, fill=ln, stroke=ln, sw=3) for x, y in knuckles)
    s += path(wrist, fill=lo)
    s += path("M-9,-28 L2,-28 L1,-14 L-10,-14 Z", fill=mid)
    s += path(body, fill=mid)
    s += "".join(circle(x, y, 5.2, fill=mid) for x, y in knuckles)
    # shade on the right, light on the upper left
    s += path("M8,-16 Q14,-16 14,-10 L14,8 L9,8 L9,-16 Z", fill=lo)
    s += circle(9.5, 9, 5.2, fill=lo)
    s += "".join(circle(x - 1.2, y - 1.4, 2.6, fill=hi) for x, y in knuckles[:3])
    # finger creases
    s += "".join(path("M%s,1 L%s,12" % (f2(x), f2(x)), stroke=ln, sw=1.2) for x in (-6.4, 0, 6.4))
    s += path(thumb, fill=mid, stroke=ln, sw=1.3)
    s += path("M-13,-5 Q-12,-8 -8,-8 L2,-7", stroke=hi, sw=1.8)
    s += path("M-11,-14 L4,-14", stroke=hi, sw=2)
    return g(s, transform=t, opacity=opacity if opacity < 1 else None)


def fist_trail(rng, cx, top, bottom, width):
    """Flames streaming upward off a falling fist."""
    parts = []
    n = 5
    for k in range(n):
        t = (k + 0.5) / n * 2 - 1
        x = cx + t * width * 0.5
        h = (bottom - top) * (1 - 0.45 * t * t) * rng.uniform(0.85, 1.0)
        parts.append(("t", x, bottom, width * 0.42, h, rng.uniform(-3, 3)))
    return flame(parts, glow=0.5)


def fire_fist(i):
    """Cells 10-15: the fist drops from above, lands on the target's head
    and bursts.  The floor is 80 px down the cell."""
    rng = random.Random(200 + i)
    s = ""
    hit = (48, 40)
    if i == 10:
        s += speedlines(rng, 48, -4, 8, 2, FIRE_HI, gap=40)
        s += fist_trail(rng, 48, -14, 20, 38)
        s += fist(48, 12, 0.85)
    elif i == 11:
        s += speedlines(rng, 48, 0, 22, 2, FIRE_HI, gap=46)
        s += speedlines(rng, 48, -4, 10, 2, FIRE_HI, gap=60)
        s += fist_trail(rng, 48, -8, 32, 44)
        s += fist(48, 26, 1.1)
    elif i == 12:
        s += burst(hit[0], hit[1] + 6, 40, 20, 12, FIRE_HI, FIRE_MID, FIRE_LINE)
        s += fist_trail(rng, 48, 0, 38, 44)
        s += fist(48, 32, 1.15)
        s += embers(rng, 8, 8, 88, 20, 70)
    elif i == 13:
        parts = []
        for k in range(9):
            a = math.pi * (0.1 + 0.8 * k / 8)
            x = hit[0] - math.cos(a) * 26
            parts.append(("t", x, hit[1] + 18 - math.sin(a) * 6, 16, 26 + 16 * math.sin(a), -math.cos(a) * 14))
        parts.append(("c", hit[0], hit[1] + 14, 18))
        s += flame(parts, glow=0.6)
        s += embers(rng, 12, 4, 92, 4, 76)
    elif i == 14:
        parts = []
        for k in range(6):
            x = 18 + k * 12 + rng.uniform(-3, 3)
            parts.append(("t", x, 62 + rng.uniform(-6, 4), 11, rng.uniform(14, 24), rng.uniform(-5, 5)))
        s += flame(parts, glow=0.4, opacity=0.9)
        s += smoke([(34, 24, 7), (50, 18, 8), (64, 26, 6)], opacity=0.55)
        s += embers(rng, 12, 6, 90, 6, 78, opacity=0.8)
    else:
        s += smoke([(30, 18, 8), (48, 12, 9), (66, 20, 7), (42, 28, 6)], opacity=0.4)
        s += flame([("t", 40, 76, 8, 12, -2), ("t", 58, 77, 7, 10, 2)], glow=0.3, opacity=0.8)
        s += embers(rng, 8, 10, 86, 10, 74, opacity=0.6)
    return s


def speedlines(rng, cx, y0, y1, n, colour, gap=7):
    s = ""
    for k in range(n):
        x = cx + (k - (n - 1) / 2) * gap + rng.uniform(-1.5, 1.5)
        a, b = y0 + rng.uniform(-4, 4), y1 + rng.uniform(-6, 2)
        s += path("M%s,%s L%s,%s" % (f2(x), f2(a), f2(x), f2(b)), stroke=colour, sw=1.6, opacity=0.55)
    return s


def burst(cx, cy, r_out, r_in, n, hi, mid, line, rot=0.0, opacity=1.0):
    """An impact star with a glow and a white heart."""
    s = g(circle(cx, cy, r_in * 1.3, fill=mid), blur=4, opacity=0.7)
    s += path(star(cx, cy, r_out, r_in, n, rot), fill=line, stroke=line, sw=3)
    s += path(star(cx, cy, r_out, r_in, n, rot), fill=mid)
    s += path(star(cx - 1, cy - 1, r_out * 0.72, r_in * 0.7, n, rot), fill=hi)
    s += circle(cx - 1, cy - 1, r_in * 0.55, fill=WHITE)
    return g(s, opacity=opacity if opacity < 1 else None)


def burning(i):
    """Cells 16-19: a small fire flickering on the target's floor (80)."""
    rng = random.Random(400 + i)
    parts = []
    for k, x in enumerate((30, 42, 54, 66)):
        ph = (i + k) % 4
        parts.append(("t", x + rng.uniform(-2, 2), 76, 14, 22 + (6, 12, 3, 9)[ph], (-3, 2, 4, -1)[ph]))
    s = ellipse(48, 78, 30, 4, fill=FIRE_MID, opacity=0.4)
    s += flame(parts, glow=0.45)
    s += embers(rng, 5, 24, 72, 30, 60)
    return s


def lick(u):
    """Edge profile of one flame lick along a column, u in [0, 1) from its
    tip downward: out at the tip, easing in below it, snapping out again
    just above the next tip."""
    u %= 1.0
    if u < 0.78:
        return (1 - u / 0.78) ** 1.6
    return ((u - 0.78) / 0.22) ** 2.2


COLUMN_LAYERS = (  # half width, lick amplitude, lick phase, x shift, colour
    (19.0, 10.0, 0.0, 0.0, FIRE_RED),
    (13.5, 7.0, 0.3, -1.5, FIRE_MID),
    (7.5, 4.5, 0.55, -2.5, FIRE_HI),
    (2.8, 1.8, 0.8, -3.0, WHITE),
)


def column_edges(hw, amp, ph, dx, y0, y1, widen, shift=0.0, period=32.0):
    """Left and right edge point lists of one column layer between rows
    y0 and y1; widen(y) scales the width (1 = plain column)."""
    left, right = [], []
    y = y0
    while y <= y1 + 0.01:
        m = widen(y)
        a = (y + shift) / period + ph
        sway = 2.5 * math.sin((y + shift) / 96.0 * 2 * math.pi)
        lx = 48 + dx + sway - m * (hw + amp * lick(a))
        rx = 48 + dx + sway + m * (hw + amp * lick((y + shift) / (period * 0.75) + ph + 0.47))
        left.append((lx, y))
        right.append((rx, y))
        y += 2.0
    return left, right


def column(y0, y1, widen=lambda y: 1.0, shift=0.0, bottom=None, glow=0.55):
    """A column of flame between rows y0 and y1, periodic in 96 rows so
    that cells stack seamlessly.  With bottom set the column closes there
    in a round base; otherwise it runs past both edges."""
    layers = []
    for n, (hw, amp, ph, dx, colour) in enumerate(COLUMN_LAYERS):
        left, right = column_edges(hw, amp, ph, dx, y0, y1, widen, shift)
        if bottom is not None:
            lift = n * 3.0
            left = [(x, y) for x, y in left if y <= bottom - lift]
            right = [(x, y) for x, y in right if y <= bottom - lift]
            yb = left[-1][1]
            cx = (left[-1][0] + right[-1][0]) / 2
            rr = (right[-1][0] - left[-1][0]) / 2
            base = [(cx + rr * math.cos(t / 8 * math.pi), yb + rr * 0.45 * math.sin(t / 8 * math.pi))
                    for t in range(1, 8)]
            pts = left + sorted(base, key=lambda p: p[0]) + list(reversed(right))
        else:
            pts = left + list(reversed(right))
        layers.append((poly(pts), colour))
    body = ""
    if glow:
        body += g(path(layers[0][0], fill=FIRE_LO, stroke=FIRE_LO, sw=8), blur=4, opacity=glow)
    body += path(layers[0][0], fill=FIRE_LINE, stroke=FIRE_LINE, sw=2.8)
    for d, colour in layers:
        body += path(d, fill=colour, opacity=0.9 if colour == WHITE else None)
    # rising flame shapes inside the column
    for k in range(3):
        yy = (k * 32 + 10 - shift) % 96
        for rep in (-96, 0, 96):
            ty = yy + rep
            if ty < y0 - 20 or ty > y1 + 20:
                continue
            if bottom is not None and ty > bottom - 14:
                continue
            m = widen(ty)
            x = 48 + (-9, 8, -2)[k] * m
            body += path(tongue(x, ty + 10, 7 * m, 18, (-2, 2, 1)[k]), fill=FIRE_HI, opacity=0.85)
            body += path(tongue(x - 0.5, ty + 10, 3.2 * m, 11, (-1, 1, 0)[k]), fill=WHITE, opacity=0.7)
    return body


def fire_column(i):
    """Row 4 of Fire.png: 20 the crown of a pillar of fire, 21 its base on
    the floor (76 px down), 22 and 23 the pillar itself (two phases, each
    repeats seamlessly upward), 24 the burst at the pillar's foot."""
    rng = random.Random(500 + i)
    if i == 22:
        return column(-40, 136)
    if i == 23:
        return column(-40, 136, shift=16)
    if i == 20:
        taper = lambda y: max(0.0, min(1.0, (y - 6) / 70.0)) ** 0.55
        s = column(10, 136, widen=taper)
        s += flame([("t", 38, 34, 10, 26, -3), ("t", 58, 30, 10, 28, 3), ("t", 47, 20, 12, 20, 0)], glow=0.4)
        s += embers(rng, 6, 14, 82, 2, 40)
        return s
    if i == 21:
        flare = lambda y: 1.0 + max(0.0, (y - 26) / 50.0) ** 2 * 0.5
        s = column(-40, 80, widen=flare, bottom=78)
        return s
    # 24: the burst around the foot
    s = ellipse(48, 77, 44, 7, fill=FIRE_MID, opacity=0.5)
    parts = []
    for k in range(9):
        t = (k + 0.5) / 9 * 2 - 1
        x = 48 + t * 40
        h = 14 + (1 - t * t) * 22 * (0.7, 1.0, 0.8)[k % 3] + rng.uniform(-2, 2)
        parts.append(("t", x, 76 - (1 - t * t) * 3, 14 - abs(t) * 4, h, t * 10))
    s += flame(parts, glow=0.5)
    s += embers(rng, 10, 6, 90, 30, 72)
    return s


def fire_sheet():
    cells = [great_fire(i) for i in range(10)] + [fire_fist(i) for i in range(10, 16)]
    cells += [burning(i) for i in range(16, 20)] + [fire_column(i) for i in range(20, 25)]
    return sheet([render(c) for c in cells], 5)


# ---------------------------------------------------------------- Fire2.png

def fireball(cx, cy, r, spin, tail=1.8, rng=None, glow=0.55):
    """A ball of fire falling with its tail streaming up; spin turns the
    swirl on its face."""
    rng = rng or random.Random(0)
    parts = [("c", cx, cy, r)]
    for k in range(4):
        t = (k + 0.5) / 4 * 2 - 1
        parts.insert(0, ("t", cx + t * r * 0.75, cy - r * 0.1, r * 0.85, r * tail * (1 - 0.35 * t * t) *
                         rng.uniform(0.85, 1.0), t * r * 0.2))
    s = flame(parts, glow=glow)
    a = spin * math.pi / 2
    for k in range(2):
        b = a + k * math.pi
        x0, y0 = cx + math.cos(b) * r * 0.55, cy + math.sin(b) * r * 0.55
        x1, y1 = cx + math.cos(b + 1.6) * r * 0.62, cy + math.sin(b + 1.6) * r * 0.62
        s += path("M%s,%s Q%s,%s %s,%s" % tuple(f2(v) for v in (x0, y0, cx, cy, x1, y1)),
                  stroke=FIRE_HI, sw=max(1.2, r * 0.14), opacity=0.9)
    s += circle(cx - r * 0.3, cy - r * 0.3, r * 0.22, fill=WHITE, opacity=0.85)
    return s


def fire2(i):
    """Fire2.png, floor 80 px down: 0-3 a spark gathers into a ball, 4-11
    the ball spins and swells, 12-16 it falls, 17 it lands on the target,
    18 it bursts, 19 smoke."""
    rng = random.Random(600 + i)
    if i < 4:
        r = 4 + i * 3
        s = g(circle(48, 44, r * 2.2, fill=FIRE_MID), blur=4, opacity=0.5)
        for k in range(6):
            a = k * math.pi / 3 + i * 0.5
            d = 30 - i * 7
            s += sparkle(48 + math.cos(a) * d, 44 + math.sin(a) * d, 4 - i * 0.5, FIRE_HI)
        return s + fireball(48, 44, r, i, tail=1.2, rng=rng)
    if i < 12:
        r = 11 + (i - 4) * 0.9
        return fireball(48, 48, r, i, tail=1.6, rng=rng) + embers(rng, 4, 24, 72, 10, 80, opacity=0.7)
    if i < 17:
        y = -8 + (i - 12) * 11
        r = 15 + (i - 12) * 1.2
        return fireball(48, y + 8, r, i, tail=2.2, rng=rng) + speedlines(rng, 48, y - 30, y - 6, 2, FIRE_HI, gap=r * 3)
    if i == 17:
        s = ellipse(48, 78, 30, 5, fill=FIRE_MID, opacity=0.45)
        s += fireball(48, 46, 24, i, tail=1.6, rng=rng)
        return s + embers(rng, 8, 10, 86, 20, 80)
    if i == 18:
        parts = []
        for k in range(10):
            a = k / 10 * 2 * math.pi
            x, y = 48 + math.cos(a) * 22, 46 + math.sin(a) * 18
            parts.append(("t", x, y + 8, 15, 24 + 6 * max(0, -math.sin(a)), math.cos(a) * 12))
        parts.append(("c", 48, 48, 20))
        s = ellipse(48, 78, 40, 6, fill=FIRE_MID, opacity=0.5)
        s += flame(parts, glow=0.6)
        return s + embers(rng, 14, 2, 94, 2, 84)
    s = smoke([(36, 36, 9), (54, 30, 10), (46, 46, 8), (62, 44, 7)], opacity=0.5)
    s += flame([("t", 40, 77, 8, 13, -2), ("t", 54, 78, 9, 15, 2)], glow=0.3, opacity=0.8)
    return s + embers(rng, 8, 10, 86, 10, 80, opacity=0.6)


def fire2_sheet():
    return sheet([render(fire2(i)) for i in range(20)], 5)


# ---------------------------------------------------------------- Leaf.png

def leaf(cx, cy, length, angle, flip=1.0, opacity=1.0):
    """One leaf pointing along angle (degrees); flip in [-1, 1] squashes it
    as it tumbles, showing the darker underside when negative."""
    L, W = length / 2, length * 0.36 * max(0.45, abs(flip))
    top, base = (LEAF_HI, LEAF_MID) if flip >= 0 else (LEAF_MID, LEAF_LO)
    d = "M%s,0 C%s,%s %s,%s %s,0 C%s,%s %s,%s %s,0 Z" % tuple(f2(v) for v in (
        -L, -L * 0.45, -W * 1.1, L * 0.45, -W * 0.9, L, L * 0.45, W * 0.9, -L * 0.45, W * 1.1, -L))
    upper = "M%s,0 C%s,%s %s,%s %s,0 Z" % tuple(f2(v) for v in (-L, -L * 0.45, -W * 1.1, L * 0.45, -W * 0.9, L))
    s = path("M%s,0 L%s,0" % (f2(-L - length * 0.18), f2(-L)), stroke=LEAF_LINE, sw=2.2)
    s += path(d, fill=LEAF_LINE, stroke=LEAF_LINE, sw=2.4)
    s += path(d, fill=base)
    s += path(upper, fill=top)
    s += path("M%s,0 L%s,0" % (f2(-L * 0.9), f2(L * 0.7)), stroke=LEAF_LO if flip >= 0 else LEAF_LINE, sw=0.9)
    t = "translate(%s %s) rotate(%s)" % (f2(cx), f2(cy), f2(angle))
    return g(s, transform=t, opacity=opacity if opacity < 1 else None)


def wind_arc(cx, cy, rx, ry, a0, a1, colour=LEAF_HI, sw=2.0, opacity=0.7):
    """A tapered streak along an ellipse from angle a0 to a1 (radians)."""
    n = 14
    outer, inner = [], []
    for k in range(n + 1):
        t = k / n
        a = a0 + (a1 - a0) * t
        w = sw * math.sin(math.pi * t) ** 0.7
        x, y = cx + math.cos(a) * rx, cy + math.sin(a) * ry
        nx, ny = math.cos(a), math.sin(a) * (rx / max(ry, 0.1))
        nl = math.hypot(nx, ny)
        nx, ny = nx / nl, ny / nl
        outer.append((x + nx * w / 2, y + ny * w / 2))
        inner.append((x - nx * w / 2, y - ny * w / 2))
    d = poly(outer + inner[::-1])
    return g(path(d, fill=LEAF_MID, stroke=LEAF_MID, sw=1.6) + path(d, fill=colour), opacity=opacity)


def leaf_swirl(i):
    """Leaf.png cells 0-9 (floor 80 px down, body centre (48, 44)): a burst
    of leaves bursts out (0-3), whirls round the target (4-7) and drifts
    down (8-9)."""
    rng = random.Random(700 + i)
    cx, cy = 48, 44
    s = ""
    n = 9
    if i == 0:
        s += g(circle(cx, cy, 18, fill=LEAF_HI), blur=4, opacity=0.6)
        s += circle(cx, cy, 17, stroke=LEAF_MID, sw=3.5, opacity=0.7)
        s += circle(cx, cy, 17, stroke=LEAF_HI, sw=1.8, opacity=0.9)
    for k in range(n):
        base = k * 2 * math.pi / n
        if i < 4:
            r = (6, 17, 28, 37)[i] + (k % 3) * 2
            a = base + i * 0.45
            rx, ry = r, r * 0.85
            size = (10, 14, 15, 14)[i]
            op = 1.0 if i < 3 else 0.85
        elif i < 8:
            a = base + (i - 4) * 0.75 + 1.8
            r = (30, 26, 24, 28)[i - 4]
            rx, ry = r, r * 0.45
            size = 14
            op = 1.0 if i < 7 else 0.8
        else:
            a = base
            rx, ry = 30 + (k % 3) * 4, 16
            size = 13
            op = 0.75 if i == 8 else 0.45
        x, y = cx + math.cos(a) * rx, cy + math.sin(a) * ry
        if 4 <= i < 8:
            y += (k % 3 - 1) * 12
        if i >= 8:
            y += 18 + (i - 8) * 12 + rng.uniform(-5, 5)
        ang = math.degrees(a) + 90 + rng.uniform(-20, 20)
        flip = math.cos(a * 2 + i)
        s += leaf(x, y, size, ang, flip, opacity=op)
    if 1 <= i <= 3:
        r = (17, 28, 37)[i - 1]
        for k in range(3):
            a0 = k * 2 * math.pi / 3 + i * 0.45
            s = wind_arc(cx, cy, r - 4, (r - 4) * 0.85, a0, a0 + 1.4, opacity=0.75) + s
    if 4 <= i < 8:
        for k in range(3):
            a0 = (i - 4) * 0.75 + k * 2.1
            yo = (k - 1) * 12
            s = wind_arc(cx, cy + yo, 32, 12, a0, a0 + 2.2, sw=2.4, opacity=0.8) + s
    return s


def slash_shape(p0, p1, p2, width, t0=0.0, t1=1.0, bulge=0.65):
    """Crescent along a quadratic curve; thicker on the outer side."""
    outer, inner = [], []
    n = 24
    for k in range(n + 1):
        t = t0 + (t1 - t0) * k / n
        u = 1 - t
        x = u * u * p0[0] + 2 * u * t * p1[0] + t * t * p2[0]
        y = u * u * p0[1] + 2 * u * t * p1[1] + t * t * p2[1]
        dx = 2 * u * (p1[0] - p0[0]) + 2 * t * (p2[0] - p1[0])
        dy = 2 * u * (p1[1] - p0[1]) + 2 * t * (p2[1] - p1[1])
        ln = math.hypot(dx, dy) or 1
        nx, ny = -dy / ln, dx / ln
        e = math.sin(math.pi * (k / n)) ** 0.8
        w = width * e
        outer.append((x + nx * w * bulge, y + ny * w * bulge))
        inner.append((x - nx * w * (1 - bulge), y - ny * w * (1 - bulge)))
    return poly(outer + inner[::-1])


def slash(p0, p1, p2, width, t0=0.0, t1=1.0, tones=(LEAF_MID, LEAF_HI, WHITE), line=LEAF_LINE, opacity=1.0):
    s = g(path(slash_shape(p0, p1, p2, width * 1.5, t0, t1), fill=tones[0]), blur=3, opacity=0.6)
    s += path(slash_shape(p0, p1, p2, width, t0, t1), fill=line, stroke=line, sw=2.4)
    s += path(slash_shape(p0, p1, p2, width, t0, t1), fill=tones[0])
    s += path(slash_shape(p0, p1, p2, width * 0.62, t0, t1, bulge=0.75), fill=tones[1])
    s += path(slash_shape(p0, p1, p2, width * 0.28, t0, t1, bulge=0.85), fill=tones[2])
    return g(s, opacity=opacity if opacity < 1 else None)


def leaf_slash(i):
    """Leaf.png cells 10-13: a blade of leaves cuts across the target
    (10-11), a second cut crosses it (12), the cuts fade and leaves fall
    (13)."""
    rng = random.Random(800 + i)
    A = ((12, 14), (70, 18), (84, 74))
    B = ((84, 16), (24, 22), (12, 72))
    s = ""
    if i == 10:
        s += slash(*A, 14, 0.0, 0.6)
        pts = [(30, 15), (50, 16), (62, 22)]
    elif i == 11:
        s += slash(*A, 16)
        pts = [(24, 10), (58, 12), (82, 40), (90, 60), (70, 30)]
    elif i == 12:
        s += slash(*A, 10, opacity=0.6)
        s += slash(*B, 16)
        pts = [(70, 10), (40, 12), (16, 40), (10, 60), (84, 70), (60, 78)]
    else:
        s += slash(*A, 6, opacity=0.35)
        s += slash(*B, 8, opacity=0.5)
        pts = [(20, 50), (36, 70), (60, 66), (78, 52), (48, 30), (28, 24)]
    for k, (x, y) in enumerate(pts):
        s += leaf(x + rng.uniform(-3, 3), y + rng.uniform(-3, 3), rng.uniform(12, 15), rng.uniform(0, 360),
                  math.cos(k * 1.7 + i), opacity=0.8 if i == 13 else 1.0)
    if i in (11, 12):
        s += sparkle(48, 42, 7, LEAF_HI)
    return s


def leaf_sheet():
    cells = [leaf_swirl(i) for i in range(10)] + [leaf_slash(i) for i in range(10, 14)]
    return sheet([render(c) for c in cells], 7)


# ---------------------------------------------------------------- Lightning.png

def bolt_points(rng, x0, y0, x1, y1, n, jag):
    pts = [(x0, y0)]
    for k in range(1, n):
        t = k / n
        side = 1 if k % 2 else -1
        pts.append((x0 + (x1 - x0) * t + side * jag * rng.uniform(0.5, 1.0), y0 + (y1 - y0) * t + rng.uniform(-2, 2)))
    pts.append((x1, y1))
    return pts


def bolt(pts, width=4.0, opacity=1.0, glow=0.7):
    d = poly(pts, closed=False)
    s = ""
    if glow:
        s += g(path(d, stroke=BOLT_GLOW, sw=width * 3.2), blur=3, opacity=glow)
    s += path(d, stroke=BOLT_LINE, sw=width + 2.6)
    s += path(d, stroke=BOLT_MID, sw=width)
    s += path(d, stroke=BOLT_HI, sw=max(1.0, width * 0.4))
    return g(s, opacity=opacity if opacity < 1 else None)


def cloud(cx, cy, scale=1.0, opacity=1.0):
    puffs = [(cx - 14 * scale, cy + 2, 7 * scale), (cx, cy - 2, 9 * scale), (cx + 14 * scale, cy + 2, 7 * scale),
             (cx - 6 * scale, cy + 4, 7 * scale), (cx + 7 * scale, cy + 4, 7 * scale)]
    tone = ((214, 208, 236), (164, 156, 196), (112, 104, 150))
    return smoke(puffs, opacity=opacity, tone=tone)


def zap(rng, cx, cy, r, n, width=1.6, opacity=1.0):
    """Small crackling sparks around a point."""
    s = ""
    for k in range(n):
        a = rng.uniform(0, 2 * math.pi)
        x0, y0 = cx + math.cos(a) * r * 0.5, cy + math.sin(a) * r * 0.5
        x1, y1 = cx + math.cos(a) * r * 1.1, cy + math.sin(a) * r * 1.1
        s += bolt(bolt_points(rng, x0, y0, x1, y1, 3, 3), width=width, glow=0.5)
    return g(s, opacity=opacity if opacity < 1 else None)


def lightning(i):
    """Cells 0-5: a bolt strikes from a small cloud to the floor (the cell
    bottom) and leaves the target crackling; 6-8 the crackle dies away."""
    rng = random.Random(900 + (i if i != 3 else 77))
    s = ""
    floor = 92
    if i <= 5:
        s += cloud(48, 8, 1.0, opacity=(1, 1, 1, 1, 0.8, 0.5)[i])
    if i == 0:
        pts = bolt_points(rng, 46, 12, 50, 56, 5, 5)
        s += bolt(pts, width=2.0, glow=0.5)
        s += sparkle(50, 56, 5, BOLT_MID)
    elif i in (1, 2, 3):
        pts = bolt_points(random.Random(901 if i < 3 else 903), 46, 12, 48, floor, 7, 8)
        w = (6.0, 6.5, 4.0)[i - 1]
        if i == 2:
            for k, side in ((2, -1), (4, 1), (5, -1)):
                px, py = pts[k]
                br = bolt_points(rng, px, py, px + side * rng.uniform(14, 22), py + rng.uniform(12, 22), 3, 3)
                s += bolt(br, width=2.2, glow=0.4)
        s += ellipse(48, floor + 1, (34, 42, 30)[i - 1], 6, fill=BOLT_GLOW, opacity=0.45)
        s += ellipse(48, floor + 1, (30, 38, 26)[i - 1], 5, stroke=BOLT_MID, sw=1.6, opacity=0.9)
        s += bolt(pts, width=w)
        s += burst(48, floor - 14, (17, 21, 13)[i - 1], (8, 10, 7)[i - 1], 8, BOLT_HI, BOLT_MID, BOLT_LINE,
                   rot=0.2 * i)
    elif i == 4:
        pts = bolt_points(random.Random(901), 46, 12, 48, floor, 7, 8)
        s += bolt(pts, width=3.0, opacity=0.5, glow=0.3)
        s += zap(rng, 48, 60, 26, 5)
    elif i == 5:
        s += zap(rng, 48, 62, 24, 4, width=1.4, opacity=0.8)
        s += smoke([(40, 86, 5), (54, 84, 6)], opacity=0.45)
    else:
        s += zap(rng, 48, 60, (22, 18, 14)[i - 6], (4, 3, 2)[i - 6], width=1.2, opacity=(0.75, 0.55, 0.35)[i - 6])
        s += embers(rng, 4, 20, 76, 40, 90, colour=BOLT_HI, opacity=(0.7, 0.5, 0.3)[i - 6])
    return s


RUNES = ("M-3,-3 L3,3 M3,-3 L-3,3", "M0,-3.5 L3,2.5 L-3,2.5 Z", "M-3,0 L3,0 M0,-3.5 L0,3.5",
         "M-2.5,-3 L2.5,-3 L2.5,3 L-2.5,3 Z M0,-3 L0,3", "M-3,2 L0,-3 L3,2 M-2,0 L2,0")


def rune(x, y, k, rot=0.0, scale=1.0, opacity=1.0):
    d = RUNES[k % len(RUNES)]
    s = path(d, stroke=LAV_LINE, sw=3.0) + path(d, stroke=LAV_HI, sw=1.3)
    t = "translate(%s %s) rotate(%s) scale(%s)" % (f2(x), f2(y), f2(rot), f2(scale))
    return g(s, transform=t, opacity=opacity if opacity < 1 else None)


def ring(cx, cy, rx, ry, width=2.2, opacity=1.0, glow=0.6):
    s = ""
    if glow:
        s += g(ellipse(cx, cy, rx, ry, stroke=LAV_MID, sw=width * 3), blur=3, opacity=glow)
    s += ellipse(cx, cy, rx, ry, stroke=LAV_LINE, sw=width + 2.4)
    s += ellipse(cx, cy, rx, ry, stroke=LAV_MID, sw=width)
    s += ellipse(cx, cy, rx, ry, stroke=LAV_HI, sw=width * 0.4)
    return g(s, opacity=opacity if opacity < 1 else None)


def lock_mark(cx, cy, size=1.0, opacity=1.0):
    """The seal's stamp: a little padlock with a keyhole."""
    t = "translate(%s %s) scale(%s)" % (f2(cx), f2(cy), f2(size))
    shackle = "M-5,-2 L-5,-6 A5,5 0 0 1 5,-6 L5,-2"
    body = "M-8,-2 L8,-2 L8,9 Q8,11 6,11 L-6,11 Q-8,11 -8,9 Z"
    s = g(circle(0, 3, 13, fill=LAV_MID), blur=3, opacity=0.7)
    s += path(shackle, stroke=LAV_LINE, sw=5) + path(shackle, stroke=LAV_MID, sw=2.6)
    s += path("M-5,-3 L-5,-6 A5,5 0 0 1 -1,-10.8", stroke=LAV_HI, sw=1.2)
    s += path(body, fill=LAV_LINE, stroke=LAV_LINE, sw=3)
    s += path(body, fill=LAV_MID)
    s += path("M-8,-2 L8,-2 L8,2 L-8,2 Z", fill=LAV_HI)
    s += circle(0, 4, 2, fill=LAV_LINE) + path("M-1,5 L1,5 L1.4,8.5 L-1.4,8.5 Z", fill=LAV_LINE)
    return g(s, transform=t, opacity=opacity if opacity < 1 else None)


def seal(i):
    """Cells 9-15 (floor 80 px down, body centre (48, 44)): runes gather
    (9-11), a sigil ring closes on the target (12-13), binds its waist with
    a lock (14) and flashes shut (15)."""
    cx, cy = 48, 44
    s = ""
    if i <= 11:
        k = i - 9
        n = 4 + k * 2
        r = 40 - k * 2
        s += g(circle(cx, cy, 10 + k * 4, fill=LAV_MID), blur=5, opacity=0.25 + 0.1 * k)
        for j in range(n):
            a = j * 2 * math.pi / n + k * 0.3
            s += rune(cx + math.cos(a) * r, cy + math.sin(a) * r, j, rot=math.degrees(a) + 90, opacity=0.5 + 0.2 * k)
        return s
    if i in (12, 13):
        r = (36, 28)[i - 12]
        spin = (0, 20)[i - 12]
        s += g(circle(cx, cy, r, fill=LAV_MID), blur=5, opacity=0.25)
        s += ring(cx, cy, r, r)
        s += ring(cx, cy, r * 0.72, r * 0.72, width=1.4, glow=0)
        hexa = [(cx + math.cos(math.radians(spin + 60 * j - 90)) * r * 0.72,
                 cy + math.sin(math.radians(spin + 60 * j - 90)) * r * 0.72) for j in range(6)]
        for tri in (hexa[0::2], hexa[1::2]):
            s += path(poly(tri), stroke=LAV_LINE, sw=2.6, opacity=0.8)
            s += path(poly(tri), stroke=LAV_HI, sw=1.1)
        for j in range(8):
            a = math.radians(spin + j * 45)
            s += rune(cx + math.cos(a) * (r + 0.5), cy + math.sin(a) * (r + 0.5), j, rot=spin + j * 45 + 90)
        return s
    if i == 14:
        s += ellipse(cx, cy + 6, 28, 9, stroke=LAV_LINE, sw=4.4, opacity=0.9)
        s += ring(cx, cy + 6, 28, 9, width=2.4, glow=0.7)
        s += ring(cx, cy - 12, 22, 6, width=1.6, glow=0.4, opacity=0.8)
        for j in range(6):
            a = math.radians(j * 60 + 30)
            s += rune(cx + math.cos(a) * 28, cy + 6 + math.sin(a) * 9, j, scale=0.8)
        s += lock_mark(cx, cy + 8, 1.0)
        return s
    s += g(circle(cx, cy + 4, 26, fill=LAV_HI), blur=5, opacity=0.55)
    s += ring(cx, cy + 6, 24, 7, width=2.0, opacity=0.7)
    s += lock_mark(cx, cy + 6, 1.15)
    for j in range(6):
        a = j * math.pi / 3 + 0.4
        s += sparkle(cx + math.cos(a) * 30, cy + 4 + math.sin(a) * 22, 5, LAV_HI, opacity=0.9)
    return s


def lightning_sheet():
    cells = [lightning(i) for i in range(9)] + [seal(i) for i in range(9, 16)]
    return sheet([render(c) for c in cells], 4)


# ---------------------------------------------------------------- Attack.png

def attack(i):
    """Cells 0-4: a hit.  A slash flicks across, an impact star bursts and
    breaks into sparks.  Centred on (48, 54): the body whether the cell is
    placed 80 or 96 px above the floor."""
    cx, cy = 48, 54
    hi, mid, line = (255, 252, 230), (255, 214, 110), (120, 70, 40)
    s = ""
    A = ((16, 26), (48, 40), (82, 80))
    if i == 0:
        s += slash(*A, 8, 0.0, 0.7, tones=(mid, hi, WHITE), line=line)
        s += burst(cx, cy, 10, 5, 6, hi, mid, line)
    elif i == 1:
        s += slash(*A, 10, tones=(mid, hi, WHITE), line=line)
        s += burst(cx, cy, 26, 10, 8, hi, mid, line, rot=0.15)
    elif i == 2:
        s += slash(*A, 6, tones=(mid, hi, WHITE), line=line, opacity=0.6)
        s += burst(cx, cy, 34, 13, 10, hi, mid, line, rot=0.4)
        s += ring_burst(cx, cy, 30, mid, 0.8)
    elif i == 3:
        s += ring_burst(cx, cy, 38, mid, 0.6)
        s += burst(cx, cy, 20, 9, 10, hi, mid, line, rot=0.7, opacity=0.85)
        for k in range(8):
            a = k * math.pi / 4 + 0.3
            s += sparkle(cx + math.cos(a) * 30, cy + math.sin(a) * 26, 5, mid)
    else:
        s += ring_burst(cx, cy, 44, mid, 0.3)
        for k in range(8):
            a = k * math.pi / 4 + 0.5
            s += sparkle(cx + math.cos(a) * 38, cy + math.sin(a) * 32, 3.5, mid, opacity=0.6)
        s += circle(cx, cy, 5, fill=hi, opacity=0.5)
    return s


def ring_burst(cx, cy, r, colour, opacity):
    """A shock ring of short dashes."""
    s = ""
    for k in range(12):
        a = k * math.pi / 6
        x0, y0 = cx + math.cos(a) * r * 0.8, cy + math.sin(a) * r * 0.8
        x1, y1 = cx + math.cos(a) * r, cy + math.sin(a) * r
        d = "M%s,%s L%s,%s" % (f2(x0), f2(y0), f2(x1), f2(y1))
        s += path(d, stroke=(120, 70, 40), sw=4.2) + path(d, stroke=colour, sw=2.2)
    return g(s, opacity=opacity)


def attack_sheet():
    return sheet([render(attack(i)) for i in range(5)], 5)


# ---------------------------------------------------------------- Water.png

def water(i):
    """Cells 0-6: a wave of water crashes down on the target.  The effect
    sinks 6 px a cell, so the floor sits about 112 - 6 i px down cell i."""
    floor = 112 - 6 * i
    s = ""
    line = WATER_LINE

    def blob(pts, tones=(WATER_LO, WATER_MID, WATER_HI)):
        d = smooth(pts)
        b = g(path(d, fill=WATER_MID), blur=3, opacity=0.4)
        b += path(d, fill=line, stroke=line, sw=2.8) + path(d, fill=tones[0])
        cx = sum(p[0] for p in pts) / len(pts)
        cy = sum(p[1] for p in pts) / len(pts)
        inner = [(cx + (x - cx) * 0.78 - 2, cy + (y - cy) * 0.72 - 2) for x, y in pts]
        b += path(smooth(inner), fill=tones[1])
        inner2 = [(cx + (x - cx) * 0.42 - 5, cy + (y - cy) * 0.35 - 5) for x, y in pts]
        b += path(smooth(inner2), fill=tones[2], opacity=0.9)
        return b

    def drop(x, y, r, op=1.0):
        d = "M%s,%s Q%s,%s %s,%s A%s,%s 0 1 1 %s,%s Q%s,%s %s,%s Z" % tuple(f2(v) for v in (
            x, y - r * 2.2, x + r * 0.2, y - r * 1.2, x + r, y, r, r, x - r, y, x - r * 0.2, y - r * 1.2, x, y - r * 2.2))
        inner = "M%s,%s Q%s,%s %s,%s A%s,%s 0 1 1 %s,%s Q%s,%s %s,%s Z" % tuple(f2(v) for v in (
            x - r * 0.1, y - r * 1.8, x + r * 0.1, y - r * 1.0, x + r * 0.65, y - r * 0.1, r * 0.7, r * 0.7,
            x - r * 0.75, y - r * 0.1, x - r * 0.3, y - r * 1.0, x - r * 0.1, y - r * 1.8))
        return g(path(d, fill=line, stroke=line, sw=2.4) + path(d, fill=WATER_LO) + path(inner, fill=WATER_MID) +
                 circle(x - r * 0.35, y - r * 0.2, r * 0.35, fill=WATER_HI), opacity=op if op < 1 else None)

    if i <= 1:
        # a great drop falling, streaks trailing above it
        cy, r = (30, 46)[i], (19, 20)[i]
        sq = (1.0, 1.08)[i]
        for k in range(4):
            x = 48 + (k - 1.5) * 10
            y0 = cy - r * 2.4 - 14 + (k % 2) * 6
            d = "M%s,%s L%s,%s" % (f2(x), f2(y0), f2(x), f2(y0 + 14 + (k % 2) * 4))
            s += path(d, stroke=WATER_MID, sw=2.6, opacity=0.8) + path(d, stroke=WATER_HI, sw=1.0)
        s += g(drop(48, cy, r), transform="translate(48 %s) scale(%s %s) translate(-48 %s)" % (
            f2(cy), f2(sq), f2(1 / sq), f2(-cy)))
        s += ellipse(48 - r * 0.45, cy - r * 0.2, r * 0.2, r * 0.42, fill=WHITE, opacity=0.85, rot=20)
        s += circle(48 + r * 0.45, cy + r * 0.45, r * 0.12, fill=WHITE, opacity=0.7)
    elif i == 2:
        # the drop bursts on the target's head
        cy = 48
        pts = []
        for t in range(16):
            a = t / 16 * 2 * math.pi
            up = math.sin(a) < -0.1
            rx, ry = 36, 11
            if up:
                ry *= (2.4 if t % 2 else 1.0)
                rx *= (1.05 if t % 2 else 0.8)
            pts.append((48 + math.cos(a) * rx, cy + 4 + math.sin(a) * ry))
        s += blob(pts)
        for j in range(6):
            a = math.pi * (1.1 + 0.8 * j / 5)
            s += drop(48 + math.cos(a) * 40, cy + math.sin(a) * 26, 3.4)
        for x in (26, 40, 56, 70):
            s += drop(x, cy + 26 + (x % 3) * 4, 2.8)
    else:
        k = i - 3
        # splash on the floor: a crown of water and flying drops
        spread = 20 + k * 9
        pts = [(48 - spread - 8, floor), (48 - spread, floor - 14 + k * 3), (48 - spread * 0.5, floor - 6),
               (48, floor - 16 + k * 3), (48 + spread * 0.5, floor - 6), (48 + spread, floor - 14 + k * 3),
               (48 + spread + 8, floor), (48, floor + 4)]
        if k < 3:
            s += blob(pts)
        s += ellipse(48, floor + 1, spread + 14, 4 + k, stroke=WATER_HI, sw=2, opacity=0.8 - 0.2 * k)
        s += ellipse(48, floor + 1, spread + 14, 4 + k, stroke=line, sw=0.8, opacity=0.5 - 0.1 * k)
        for j in range(7):
            a = math.pi * (0.1 + 0.8 * j / 6)
            d = 20 + k * 12
            x = 48 - math.cos(a) * (spread + 6)
            y = floor - 20 - math.sin(a) * d * 0.6 + k * k * 5
            s += drop(x, y, 3.4 - k * 0.5, op=1.0 - 0.2 * k)
        if k == 0:
            s += burst(48, floor - 18, 16, 7, 8, WHITE, WATER_HI, line)
    return s


def water_sheet():
    return sheet([render(water(i)) for i in range(7)], 7)


# ---------------------------------------------------------------- Poison.png

def poison(i):
    """Cells 0-3 of 32 x 32: poison bubbles well up, drip and pop."""
    s = ""
    bubbles = {0: [(16, 18, 6), (9, 22, 3.5), (23, 21, 4)],
               1: [(16, 15, 7), (8, 20, 4), (24, 19, 4.5), (13, 26, 2.5)],
               2: [(16, 14, 7.5), (7, 18, 3.5), (25, 22, 3), (20, 6, 2)],
               3: [(18, 14, 4), (9, 12, 2.5), (24, 8, 2)]}[i]
    for x, y, r in bubbles:
        s += circle(x, y, r + 1.4, fill=POI_LINE)
    for x, y, r in bubbles:
        s += circle(x, y, r, fill=POI_MID)
        s += circle(x + r * 0.15, y + r * 0.2, r * 0.75, fill=POI_LO, opacity=0.6)
        s += circle(x - r * 0.35, y - r * 0.35, r * 0.3, fill=WHITE, opacity=0.9)
    drips = {0: [], 1: [(12, 24, 2)], 2: [(12, 28, 2.2), (20, 24, 1.8)], 3: [(13, 29, 2), (21, 27, 1.6)]}[i]
    for x, y, r in drips:
        d = "M%s,%s Q%s,%s %s,%s A%s,%s 0 1 1 %s,%s Q%s,%s %s,%s Z" % tuple(f2(v) for v in (
            x, y - r * 2.6, x + r * 0.2, y - r * 1.2, x + r, y, r, r, x - r, y, x - r * 0.2, y - r * 1.2, x, y - r * 2.6))
        s += path(d, fill=POI_MID, stroke=POI_LINE, sw=1.2)
    if i == 3:
        s += path(star(16, 18, 8, 3, 6), fill=POI_HI, stroke=POI_LINE, sw=1.0, opacity=0.9)
        s += circle(16, 18, 2, fill=WHITE)
    return s


def poison_sheet():
    return sheet([render(poison(i), 32, 32, 16) for i in range(4)], 4)


# ---------------------------------------------------------------- magic.png

def orb():
    """A white orb with a four-point glint: the game tints it by element
    and spins it, the glint shows the turn."""
    s = g(circle(12, 12, 8, fill=WHITE), blur=3, opacity=0.55)
    s += circle(12, 12, 6.5, fill=(236, 236, 244), opacity=0.6)
    s += path(star(12, 12, 11.5, 2.2, 4), fill=WHITE, opacity=0.85)
    s += circle(12, 12, 4.5, fill=WHITE)
    return s


# ---------------------------------------------------------------- Rangebox

def rangebox(on_unit):
    """Range-preview marker for one 64 x 64 tile, drawn additively and
    spinning, so it is light-on-transparent: a dashed square frame with
    corner marks; on a unit it becomes a bolder warm target with a ring
    and arrowheads pointing in."""
    s = ""
    if not on_unit:
        c, c2 = (150, 210, 255), (230, 246, 255)
        s += g(path("M8,8 L56,8 L56,56 L8,56 Z", stroke=c, sw=4), blur=1, opacity=0.5)
        s += path("M8,8 L56,8 L56,56 L8,56 Z", stroke=c, sw=1.6, extra=' stroke-dasharray="6 4.67" stroke-dashoffset="3"')
        for x, y, dx, dy in ((6, 6, 1, 1), (58, 6, -1, 1), (58, 58, -1, -1), (6, 58, 1, -1)):
            d = "M%s,%s L%s,%s L%s,%s" % (x + dx * 10, y, x, y, x, y + dy * 10)
            s += path(d, stroke=c2, sw=2.6)
        s += circle(32, 32, 2.2, fill=c2, opacity=0.8)
    else:
        c, c2, c3 = (255, 170, 96), (255, 236, 170), (255, 120, 96)
        s += g(path("M5,5 L59,5 L59,59 L5,59 Z", stroke=c3, sw=6), blur=2, opacity=0.45)
        s += path("M5,5 L59,5 L59,59 L5,59 Z", stroke=c, sw=2.6)
        for x, y, dx, dy in ((3, 3, 1, 1), (61, 3, -1, 1), (61, 61, -1, -1), (3, 61, 1, -1)):
            d = "M%s,%s L%s,%s L%s,%s" % (x + dx * 14, y, x, y, x, y + dy * 14)
            s += path(d, stroke=c2, sw=3.6)
        s += circle(32, 32, 15, stroke=c, sw=2.4)
        s += circle(32, 32, 15, stroke=c2, sw=0.9)
        for a in range(4):
            t = "rotate(%d 32 32)" % (a * 90)
            s += g(path("M32,9 L28,3 L36,3 Z", fill=c2) + path("M32,17.5 L32,23", stroke=c2, sw=2.2), transform=t)
        s += circle(32, 32, 2.8, fill=c2)
    return s


def main():
    save_png(fire_sheet(), OUT + "Fire.png")
    save_png(fire2_sheet(), OUT + "Fire2.png")
    save_png(leaf_sheet(), OUT + "Leaf.png")
    save_png(lightning_sheet(), OUT + "Lightning.png")
    save_png(attack_sheet(), OUT + "Attack.png")
    save_png(water_sheet(), OUT + "Water.png")
    save_png(poison_sheet(), OUT + "Poison.png")
    save_png(render(orb(), 24, 24, 16), OUT + "magic.png")
    save_png(render(rangebox(False), 64, 64, 16), OUT + "Rangebox.png")
    save_png(render(rangebox(True), 64, 64, 16), OUT + "Rangebox_OnUnit.png")


if __name__ == "__main__":
    main()
