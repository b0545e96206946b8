#!/usr/bin/python3
"""ruz, the heroine: battle sheets, the broom flight, the stone statue and the icon.

One parametric figure drawn as SVG: every pose is a set of joint angles and
small offsets, so all frames of both looks (long hair and coat, short hair
and coat) share the same drawing code.  Coordinates are pixels of a 48 x 72
cell; the figure's origin is the ground under her hips, y grows downwards.
"""
import math
import os
import sys

import numpy as np
from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import palette as pal  # noqa: E402

R = pal.RAMPS

# Materials: (highlight, base, shadow); the outline is derived from the base.
COLOURS = {
    "skin": R["skin"],
    "hair": R["hair"],
    "hat": R["witch"],
    "coat": ((214, 200, 248), (170, 150, 228), (118, 98, 184)),
    "cape": R["witch"],
    "lining": R["fire"],
    "ribbon": ((255, 150, 130), (226, 80, 84), (166, 44, 64)),
    "cloth": R["cloth"],
    "legs": ((98, 86, 150), (66, 56, 112), (40, 32, 76)),
    "boots": R["wood"],
    "wand": R["wood"],
    "gold": R["gold"],
    "broom": ((232, 196, 120), (204, 156, 84), (150, 104, 52)),
    "eye": ((196, 92, 120), (96, 36, 64), (46, 16, 36)),
}

# The statue: every material becomes a grey of its own value.
STONE_TONES = {
    "skin": 1.12, "hair": 0.86, "hat": 0.80, "coat": 0.98, "cape": 0.86,
    "lining": 0.92, "ribbon": 0.90, "cloth": 1.16, "legs": 0.80, "boots": 0.86,
    "wand": 0.90, "gold": 1.08, "broom": 1.0, "eye": 0.70,
}


def stone_ramp(f):
    return tuple(pal.shade(c, f) for c in R["stone"])


class Ink:
    """Colour lookup and SVG id counter for one drawing."""

    def __init__(self, stone=False):
        self.stone = stone
        self.n = 0

    def ramp(self, name):
        if self.stone:
            return stone_ramp(STONE_TONES[name])
        return COLOURS[name]

    def line(self, name):
        base = self.ramp(name)[1]
        return pal.outline(base) if not self.stone else pal.shade(base, 0.38)

    def uid(self):
        self.n += 1
        return "i%d" % self.n


def f1(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def P(*pts):
    """Polygon path through points."""
    return "M" + " L".join("%s,%s" % (f1(x), f1(y)) for x, y in pts) + " Z"


def shape(ink, d, mat, lw=0.9, light=(1.3, 1.3), dark=(1.1, 1.3), extra="", stroke=True):
    """A filled shape in three tones (light from the top left) with its outline."""
    hi, base, sh = ink.ramp(mat)
    c, m = ink.uid(), ink.uid()
    out = ['<clipPath id="%s"><path d="%s"/></clipPath>' % (c, d),
           '<mask id="%s" maskUnits="userSpaceOnUse" x="-200" y="-200" width="400" height="400">'
           '<path d="%s" fill="#fff"/><path d="%s" fill="#000" transform="translate(%s,%s)"/></mask>'
           % (m, d, d, f1(light[0]), f1(light[1])),
           '<path d="%s" fill="%s"/>' % (d, pal.hexc(sh)),
           '<g clip-path="url(#%s)"><path d="%s" fill="%s" transform="translate(%s,%s)"/>%s</g>'
           % (c, d, pal.hexc(base), f1(-dark[0]), f1(-dark[1]), extra),
           '<path d="%s" fill="%s" mask="url(#%s)"/>' % (d, pal.hexc(hi), m)]
    if stroke:
        out.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
                   % (d, pal.hexc(ink.line(mat)), f1(lw)))
    return "".join(out)


def limb(ink, pts, width, mat, lw=0.9):
    """A rounded stroke (arm, leg, stick) with outline, shadow and light side."""
    hi, base, sh = ink.ramp(mat)
    d = "M" + " L".join("%s,%s" % (f1(x), f1(y)) for x, y in pts)
    cap = 'fill="none" stroke-linecap="round" stroke-linejoin="round"'
    d2 = "M" + " L".join("%s,%s" % (f1(x - width * 0.18), f1(y - width * 0.18)) for x, y in pts)
    return ('<path d="%s" %s stroke="%s" stroke-width="%s"/>' % (d, cap, pal.hexc(ink.line(mat)), f1(width + 2 * lw)) +
            '<path d="%s" %s stroke="%s" stroke-width="%s"/>' % (d, cap, pal.hexc(sh), f1(width)) +
            '<path d="%s" %s stroke="%s" stroke-width="%s"/>' % (d2, cap, pal.hexc(base), f1(width * 0.62)))


def polar(origin, length, angle):
    """Point at `length` from origin; angle 0 points down, 90 forward (right), 180 up."""
    a = math.radians(angle)
    return (origin[0] + length * math.sin(a), origin[1] + length * math.cos(a))


def star_path(cx, cy, r, k=0.45, rot=0.0):
    pts = []
    for i in range(10):
        a = math.radians(rot - 90 + 36 * i)
        rr = r if i % 2 == 0 else r * k
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return P(*pts)


def sparkle(cx, cy, r, colour, alpha=1.0):
    """A four-pointed twinkle."""
    q = r * 0.22
    d = P((cx, cy - r), (cx + q, cy - q), (cx + r, cy), (cx + q, cy + q),
          (cx, cy + r), (cx - q, cy + q), (cx - r, cy), (cx - q, cy - q))
    return '<path d="%s" fill="%s" fill-opacity="%s"/>' % (d, pal.hexc(colour), f1(alpha))


# ---------------------------------------------------------------- the figure

BASE_POSE = dict(
    bob=0.0,          # upper body moves down by this much (breathing, walking)
    lean=0.0,         # upper body rotation about the hips, degrees, + = forward
    dx=0.0,           # whole figure shift
    head_tilt=0.0,
    hat_tilt=-6.0, hat_lift=0.0,
    legs=(4, 0, -4, 0),            # front thigh, front knee bend, back thigh, back knee bend
    front_arm=(34, 20),            # shoulder angle, elbow bend (absolute forearm = shoulder + bend)
    back_arm=(-14, 10),
    wand=122.0,                    # absolute wand angle (180 = straight up)
    cape=0.0, hair=0.0,            # sway of the cape hem and hair tips, + = further back
    cape_lift=0.0,                 # flutter: raises the cape hem
    eyes="open", mouth="smile",
    glow=0.0, swish=0.0,
    sitting=False,
    wind=0.0, flutter=0.0,         # flight: hair and cape stream back and ripple
    seed=0,
)


