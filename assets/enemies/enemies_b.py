#!/usr/bin/python3
"""Enemy sheets, second half of the roster.

Every kind is one function that draws a single cell as SVG from a frame
number: frames 0-7 are the standing loop (bob, blink, flicker), frames 8-9
the hit pose (recoil, then a flash). Shapes are cel-shaded with a highlight
crescent on the top left and a shadow crescent on the bottom right, and
outlined with a dark shade of their own fill. All sheets face right and
hold ten cells in one row.
"""
import math
import os
import sys

import numpy as np
from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import palette as pal  # noqa: E402

R = dict(pal.RAMPS)
R.update({
    "ember":   ((252, 142, 118), (214, 72, 72), (150, 38, 58)),
    "magma":   ((150, 62, 66), (104, 40, 52), (70, 26, 42)),
    "bone":    ((255, 248, 228), (236, 220, 186), (194, 170, 134)),
    "navy":    ((120, 148, 222), (70, 94, 176), (42, 58, 124)),
    "deep":    ((96, 110, 176), (58, 66, 128), (34, 38, 84)),
    "steel":   ((230, 236, 246), (176, 186, 206), (118, 128, 154)),
    "shadow":  ((130, 124, 156), (92, 86, 118), (60, 56, 84)),
    "ghost":   ((226, 250, 222), (176, 226, 176), (118, 176, 130)),
    "moss":    ((150, 200, 120), (96, 156, 92), (58, 108, 72)),
    "rose":    ((255, 208, 214), (246, 160, 176), (212, 108, 136)),
    "violet":  ((200, 150, 232), (146, 94, 196), (96, 56, 146)),
    "putty":   ((250, 246, 240), (222, 214, 214), (176, 166, 178)),
    "crimson": ((236, 116, 132), (196, 56, 86), (136, 30, 62)),
    "yellow":  ((255, 246, 170), (250, 214, 90), (214, 160, 52)),
    "brown":   ((176, 128, 92), (128, 86, 62), (86, 56, 44)),
    "dark":    ((110, 100, 130), (72, 64, 92), (44, 38, 62)),
})

EYE = (52, 34, 58)
TAU = math.pi * 2


# ---------------------------------------------------------------- geometry

def f2(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def ell(cx, cy, rx, ry=None):
    ry = rx if ry is None else ry
    return "M%s %sA%s %s 0 1 0 %s %sA%s %s 0 1 0 %s %sZ" % (
        f2(cx - rx), f2(cy), f2(rx), f2(ry), f2(cx + rx), f2(cy),
        f2(rx), f2(ry), f2(cx - rx), f2(cy))


def rrect(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    return ("M%s %sH%sA%s %s 0 0 1 %s %sV%sA%s %s 0 0 1 %s %sH%sA%s %s 0 0 1 %s %sV%s"
            "A%s %s 0 0 1 %s %sZ") % (
        f2(x + r), f2(y), f2(x + w - r), f2(r), f2(r), f2(x + w), f2(y + r),
        f2(y + h - r), f2(r), f2(r), f2(x + w - r), f2(y + h), f2(x + r),
        f2(r), f2(r), f2(x), f2(y + h - r), f2(y + r), f2(r), f2(r), f2(x + r), f2(y))


def poly(pts, closed=True):
    d = "M" + "L".join("%s %s" % (f2(x), f2(y)) for x, y in pts)
    return d + ("Z" if closed else "")


def smooth(pts, closed=True, k=1.0):
    """Catmull-Rom spline through the points, as cubic Beziers."""
    n = len(pts)
    if n < 3:
        return poly(pts, closed)
    d = "M%s %s" % (f2(pts[0][0]), f2(pts[0][1]))
    last = n if closed else n - 1
    for i in range(last):
        p0 = pts[(i - 1) % n] if (closed or i > 0) else pts[i]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if (closed or i + 2 < n) else p2
        c1 = (p1[0] + (p2[0] - p0[0]) * k / 6, p1[1] + (p2[1] - p0[1]) * k / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) * k / 6, p2[1] - (p3[1] - p1[1]) * k / 6)
        d += "C%s %s %s %s %s %s" % (f2(c1[0]), f2(c1[1]), f2(c2[0]), f2(c2[1]),
                                     f2(p2[0]), f2(p2[1]))
    return d + ("Z" if closed else "")


def flame(x, y, w, h, lean=0.0, wob=0.0):
    """Teardrop flame standing on (x, y), tip leaning sideways by lean."""
    tip = (x + lean + wob, y - h)
    return smooth([(x - w / 2, y - h * 0.25), (x - w * 0.32, y - h * 0.6),
                   (tip[0] - w * 0.05, tip[1] + h * 0.12), tip,
                   (x + w * 0.3 + lean * 0.3, y - h * 0.55), (x + w / 2, y - h * 0.22),
                   (x + w * 0.25, y), (x - w * 0.25, y)])


def capsule(x1, y1, x2, y2, r1, r2=None):
    """A limb: two round ends of radii r1, r2 joined by tangents."""
    r2 = r1 if r2 is None else r2
    a = math.atan2(y2 - y1, x2 - x1)
    pts = []
    for i in range(9):
        t = a + math.pi / 2 + math.pi * i / 8
        pts.append((x1 + r1 * math.cos(t), y1 + r1 * math.sin(t)))
    for i in range(9):
        t = a - math.pi / 2 + math.pi * i / 8
        pts.append((x2 + r2 * math.cos(t), y2 + r2 * math.sin(t)))
    return poly(pts)


def rot(px, py, cx, cy, a):
    s, c = math.sin(math.radians(a)), math.cos(math.radians(a))
    return (cx + (px - cx) * c - (py - cy) * s, cy + (px - cx) * s + (py - cy) * c)


# ---------------------------------------------------------------- SVG builder

class Pic:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.out = []
        self.n = 0

    def _id(self, p):
        self.n += 1
        return "%s%d" % (p, self.n)

    def raw(self, s):
        self.out.append(s)

    def push(self, tf="", opacity=None):
        a = ' transform="%s"' % tf if tf else ""
        if opacity is not None:
            a += ' opacity="%s"' % f2(opacity)
        self.out.append("<g%s>" % a)

    def pop(self):
        self.out.append("</g>")

    def clip(self, d, tf=""):
        cid = self._id("c")
        t = ' transform="%s"' % tf if tf else ""
        self.defs.append('<clipPath id="%s"><path d="%s"%s/></clipPath>' % (cid, d, t))
        return cid

    def toon(self, d, ramp, lw=1.2, s=1.6, h=1.1, line=None, lights=()):
        """Cel-shaded shape: shadow below right, highlight rim above left."""
        hi, base, sh = R[ramp] if isinstance(ramp, str) else ramp
        line = pal.outline(base) if line is None else line
        c = self.clip(d)
        if h:
            c2 = self.clip(d, "translate(%s %s)" % (f2(h), f2(h)))
            self.fill(d, hi)
            self.out.append('<g clip-path="url(#%s)"><path d="%s" fill="%s" transform="translate(%s %s)"/>'
                            '<g clip-path="url(#%s)"><path d="%s" fill="%s" transform="translate(%s %s)"/>'
                            '</g></g>' % (c, d, pal.hexc(sh), f2(h), f2(h),
                                          c2, d, pal.hexc(base), f2(-s), f2(-s)))
        else:
            self.fill(d, sh)
            self.out.append('<g clip-path="url(#%s)"><path d="%s" fill="%s" transform="translate(%s %s)"/></g>'
                            % (c, d, pal.hexc(base), f2(-s), f2(-s)))
        for ld in lights:
            self.out.append('<g clip-path="url(#%s)"><path d="%s" fill="%s"/></g>' % (c, ld, pal.hexc(hi)))
        if lw:
            self.out.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
                            % (d, pal.hexc(line), f2(lw)))
        return c

    def fill(self, d, col, opacity=None, clip=None):
        o = ' opacity="%s"' % f2(opacity) if opacity is not None else ""
        cp = ' clip-path="url(#%s)"' % clip if clip else ""
        self.out.append('<path d="%s" fill="%s"%s%s/>' % (d, pal.hexc(col), o, cp))

    def stroke(self, d, col, lw=1.0, opacity=None, cap="round"):
        o = ' opacity="%s"' % f2(opacity) if opacity is not None else ""
        self.out.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="%s" '
                        'stroke-linejoin="round"%s/>' % (d, pal.hexc(col), f2(lw), cap, o))

    def glow(self, cx, cy, r, col, opacity=0.5):
        gid = self._id("g")
        self.defs.append('<radialGradient id="%s"><stop offset="0" stop-color="%s" stop-opacity="%s"/>'
                         '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient>'
                         % (gid, pal.hexc(col), f2(opacity), pal.hexc(col)))
        self.out.append('<circle cx="%s" cy="%s" r="%s" fill="url(#%s)"/>' % (f2(cx), f2(cy), f2(r), gid))

    def eye(self, x, y, rx, ry, shut=False, lid=0.0, col=EYE, look=0.0, spark=True):
        """Chibi eye; lid (0..1) lowers a flat upper lid; shut draws a line."""
        if shut:
            self.stroke("M%s %sQ%s %s %s %s" % (f2(x - rx), f2(y), f2(x), f2(y + ry * 0.7),
                                                f2(x + rx), f2(y)), col, max(0.9, rx * 0.55))
            return
        d = ell(x, y, rx, ry)
        if lid > 0:
            c = self.clip(rrect(x - rx * 2, y - ry + ry * 2 * lid, rx * 4, ry * 4, 0))
            self.fill(d, col, clip=c)
            ly = y - ry + ry * 2 * lid
            self.stroke("M%s %sL%s %s" % (f2(x - rx * 1.25), f2(ly), f2(x + rx * 1.25), f2(ly - 0.3)),
                        col, max(0.9, ry * 0.35))
        else:
            self.fill(d, col)
        if spark:
            sy = y - ry * 0.35 if lid < 0.5 else y + ry * 0.3
            self.fill(ell(x - rx * 0.3 + look, sy, max(0.55, rx * 0.38)), (255, 255, 255))

    def svg(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
                '<style>path{fill-rule:evenodd;clip-rule:evenodd}</style>'
                '<defs>%s</defs>%s</svg>') % (self.w, self.h, self.w, self.h,
                                              "".join(self.defs), "".join(self.out))


# ---------------------------------------------------------------- frames

class Frame:
    """Animation parameters shared by every kind for one cell."""

    def __init__(self, i):
        self.i = i
        self.hit = i >= 8
        self.flash = i == 8
        self.ph = (i % 8) / 8.0 * TAU            # idle loop phase
        self.bob = 0.0 if self.hit else -1.0 * (1 - math.cos(self.ph)) / 2 * 1.6
        self.breath = 0.0 if self.hit else math.sin(self.ph)
        self.blink = i == 5
        self.recoil = {8: -3.0, 9: -1.5}.get(i, 0.0)
        self.tilt = {8: -7.0, 9: -3.0}.get(i, 0.0)

    def wave(self, k=1.0, off=0.0):
        """A smooth value in -1..1 that loops over the eight idle cells."""
        return math.sin(self.ph * k + off)