def pose(**kw):
    p = dict(BASE_POSE)
    p.update(kw)
    return p


HIP_Y = -12.0


def lerp(a, b, t):
    return a + (b - a) * t


def lerp_pts(a, b, t):
    return [(lerp(x0, x1, t), lerp(y0, y1, t)) for (x0, y0), (x1, y1) in zip(a, b)]


def cubics(segs):
    """Cubic segments given as a flat list of point triples."""
    return " ".join("C " + " ".join("%s,%s" % (f1(x), f1(y)) for x, y in segs[i:i + 3])
                    for i in range(0, len(segs), 3))


def curve_path(start, segs):
    return "M %s,%s %s Z" % (f1(start[0]), f1(start[1]), cubics(segs))


def cape_svg(ink, p, long_look):
    """The cape, hanging from the shoulders and trailing back (upper body coordinates).

    `cape` sways the hem back, `cape_lift` raises it, `wind` streams it out
    behind (flight) and `flutter` ripples its edge."""
    s, lift, w, fl = p["cape"], p["cape_lift"], p["wind"], p["flutter"]
    if long_look:
        hang = [(-8.5, -6), (-11.5 - s * 0.6, 2 - lift * 0.5), (-13.5 - s, 9.8 - lift),     # back edge
                (-11.5, 11.2 - lift), (-9.5, 9.2 - lift), (-7.5, 10.4 - lift),               # hem
                (-5, 9.8 - lift), (-3, 9.2), (-1.5, 9.4 - lift),
                (-0.5, 4), (1, -3), (1.5, -9)]                                               # front edge
        fly = [(-12, -16), (-19, -14 + fl), (-27, -11 + fl * 1.6),
               (-26, -8 + fl), (-24.5, -7 + fl * 0.6), (-23, -4 + fl * 0.8),
               (-20, -3.5 + fl * 0.4), (-17, -3), (-15, -2.6 + fl * 0.3),
               (-9, -3), (-3, -5), (1.5, -9)]
    else:
        hang = [(-7.5, -10), (-9 - s * 0.5, -6.5 - lift * 0.4), (-10.5 - s * 0.8, -2.2 - lift * 0.7),
                (-8.5, -1 - lift * 0.7), (-7, -2.6 - lift * 0.7), (-5.2, -1.8 - lift * 0.7),
                (-3.5, -2.4 - lift * 0.6), (-1.8, -3.4), (-0.8, -3.2 - lift * 0.5),
                (0, -5), (1, -7.5), (1.5, -9)]
        fly = [(-10, -16), (-14, -15 + fl), (-18.5, -13 + fl * 1.4),
               (-18, -10.5 + fl), (-17, -10 + fl * 0.6), (-16, -8.5 + fl * 0.7),
               (-14, -8.2 + fl * 0.4), (-12, -8), (-10, -7.6 + fl * 0.3),
               (-6, -8), (-2, -8.5), (1.5, -9)]
    pts = lerp_pts(hang, fly, w)
    d = curve_path((2.5, -16.5), [(-2, -18), (-5.5, -16.5), (-6.5, -13)] + pts)
    # the red lining shows where the cape turns over at its front corner
    fc, mid = pts[8], pts[5]
    inner = (lerp(fc[0], 1.5, 0.35), lerp(fc[1], -9, 0.35))
    lining = curve_path(fc, [(lerp(fc[0], mid[0], 0.4), fc[1] + 0.6), (lerp(fc[0], mid[0], 0.8), mid[1] + 0.3), mid,
                             (lerp(mid[0], inner[0], 0.4), lerp(mid[1], inner[1], 0.7) - 0.5),
                             (inner[0] - 0.5, inner[1] + 1), inner])
    return (shape(ink, d, "cape", light=(1.2, 1.0), dark=(1.4, 1.0)) +
            shape(ink, lining, "lining", lw=0.6, light=(0.8, 0.8), dark=(0.6, 0.6)))


def hair_back_svg(ink, p, long_look):
    """Hair behind the head and, for the long look, down the back (head coordinates)."""
    s, w, fl = p["hair"], p["wind"], p["flutter"]
    strand = pal.hexc(ink.ramp("hair")[2])
    if long_look:
        hang = [(-4, 15), (-5 - s * 0.5, 19), (-7 - s, 24),
                (-8.5 - s, 22), (-10 - s, 23), (-12.5 - s, 25),
                (-13 - s * 0.8, 20), (-13 - s * 0.3, 15), (-11, 9),
                (-13, 3), (-12, -8), (-1, -10.5)]
        fly = [(-9, 12), (-15, 8 + fl * 0.6), (-21, 11 + fl),
               (-19.5, 8 + fl), (-21, 7 + fl), (-27.5, 5 + fl * 1.5),
               (-21, 1 + fl), (-15, -3 + fl * 0.4), (-11, -3),
               (-12, -5), (-10, -9.5), (-1, -10.5)]
        pts = lerp_pts(hang, fly, w)
        d = "M -1,-10.5 C 6,-11 11,-6 10.5,1 L 7,4 C 4,9 -1,9 -3,10 " + cubics(pts) + " Z"
        if w < 0.5:
            a, b = pts[1], pts[2]
            c, e = pts[4], pts[5]
            strands = ('<path d="M -7,2 C -8,9 %s,%s %s,%s M -4,4 C -5,10 %s,%s %s,%s" fill="none" '
                       'stroke="%s" stroke-width="0.7" stroke-linecap="round"/>' % (
                           f1(lerp(c[0], -7, 0.4)), f1(lerp(c[1], 5, 0.4)), f1(lerp(e[0], c[0], 0.5)),
                           f1(lerp(e[1], c[1], 0.5) - 1), f1(lerp(a[0], -4, 0.2)), f1(a[1]),
                           f1(lerp(b[0], a[0], 0.3)), f1(lerp(b[1], a[1], 0.3) - 1), strand))
        else:  # streaming locks
            t1, t2 = pts[2], pts[5]
            strands = ('<path d="M -9,1 C -13,0 -17,%s %s,%s M -8,6 C -12,7 -15,%s %s,%s M -13,4 C -16,5 -19,%s %s,%s" '
                       'fill="none" stroke="%s" stroke-width="0.7" stroke-linecap="round"/>' % (
                           f1(2 + fl), f1(t2[0] + 3), f1(t2[1] - 0.5), f1(7 + fl), f1(t1[0] + 2), f1(t1[1] - 1.5),
                           f1(5 + fl), f1(t2[0] + 5), f1(t2[1] + 1.5), strand))
    else:
        ends = [(-6 - s * 0.4 - w * 4, 11 - w * 2 + fl * 0.3), (-9 - s * 0.6 - w * 6, 10 - w * 3 + fl * 0.6),
                (-11 - s * 0.5 - w * 4, 8.5 - w * 3 + fl * 0.5)]
        d = ("M -1,-10.5 C 6,-11 11,-6 10.5,1 L 7,4 C 3,8 -2,9 -3,9.5 C %s,%s %s,%s %s,%s "
             "C -12,5 -12.5,-8 -1,-10.5 Z" % tuple(f1(v) for pt in ends for v in pt))
        strands = ('<path d="M -7,1 C -8,5 %s,%s %s,%s" fill="none" stroke="%s" stroke-width="0.7" '
                   'stroke-linecap="round"/>' % (f1(ends[1][0] + 1), f1(ends[1][1] - 3), f1(ends[1][0] - 0.5),
                                                 f1(ends[1][1] - 1.5), strand))
    return shape(ink, d, "hair", light=(1.2, 1.4)) + strands


def eyes_svg(ink, p):
    out = []
    line = pal.hexc(ink.ramp("eye")[2] if not ink.stone else pal.shade(R["stone"][2], 0.6))
    mode = p["eyes"]
    # near eye (left) and far eye (right, narrower)
    for (x, y, w) in ((1.6, 1.4, 1.0), (7.4, 1.3, 0.78)):
        if mode == "open" and not ink.stone:
            hi, base, sh = ink.ramp("eye")
            out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="2.35" fill="%s"/>' % (f1(x), f1(y), f1(1.45 * w), pal.hexc(sh)))
            out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="0.8" fill="%s"/>' % (f1(x + 0.1), f1(y + 1.2), f1(0.9 * w), pal.hexc(hi)))
            out.append('<path d="M %s,%s Q %s,%s %s,%s" fill="none" stroke="%s" stroke-width="0.9" stroke-linecap="round"/>' % (
                f1(x - 1.9 * w), f1(y - 1.6), f1(x), f1(y - 2.9), f1(x + 1.8 * w), f1(y - 1.9), line))
            out.append('<circle cx="%s" cy="%s" r="0.62" fill="#ffffff"/>' % (f1(x - 0.45 * w), f1(y - 0.9)))
        elif mode == "open":  # the statue's carved eyes
            out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="2.1" fill="%s"/>' % (
                f1(x), f1(y), f1(1.3 * w), pal.hexc(ink.ramp("eye")[1])))
            out.append('<path d="M %s,%s Q %s,%s %s,%s" fill="none" stroke="%s" stroke-width="0.8" stroke-linecap="round"/>' % (
                f1(x - 1.7 * w), f1(y - 1.5), f1(x), f1(y - 2.7), f1(x + 1.7 * w), f1(y - 1.8), line))
        elif mode == "closed":
            out.append('<path d="M %s,%s Q %s,%s %s,%s" fill="none" stroke="%s" stroke-width="0.9" stroke-linecap="round"/>' % (
                f1(x - 1.6 * w), f1(y + 0.2), f1(x), f1(y + 1.5), f1(x + 1.6 * w), f1(y + 0.2), line))
        elif mode == "squint":  # > <
            s = 1 if x < 4 else -1
            out.append('<path d="M %s,%s L %s,%s L %s,%s" fill="none" stroke="%s" stroke-width="0.9" '
                       'stroke-linecap="round" stroke-linejoin="round"/>' % (
                           f1(x - 1.3 * s), f1(y - 1.4), f1(x + 1.1 * s), f1(y), f1(x - 1.3 * s), f1(y + 1.4), line))
        elif mode == "focus":  # narrowed, looking ahead
            hi, base, sh = ink.ramp("eye")
            out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="1.5" fill="%s"/>' % (f1(x), f1(y + 0.5), f1(1.45 * w), pal.hexc(sh)))
            out.append('<path d="M %s,%s L %s,%s" fill="none" stroke="%s" stroke-width="1" stroke-linecap="round"/>' % (
                f1(x - 1.9 * w), f1(y - 0.9), f1(x + 1.8 * w), f1(y - 1.1), line))
            out.append('<circle cx="%s" cy="%s" r="0.5" fill="#ffffff"/>' % (f1(x - 0.4 * w), f1(y + 0.1)))
    return "".join(out)


def mouth_svg(ink, p):
    line = pal.hexc(pal.shade(ink.ramp("skin")[2], 0.55))
    m = p["mouth"]
    if m == "smile":
        return '<path d="M 4.6,6.4 Q 5.6,7.4 6.6,6.3" fill="none" stroke="%s" stroke-width="0.7" stroke-linecap="round"/>' % line
    if m == "open":
        return ('<path d="M 4.4,6 Q 5.6,6.3 6.8,5.9 Q 6.4,8.4 5.4,8.3 Q 4.6,8.1 4.4,6 Z" fill="%s" stroke="%s" '
                'stroke-width="0.5" stroke-linejoin="round"/>' % (pal.hexc((196, 84, 96) if not ink.stone else R["stone"][2]), line))
    if m == "o":
        return '<ellipse cx="5.6" cy="6.9" rx="0.8" ry="0.9" fill="%s"/>' % line
    return '<path d="M 4.7,6.8 L 6.6,6.6" fill="none" stroke="%s" stroke-width="0.7" stroke-linecap="round"/>' % line