def hit_tint(img, frame):
    """Flash the first hit cell toward white, the second slightly red."""
    if not frame.hit:
        return img
    a = np.asarray(img).astype(np.float32)
    rgb, al = a[..., :3], a[..., 3:]
    if frame.flash:
        rgb = rgb + (255 - rgb) * 0.45
    else:
        rgb = rgb * 0.82 + np.array([255, 70, 70], np.float32) * 0.18
    out = np.concatenate([rgb, al], axis=2).clip(0, 255).round().astype(np.uint8)
    return Image.fromarray(out, "RGBA")


def render(draw, w, h, cells=10):
    imgs = []
    for i in range(cells):
        fr = Frame(i)
        p = Pic(w, h)
        # The whole body recoils: a lean back around the feet and a step back.
        p.push("translate(%s 0) rotate(%s %s %s)" % (f2(fr.recoil), f2(fr.tilt), f2(w / 2), f2(h - 1)))
        draw(p, fr)
        p.pop()
        imgs.append(hit_tint(pal.svg_to_image(p.svg(), w, h), fr))
    return pal.sheet(imgs, cells)


# ---------------------------------------------------------------- kinds

def enma(p, fr):
    """炎魔: a stocky fire demon, arms folded, with a calm half-lidded stare."""
    b = fr.bob
    # Tail, curling up behind, tipped with a small flame.
    p.stroke(smooth([(26, 41), (15, 42), (9, 36), (10, 29 + fr.wave() * 0.8)], False), R["ember"][2], 3.6)
    p.stroke(smooth([(26, 41), (15, 42), (9, 36), (10, 29 + fr.wave() * 0.8)], False), R["ember"][1], 2.0)
    p.toon(flame(10, 30 + fr.wave() * 0.8, 6, 9, -1, fr.wave(2) * 0.8), "flame", 0.9, 0.8, 0.6)
    p.push("translate(0 %s)" % f2(b))
    # Mane of fire streaming up and back.
    for x, y, w, h, lean, k in ((22, 25, 14, 18, -7, 0.0), (28, 19, 14, 13, -5, 1.7),
                                (35, 15.5, 12, 9, -3, 3.1)):
        hh = h + fr.wave(2, k) * 1.2
        p.toon(flame(x, y, w, hh, lean, fr.wave(1, k) * 1.2), "flame", 1.0, 1.2, 0.9)
    for x, y, w, h, lean, k in ((22, 24, 7, 12, -5, 0.5), (29, 17, 7, 11, -4, 2.2)):
        p.fill(flame(x, y, w, h + fr.wave(2, k), lean, fr.wave(1, k)), R["flame"][0])
    p.pop()
    # Feet.
    for x in (29, 40):
        p.toon(ell(x, 45.3, 5, 2.6), "magma", 1.0, 0.8, 0.5)
    p.push("translate(0 %s)" % f2(b * 0.5))
    p.toon(ell(34, 36, 12.5, 10 + fr.breath * 0.3), "ember", 1.2, 1.8, 1.0)
    p.pop()
    p.push("translate(0 %s)" % f2(b))
    # Horns.
    p.toon(smooth([(34, 12), (35, 5.5), (38.5, 11.5)]), "bone", 0.9, 0.7, 0.5)
    p.toon(smooth([(43, 13.5), (46.5, 7.5), (47, 15)]), "bone", 0.9, 0.7, 0.5)
    # Head.
    p.toon(ell(37, 22, 13, 12), "ember", 1.2, 2.0, 1.2)
    # Face: heavy lids, a small satisfied mouth, no sweat at all.
    if fr.hit:
        p.eye(41, 23, 1.9, 2.6, shut=True)
        p.eye(47, 23, 1.7, 2.6, shut=True)
        p.stroke("M43 29.5L46.5 28.5", EYE, 1.0)
    else:
        shut = fr.blink
        p.eye(41, 23, 1.9, 2.7, shut=shut, lid=0.5)
        p.eye(47, 23, 1.7, 2.7, shut=shut, lid=0.5)
        p.stroke("M43 29.2Q45.2 30.2 47.2 28.4", EYE, 1.0)
    p.stroke("M38.6 19.3L43 19.9", R["magma"][1], 1.0)
    p.stroke("M45.4 19.8L48.6 19.5", R["magma"][1], 1.0)
    p.fill(ell(39.5, 27, 1.8, 1.0), R["rose"][1], 0.5)
    p.pop()
    # Folded arms across the chest.
    p.push("translate(0 %s)" % f2(b * 0.6))
    p.toon(rrect(25, 33, 19, 5.6, 2.8), "ember", 1.0, 1.0, 0.7)
    p.toon(ell(44, 36, 3.2, 2.8), "ember", 1.0, 0.8, 0.6)
    p.toon(rrect(29, 36, 17, 5, 2.5), "ember", 1.0, 1.0, 0.7)
    p.toon(ell(27.5, 37.2, 3, 2.8), "ember", 1.0, 0.8, 0.6)
    p.pop()


def firegod(p, fr):
    """ホガミ: a towering fire god in a wheel of flame, radiating heat."""
    b = fr.bob
    # Heat haze and the wheel of fire behind him.
    p.glow(50, 52, 46, R["flame"][1], 0.55)
    p.push("translate(0 %s)" % f2(b * 0.5))
    n = 11
    for i in range(n):
        a = math.pi * (0.95 + 1.1 * i / (n - 1))
        cx, cy = 50 + math.cos(a) * 29, 47 + math.sin(a) * 27
        hh = 15 + 3 * math.sin(fr.ph * 2 + i * 1.9)
        deg = math.degrees(a) + 90
        p.push("rotate(%s %s %s)" % (f2(deg), f2(cx), f2(cy)))
        p.toon(flame(cx, cy + 4, 11, hh, 0, fr.wave(1, i) * 1.5), "flame", 1.1, 1.2, 1.0)
        p.pop()
    p.toon(ell(50, 47, 30, 28) + ell(50, 47, 25.5, 23.5), "gold", 1.2, 0.8, 0.6)
    p.pop()
    # Legs and feet.
    for x, fx in ((38, 33), (61, 66)):
        p.toon(capsule(x, 100, fx, 120, 8.5, 7), "fire", 1.4, 1.8, 1.2)
        p.toon(ell(fx + 1, 123.5, 10, 4), "magma", 1.3, 1.2, 0.8)
        p.toon(rrect(fx - 8, 112, 17, 4, 2), "gold", 1.0, 0.8, 0.6)
    # Far arm.
    p.push("translate(0 %s)" % f2(b * 0.7))
    p.toon(capsule(26, 66, 16, 90, 9, 8), "fire", 1.4, 1.8, 1.2)
    p.toon(rrect(13, 76, 17, 5, 2.5), "gold", 1.0, 0.8, 0.6)
    p.toon(ell(15, 94, 8.5, 8), "fire", 1.4, 1.5, 1.0)
    p.toon(flame(15, 89, 9, 12 + fr.wave(2, 1) * 2, -2, fr.wave(1, 2)), "flame", 1.0, 1.0, 0.8)
    # Torso, belt rope and loincloth.
    p.toon(smooth([(26, 62), (48, 55), (72, 61), (80, 72), (72, 90), (66, 102), (34, 102),
                   (28, 90), (20, 72)]), "fire", 1.5, 2.4, 1.4)
    p.stroke("M36 74Q43 79 50 75Q57 79 64 74", R["fire"][2], 1.3)
    p.stroke("M42 86Q50 89 58 86", R["fire"][2], 1.1)
    p.toon(smooth([(30, 98), (70, 98), (76, 116), (60, 112), (50, 118), (40, 112), (24, 116)]),
           "magma", 1.3, 1.6, 1.0)
    p.toon(rrect(27, 94, 47, 8, 4), "cloth", 1.2, 1.2, 0.8)
    for x in (36, 50, 64):
        p.toon(poly([(x - 2, 101), (x + 2, 101), (x + 3, 107), (x - 1, 105), (x - 2, 110)]), "cloth", 0.8, 0.6, 0)
    # Furnace glow in the chest.
    pulse = 0.5 + 0.5 * math.sin(fr.ph * 2)
    p.glow(51, 70, 11 + pulse * 2, R["flame"][0], 0.9)
    p.toon(ell(51, 70, 5.5, 5.5), "flame", 1.1, 1.0, 0.8)
    p.fill(ell(50, 69, 2.5), (255, 255, 236))
    p.pop()
    # Head with a crown of flame.
    p.push("translate(0 %s)" % f2(b))
    for x, y, w, h, lean, k in ((34, 36, 16, 23, -9, 0.3), (44, 30, 16, 23, -5, 1.4),
                                (55, 30, 15, 21, -2, 2.6), (64, 34, 12, 16, 1, 3.9)):
        hh = h + fr.wave(2, k) * 2.5
        p.toon(flame(x, y, w, hh, lean, fr.wave(1, k) * 1.6), "flame", 1.2, 1.6, 1.2)
        p.fill(flame(x, y - 1, w * 0.45, hh * 0.55, lean * 0.6, fr.wave(1, k)), R["flame"][0])
    p.toon(ell(52, 42, 19, 17), "fire", 1.5, 2.4, 1.4)
    p.toon(rrect(36, 26, 31, 5, 2.5), "gold", 1.1, 0.9, 0.7)
    p.toon(ell(55, 28.5, 3, 3), "fire", 0.9, 0.6, 0.5)
    if fr.hit:
        p.eye(57, 41, 2.8, 3, shut=True)
        p.eye(66, 41, 2.4, 3, shut=True)
        p.stroke("M57 49L65 48", R["magma"][2], 1.4)
    else:
        shut = fr.blink
        for x, rx in ((57, 3.2), (66, 2.7)):
            if shut:
                p.eye(x, 41, rx, 2.6, shut=True, col=R["magma"][2])
            else:
                p.fill(ell(x, 41, rx, 3.2), (255, 250, 214))
                p.fill(ell(x + 0.8, 41.6, rx * 0.45, 1.8), R["magma"][2])
        p.stroke("M60 49.2Q62 48.2 65.5 49", R["magma"][2], 1.4)
    p.toon(poly([(51, 36), (61, 37.5), (60.5, 39.5), (51.5, 38.6)]), "magma", 0.8, 0.5, 0)
    p.toon(poly([(63.5, 37.8), (70, 36.5), (69.8, 38.8), (63.8, 39.8)]), "magma", 0.8, 0.5, 0)
    p.pop()
    # Near arm, fist blazing.
    p.push("translate(0 %s)" % f2(b * 0.7))
    p.toon(capsule(74, 66, 84, 90, 9.5, 8), "fire", 1.5, 2.0, 1.3)
    p.toon(rrect(73, 76, 18, 5, 2.5), "gold", 1.0, 0.8, 0.6)
    p.toon(ell(85, 94, 9, 8.5), "fire", 1.5, 1.8, 1.2)
    p.stroke("M80 92Q84 94 88 92", R["fire"][2], 1.0)
    p.toon(flame(86, 89, 9, 13 + fr.wave(2, 3) * 2, 1, fr.wave(1, 4)), "flame", 1.0, 1.0, 0.8)
    p.pop()
    # Embers drifting up.
    for i, (x0, sp) in enumerate(((20, 0.0), (80, 0.4), (12, 0.65), (88, 0.2))):
        t = (fr.i % 8 / 8.0 + sp) % 1.0
        p.fill(ell(x0 + math.sin(t * TAU + i) * 2, 108 - t * 80, 1.3 - t * 0.6), R["flame"][0], 1 - t)