def head_svg(ink, p, long_look, with_hat=True):
    """Head in its own coordinates: origin at the centre of the face circle."""
    out = [hair_back_svg(ink, p, long_look)]
    face = ("M 0,-9.5 C 6,-9.5 10,-5.5 10,0.5 C 10,5 8,8.5 5,9.3 C 2,10 -2,9.6 -5,8 "
            "C -8.5,6 -9.5,3 -9.5,-0.5 C -9.5,-6 -5.5,-9.5 0,-9.5 Z")
    out.append(shape(ink, face, "skin", light=(1.0, 1.0), dark=(1.3, 1.1)))
    if not ink.stone:
        for (x, y) in ((0.3, 4.6), (8.2, 4.4)):
            out.append('<ellipse cx="%s" cy="%s" rx="1.5" ry="0.75" fill="#ff8a9a" fill-opacity="0.55"/>' % (f1(x), f1(y)))
    out.append(eyes_svg(ink, p))
    out.append(mouth_svg(ink, p))
    # side lock in front of the ear and the fringe
    lock = ("M -6.5,-4 C -4,-3 -3.2,1 -3.6,5 C -3.8,8 -4.5,10.5 -6,12 C -6.6,9.5 -8,8 -8.6,5 "
            "C -9.5,1 -8.8,-2.5 -6.5,-4 Z") if long_look else (
            "M -6.5,-4 C -4,-3 -3.4,1 -3.8,4 C -4,6 -4.6,7.5 -5.6,8.6 C -6.6,7 -8,6 -8.6,4 "
            "C -9.5,1 -8.8,-2.5 -6.5,-4 Z")
    out.append(shape(ink, lock, "hair", lw=0.8, light=(0.8, 0.9), dark=(0.8, 0.8)))
    fringe = ("M -9.5,-1 C -10,-7 -5,-11 1,-10.8 C 7,-10.5 11,-6.5 10.4,0 L 9.6,-2.6 L 8.6,-0.6 "
              "L 7.6,-3.6 L 5.8,-1.4 L 5.2,-4.4 L 3.2,-1.6 L 2.6,-4.8 L 0.4,-2 L -0.6,-5 L -2.8,-2.4 "
              "L -3.6,-5 L -6,-2.5 L -6.6,-4.6 Z")
    out.append(shape(ink, fringe, "hair", lw=0.85, light=(1.2, 1.3), dark=(0.9, 1.3)))
    if with_hat:
        out.append(hat_svg(ink, p))
    return "".join(out)


def hat_svg(ink, p):
    """Witch hat sitting on the head (head coordinates)."""
    tilt, lift = p["hat_tilt"], p["hat_lift"]
    out = ['<g transform="translate(0.5,%s) rotate(%s)">' % (f1(-7.4 - lift), f1(tilt))]
    s = p["hair"] * 0.5
    cone = ("M -8,-1 C -6.5,-6 -5,-11 -3.5,-15 C %s,%s %s,%s %s,%s C %s,%s -0.5,-13 0.5,-11 "
            "C 2.5,-7 5.5,-4 8.5,-1 Z" % (
                f1(-5 - s * 0.4), f1(-16.5), f1(-8.5 - s), f1(-16.5), f1(-11.5 - s * 1.4), f1(-14.5 + s * 0.3),
                f1(-7.5 - s), f1(-14)))
    out.append(shape(ink, cone, "hat", light=(1.4, 1.0), dark=(1.6, 1.0)))
    band = "M -7.6,-2.2 C -2.5,-0.8 3,-0.8 7.4,-2.1 L 6.2,-4.4 C 2,-3.4 -2.5,-3.4 -6.6,-4.8 Z"
    out.append(shape(ink, band, "ribbon", lw=0.6, light=(0.6, 0.6), dark=(0.5, 0.5)))
    out.append(shape(ink, star_path(1.0, -2.9, 2.1, rot=8), "gold", lw=0.55, light=(0.5, 0.5), dark=(0.5, 0.5)))
    brim = "M -14,0.6 C -12,-2.6 12,-3.4 14.5,-0.4 C 13.5,2.3 -13,3.6 -14,0.6 Z"
    out.append(shape(ink, brim, "hat", lw=0.9, light=(0.2, 1.1), dark=(0.2, 1.2)))
    out.append("</g>")
    return "".join(out)


def coat_svg(ink, p, long_look):
    """Dress coat, collar and bow (upper body coordinates, origin at the hips)."""
    out = []
    if p["sitting"]:  # bodice only: the skirt lies over her lap (see lap_svg)
        body = ("M -3.6,-16 C -1.5,-17.2 2,-17.2 4,-16 C 5,-12 4.8,-9.5 4.6,-7 C 5,-6 5.3,-5 5.4,-3.6 "
                "L -5.2,-3.6 C -5,-5 -4.7,-6 -4.4,-7 C -4.8,-9.5 -5,-12 -3.6,-16 Z")
        frill = None
    elif long_look:
        body = ("M -3.6,-16 C -1.5,-17.2 2,-17.2 4,-16 C 5,-12 4.8,-9.5 4.6,-7 C 6.5,-3 7.6,1 8,5.6 "
                "L 6.2,6.4 L 4.6,5.8 L 2.6,6.8 L 0.6,6 L -1.6,6.9 L -3.6,6 L -5.6,6.8 L -7.6,5.6 "
                "C -7,1 -5.8,-3 -4.4,-7 C -4.8,-9.5 -5,-12 -3.6,-16 Z")
        frill = ("M -7.8,5.2 L 8.2,5.2 L 8.6,7.4 L 7,8.2 L 5.2,7.5 L 3.4,8.4 L 1.4,7.6 L -0.6,8.5 "
                 "L -2.6,7.6 L -4.6,8.4 L -6.6,7.6 L -8.2,7.9 Z")
    else:
        body = ("M -3.6,-16 C -1.5,-17.2 2,-17.2 4,-16 C 5,-12 4.8,-9.5 4.6,-7 C 5.6,-4.5 6.2,-2.5 6.4,0 "
                "L 4.6,0.8 L 2.6,0.2 L 0.6,1 L -1.6,0.2 L -3.6,1 L -5.8,0.2 "
                "C -5.6,-2.5 -5,-4.5 -4.4,-7 C -4.8,-9.5 -5,-12 -3.6,-16 Z")
        frill = ("M -6.8,-0.6 L 7,-0.6 C 7.6,1 7.8,2 8,3 L 6.4,3.7 L 4.6,3 L 2.8,3.9 L 0.8,3.1 L -1.2,4 "
                 "L -3.2,3.1 L -5.2,4 L -7,3.2 C -7,2 -7,0.8 -6.8,-0.6 Z")
    if frill:
        out.append(shape(ink, frill, "cloth", lw=0.7, light=(0.6, 0.6), dark=(0.8, 0.8)))
    out.append(shape(ink, body, "coat", light=(1.3, 1.0), dark=(1.5, 1.0)))
    # belt and buckle
    belt = "M -4.7,-8.4 C -1.5,-7.4 2,-7.4 4.9,-8.4 L 4.8,-6.6 C 2,-5.8 -1.5,-5.8 -4.5,-6.6 Z"
    out.append(shape(ink, belt, "legs", lw=0.5, light=(0.4, 0.4), dark=(0.4, 0.4)))
    out.append('<rect x="1.6" y="-8.2" width="1.8" height="1.8" rx="0.3" fill="%s" stroke="%s" stroke-width="0.45"/>' % (
        pal.hexc(ink.ramp("gold")[1]), pal.hexc(ink.line("gold"))))
    # collar and the bow at the throat
    collar = "M -3.8,-16.4 C -1,-18 3,-18 4.6,-16.2 L 3.6,-13.8 L 1.6,-15 L -0.6,-13.8 L -2.6,-14.8 Z"
    out.append(shape(ink, collar, "cloth", lw=0.6, light=(0.5, 0.5), dark=(0.5, 0.6)))
    bow = "M 1.4,-15.2 L -0.4,-16.6 L -0.6,-13.8 Z M 1.4,-15.2 L 3.4,-16.8 L 3.5,-13.8 Z"
    out.append(shape(ink, bow, "ribbon", lw=0.5, light=(0.3, 0.3), dark=(0.3, 0.3)))
    return "".join(out)