def teoru(p, fr):
    """テオル: a little hooded meteor mage with a staff it picked up."""
    b = fr.bob
    # The meteor it calls, hovering above the staff, trailing fire.
    my = 14 + fr.wave() * 1.2
    p.push("translate(0 %s)" % f2(b * 0.5))
    p.glow(50, my, 11, R["flame"][1], 0.75)
    for k, (dy, ln, wd, op) in enumerate(((-2.5, 9, 2.6, 0.8), (0.5, 12, 3.6, 1.0), (3, 8, 2.4, 0.8))):
        ln += fr.wave(2, k * 2) * 2
        p.push("rotate(38 50 %s)" % f2(my))
        x0, y0 = 50, my + dy
        p.fill(smooth([(x0, y0 - wd), (x0 - ln * 0.5, y0 - wd * 0.6), (x0 - ln, y0), (x0 - ln * 0.5, y0 + wd * 0.6),
                       (x0, y0 + wd)]), R["flame"][2 - k % 2], op)
        p.fill(smooth([(x0, y0 - wd * 0.5), (x0 - ln * 0.6, y0), (x0, y0 + wd * 0.5)]), R["flame"][0], op)
        p.pop()
    p.toon(ell(50.3, my + 0.3, 5.4, 5.2), "flame", 1.0, 1.0, 0.8)
    p.toon(poly([(47.5, my - 3.4), (50.5, my - 4.2), (53.6, my - 2), (54.2, my + 1.5), (51.8, my + 3.9),
                 (48, my + 3.4), (46, my + 0.2)]), "magma", 0.8, 1.0, 0.8)
    p.stroke("M48.2 %sL50.4 %sL50 %sM50.4 %sL52.8 %s" % (f2(my - 1.8), f2(my - 0.2), f2(my + 2.4),
                                                           f2(my - 0.2), f2(my + 0.6)), R["flame"][1], 0.8)
    p.pop()
    # Feet and robe.
    for x in (25, 36):
        p.toon(ell(x, 61.3, 4.5, 2.4), "brown", 1.0, 0.8, 0.5)
    p.push("translate(0 %s)" % f2(b * 0.5))
    p.toon(smooth([(22, 38), (38, 37), (43, 50), (45, 61), (31, 59.5), (16, 61), (18, 50)]), "fire", 1.2, 1.8, 1.0)
    p.toon(smooth([(17, 57.5), (31, 56), (45, 57.5), (45, 61), (31, 59.5), (16, 61)]), "gold", 1.0, 0.8, 0.6)
    p.pop()
    # Hood, flopping back, and the shadowed face.
    p.push("translate(0 %s)" % f2(b))
    tip = (7 + fr.wave() * 0.8, 33 + fr.wave(1, 1) * 0.8)
    p.toon(smooth([(20, 17), tip, (18, 33), (22, 36)]), "fire", 1.1, 1.2, 0.8)
    p.toon(ell(tip[0] + 1, tip[1], 2.6), "gold", 0.9, 0.6, 0.5)
    p.toon(ell(30, 27, 14, 13), "fire", 1.3, 2.0, 1.2)
    p.toon(ell(34.5, 29, 9.5, 8.8), "magma", 1.0, 1.2, 0)
    p.toon(smooth([(17, 29), (30, 17), (43, 27), (42, 31), (30, 21.5), (18.5, 33)]), "fire", 0, 1.2, 0.8)
    if fr.hit:
        p.stroke("M32 29.5l3 1.2l-3 1.2", R["flame"][0], 1.3)
        p.stroke("M41 29.5l-3 1.2l3 1.2", R["flame"][0], 1.3)
    elif fr.blink:
        p.stroke("M31.5 30.5h3.5M38.3 30.5h3", R["flame"][0], 1.2)
    else:
        p.glow(35, 30, 4, R["flame"][0], 0.6)
        p.glow(40, 30, 3.5, R["flame"][0], 0.6)
        p.fill(ell(33.4, 30, 1.7, 2.3), R["flame"][0])
        p.fill(ell(39.7, 30, 1.5, 2.3), R["flame"][0])
    p.pop()
    # The found staff: a crooked branch with a twig.
    p.push("translate(0 %s)" % f2(b * 0.7))
    staff = smooth([(45.5, 61), (47.5, 46), (46, 35), (48.5, 24), (47, 20)], False)
    p.stroke(staff, R["wood"][2], 3.4)
    p.stroke(staff, R["wood"][1], 2.0)
    p.stroke("M47.6 26Q51 23.5 52 20", R["wood"][2], 1.4)
    p.toon(ell(52.5, 19.5, 1.8, 1.1), "leaf", 0.7, 0.5, 0)
    p.stroke("M46.4 33Q47.6 32 48.4 33", R["wood"][0], 0.8)
    # Sleeve and mitten on the staff.
    p.toon(capsule(35, 42, 44, 44, 3.6, 3.2), "fire", 1.0, 1.0, 0.7)
    p.toon(ell(46.5, 43.5, 3.2, 3.0), "skin", 1.0, 0.8, 0.6)
    p.pop()


def pixie(p, fr):
    """ピクシー: a grinning leaf pixie on fluttering wings, up to mischief."""
    b = fr.bob * 1.4 + 3.5
    flap = 0.72 + 0.28 * abs(math.cos(fr.ph * 2)) if not fr.hit else 0.6
    p.push("translate(0 %s)" % f2(b))
    # Wings, beating.
    wing = ((246, 255, 240), (200, 244, 196), (150, 214, 160))
    for ang, ln, wd, op in ((-48, 23, 8.5, 0.8), (-14, 17, 6.5, 0.8)):
        p.push("translate(25 42) scale(%s 1) rotate(%s)" % (f2(flap), f2(ang)), opacity=0.88)
        p.toon(smooth([(0, 0), (-ln * 0.5, -wd), (-ln, -wd * 0.4), (-ln * 0.9, wd * 0.5), (-ln * 0.4, wd * 0.6)]),
               wing, 1.0, 1.2, 0.9, line=R["leaf"][2])
        p.stroke("M-2 0Q%s %s %s %s" % (f2(-ln * 0.5), f2(-wd * 0.3), f2(-ln * 0.85), f2(-wd * 0.1)),
                 R["leaf"][1], 0.8)
        p.pop()
    # Legs dangling, one kicking.
    kick = fr.wave(1, 1) * 3
    p.toon(capsule(29, 56, 26 - kick * 0.3, 64, 2.2, 2), "skin", 1.0, 0.6, 0.5)
    p.toon(capsule(35, 56, 38 + kick * 0.5, 64 - kick * 0.4, 2.2, 2), "skin", 1.0, 0.6, 0.5)
    p.toon(smooth([(24 - kick * 0.3, 64), (29 - kick * 0.3, 63.5), (30 - kick * 0.3, 67), (23 - kick * 0.3, 67)]),
           "moss", 0.9, 0.8, 0.6)
    p.toon(smooth([(36 + kick * 0.5, 64 - kick * 0.4), (41 + kick * 0.5, 63.5 - kick * 0.4),
                   (42.5 + kick * 0.5, 67 - kick * 0.4), (35.5 + kick * 0.5, 67 - kick * 0.4)]),
           "moss", 0.9, 0.8, 0.6)
    # Leaf skirt and bodice.
    for ang in (-36, 0, 34):
        p.push("rotate(%s 32 49)" % ang)
        p.toon(smooth([(32, 48), (27.5, 53), (32, 61), (36.5, 53)]), "leaf", 1.0, 1.0, 0.7)
        p.stroke("M32 50L32 58", R["leaf"][2], 0.7)
        p.pop()
    p.toon(rrect(27, 41, 11, 9, 4), "leaf", 1.0, 1.0, 0.7)
    # Back arm waving, front hand at the grinning mouth.
    wave = fr.wave(2) * 6
    p.toon(capsule(27, 43, 18, 35 + wave * 0.4, 1.9, 1.8), "skin", 0.9, 0.6, 0.4)
    p.toon(ell(17.5, 34 + wave * 0.4, 2.6), "skin", 0.9, 0.6, 0.5)
    # Head: hair, ear, flower.
    p.toon(smooth([(20, 30), (22, 17), (33, 12), (45, 16), (48, 27), (43, 24), (34, 22), (26, 26), (22, 38)]),
           "moss", 1.1, 1.2, 0.9)
    p.toon(ell(33, 30, 12.5, 11.5), "skin", 1.2, 1.6, 1.0)
    p.toon(poly([(43, 30), (51.5, 24 + fr.wave(2) * 0.6), (45, 34)]), "skin", 1.0, 0.8, 0.5)
    p.toon(smooth([(21, 33), (20, 22), (27, 15), (37, 14), (46, 19), (47, 27), (41, 22.5), (35, 26), (30, 22),
                   (26, 27)]), "leaf", 1.1, 1.2, 0.9)
    p.toon(smooth([(27, 15.5), (33, 8.5 + fr.wave(1, 2) * 0.6), (36, 15)]), "leaf", 0.9, 0.8, 0.6)
    for k in range(5):
        a = TAU * k / 5 + 0.3
        p.toon(ell(24 + math.cos(a) * 3, 17 + math.sin(a) * 3, 2.4), "rose", 0.8, 0.6, 0.5)
    p.toon(ell(24, 17, 1.6), "yellow", 0.7, 0.5, 0)
    p.fill(ell(32, 33.5, 1.8, 1.1), R["rose"][1], 0.7)
    if fr.hit:
        p.stroke("M34.5 27l3 1.6l-3 1.6M44 27l-2.6 1.6l2.6 1.6", EYE, 1.1)
        p.fill(ell(40.5, 35, 2.2, 1.8), EYE)
    else:
        p.eye(36.5, 28.5, 2.0, 2.9, shut=fr.blink)
        # A wink: the far eye closed in a happy arc.
        p.stroke("M41.3 29Q43 27 44.6 29", EYE, 1.1)
        p.fill("M36.5 33.3Q41 34.2 44.3 32.4Q43 37.5 39 37Q37 36.4 36.5 33.3Z", EYE)
        p.fill(ell(40.3, 36.2, 1.6, 0.9), R["rose"][2])
    p.toon(capsule(36, 44, 43, 41, 1.9, 1.8), "skin", 0.9, 0.6, 0.4)
    p.toon(ell(44, 40, 2.5), "skin", 0.9, 0.6, 0.5)
    p.pop()
    # A few sparkles of pollen.
    for i, (x, y) in enumerate(((52, 44), (10, 52), (54, 60))):
        t = (fr.i + i * 3) % 8
        if t < 3 and not fr.hit:
            r = (1.8, 2.6, 1.4)[t]
            p.fill("M%s %sL%s %sL%s %sL%s %sZ" % (f2(x), f2(y - r), f2(x + r * 0.35), f2(y), f2(x), f2(y + r),
                                                  f2(x - r * 0.35), f2(y)), R["yellow"][0])
            p.fill("M%s %sL%s %sL%s %sL%s %sZ" % (f2(x - r), f2(y), f2(x), f2(y - r * 0.35), f2(x + r), f2(y),
                                                  f2(x), f2(y + r * 0.35)), R["yellow"][0])


def bansy(p, fr):
    """バンシー: a weeping green spirit, wailing, tears streaming."""
    b = fr.bob
    sway = fr.wave() * 1.5
    # Ghost body tapering into a curling tail on the floor.
    p.push("translate(0 %s)" % f2(b))
    tail = [(24, 34), (40, 33), (46, 44), (44, 54), (36, 60), (24, 62.5), (12 + sway, 61),
            (8 + sway, 56), (14 + sway, 57.5), (20, 55), (22, 46)]
    p.toon(smooth(tail), "ghost", 1.2, 1.6, 1.0)
    p.stroke(smooth([(26, 44), (34, 50), (36, 56)], False), R["ghost"][2], 0.9)
    # Long hair down the back.
    hair = [(26, 12), (40, 11), (48, 19), (44, 22), (35, 17), (27, 24), (26, 36), (22, 46 + sway * 0.5),
            (16 + sway, 50), (12 + sway, 44), (16, 36), (17, 22)]
    p.toon(smooth(hair), "moss", 1.2, 1.4, 1.0)
    p.pop()
    p.push("translate(0 %s)" % f2(b * 1.2))
    p.toon(ell(36, 24, 11.5, 11), "ghost", 1.2, 1.6, 1.0)
    p.toon(smooth([(25, 23), (28, 14), (37, 11), (46, 15), (48, 22), (42, 19), (36, 21), (31, 17), (28, 26)]),
           "moss", 1.1, 1.0, 0.8)
    # A crown of withered leaves.
    for x, y, a, rp in ((26.5, 16, -70, "moss"), (30.5, 12.5, -40, "wood"), (35.5, 11, -100, "leaf")):
        p.push("rotate(%s %s %s)" % (a, x, y))
        p.toon(smooth([(x - 4, y), (x, y - 2.2), (x + 4, y), (x, y + 2.2)]), rp, 0.8, 0.6, 0.5)
        p.stroke("M%s %sL%s %s" % (f2(x - 3), f2(y), f2(x + 3), f2(y)), R[rp][2], 0.6)
        p.pop()
    # Face: brows knotted, eyes squeezed, a wide wailing mouth.
    p.stroke("M36.5 19.5L40.5 21", EYE, 1.1)
    p.stroke("M47 20L43.5 21.2", EYE, 1.1)
    p.stroke("M37.5 24Q40 22.5 42 24.4", EYE, 1.2)
    p.stroke("M44 24.4Q45.5 22.7 47.3 24", EYE, 1.2)
    mo = 1.0 + (0.0 if fr.hit else 0.3 * fr.wave(2))
    p.fill(ell(43.5, 30.2, 2.6, 2.9 * mo), EYE)
    p.fill(ell(43.8, 31.5 + 0.5 * mo, 1.4, 1.0), R["rose"][2])
    # Tears: streams and drops.
    for x, off in ((39, 0.0), (46.3, 0.5)):
        p.stroke("M%s 25Q%s 28 %s 31.5" % (f2(x), f2(x - 0.8), f2(x - 0.3)), R["water"][2], 2.2)
        p.stroke("M%s 25Q%s 28 %s 31.5" % (f2(x), f2(x - 0.8), f2(x - 0.3)), R["water"][0], 1.2)
        t = (fr.i % 8 / 8.0 + off) % 1.0
        p.toon(ell(x - 0.4 - t * 2, 32 + t * 16, 1.3, 1.7), "water", 0.6, 0.5, 0)
    p.pop()
    # Hands raised to the cheeks.
    p.push("translate(0 %s)" % f2(b))
    p.toon(capsule(30, 38, 34.5, 31, 2.6, 2.2), "ghost", 1.0, 0.8, 0.6)
    p.toon(ell(35.5, 30, 2.8), "ghost", 1.0, 0.6, 0.5)
    p.pop()
    # The wail itself, rippling outwards.
    if not fr.hit:
        for k in range(2):
            t = ((fr.i % 8) / 8.0 + k * 0.5) % 1.0
            r = 4 + t * 9
            p.stroke("M%s %sA%s %s 0 0 1 %s %s" % (f2(47 + r * 0.35), f2(30 - r * 0.9), f2(r), f2(r),
                                                  f2(47 + r * 0.35), f2(30 + r * 0.9)), R["ghost"][2], 1.2, 1 - t)


def nabee(p, fr):
    """ネイビー: a drill sergeant in navy blue with a big water pistol."""
    b = fr.bob
    shout = fr.i in (2, 3)
    # Boots and legs.
    for x in (18, 29):
        p.toon(capsule(x, 51, x, 58, 3.4), "navy", 1.0, 0.8, 0.6)
        p.toon(smooth([(x - 4, 63), (x - 3.5, 57), (x + 3, 57), (x + 6, 60), (x + 6, 63)]), "dark", 1.0, 0.8, 0.6)
    p.push("translate(0 %s)" % f2(b * 0.6))
    # Jacket, belt, buttons.
    p.toon(smooth([(14, 37), (23, 34), (33, 37), (35, 46), (33, 53), (13, 53), (12, 46)]), "navy", 1.2, 1.6, 1.0)
    p.toon(rrect(12, 47, 23, 3.6, 1.5), "brown", 0.9, 0.7, 0)
    p.toon(rrect(25, 46.5, 4, 4.6, 1), "gold", 0.8, 0.6, 0)
    for y in (40, 44):
        p.fill(ell(29.5, y, 1.0), R["gold"][1])
    p.toon(rrect(13, 35.5, 8, 3, 1.2), "gold", 0.8, 0.6, 0)
    # Back arm.
    p.toon(capsule(16, 39, 14, 48, 2.8, 2.6), "navy", 1.0, 0.9, 0.6)
    p.toon(ell(14, 49.5, 2.6), "skin", 0.9, 0.6, 0.5)
    p.pop()
    # Head and campaign hat.
    p.push("translate(0 %s)" % f2(b))
    p.toon(ell(23, 25, 11.5, 11), "skin", 1.2, 1.6, 1.0)
    p.toon(ell(12.5, 26, 2.4, 3.2), "skin", 1.0, 0.6, 0.5)
    p.toon(smooth([(14.5, 15), (15.5, 9.5), (18, 7.5), (20.5, 9.2), (23, 6), (25.5, 9.2), (28, 7.5),
                   (30.5, 9.5), (31.5, 15)], k=0.7), "navy", 1.1, 1.2, 0.9)
    p.toon(rrect(14.5, 12.5, 17.5, 3, 1.2), "gold", 0.8, 0.5, 0)
    p.toon(ell(23, 16, 15.5, 3.2), "navy", 1.1, 1.0, 0.8)
    # Stern face, thick brows and a proud moustache.
    p.toon(poly([(24, 19.5), (30, 21.5), (29.5, 23), (24, 21.5)]), "brown", 0.7, 0.4, 0)
    p.toon(poly([(31.5, 21.5), (35, 20), (35, 21.8), (31.8, 23)]), "brown", 0.7, 0.4, 0)
    if fr.hit:
        p.eye(28, 25, 1.6, 2, shut=True)
        p.eye(33.2, 25, 1.4, 2, shut=True)
    else:
        p.eye(28, 25, 1.5, 2.0, shut=fr.blink)
        p.eye(33.2, 25, 1.3, 2.0, shut=fr.blink)
    p.fill(ell(32, 28, 1.6, 1.3), R["skin"][2])
    if shout or fr.hit:
        p.fill(ell(31.5, 32.8, 2.4, 2.0), EYE)
        p.fill(ell(31.5, 33.8, 1.3, 0.8), R["rose"][2])
    else:
        p.stroke("M29.5 33.2L33.5 33", EYE, 1.0)
    p.toon(smooth([(26, 30.5), (31, 29), (35.5, 30.5), (34.5, 31.8), (31, 31), (27, 32.3)]), "brown", 0.9, 0.7, 0.5)
    p.pop()
    # Front arm and the water pistol.
    p.push("translate(0 %s)" % f2(b * 0.7))
    p.toon(capsule(25, 40, 31, 45, 2.9, 2.7), "navy", 1.0, 0.9, 0.6)
    p.toon(rrect(32.5, 43, 3.5, 6, 1.4), "yellow", 0.9, 0.6, 0)
    p.toon(ell(33.5, 38.6, 3.6, 3.0), "ice", 0.9, 0.7, 0.6)
    p.toon(rrect(29.5, 39.5, 15, 5, 2.4), "water", 1.0, 0.8, 0.6)
    p.toon(rrect(43.5, 40.2, 2.8, 3.6, 1), "yellow", 0.8, 0.5, 0)
    p.toon(ell(33, 46.5, 2.8), "skin", 0.9, 0.6, 0.5)
    if not fr.hit:
        t = (fr.i % 8) / 8.0
        p.toon(ell(46.2, 43 + t * 12, 0.9, 1.3), "water", 0.5, 0.4, 0)
    p.pop()
    if shout and not fr.hit:
        p.stroke("M40 26l4 -2M40.5 30l4.5 0M40 34l4 2", R["navy"][2], 1.0)