def arm_pts(shoulder, sa, bend, upper=4.2, fore=3.8):
    elbow = polar(shoulder, upper, sa)
    hand = polar(elbow, fore, sa + bend)
    return elbow, hand


def arm_svg(ink, shoulder, sa, bend, far=False):
    elbow, hand = arm_pts(shoulder, sa, bend)
    mat = "coat"
    out = [limb(ink, [shoulder, elbow, polar(elbow, 2.6, sa + bend)], 2.9, mat, lw=0.8)]
    cuff = polar(elbow, 2.7, sa + bend)
    out.append('<circle cx="%s" cy="%s" r="1.35" fill="%s" stroke="%s" stroke-width="0.5"/>' % (
        f1(cuff[0]), f1(cuff[1]), pal.hexc(ink.ramp("cloth")[2 if far else 1]), pal.hexc(ink.line("cloth"))))
    sk = ink.ramp("skin")
    out.append('<circle cx="%s" cy="%s" r="1.35" fill="%s" stroke="%s" stroke-width="0.7"/>' % (
        f1(hand[0]), f1(hand[1]), pal.hexc(sk[2] if far else sk[1]), pal.hexc(ink.line("skin"))))
    return "".join(out), hand


def wand_svg(ink, hand, angle):
    tip = polar(hand, 9.0, angle)
    butt = polar(hand, -2.2, angle)
    out = [limb(ink, [butt, tip], 1.25, "wand", lw=0.6)]
    star = star_path(tip[0], tip[1], 2.6, rot=angle * 0.2)
    out.append(shape(ink, star, "gold", lw=0.6, light=(0.6, 0.6), dark=(0.7, 0.7)))
    return "".join(out), tip


def glow_svg(ink, tip, glow, seed=0):
    if glow <= 0:
        return ""
    gid = ink.uid()
    col = (255, 236, 160) if not ink.stone else (240, 240, 246)
    r = 3 + 3.5 * glow
    out = ['<radialGradient id="%s"><stop offset="0" stop-color="#ffffff" stop-opacity="%s"/>'
           '<stop offset="0.35" stop-color="%s" stop-opacity="%s"/>'
           '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient>' % (
               gid, f1(min(1, 0.5 + glow)), pal.hexc(col), f1(0.45 + 0.4 * glow), pal.hexc((255, 170, 220)))]
    out.append('<circle cx="%s" cy="%s" r="%s" fill="url(#%s)"/>' % (f1(tip[0]), f1(tip[1]), f1(r), gid))
    out.append(sparkle(tip[0], tip[1], 2.5 + 3.5 * glow, (255, 255, 255), 0.95))
    # motes circling the tip
    for i in range(int(1 + glow * 4)):
        a = math.radians(seed * 47 + i * 97)
        d = 3 + 4.5 * glow + (i % 2) * 1.5
        out.append(sparkle(tip[0] + d * math.cos(a), tip[1] + d * math.sin(a), 1.2 + 0.5 * (i % 2),
                           (255, 246, 200), 0.9))
    return "".join(out)


def leg_svg(ink, hip, thigh, knee, shin=4.6):
    k = polar(hip, 6.0, thigh)
    ankle = polar(k, shin, thigh - knee)
    out = [limb(ink, [hip, k, ankle], 3.0, "legs", lw=0.8)]
    # boot: cuff and foot pointing forward, turned with the shin a little
    shin = thigh - knee
    rot = (shin) * 0.55
    ax, ay = ankle
    boot = ("M -1.7,-2.6 L 1.7,-2.6 L 1.6,-0.4 C 3,-0.4 4.2,0.2 4.2,1.2 L 4.1,1.7 L -1.9,1.7 "
            "C -2.1,0.5 -1.9,-1 -1.7,-2.6 Z")
    out.append('<g transform="translate(%s,%s) rotate(%s)">' % (f1(ax), f1(ay), f1(-rot)))
    out.append(shape(ink, boot, "boots", lw=0.7, light=(0.6, 0.6), dark=(0.6, 0.7)))
    out.append('<path d="M -1.9,-2.3 L 1.9,-2.3" stroke="%s" stroke-width="0.9"/>' % pal.hexc(ink.ramp("boots")[0]))
    out.append("</g>")
    return "".join(out)


def swish_svg(ink, p):
    if p["swish"] <= 0:
        return ""
    a = p["swish"]
    col = (255, 250, 220) if not ink.stone else (240, 240, 240)
    return ('<path d="M 11,-53 C 18.5,-51 22.5,-42 21.8,-29" fill="none" stroke="%s" stroke-opacity="%s" '
            'stroke-width="2.2" stroke-linecap="round"/>'
            '<path d="M 14,-49.5 C 18.5,-47 20.4,-40 20,-32" fill="none" stroke="%s" stroke-opacity="%s" '
            'stroke-width="1.1" stroke-linecap="round"/>' % (
                pal.hexc(col), f1(0.75 * a), pal.hexc((255, 200, 236)), f1(0.6 * a)))


def figure_svg(ink, p, long_look):
    """The whole girl in figure coordinates (origin on the ground under the hips)."""
    out = ['<g transform="translate(%s,0)">' % f1(p["dx"])]
    hip = (0.0, HIP_Y + p["bob"] * 0.5)
    ft, fk, bt, bk = p["legs"]
    up = '<g transform="translate(0,%s) rotate(%s)">' % (f1(HIP_Y + p["bob"]), f1(p["lean"]))
    # back layer: cape, far arm, far leg
    out.append(up + cape_svg(ink, p, long_look) + "</g>")
    head_c = (1.3, -26.0)
    out.append(up + '<g transform="translate(%s,%s) rotate(%s)">' % (f1(head_c[0]), f1(head_c[1]), f1(p["head_tilt"])) +
               hair_back_svg(ink, p, long_look) + "</g></g>")
    far_arm, _ = arm_svg(ink, (-1.8, -14.6), p["back_arm"][0], p["back_arm"][1], far=True)
    out.append(up + far_arm + "</g>")
    out.append(leg_svg(ink, (hip[0] - 1.3, hip[1]), bt, bk))
    out.append(leg_svg(ink, (hip[0] + 1.4, hip[1]), ft, fk))
    # body, head, near arm and wand
    out.append(up + coat_svg(ink, p, long_look))
    out.append('<g transform="translate(%s,%s) rotate(%s)">' % (f1(head_c[0]), f1(head_c[1]), f1(p["head_tilt"])) +
               head_svg(ink, p, long_look) + "</g>")
    sa, bend = p["front_arm"]
    shoulder = (2.2, -14.4)
    _, hand = arm_pts(shoulder, sa, bend)
    wand, tip = wand_svg(ink, hand, p["wand"])
    arm, _ = arm_svg(ink, shoulder, sa, bend)
    out.append(wand + arm)
    out.append(glow_svg(ink, tip, p["glow"], seed=int(p["glow"] * 10) + p["seed"]))
    out.append("</g>")
    out.append(swish_svg(ink, p))
    out.append("</g>")
    return "".join(out)


def lap_svg(ink, p, long_look):
    """Skirt over her lap when she sits side-saddle (hip coordinates); the long
    coat trails a flap back in the wind."""
    fl = p["flutter"]
    back = (-11 - fl * 0.5, 0.2 + fl * 0.8) if long_look else (-7.5, 0 + fl * 0.3)
    skirt = curve_path((-4.8, -7), [(-6, -4), (back[0] + 2, back[1] - 3), back,
                                    (back[0] + 3, back[1] + 1), (-2, 1.2), (3, 1.0),
                                    (6, 1.1), (8.4, 1.3), (9.4, -0.2),
                                    (9.6, -1.6), (8.6, -2.8), (6.8, -3.4),
                                    (5, -3.8), (4.6, -5), (4.6, -7)])
    frill = curve_path((back[0] + 0.5, back[1] - 0.5),
                       [(back[0] + 3, back[1] + 2.4), (-2, 2.8), (3, 2.6),
                        (6, 2.8), (9, 2.9), (10.4, 0.6),
                        (9, 0), (5, 0.2), (0, 0),
                        (-4, 0), (back[0] + 3, back[1] + 1), (back[0] + 0.5, back[1] - 0.5)])
    return (shape(ink, frill, "cloth", lw=0.7, light=(0.6, 0.6), dark=(0.8, 0.8)) +
            shape(ink, skirt, "coat", light=(1.0, 1.2), dark=(1.2, 1.4)))


def broom_svg(ink, part):
    """The broom under her seat, bristles behind (figure coordinates)."""
    out = []
    if part == "stick":
        out.append(limb(ink, [(-21, -8.7), (27, -12.3)], 2.0, "wand", lw=0.7))
        out.append('<circle cx="27.4" cy="-12.3" r="1.5" fill="%s" stroke="%s" stroke-width="0.6"/>' % (
            pal.hexc(ink.ramp("gold")[1]), pal.hexc(ink.line("gold"))))
        return "".join(out)
    bristles = curve_path((-19, -10.6), [(-24, -11.4), (-30, -14.5), (-37, -15.4),
                                        (-36, -13), (-38, -11), (-39, -9.2),
                                        (-37.5, -7), (-37, -5.4), (-38, -3.2),
                                        (-31, -3.6), (-25, -5.8), (-19, -7.4)])
    strands = "".join('<path d="M -21,%s C -27,%s -31,%s -36,%s" fill="none" stroke="%s" stroke-width="0.55"/>' % (
        f1(-9.6 + k * 0.8), f1(-9.8 + k * 0.2 - (2 - k) * 0.9), f1(-10 + k * 0.1 - (2 - k) * 1.8), f1(-9.4 + (k - 2) * 2.4),
        pal.hexc(ink.ramp("broom")[2])) for k in range(5))
    out.append(shape(ink, bristles, "broom", light=(1.0, 1.2), dark=(1.0, 1.0), extra=strands))
    band = P((-21.8, -11.6), (-18.8, -11.9), (-18.4, -6.6), (-21.4, -6.4))
    out.append(shape(ink, band, "ribbon", lw=0.6, light=(0.5, 0.5), dark=(0.5, 0.5)))
    return "".join(out)