def sophino(p, fr):
    """ソピノ: a drowsy purple poison slime, drip and bubbles."""
    sq = 0.0 if fr.hit else fr.breath
    sx, sy = 1 + sq * 0.03, 1 - sq * 0.035
    p.push("translate(32 63) scale(%s %s) translate(-32 -63)" % (f2(sx), f2(sy)))
    p.toon(ell(32, 62, 27, 2.4), "violet", 0.8, 0.6, 0)
    body = [(8, 61), (6, 52), (11, 41), (20, 32), (26, 24), (24, 17 + fr.wave() * 0.8), (30, 15), (34, 21),
            (42, 28), (52, 37), (58, 49), (57, 61), (32, 62.5)]
    c = p.toon(smooth(body), "poison", 1.3, 2.2, 1.2)
    # Bubbles rising inside.
    for i, (x, sp, r) in enumerate(((18, 0.0, 2.2), (27, 0.35, 1.5), (48, 0.6, 1.8), (14, 0.8, 1.2))):
        t = ((fr.i % 8) / 8.0 + sp) % 1.0
        p.fill(ell(x + math.sin(t * TAU) * 1.2, 58 - t * 20, r), R["violet"][0], 0.8, clip=c)
        p.stroke(ell(x + math.sin(t * TAU) * 1.2, 58 - t * 20, r), R["poison"][2], 0.5)
    p.fill(ell(19, 38, 3.2, 2.2), (255, 255, 255), 0.85)
    p.fill(ell(23.5, 33.5, 1.3), (255, 255, 255), 0.85)
    # Face: heavy-lidded and queasy.
    if fr.hit:
        p.stroke("M34 44l3.5 1.8l-3.5 1.8M49 44l-3.5 1.8l3.5 1.8", EYE, 1.3)
        p.fill(ell(42, 52, 2.4, 2), EYE)
    else:
        p.eye(36.5, 45, 2.4, 3.2, shut=fr.blink, lid=0.35)
        p.eye(46.5, 45, 2.2, 3.2, shut=fr.blink, lid=0.35)
        p.stroke("M37.5 52Q39.5 50.5 41.5 52Q43.5 53.5 45.5 52", EYE, 1.2)
    p.fill(ell(33.5, 49.5, 2.2, 1.2), R["rose"][1], 0.6)
    p.fill(ell(50, 49.5, 1.8, 1.2), R["rose"][1], 0.6)
    # A drip sliding down the side.
    t = (fr.i % 8) / 8.0
    p.toon(smooth([(53, 42), (55.5, 43), (56 + t * 0.5, 47 + t * 6), (54.6, 49 + t * 7), (53.4, 47 + t * 6)]),
           "poison", 0.9, 0.6, 0.5)
    p.pop()


def mizushino(p, fr):
    """ミズシノ: a masked water ninja, kunai in hand, water circling."""
    b = fr.bob
    spin = (fr.i % 8) / 8.0
    # A stream of water circling the ninja: back half first.
    def ring(front):
        lo, hi = (0.0, 0.5) if front else (0.5, 1.0)
        pts = []
        for k in range(13):
            a = math.pi * 2 * (lo + (hi - lo) * k / 12)
            pts.append((32 + math.cos(a) * 25, 70 + math.sin(a) * 6 - (k / 12.0 - 0.5) * 4))
        p.stroke(smooth(pts, False), R["water"][2], 3.4, 0.75)
        p.stroke(smooth(pts, False), R["water"][0], 1.6, 0.9)
        for k in range(4):
            a = TAU * (k / 4.0 + spin * 0.25)
            if (math.sin(a) > 0) == front:
                x, y = 32 + math.cos(a) * 25, 70 + math.sin(a) * 6 - 3
                p.toon(smooth([(x, y - 2.6), (x + 1.5, y), (x, y + 1.4), (x - 1.5, y)]), "water", 0.6, 0.5, 0)
    ring(False)
    # Scarf tails streaming back.
    w = fr.wave()
    for dy, ln, k in ((0, 0, 0.0), (5, 5, 1.3)):
        pts = [(24, 47 + dy), (15, 45 + dy + w), (8 + ln, 48 + dy - w * 1.5), (2 + ln * 1.4, 45 + dy + w * 2)]
        top = [(x, y - 1.8) for x, y in pts]
        bot = [(x, y + 1.8) for x, y in reversed(pts)]
        p.toon(poly(top + bot), "ice", 1.0, 0.8, 0.5)
    # Legs in a ready stance.
    p.toon(capsule(27, 76, 21, 88, 4.2, 3.6), "deep", 1.1, 1.0, 0.7)
    p.toon(capsule(38, 76, 44, 88, 4.2, 3.6), "deep", 1.1, 1.0, 0.7)
    for x, fx in ((21, 19), (44, 47)):
        p.toon(rrect(x - 4, 84, 8, 4, 1.5), "ice", 0.9, 0.6, 0.4)
        p.toon(smooth([(fx - 5, 95), (fx - 4, 89), (fx + 3, 89), (fx + 6, 93), (fx + 6, 95)]), "dark", 1.0, 0.8, 0.6)
    p.push("translate(0 %s)" % f2(b * 0.6))
    # Back arm.
    p.toon(capsule(24, 55, 17, 66, 3.6, 3.2), "deep", 1.0, 0.9, 0.6)
    p.toon(ell(16, 68, 3.2), "navy", 0.9, 0.6, 0.4)
    # Torso with a sash.
    p.toon(smooth([(22, 50), (33, 46), (44, 50), (45, 64), (43, 78), (23, 78), (20, 64)]), "deep", 1.2, 1.6, 1.0)
    p.stroke("M33 48L38 60L33 72", R["deep"][2], 1.0)
    p.toon(rrect(20.5, 66, 24, 5, 2), "water", 1.0, 0.8, 0.5)
    p.toon(smooth([(23, 69), (20, 76 + w), (17, 78 + w), (21, 71)]), "water", 0.8, 0.6, 0)
    p.pop()
    # Head: hood, mask, only the eyes show.
    p.push("translate(0 %s)" % f2(b))
    p.toon(ell(33, 35, 14.5, 14), "deep", 1.3, 1.8, 1.1)
    p.toon(smooth([(20, 31), (12, 30 + w), (9, 34 + w * 1.5), (19, 35)]), "deep", 1.0, 0.8, 0.5)
    p.toon(rrect(27, 31, 20.5, 8, 4), "skin", 1.0, 1.0, 0.7)
    p.toon(smooth([(26, 38.5), (47.5, 38.5), (47, 44), (40, 48.5), (29, 47.5), (24, 43)]), "navy", 1.1, 1.0, 0.7)
    p.stroke("M37 41.5L46 41", R["navy"][2], 0.8)
    # Headband plate with a water drop crest.
    p.toon(rrect(22, 26, 25.5, 4, 2), "water", 1.0, 0.8, 0.6)
    p.toon(rrect(37, 25.2, 7, 5.6, 1.5), "steel", 0.9, 0.6, 0.5)
    p.toon(smooth([(40.5, 26), (42, 28.2), (40.5, 29.6), (39, 28.2)]), "water", 0.7, 0.4, 0)
    if fr.hit:
        p.stroke("M34 33.5l3 1.5l-3 1.5M44 33.5l-2.6 1.5l2.6 1.5", EYE, 1.1)
    else:
        p.eye(36.5, 35, 1.8, 2.2, shut=fr.blink, lid=0.3, col=R["deep"][2])
        p.eye(43.5, 35, 1.6, 2.2, shut=fr.blink, lid=0.3, col=R["deep"][2])
        p.stroke("M33.5 31.8L38.8 32.8M41.5 32.8L45.6 31.6", R["deep"][2], 1.0)
    p.pop()
    # Front arm with a reversed kunai.
    p.push("translate(0 %s)" % f2(b * 0.7))
    p.toon(capsule(41, 55, 48, 62, 3.6, 3.2), "deep", 1.0, 0.9, 0.6)
    p.toon(poly([(49, 62.3), (60, 69.5), (50.5, 65)]), "steel", 0.9, 0.5, 0)
    p.toon(ell(49, 63, 3.3), "navy", 0.9, 0.6, 0.4)
    p.stroke("M47 62.5L44.5 60", R["dark"][1], 1.6)
    p.toon(ell(44, 59.5, 1.4), "steel", 0.7, 0.4, 0)
    p.pop()
    ring(True)


def kazenin(p, fr):
    """風忍: a small wind ninja; the wired muffler streams out stiff behind."""
    b = fr.bob * 0.6
    w = fr.wave()
    # Wind streaks.
    if not fr.hit:
        for k, (y, ln) in enumerate(((6, 14), (27, 18), (14, 10))):
            x = 90 - ((fr.i * 11 + k * 29) % 88)
            p.stroke("M%s %sH%s" % (f2(x), f2(y), f2(x + ln)), (255, 255, 255), 1.0, 0.7)
    # The muffler: straight wired runs with sharp bends.
    p.push("translate(0 %s)" % f2(b))
    kinks = [(63, 16.5), (50, 15.5 + w * 0.6), (39, 17.5 - w * 0.5), (26, 15 + w * 0.7),
             (14, 17 - w * 0.6), (4, 14.5 + w)]
    top = [(x, y - 2.6) for x, y in kinks]
    bot = [(x, y + 2.6) for x, y in reversed(kinks)]
    d = poly(top + bot)
    p.toon(d, "lavender", 1.1, 1.0, 0.7)
    for x, y in kinks[1:-1]:
        p.stroke("M%s %sL%s %s" % (f2(x), f2(y - 2.6), f2(x), f2(y + 2.6)), R["lavender"][2], 0.8)
    for x, y in kinks[1:-1]:
        p.stroke("M%s %sL%s %s" % (f2(x + 3.5), f2(y - 2.6), f2(x + 3.5), f2(y + 2.6)), R["crimson"][1], 1.2)
    fx, fy = kinks[-1]
    for k in range(3):
        p.stroke("M%s %sl-3 %s" % (f2(fx), f2(fy - 1.6 + k * 1.6), f2((k - 1) * 0.8 + w * 0.6)), R["lavender"][2], 1.1)
    p.pop()
    # Legs.
    p.toon(capsule(66, 25, 63, 29.5, 2.4, 2.1), "shadow", 0.9, 0.6, 0.4)
    p.toon(capsule(74, 25, 78, 29.5, 2.4, 2.1), "shadow", 0.9, 0.6, 0.4)
    p.toon(ell(62.5, 30.3, 3.2, 1.5), "dark", 0.8, 0.5, 0)
    p.toon(ell(79.5, 30.3, 3.2, 1.5), "dark", 0.8, 0.5, 0)
    p.push("translate(0 %s)" % f2(b))
    # Body and a hand in a seal sign.
    p.toon(smooth([(63, 19), (70, 17.5), (77, 19), (78, 26), (63, 26)]), "shadow", 1.0, 1.0, 0.6)
    p.toon(rrect(62.5, 23, 16, 2.6, 1), "lavender", 0.7, 0.5, 0)
    p.toon(capsule(72, 20.5, 77.5, 22, 2, 1.8), "shadow", 0.9, 0.6, 0.4)
    p.toon(ell(79, 21.5, 2.2, 2.4), "skin", 0.8, 0.5, 0.4)
    # Head, hood and mask.
    p.toon(ell(70, 12, 8.5, 8), "shadow", 1.1, 1.3, 0.9)
    p.toon(rrect(67, 9, 12, 4.5, 2.2), "skin", 0.8, 0.6, 0)
    p.toon(smooth([(62.5, 17.5), (66, 15.5), (78.5, 14.5), (76, 19.5), (68, 20)]), "lavender", 1.0, 0.9, 0.6)
    p.toon(smooth([(64, 6.5), (57, 5 + w), (60, 9.5)]), "shadow", 0.8, 0.5, 0)
    if fr.hit:
        p.stroke("M71 10l2 1l-2 1M77.5 10l-1.8 1l1.8 1", EYE, 1.0)
    else:
        p.eye(72.3, 11.2, 1.1, 1.5, shut=fr.blink, lid=0.3)
        p.eye(76.6, 11.2, 1.0, 1.5, shut=fr.blink, lid=0.3)
    p.pop()