def flight_svg(ink, p, long_look):
    """ruz sitting side-saddle on her broom, flying right (figure coordinates)."""
    out = ['<g transform="translate(0,%s)">' % f1(p["dx"])]
    up = '<g transform="translate(0,%s) rotate(%s)">' % (f1(HIP_Y + p["bob"]), f1(p["lean"]))
    head_c = (1.3, -26.0)
    head_g = '<g transform="translate(%s,%s) rotate(%s)">' % (f1(head_c[0]), f1(head_c[1]), f1(p["head_tilt"]))
    out.append(up + cape_svg(ink, p, long_look) + head_g + hair_back_svg(ink, p, long_look) + "</g></g>")
    out.append(broom_svg(ink, "bristles"))
    far_arm, _ = arm_svg(ink, (-1.8, -14.6), p["back_arm"][0], p["back_arm"][1], far=True)
    out.append(up + far_arm + "</g>")
    out.append(broom_svg(ink, "stick"))
    ft, fk, bt, bk = p["legs"]
    hip = (0.0, HIP_Y + p["bob"])
    out.append(leg_svg(ink, (hip[0] - 0.4, hip[1] - 0.3), bt, bk, shin=7.8))
    out.append(leg_svg(ink, (hip[0] + 1.2, hip[1]), ft, fk, shin=7.8))
    out.append('<g transform="translate(0,%s)">' % f1(hip[1]) + lap_svg(ink, p, long_look) + "</g>")
    out.append(up + coat_svg(ink, p, long_look) + head_g + head_svg(ink, p, long_look) + "</g>")
    sa, bend = p["front_arm"]
    shoulder = (2.2, -14.4)
    _, hand = arm_pts(shoulder, sa, bend)
    wand, tip = wand_svg(ink, hand, p["wand"])
    arm, _ = arm_svg(ink, shoulder, sa, bend)
    out.append(wand + arm + glow_svg(ink, tip, p["glow"], seed=p["seed"]) + "</g>")
    out.append("</g>")
    return "".join(out)


def document(body, w, h, view=None):
    vb = view or (0, 0, w, h)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="%s %s %s %s">%s</svg>'
            % (w, h, f1(vb[0]), f1(vb[1]), f1(vb[2]), f1(vb[3]), body))


def battle_cell(p, long_look, stone=False):
    ink = Ink(stone)
    body = '<g transform="translate(24,71.6)">%s</g>' % figure_svg(ink, p, long_look)
    return pal.svg_to_image(document(body, 48, 72), 48, 72)


# ---------------------------------------------------------------- poses

def battle_poses():
    cells = []
    bobs = [0, 0, 0, 1, 1, 1, 1, 0]
    for i in range(8):  # Standing: breathe, blink once, cape and hair sway
        s = math.sin(i / 8 * 2 * math.pi)
        cells.append(pose(bob=bobs[i], cape=0.9 * s, hair=0.7 * s, cape_lift=0.3 * (1 + s),
                          front_arm=(34 - bobs[i] * 3, 20), wand=122 - bobs[i] * 2,
                          eyes="closed" if i == 5 else "open"))
    # damaging: thrown back, then catching herself
    cells.append(pose(dx=-1, lean=-14, head_tilt=-8, hat_tilt=-15, hat_lift=1.2, bob=1,
                      legs=(22, 8, -12, 4), front_arm=(110, -20), back_arm=(60, 20), wand=120,
                      cape=-2.5, hair=-2, cape_lift=2, eyes="squint", mouth="open"))
    cells.append(pose(dx=-1.5, lean=-8, head_tilt=-4, hat_tilt=-11, hat_lift=0.5, bob=1,
                      legs=(14, 6, -8, 2), front_arm=(80, -20), back_arm=(30, 15), wand=130,
                      cape=-1, hair=-1, cape_lift=1, eyes="squint", mouth="flat"))
    # attacking: wind up over the shoulder, then a forward swing
    cells.append(pose(dx=-1, lean=-7, head_tilt=-3, hat_tilt=-9, bob=0.5,
                      legs=(10, 4, -10, 6), front_arm=(-50, -10), back_arm=(40, 10), wand=-118,
                      cape=0.5, hair=0.5, eyes="focus", mouth="flat"))
    cells.append(pose(dx=0, lean=10, head_tilt=4, hat_tilt=-2, bob=1,
                      legs=(30, 6, -22, 12), front_arm=(92, -2), back_arm=(-40, 10), wand=104,
                      cape=3, hair=2.5, cape_lift=1.5, eyes="focus", mouth="open", swish=1.0))
    # moving1 / moving2: contact, passing (legs swap between the two walks)
    walk = [
        dict(legs=(38, 6, -32, 16), bob=1, front_arm=(18, 20), back_arm=(40, 15)),
        dict(legs=(0, 0, 26, 64), bob=0, front_arm=(30, 20), back_arm=(12, 15)),
        dict(legs=(-32, 16, 38, 6), bob=1, front_arm=(50, 20), back_arm=(-24, 15)),
        dict(legs=(26, 64, 0, 0), bob=0, front_arm=(36, 20), back_arm=(0, 15)),
    ]
    for i, w in enumerate(walk):
        s = 1 if i % 2 == 0 else 0.5
        cells.append(pose(lean=5, cape=1.5 + s, hair=1.2 + s, cape_lift=1 + s,
                          wand=122 - (w["front_arm"][0] - 34) * 0.4, **w))
    # magicing: the wand rises and the glow at its tip builds
    for i, (sa, bend, wand, glow) in enumerate(((60, 10, 110, 0.15), (100, 10, 132, 0.4),
                                               (114, -4, 138, 0.7), (118, -8, 140, 1.0))):
        cells.append(pose(front_arm=(sa, bend), wand=wand, glow=glow, back_arm=(10 + i * 6, 20),
                          lean=-2 - i, head_tilt=-3 - i, hat_tilt=-7 - i, cape=1 + i * 0.8, hair=0.5 + i * 0.6,
                          cape_lift=0.8 * i, eyes="focus" if i < 3 else "closed", mouth="flat" if i < 3 else "o"))
    return cells


def flight_cell(p, long_look, hover, stone=False):
    ink = Ink(stone)
    k = 1.32
    body = '<g transform="translate(55,%s) scale(%s)">%s</g>' % (f1(86 + hover * k), f1(k), flight_svg(ink, p, long_look))
    return pal.svg_to_image(document(body, 96, 96), 96, 96)


def flight_poses():
    cells = []
    for i in range(8):
        a = i / 8 * 2 * math.pi
        hover = -1.5 * math.sin(a)
        cells.append((hover, pose(sitting=True, wind=1.0, flutter=1.4 * math.sin(a * 2), lean=8,
                          hair=-1.2 * math.sin(a * 2 + 1),
                          hat_tilt=-14 + 2 * math.sin(a * 2), head_tilt=3,
                          legs=(94 + 3 * math.sin(a), 76 + 8 * math.sin(a + 0.6),
                                88 + 3 * math.sin(a + 1.5), 64 + 10 * math.sin(a + 2.2)),
                          front_arm=(74, 8), back_arm=(60, 10), wand=104 + 3 * math.sin(a),
                          glow=0.12 + 0.06 * (i % 2), seed=i * 3, cape_lift=0,
                          eyes="closed" if i == 6 else "open", mouth="open" if i < 4 else "smile")))
    return cells


# ---------------------------------------------------------------- the statue

def stone_texture(img, seed):
    """Grain and pits on the grey figure; the same field for every frame."""
    a = np.asarray(img).astype(np.float32)
    rng = np.random.default_rng(seed)
    h, w = a.shape[:2]
    grain = rng.normal(0.0, 1.0, (h, w)).astype(np.float32)
    grain = (grain + np.roll(grain, 1, 0) + np.roll(grain, 1, 1)) / 3.0   # soften to small blotches
    pits = rng.random((h, w)) < 0.035
    f = 1.0 + 0.07 * grain
    f[pits] *= 0.82
    a[..., :3] = np.clip(a[..., :3] * f[..., None], 0, 255)
    return Image.fromarray(a.round().astype(np.uint8), "RGBA")


def glint(img, pos):
    """A soft light band sweeping along the stone, from top left to bottom right."""
    a = np.asarray(img).astype(np.float32)
    h, w = a.shape[:2]
    y, x = np.mgrid[0:h, 0:w]
    d = (x + y * 0.6) - pos
    band = np.exp(-(d / 2.2) ** 2) * 0.6 + np.exp(-((d + 6) / 1.2) ** 2) * 0.25
    a[..., :3] = a[..., :3] + (255 - a[..., :3]) * (band * (a[..., 3] / 255.0))[..., None]
    return Image.fromarray(np.clip(a, 0, 255).round().astype(np.uint8), "RGBA")


def shifted(img, dx, dy):
    out = Image.new("RGBA", img.size, (0, 0, 0, 0))
    out.paste(img, (dx, dy))
    return out


CRACK = [(27, 43), (25, 46), (27, 48), (25, 51), (26, 53), (24, 56)]
CHIP_COLOURS = ((214, 214, 222), (160, 160, 174), (92, 92, 104))


def crack_and_chips(img, dx, chips):
    """Hit marks: a crack down the coat and flakes of stone flying off."""
    a = np.asarray(img).copy()
    dark, light = (84, 84, 96), (226, 226, 232)

    def put(x, y, c):
        if 0 <= x < a.shape[1] and 0 <= y < a.shape[0]:
            a[y, x] = c + (255,)

    for (x0, y0), (x1, y1) in zip(CRACK, CRACK[1:]):
        n = max(abs(x1 - x0), abs(y1 - y0))
        for k in range(n + 1):
            x = round(x0 + (x1 - x0) * k / n) + dx
            y = round(y0 + (y1 - y0) * k / n)
            if a[y, x, 3] > 200:
                put(x, y, dark)
                if a[y, x - 1, 3] > 200:
                    put(x - 1, y, light)
    for (x, y, size) in chips:
        for j in range(size + 1):
            for i in range(size + 1):
                edge = i == size or j == size
                if edge and i == j:
                    continue  # round off the far corner
                put(x + i, y + j, CHIP_COLOURS[2] if edge else CHIP_COLOURS[0 if i + j == 0 else 1])
    return Image.fromarray(a, "RGBA")


def statue_cells(long_look):
    still = pose(eyes="open", mouth="flat", front_arm=(34, 20), wand=122, cape=0.0, hair=0.0)
    base = stone_texture(battle_cell(still, long_look, stone=True), seed=11 if long_look else 12)
    cells = []
    for i in range(8):  # standing: still stone; a glint passes over cells 2-6
        cells.append(glint(base, 20 + (i - 2) * 15) if 2 <= i <= 6 else base)
    cells.append(crack_and_chips(shifted(base, -2, 0), -2, [(35, 37, 2), (37, 46, 2), (33, 53, 1), (39, 30, 1)]))
    cells.append(crack_and_chips(shifted(base, 1, 0), 1, [(40, 35, 2), (43, 47, 1), (38, 58, 2), (44, 27, 1)]))
    return cells


# ---------------------------------------------------------------- the icon

def icon():
    """ruz's face under her hat on a round badge; the hat rises out of the badge."""
    ink = Ink()
    p = pose(eyes="open", mouth="smile", hat_tilt=-8)
    hi, base, sh = R["sky"]
    body = ('<defs><radialGradient id="bg" cx="0.38" cy="0.32" r="0.75">'
            '<stop offset="0" stop-color="%s"/><stop offset="0.6" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
            '</radialGradient><clipPath id="badge"><circle cx="32" cy="37" r="25.6"/>'
            '<rect x="0" y="0" width="64" height="33"/></clipPath></defs>'
            '<circle cx="32" cy="37" r="25.5" fill="url(#bg)" stroke="%s" stroke-width="1.6"/>'
            '%s%s'
            '<g clip-path="url(#badge)"><g transform="translate(31.5,41) scale(1.6)">%s</g></g>'
            % (pal.hexc(hi), pal.hexc(base), pal.hexc(sh), pal.hexc(pal.outline(sh)),
               sparkle(52, 45, 3.0, (255, 255, 255), 0.95), sparkle(44.5, 56, 1.9, (255, 255, 255), 0.85),
               head_svg(ink, p, True)))
    return pal.svg_to_image(document(body, 64, 64), 64, 64)


def save(img, path):
    """Write a sheet, dropping the near-invisible fringe that soft glows leave
    (its unpremultiplied colours are noise)."""
    a = np.asarray(img).copy()
    a[a[..., 3] < 4] = 0
    pal.save_png(Image.fromarray(a, "RGBA"), path)


def main():
    for long_look, name in ((True, "Player"), (False, "Player_short")):
        cells = [battle_cell(p, long_look) for p in battle_poses()]
        save(pal.sheet(cells, 10), "data/image/%s.png" % name)
    for long_look, name in ((True, "EndingPlayer"), (False, "EndingPlayer_short")):
        cells = [flight_cell(p, long_look, hover) for hover, p in flight_poses()]
        save(pal.sheet(cells, 8), "data/image/%s.png" % name)
    for long_look, name in ((True, "Stone"), (False, "Stone_Short")):
        save(pal.sheet(statue_cells(long_look), 10), "data/Enemy/%s.png" % name)
    save(icon(), "data/image/icon.png")


if __name__ == "__main__":
    main()