def huuma(p, fr):
    """フーマ: a sly fan dancer who seals magic, swaying as she dances."""
    sway = 0 if fr.hit else fr.wave() * 4
    fan = 0 if fr.hit else fr.wave(1, 1.2) * 14
    # A seal sigil turning behind her.
    if not fr.hit:
        a = fr.i * 45 / 8.0
        cx, cy = 53, 46
        p.push("translate(%s %s) scale(0.55 1) rotate(%s)" % (cx, cy, f2(a)), opacity=0.85)
        p.stroke(ell(0, 0, 8), R["crimson"][1], 1.1)
        p.stroke(ell(0, 0, 5.8), R["crimson"][1], 0.8)
        p.stroke(poly([(5.8 * math.cos(TAU * k / 5 - math.pi / 2),
                        5.8 * math.sin(TAU * k / 5 - math.pi / 2)) for k in (0, 2, 4, 1, 3)]), R["crimson"][1], 0.8)
        p.pop()
    p.push("rotate(%s 32 63)" % f2(sway))
    # Long skirt and tiptoe feet.
    p.toon(ell(26, 61.5, 3.4, 1.8), "dark", 0.8, 0.5, 0)
    p.toon(ell(37, 61.5, 3.4, 1.8), "dark", 0.8, 0.5, 0)
    p.toon(smooth([(26, 40), (38, 40), (43, 52), (46, 60), (32, 58.5), (18, 60), (21, 52)]), "lavender", 1.2, 1.6, 1.0)
    p.toon(smooth([(19.5, 57), (32, 55.5), (45.5, 57), (46, 60), (32, 58.5), (18, 60)]), "crimson", 0.9, 0.7, 0)
    # Trailing sleeve and ribbon of paper charms.
    rib = [(25, 43), (15, 40 + fr.wave(2) * 1.5), (7, 45 - fr.wave(2) * 1.5), (4, 53 + fr.wave(2, 1))]
    p.stroke(smooth(rib, False), R["crimson"][2], 2.6)
    p.stroke(smooth(rib, False), R["crimson"][0], 1.3)
    for k, (x, y) in enumerate(rib[1:]):
        p.toon(rrect(x - 1.6, y, 3.2, 5, 0.5), "cloth", 0.7, 0.4, 0)
        p.stroke("M%s %sv2.6" % (f2(x), f2(y + 1.2)), R["crimson"][1], 0.7)
    sl = fr.wave(2, 0.6) * 1.5
    p.toon(smooth([(26, 32), (20, 35), (13, 41 + sl), (9, 50 + sl), (14, 49 + sl), (19, 44), (26, 40)]),
           "cloth", 1.0, 0.9, 0.6)
    # Bodice and sash.
    p.toon(smooth([(25, 30), (32, 28.5), (39, 30), (39, 41), (25, 41)]), "lavender", 1.1, 1.2, 0.8)
    p.toon(rrect(24, 37, 16, 5, 2), "gold", 0.9, 0.7, 0.5)
    p.toon(smooth([(27, 41), (25, 48 + fr.wave(2)), (23, 50), (27, 44)]), "gold", 0.7, 0.5, 0)
    # Head: dark bun with a hairpin, veil, smug face.
    p.toon(ell(24, 12, 5.5), "violet", 1.0, 0.9, 0.6)
    p.stroke("M19 9L28 15", R["gold"][2], 1.1)
    p.toon(ell(19, 9, 1.6), "gold", 0.7, 0.4, 0)
    p.toon(ell(33, 20.5, 11, 10.5), "skin", 1.2, 1.4, 0.9)
    p.toon(smooth([(22, 24), (22, 14), (30, 9), (40, 11), (44, 17), (38, 15.5), (33, 18), (28, 15), (26, 22),
                   (25, 29)]), "violet", 1.1, 1.0, 0.8)
    p.fill(ell(33, 23.5, 1.7, 1.0), R["rose"][1], 0.7)
    if fr.hit:
        p.stroke("M34.5 18.5l2.6 1.4l-2.6 1.4M43 18.5l-2.4 1.4l2.4 1.4", EYE, 1.0)
    else:
        p.stroke("M34.5 20.5Q36.5 18.5 38.5 20.3", EYE, 1.2)
        p.stroke("M40.5 20.3Q42.2 18.6 43.8 20.2", EYE, 1.2)
        p.stroke("M35.2 17L38.4 16.4M41 16.5L43.6 17", EYE, 0.8)
        # A sly little cat smile.
        p.stroke("M38.5 25Q39.8 26.4 41 25Q42.2 26.4 43.4 25", EYE, 0.9)
    # Front arm raising the fan with its seal mark.
    p.toon(capsule(37, 33, 47, 33, 2.4, 2.2), "cloth", 0.9, 0.6, 0.4)
    fx, fy = 49, 33
    p.push("rotate(%s %s %s)" % (f2(fan + 10), fx, fy))
    p.toon("M%s %sL%s %sA15 15 0 0 1 %s %sZ" % (fx, fy, f2(fx - 1), f2(fy - 15), f2(fx + 14), f2(fy - 5)),
           "cloth", 1.0, 0.8, 0.5)
    for k in range(5):
        a = math.radians(-94 + k * 18)
        p.stroke("M%s %sL%s %s" % (fx, fy, f2(fx + math.cos(a) * 14), f2(fy + math.sin(a) * 14)), R["cloth"][2], 0.6)
    p.stroke(ell(fx + 5.5, fy - 9, 3), R["crimson"][1], 1.2)
    p.stroke("M%s %sl3.6 3.6" % (f2(fx + 3.7), f2(fy - 10.8)), R["crimson"][1], 1.1)
    p.toon(ell(fx, fy, 2.2), "skin", 0.8, 0.5, 0.4)
    p.pop()
    p.pop()


def ekiller(p, fr):
    """エキラ / マキラ: a hooded hunter built to hate elements and magic."""
    b = fr.bob
    heave = 0 if fr.hit else fr.wave(2) * 0.6
    glow = 0.6 + 0.4 * abs(fr.wave(1.0))
    # Cloak with a ragged hem.
    hem = []
    for k in range(9):
        x = 12 + k * 5.2
        hem.append((x, 62.5 - (k % 2) * 3.5 + (fr.wave(2, k) * 0.8 if k % 2 else 0)))
    p.toon(ell(22, 61.5, 4, 2), "dark", 0.8, 0.5, 0)
    p.toon(ell(38, 61.5, 4, 2), "dark", 0.8, 0.5, 0)
    p.push("translate(0 %s)" % f2(b * 0.6))
    cloak = [(20, 29), (34, 26), (46, 33), (52, 46), (55.5, 59.5)] + list(reversed(hem))[0:0] + \
        sorted(hem, key=lambda q: -q[0]) + [(10, 55), (13, 40)]
    p.toon(poly(cloak), "shadow", 1.3, 1.8, 1.1)
    p.stroke("M22 40L19 58M33 38L31 59", R["shadow"][2], 0.9)
    # Emblem: the three elements, struck through.
    ex, ey = 29, 45
    p.toon(ell(ex, ey, 5.6), "steel", 1.0, 0.8, 0.6)
    for k, col in enumerate((pal.FIRE, pal.LEAF, pal.WATER)):
        a = TAU * k / 3 - math.pi / 2
        p.fill(ell(ex + math.cos(a) * 2.5, ey + math.sin(a) * 2.5, 1.5), col)
    p.stroke("M%s %sl8.4 -8" % (ex - 4.2, ey + 4), R["crimson"][2], 2.4)
    p.stroke("M%s %sl8.4 -8" % (ex - 4.2, ey + 4), R["crimson"][0], 1.0)
    p.pop()
    # Hooded head with a cracked white mask.
    p.push("translate(0 %s)" % f2(b + heave))
    p.toon(smooth([(18, 30), (17, 18), (26, 9), (38, 8), (47, 15), (48, 28), (40, 34), (26, 34)]),
           "shadow", 1.3, 1.6, 1.0)
    p.toon(smooth([(21, 12), (12, 14 + fr.wave() * 0.8), (6, 22 + fr.wave() * 1.2), (11, 21), (19, 20)]),
           "shadow", 1.0, 0.8, 0.5)
    p.fill(smooth([(26, 31), (27, 17), (37, 13), (46, 18), (46, 29), (38, 33)]), R["dark"][2])
    p.toon(smooth([(30, 30), (30, 20), (37, 16), (45, 19.5), (45.5, 27), (41, 31.5), (35, 32.5)]),
           ((255, 255, 255), (232, 232, 240), (188, 186, 204)), 1.1, 1.0, 0.7, line=R["dark"][2])
    p.stroke("M36 16.5L35 20.5L37 22", (150, 146, 170), 0.8)
    if fr.hit:
        p.stroke("M33.5 22.5l3 1.5l-3 1.5M44 22.5l-2.6 1.5l2.6 1.5", EYE, 1.2)
    else:
        for x, w2 in ((36, 3.2), (42.6, 2.6)):
            p.glow(x, 24, 4.5, (255, 80, 110), 0.55 * glow)
            p.fill(poly([(x - w2, 22.2), (x + w2, 24.2), (x + w2 * 0.6, 25.6), (x - w2 * 0.8, 24.6)]), EYE)
            p.fill(ell(x + 0.4, 24.4, 1.0, 0.8), (255, 110, 130))
    p.stroke("M35.5 28.8L37.5 27.8L39.5 29L41.5 27.8L43.5 28.6", EYE, 0.9)
    p.fill(ell(31.3, 24.5, 0.8), R["steel"][2])
    p.pop()
    # Front arm with a notched blade.
    p.push("translate(0 %s)" % f2(b * 0.8))
    p.toon(capsule(40, 36, 46, 44, 3.4, 3.0), "shadow", 1.0, 0.9, 0.6)
    p.toon(smooth([(47, 45), (53, 35), (60, 28), (62.5, 30), (61, 37), (58.5, 37.5), (58, 41), (50, 49.5)], k=0.5),
           "steel", 1.1, 1.0, 0.7)
    p.stroke("M49.5 46L59.5 32", (255, 255, 255), 0.8, 0.8)
    p.toon(rrect(44, 44.5, 5, 4, 1.2), "brown", 0.8, 0.5, 0)
    p.toon(ell(46, 45, 3.0), "dark", 0.9, 0.6, 0.4)
    p.pop()


def superdrain(p, fr):
    """ギタイマ: a faceless putty mimic holding up a borrowed face."""
    b = fr.bob
    cyc = [pal.FIRE, pal.LEAF, pal.WATER, (200, 190, 230)]
    u = (fr.i % 8) / 2.0
    c0, c1 = cyc[int(u) % 4], cyc[(int(u) + 1) % 4]
    tone = tuple(round(a + (b2 - a) * (u - int(u))) for a, b2 in zip(c0, c1))
    mix = lambda c, t: tuple(round(x + (y - x) * t) for x, y in zip(c, tone))
    skin = (R["putty"][0], mix(R["putty"][1], 0.12), mix(R["putty"][2], 0.4))
    wob = 0 if fr.hit else fr.wave()
    p.glow(32, 40, 26, tone, 0.45)
    # Puddle base and the melting body.
    p.toon(ell(30, 61.5, 22, 2.6), "putty", 1.0, 0.6, 0)
    body = [(10, 61), (14, 52), (16, 38), (19, 24 + wob * 0.5), (29, 15 + wob), (39, 18), (44, 30),
            (45, 46), (50, 61), (30, 62.5)]
    p.push("translate(0 %s)" % f2(b * 0.5))
    p.toon(smooth(body), skin, 1.3, 2.0, 1.1)
    p.stroke(smooth(body), tone, 1.0, 0.55)
    # Drips where the shape is not holding.
    p.toon(smooth([(15, 46), (12.5, 51 + wob), (11, 55 + wob), (14, 53)]), "putty", 0.8, 0.5, 0)
    p.fill(ell(22, 26, 2.8, 4), (255, 255, 255), 0.8)
    # A blank face: two dots and no mouth at all.
    if fr.hit:
        p.stroke("M30 29h3.4M37.5 29h3", EYE, 1.1)
    elif fr.blink:
        p.stroke("M30.2 29.5h3M37.7 29.5h2.6", EYE, 1.0)
    else:
        p.fill(ell(31.7, 29.5, 1.3, 1.6), EYE)
        p.fill(ell(39, 29.5, 1.2, 1.6), EYE)
    # Back arm.
    p.toon(capsule(20, 40, 15, 48 + wob * 0.5, 2.6, 2.3), "putty", 0.9, 0.6, 0.4)
    p.pop()
    # The borrowed mask on a stick, held in front.
    p.push("translate(0 %s)" % f2(b * 1.2 + wob * 0.5))
    p.stroke("M47 52L50 33", R["wood"][2], 2.3)
    p.stroke("M47 52L50 33", R["wood"][1], 1.1)
    p.toon(capsule(38, 44, 46, 46, 2.8, 2.6), "putty", 0.9, 0.6, 0.4)
    p.toon(ell(47.5, 46, 2.8), "putty", 0.9, 0.6, 0.4)
    p.push("rotate(%s 51 28)" % f2(8 + wob * 4))
    p.toon(smooth([(44, 23), (51, 20), (58, 23), (58, 31), (51, 37), (44, 31)]), "cloth", 1.1, 1.0, 0.7)
    p.stroke("M46.5 26Q48 24.2 49.5 26M52.5 26Q54 24.2 55.5 26", EYE, 1.0)
    p.fill("M47 30Q51 35 55 30Q51 32 47 30Z", EYE)
    p.fill(ell(46, 29, 1.4, 0.9), R["rose"][1], 0.8)
    p.fill(ell(56, 29, 1.4, 0.9), R["rose"][1], 0.8)
    p.pop()
    p.pop()


def floorkeeper(p, fr):
    """フロアキーパー: a hulking tower guard, tired, sweating, on duty."""
    b = fr.bob
    sigh = fr.i in (3, 4)
    # Legs and boots.
    for x, fx in ((52, 49), (75, 78)):
        p.toon(capsule(x, 76, fx, 86, 7, 6.5), "steel", 1.3, 1.4, 1.0)
        p.toon(smooth([(fx - 9, 95), (fx - 8, 86), (fx + 6, 86), (fx + 11, 91), (fx + 11, 95)]), "navy", 1.3, 1.2, 0.8)
    p.push("translate(0 %s)" % f2(b * 0.6))
    # Round shield on the back arm.
    p.toon(ell(30, 58, 17, 19), "tower", 1.6, 2.2, 1.4)
    p.toon(ell(30, 58, 12, 14), "steel", 1.2, 1.4, 1.0)
    p.toon(smooth([(30, 50), (36, 58), (30, 66), (24, 58)]), "tower", 1.0, 0.8, 0.6)
    for k in range(8):
        a = TAU * k / 8
        p.fill(ell(30 + math.cos(a) * 14.5, 58 + math.sin(a) * 16.5, 1.0), R["steel"][0])
    # Barrel of a chest, belt, skirt of plates.
    p.toon(smooth([(42, 46), (64, 41), (88, 46), (92, 62), (86, 80), (44, 80), (38, 62)]), "tower", 1.6, 2.6, 1.5)
    p.stroke("M50 52Q64 58 80 52", R["tower"][2], 1.2)
    p.toon(rrect(41, 70, 50, 7, 3), "brown", 1.2, 1.0, 0.6)
    p.toon(rrect(62, 69, 9, 9, 2), "steel", 1.0, 0.8, 0.6)
    # Rank badge: one lonely stripe.
    p.toon(rrect(72, 54, 10, 7, 1.5), "gold", 1.0, 0.7, 0.5)
    p.stroke("M74 57.5h6", R["crimson"][1], 1.6)
    # Pauldrons.
    p.toon(ell(42, 48, 11, 9), "steel", 1.3, 1.6, 1.1)
    p.pop()
    # Head: a big helmet, visor up, a tired face inside.
    p.push("translate(0 %s)" % f2(b))
    p.toon(smooth([(56, 11), (58, 5 + fr.wave() * 0.5), (62, 6), (60, 12)]), "crimson", 1.0, 0.8, 0.6)
    p.toon(ell(65, 28, 20, 19), "steel", 1.6, 2.4, 1.4)
    p.toon(rrect(62, 19, 24, 22, 9), "skin", 1.2, 1.4, 0.9)
    p.toon(smooth([(58, 12), (72, 9), (86, 14), (87, 20), (72, 17), (58, 20)]), "tower", 1.2, 1.2, 0.8)
    p.stroke("M46 28Q64 24 64 40", R["steel"][2], 1.0)
    # Droopy, overworked eyes with bags under them.
    if fr.hit:
        p.stroke("M67 26l4 2l-4 2M83 26l-3.5 2l3.5 2", EYE, 1.4)
        p.fill(ell(77, 36, 3, 2.4), EYE)
    else:
        p.eye(71, 28, 2.4, 3, shut=fr.blink, lid=0.55)
        p.eye(80.5, 28, 2.2, 3, shut=fr.blink, lid=0.55)
        for x in (71, 80.5):
            p.stroke("M%s 32.3Q%s 33.4 %s 32.3" % (f2(x - 2.2), f2(x), f2(x + 2.2)), R["skin"][2], 0.9)
        if sigh:
            p.fill(ell(78.5, 36.5, 2, 1.6), EYE)
        else:
            p.stroke("M75 36.5Q78 35.5 81 36.8", EYE, 1.1)
    p.stroke("M67 23.5L74 24.8M78 24.8L84 23.6", R["brown"][2], 1.1)
    # A bead of sweat slides down.
    t = (fr.i % 8) / 8.0
    p.toon(smooth([(63.5, 24 + t * 8), (65, 27 + t * 8), (63.5, 28.6 + t * 8), (62, 27 + t * 8)]), "ice", 0.8, 0.5, 0)
    p.pop()
    # A sigh.
    if sigh and not fr.hit:
        k = fr.i - 3
        p.toon(ell(92 + k * 4, 36 - k * 2, 3 + k, 2.4 + k * 0.8), "cloth", 0.9, 0.6, 0.4)
        p.toon(ell(96 + k * 5, 32 - k * 3, 2 + k * 0.6), "cloth", 0.8, 0.5, 0.3)
    # Front arm and halberd.
    p.push("translate(0 %s)" % f2(b * 0.8))
    p.stroke("M104 9V94", R["wood"][2], 4.2)
    p.stroke("M104 9V94", R["wood"][1], 2.4)
    p.toon(poly([(104, 5.5), (107, 11), (104, 13), (101, 11)]), "steel", 1.0, 0.8, 0.6)
    p.toon(smooth([(105, 13), (117, 12), (121, 19), (117, 27), (105, 25)], k=0.6), "steel", 1.2, 1.4, 0.9)
    p.toon(poly([(103, 16), (95, 18), (103, 22)]), "steel", 1.0, 0.8, 0.5)
    p.toon(ell(88, 48, 11, 9), "steel", 1.3, 1.6, 1.1)
    p.toon(capsule(90, 53, 100, 62, 6, 5.5), "tower", 1.3, 1.2, 0.8)
    p.toon(ell(104, 62, 6, 5.5), "navy", 1.2, 1.0, 0.7)
    p.pop()


def superkeeper(p, fr):
    """スーパーキーパー: a horned boss in dark armour, smirking down at you."""
    b = fr.bob
    cape = fr.wave()
    # Cape sweeping out behind.
    p.toon(smooth([(50, 36), (34, 44), (18, 64), (6, 92 + cape), (22, 88 - cape), (36, 94 + cape * 0.5),
                   (50, 90), (60, 60)]), "crimson", 1.5, 2.2, 1.2)
    # Legs, greaves.
    for x, fx in ((56, 52), (78, 82)):
        p.toon(capsule(x, 74, fx, 86, 7.5, 7), "violet", 1.3, 1.4, 1.0)
        p.toon(smooth([(fx - 10, 95), (fx - 9, 85), (fx + 6, 85), (fx + 12, 91), (fx + 12, 95)]), "dark", 1.3, 1.2, 0.8)
        p.toon(rrect(fx - 8, 84, 16, 4, 1.6), "gold", 1.0, 0.8, 0.5)
    p.push("translate(0 %s)" % f2(b * 0.6))
    # Back arm on the hip.
    p.toon(capsule(46, 50, 40, 64, 6.5, 6), "violet", 1.3, 1.2, 0.8)
    p.toon(ell(46, 70, 6), "dark", 1.2, 0.9, 0.6)
    # Breastplate with gold trim and a gem.
    p.toon(smooth([(46, 44), (67, 39), (92, 44), (96, 60), (88, 80), (48, 80), (42, 60)]), "violet", 1.6, 2.6, 1.5)
    p.stroke(smooth([(49, 47), (67, 43), (89, 47), (92, 60), (85, 77), (51, 77), (46, 60)]), R["gold"][1], 1.4)
    p.toon(smooth([(68, 52), (74, 57), (68, 64), (62, 57)]), "crimson", 1.1, 1.0, 0.8)
    p.fill(ell(66.5, 55.5, 1.2), (255, 255, 255), 0.9)
    p.toon(rrect(44, 72, 50, 7, 3), "gold", 1.2, 1.0, 0.7)
    p.toon(ell(46, 49, 11, 9.5), "dark", 1.4, 1.6, 1.0)
    p.stroke(smooth([(36, 50), (40, 42), (48, 40), (55, 44)], False), R["gold"][1], 1.4)
    p.toon(poly([(40, 43), (34, 34), (45, 40.5)]), "gold", 1.0, 0.6, 0)
    p.pop()
    # Head: a horned helm, long sneering face.
    p.push("translate(0 %s)" % f2(b))
    p.toon(smooth([(56, 16), (46, 10.5), (41, 4.5), (50, 7), (60, 12)]), "bone", 1.2, 1.0, 0.7)
    p.toon(smooth([(82, 13), (90, 7.5), (94.5, 4.5), (94, 11), (86, 17)]), "bone", 1.2, 1.0, 0.7)
    p.toon(ell(70, 27, 19, 18), "dark", 1.6, 2.4, 1.4)
    p.toon(rrect(67, 18, 22, 23, 9), ((250, 236, 240), (232, 206, 218), (196, 160, 186)), 1.2, 1.4, 0.9)
    p.toon(smooth([(52, 20), (64, 9), (80, 9), (91, 16), (90, 21), (78, 17), (66, 17), (56, 26)]), "violet", 1.3, 1.4, 0.9)
    p.toon(smooth([(71, 12), (74, 6), (77, 12), (74, 15)]), "gold", 1.0, 0.8, 0.5)
    p.toon(smooth([(58, 22), (53, 30), (54, 41), (60, 44), (67, 40), (66, 24)]), "violet", 1.3, 1.2, 0.8)
    if fr.hit:
        p.stroke("M71 26l4 2l-4 2M86 26l-3.5 2l3.5 2", EYE, 1.4)
        p.stroke("M76 36Q80 33.5 84 36", EYE, 1.3)
    else:
        p.eye(75, 28, 2.4, 2.8, shut=fr.blink, lid=0.5, col=(110, 28, 50))
        p.eye(84, 28, 2.1, 2.8, shut=fr.blink, lid=0.5, col=(110, 28, 50))
        # One brow raised, the mouth hooked up on one side.
        p.stroke("M71 23.5L78.5 25", R["dark"][2], 1.4)
        p.stroke("M81 23.3Q84 20.6 87.5 22", R["dark"][2], 1.4)
        p.stroke("M75 36Q80 37 85.5 33.2", EYE, 1.3)
        p.stroke("M85.5 33.2l1 -1.5", EYE, 1.0)
    p.pop()
    # Front arm resting a spiked mace on the shoulder.
    p.push("translate(0 %s)" % f2(b * 0.8))
    p.toon(ell(90, 49, 11, 9.5), "dark", 1.4, 1.6, 1.0)
    p.stroke(smooth([(81, 44), (88, 40), (96, 42), (100, 50)], False), R["gold"][1], 1.4)
    p.toon(poly([(95, 40.5), (101, 31), (99, 43)]), "gold", 1.0, 0.6, 0)
    p.toon(capsule(94, 52, 104, 44, 6.5, 6), "violet", 1.3, 1.2, 0.8)
    mx, my = 115, 16
    p.stroke("M104 48L%s %s" % (mx - 1, my + 3), R["wood"][2], 4)
    p.stroke("M104 48L%s %s" % (mx - 1, my + 3), R["wood"][1], 2.2)
    for k in range(8):
        a = TAU * k / 8 + 0.2
        p.toon(poly([(mx + math.cos(a) * 6, my + math.sin(a) * 6), (mx + math.cos(a + 0.3) * 10.5, my + math.sin(a + 0.3) * 10.5),
                     (mx + math.cos(a + 0.6) * 6, my + math.sin(a + 0.6) * 6)]), "steel", 0.9, 0.5, 0)
    p.toon(ell(mx, my, 7.5), "steel", 1.3, 1.4, 1.0)
    p.toon(ell(106, 45, 6.5, 6), "dark", 1.2, 0.9, 0.6)
    p.pop()


def lastkeeper(p, fr):
    """Triumph: the tower's master, winged gold armour bearing its emblem."""
    b = fr.bob
    spread = 0 if fr.hit else fr.wave() * 2.5
    # Halo and great wings.
    p.glow(64, 40, 50, R["gold"][0], 0.5)
    for side in (-1, 1):
        p.push("translate(64 40) scale(%d 1) rotate(%s)" % (side, f2(-spread)))
        root, tip = (10, -4), (50, -30)
        for row, (sc, ramp) in enumerate(((1.0, "lavender"), (0.62, "cloth"))):
            for j in range(6, -1, -1):
                t = j / 6.0
                bx, by = root[0] + (tip[0] - root[0]) * t, root[1] + (tip[1] - root[1]) * t + 3 * math.sin(t * math.pi)
                ln = (20 + 22 * t) * sc
                a = math.radians(98 - 34 * t)
                ex, ey = bx + math.cos(a) * ln, by + math.sin(a) * ln
                p.toon(capsule(bx, by, ex, ey, 4.6 * sc + 1, 2.2), ramp, 1.1, 1.0, 0.7)
        p.stroke(smooth([root, (30, -22), tip], False), R["gold"][2], 5.2)
        p.stroke(smooth([root, (30, -22), tip], False), R["gold"][1], 3.2)
        p.stroke(smooth([(12, -6), (30, -23), (49, -30.6)], False), R["gold"][0], 1.0)
        p.pop()
    p.toon(ell(64, 22, 23, 7) + ell(64, 22, 19, 4.8), "gold", 1.2, 1.0, 0.7)
    # Cape and legs.
    p.toon(smooth([(44, 40), (84, 40), (94, 70), (100, 95), (28, 95), (34, 70)]), "lavender", 1.5, 2.4, 1.4)
    for x in (53, 75):
        p.toon(capsule(x, 78, x, 86, 7.5, 7), "gold", 1.3, 1.4, 1.0)
        p.toon(smooth([(x - 10, 95.5), (x - 9, 86), (x + 6, 86), (x + 12, 91.5), (x + 12, 95.5)]), "gold", 1.3, 1.2, 0.8)
    p.push("translate(0 %s)" % f2(b * 0.6))
    # Armour, belt and the emblem of victory.
    p.toon(smooth([(44, 46), (64, 40), (84, 46), (88, 62), (82, 82), (46, 82), (40, 62)]), "gold", 1.6, 2.6, 1.5)
    p.toon(rrect(42, 74, 44, 7, 3), "lavender", 1.2, 1.0, 0.7)
    p.toon(ell(64, 60, 10.5), "lavender", 1.3, 1.4, 1.0)
    for side in (-1, 1):
        for k in range(5):
            a = math.radians(100 + k * 30)
            x, y = 64 + side * math.cos(a) * -8.2, 60 + math.sin(a) * -8.2 + 10
            p.push("rotate(%s %s %s)" % (f2(side * (k * 30 - 20)), f2(x), f2(y)))
            p.toon(ell(x, y, 1.4, 2.6), "leaf", 0.6, 0.4, 0)
            p.pop()
    p.toon(poly([(57.5, 53.5), (61.2, 53.5), (64, 61.5), (66.8, 53.5), (70.5, 53.5), (65.5, 66.5), (62.5, 66.5)]),
           "gold", 1.0, 0.8, 0.6)
    p.toon(ell(44, 48, 10, 8.5), "gold", 1.3, 1.6, 1.1)
    p.toon(ell(84, 48, 10, 8.5), "gold", 1.3, 1.6, 1.1)
    p.pop()
    # Head: crowned helm, a calm face, glowing eyes.
    p.push("translate(0 %s)" % f2(b))
    p.toon(ell(64, 28, 17, 16), "gold", 1.5, 2.2, 1.3)
    p.toon(rrect(60, 21, 19, 17, 7), "skin", 1.1, 1.2, 0.8)
    p.toon(smooth([(48, 24), (56, 14), (72, 12), (81, 19), (78, 22), (62, 19), (52, 30)]), "gold", 1.2, 1.2, 0.8)
    for k, x in enumerate((52, 58, 64, 70, 76)):
        h = (6, 9, 11, 9, 6)[k]
        p.toon(poly([(x - 3, 15), (x, 15 - h), (x + 3, 15)]), "gold", 1.0, 0.8, 0.5)
    for x in (58, 64, 70):
        p.fill(ell(x, 13, 1.3), R["lavender"][1])
    p.toon(ell(64, 12.5, 2), "crimson", 0.9, 0.6, 0)
    if fr.hit:
        p.stroke("M65 27l3.6 1.8l-3.6 1.8M77 27l-3.2 1.8l3.2 1.8", EYE, 1.3)
    else:
        for x, r in ((68.5, 2.3), (76, 2.0)):
            if fr.blink:
                p.eye(x, 29, r, 2.6, shut=True, col=R["violet"][2])
            else:
                p.glow(x, 29, 4.5, R["lavender"][0], 0.7)
                p.eye(x, 29, r, 2.8, lid=0.25, col=R["violet"][2])
        p.stroke("M70 34.5Q73 35.8 76 34.3", EYE, 1.1)
    p.stroke("M65 25L71 25.8M74 25.8L78.5 25", R["gold"][2], 1.1)
    p.pop()
    # The great sword, planted before it, hands on the hilt.
    p.push("translate(0 %s)" % f2(b * 0.8))
    p.toon(poly([(101, 46), (105, 46), (105, 88), (103, 93), (101, 88)]), "steel", 1.2, 1.2, 0.8)
    p.stroke("M103 50V88", (255, 255, 255), 0.8, 0.8)
    p.toon(rrect(94, 42, 18, 4.5, 2), "gold", 1.1, 0.8, 0.6)
    p.toon(rrect(101, 32, 4, 10, 1.5), "lavender", 0.9, 0.6, 0)
    p.toon(ell(103, 31, 3), "gold", 1.0, 0.7, 0)
    p.toon(capsule(84, 50, 98, 38, 6.5, 6), "gold", 1.3, 1.2, 0.8)
    p.toon(ell(101, 37, 5.5), "lavender", 1.2, 0.9, 0.6)
    p.pop()


KINDS = [
    ("data/Enemy/Enma.png", 64, 48, enma),
    ("data/Enemy/Firegod.png", 96, 128, firegod),
    ("data/Enemy/teoru.png", 64, 64, teoru),
    ("data/Enemy/Pixie.png", 64, 72, pixie),
    ("data/Enemy/bansy.png", 64, 64, bansy),
    ("data/Enemy/Nabee.png", 48, 64, nabee),
    ("data/Enemy/sophino.png", 64, 64, sophino),
    ("data/Enemy/mizushino.png", 64, 96, mizushino),
    ("data/Enemy/Kazenin.png", 96, 32, kazenin),
    ("data/Enemy/huuma.png", 64, 64, huuma),
    ("data/Enemy/Ekiller.png", 64, 64, ekiller),
    ("data/Enemy/SuperDrain.png", 64, 64, superdrain),
    ("data/Enemy/FloorKeeper.png", 128, 96, floorkeeper),
    ("data/Enemy/SuperKeeper.png", 128, 96, superkeeper),
    ("data/Enemy/LastKeeper.png", 128, 96, lastkeeper),
]


def main(argv):
    want = set(argv[1:])
    for path, w, h, fn in KINDS:
        if want and fn.__name__ not in want:
            continue
        img = render(fn, w, h)
        assert img.size == (w * 10, h)
        pal.save_png(img, path)
        print(path, img.size)


if __name__ == "__main__":
    main(sys.argv)
