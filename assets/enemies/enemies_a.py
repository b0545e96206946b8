#!/usr/bin/python3
"""Enemy sheets, first half of the roster.

Every sheet is ten cells in one row, facing right: cells 0-7 the standing
loop (breathing, blinking, flickering), cells 8-9 the hit pose (a white
flash with a recoil, then a squash). Each kind is one function that draws a
frame as SVG in cell pixel units; the frame record says which cell it is.

Run from the repository root: /usr/bin/python3 assets/enemies/enemies_a.py
(optionally with kind names to build only those).
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import palette as P  # noqa: E402
from PIL import Image  # noqa: E402

R = P.RAMPS

# Extra ramps (highlight, base, shadow) for this family.
PLAIN = ((240, 236, 248), (204, 198, 222), (150, 142, 178))
DRAGON = ((214, 206, 250), (164, 150, 226), (112, 96, 178))
MEMBRANE = ((246, 232, 252), (204, 184, 238), (146, 122, 200))
BELLY = ((255, 250, 232), (248, 234, 204), (218, 196, 164))
SCARF = ((255, 186, 206), (236, 108, 150), (172, 58, 106))
PAPER = ((236, 220, 250), (186, 156, 226), (128, 98, 176))
TONGUE = ((255, 190, 200), (240, 118, 140), (186, 70, 100))
GETA = ((222, 176, 120), (180, 128, 80), (124, 84, 52))
BRICK = ((222, 218, 226), (172, 168, 184), (118, 114, 134))
FSKIN = ((255, 240, 228), (252, 216, 192), (226, 170, 146))
AUTUMN = ((252, 150, 140), (214, 56, 74), (138, 24, 56))       # the rare red leaves
AUTUMN2 = ((255, 240, 160), (248, 196, 74), (204, 124, 40))    # and their golden ones
CORE = ((255, 255, 236), (255, 246, 180), (255, 214, 120))
ROBE = ((220, 212, 244), (168, 154, 212), (114, 100, 160))
CAP = ((186, 150, 222), (128, 92, 176), (84, 56, 124))
BEARD = ((255, 255, 255), (236, 236, 242), (190, 188, 204))
GLOVE = ((255, 168, 164), (226, 70, 82), (150, 32, 56))
BOXER = ((234, 226, 246), (190, 178, 220), (134, 120, 170))
TRUNKS = ((160, 176, 250), (92, 104, 206), (56, 60, 148))
WIND = ((255, 255, 255), (220, 222, 240), (162, 164, 200))
JESTER = ((226, 210, 250), (170, 140, 222), (112, 86, 170))
CREAM = ((255, 252, 236), (250, 238, 206), (214, 196, 160))
IMP = ((196, 170, 232), (138, 108, 192), (88, 64, 138))
EMBER = ((255, 250, 200), (255, 190, 80), (236, 100, 50))
MAW = ((230, 212, 226), (180, 150, 176), (124, 96, 128))
MOUTH = ((150, 60, 96), (96, 30, 64), (60, 18, 44))
BARK = ((206, 176, 146), (154, 118, 90), (102, 74, 60))
DRYLEAF = ((238, 240, 150), (196, 204, 92), (140, 150, 60))
BLUSH = (255, 140, 160)
EYE = (54, 40, 76)
WHITE = (255, 255, 255)

# Recoil of the hit pose: (dx, angle, squash) for cells 8 and 9.
HIT = [(-2, -7, 0.0), (-1, -2, 0.06)]
BOB = [0, 0, -1, -1, -1, -1, 0, 0]       # breathing, whole pixels
BLINK = 6                                # cell of the standing loop with eyes shut


class Frame:
    """Which cell is being drawn."""

    def __init__(self, i):
        self.i = i
        self.hurt = i >= 8
        self.k = i % 8                                 # loop position
        self.phase = (i % 8) / 8.0
        self.bob = 0 if self.hurt else BOB[i]
        self.blink = (i == BLINK)
        self.s = math.sin(2 * math.pi * self.phase)    # smooth breathing -1..1
        self.c = math.cos(2 * math.pi * self.phase)


def fmt(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


class Pic:
    """One frame under construction: SVG shapes in cell pixel units."""

    def __init__(self, w, h, sw):
        self.w, self.h, self.sw = w, h, sw
        self.defs, self.body, self.ids = [], [], {}

    def grad(self, ramp, flat=False):
        key = (ramp, flat)
        if key not in self.ids:
            gid = "g%d" % len(self.ids)
            hi, base, sh = ramp
            if flat:
                stops = [(0, base), (1, base)]
            else:
                stops = [(0, hi), (0.3, hi), (0.46, base), (0.72, base), (0.94, sh)]
            s = "".join('<stop offset="%s" stop-color="%s"/>' % (fmt(o), P.hexc(c)) for o, c in stops)
            self.defs.append('<linearGradient id="%s" x1="0.1" y1="0" x2="0.75" y2="1">%s</linearGradient>'
                             % (gid, s))
            self.ids[key] = gid
        return "url(#%s)" % self.ids[key]

    def add(self, s):
        self.body.append(s)

    def _paint(self, ramp, sw, line, opacity):
        fill = self.grad(ramp) if isinstance(ramp[0], tuple) else P.hexc(ramp)
        base = ramp[1] if isinstance(ramp[0], tuple) else ramp
        sw = self.sw if sw is None else sw
        out = ' fill="%s"' % fill
        if sw > 0:
            out += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (
                P.hexc(line or P.outline(base)), fmt(sw))
        if opacity < 1:
            out += ' opacity="%s"' % fmt(opacity)
        return out

    def ell(self, cx, cy, rx, ry, ramp, sw=None, line=None, opacity=1.0):
        self.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s/>' % (
            fmt(cx), fmt(cy), fmt(rx), fmt(ry), self._paint(ramp, sw, line, opacity)))

    def path(self, d, ramp, sw=None, line=None, opacity=1.0):
        self.add('<path d="%s"%s/>' % (d, self._paint(ramp, sw, line, opacity)))

    def line(self, d, color, sw=None, opacity=1.0):
        sw = self.sw if sw is None else sw
        self.add('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" '
                 'stroke-linejoin="round"%s/>' % (d, P.hexc(color), fmt(sw),
                                                   ' opacity="%s"' % fmt(opacity) if opacity < 1 else ""))

    def shine(self, cx, cy, rx, ry, opacity=0.75, rot=-30):
        self.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#ffffff" opacity="%s" '
                 'transform="rotate(%s %s %s)"/>' % (fmt(cx), fmt(cy), fmt(rx), fmt(ry), fmt(opacity),
                                                     fmt(rot), fmt(cx), fmt(cy)))

    def push(self, transform):
        self.add('<g transform="%s">' % transform)

    def pop(self):
        self.add("</g>")

    def svg(self, outer=""):
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
                "<defs>%s</defs><g%s>%s</g></svg>" % (self.w, self.h, self.w, self.h, "".join(self.defs),
                                                      ' transform="%s"' % outer if outer else "",
                                                      "".join(self.body)))


# ---------------------------------------------------------------- faces

def eye(p, f, cx, cy, rx, ry, side=1, color=EYE, look=(0, 0)):
    """A chibi eye: dark oval with a catch-light; shut on the blink, squeezed when hit.
    side is +1 for the eye nearer the front (right), -1 for the far one."""
    if f.hurt:
        # squeezed shut: ">" for the far eye, "<" for the near one
        a, b = (cx - rx, cx + rx) if side < 0 else (cx + rx, cx - rx)
        p.line("M%s,%s L%s,%s L%s,%s" % (fmt(a), fmt(cy - ry * 0.8), fmt(b), fmt(cy), fmt(a), fmt(cy + ry * 0.8)),
               color, sw=max(0.9, rx * 0.7))
    elif f.blink:
        p.line("M%s,%s Q%s,%s %s,%s" % (fmt(cx - rx * 1.1), fmt(cy), fmt(cx), fmt(cy + ry * 0.7),
                                         fmt(cx + rx * 1.1), fmt(cy)), color, sw=max(0.9, rx * 0.6))
    else:
        p.ell(cx + look[0], cy + look[1], rx, ry, color, sw=0)
        r = max(0.55, rx * 0.45)
        p.ell(cx + look[0] - rx * 0.3, cy + look[1] - ry * 0.38, r, r * 1.15, WHITE, sw=0)


def big_eye(p, f, cx, cy, rx, ry, look=(0.8, 0), iris=EYE, line=None, lid=0.0, lid_ramp=None):
    """An eye with a white: used on the larger kinds. lid covers the top (0..1)."""
    line = line or (60, 44, 80)
    if f.hurt:
        p.line("M%s,%s L%s,%s L%s,%s" % (fmt(cx + rx), fmt(cy - ry * 0.7), fmt(cx - rx * 0.8), fmt(cy),
                                         fmt(cx + rx), fmt(cy + ry * 0.7)), line, sw=max(1.0, rx * 0.45))
        return
    if f.blink:
        p.line("M%s,%s Q%s,%s %s,%s" % (fmt(cx - rx), fmt(cy), fmt(cx), fmt(cy + ry * 0.6), fmt(cx + rx), fmt(cy)),
               line, sw=max(1.0, rx * 0.4))
        return
    p.ell(cx, cy, rx, ry, WHITE, sw=max(0.8, p.sw * 0.8), line=line)
    p.ell(cx + look[0], cy + look[1], rx * 0.58, ry * 0.68, iris, sw=0)
    p.ell(cx + look[0] - rx * 0.2, cy + look[1] - ry * 0.3, rx * 0.24, rx * 0.28, WHITE, sw=0)
    if lid > 0:
        y = cy - ry + 2 * ry * lid
        p.path("M%s,%s A%s,%s 0 0 1 %s,%s Z" % (fmt(cx - rx), fmt(y), fmt(rx), fmt(ry), fmt(cx + rx), fmt(y)),
               lid_ramp or P.shade(line, 2.2), sw=max(0.8, p.sw * 0.8), line=line)


def blush(p, cx, cy, rx=1.4, ry=0.8, opacity=0.55):
    p.ell(cx, cy, rx, ry, BLUSH, sw=0, opacity=opacity)


# ---------------------------------------------------------------- kinds

def zakest(p, f):
    """ノーマ: a plain blob."""
    sq = 0 if f.hurt else 0.05 * f.s
    p.push("translate(16 31.6) scale(%s %s) translate(-16 -31.6)" % (fmt(1 + sq), fmt(1 - sq)))
    p.path("M4.6,31.4 C3.6,24 8,15.2 15.2,14.2 C18.5,13.6 21,12.6 22.4,11.2 C22.4,13.6 21.6,15 20.6,15.6 "
           "C25.2,18 28.6,24.4 27.6,31.4 Z", PLAIN)
    p.shine(10.4, 20.4, 2.6, 1.5, 0.8)
    p.ell(7.4, 24.2, 0.8, 0.8, WHITE, sw=0, opacity=0.7)
    eye(p, f, 18.6, 23.2, 1.25, 1.9, -1)
    eye(p, f, 23.6, 23.2, 1.25, 1.9, 1)
    blush(p, 16.4, 26.4, 1.4, 0.8)
    blush(p, 25.8, 26.4, 1.1, 0.8)
    if f.hurt:
        p.line("M19.8,28.2 Q21.2,27 22.6,28.2", P.outline(PLAIN[1]), sw=0.9)
    else:
        p.line("M20.2,27.3 Q21.2,28.2 22.2,27.3", P.outline(PLAIN[1]), sw=0.9)
    p.pop()


def zako(p, f):
    """ザロン: a baby dragon in its mother's scarf."""
    b = f.bob
    wing = 0 if f.hurt else (1.2 if f.k in (2, 3, 4) else 0)
    flut = [0, 0.6, 1.2, 1.6, 1.2, 0.6, 0, -0.4][f.k]
    line = P.outline(DRAGON[1])
    # tail, curling up behind
    p.path("M10.6,26.4 C7,28.4 3.4,27.6 2.4,24.2 C2,22.6 2.8,21 3.8,20.4 C4,22.6 5,24.2 7.4,24.2 "
           "C8.8,24.2 10,23.4 11,22.6 Z", DRAGON)
    p.path("M2.4,20.2 L1.4,17.6 L4.4,19 Z", CREAM, sw=0.8, line=line)
    # feet stay on the floor
    p.ell(11.6, 30.2, 2.8, 1.7, DRAGON)
    p.ell(18.6, 30.2, 2.8, 1.7, DRAGON)
    p.push("translate(0 %d)" % b)
    # far wing
    p.path("M12.6,19.6 C10.8,15.6 8.2,%s 4.2,%s C5.4,13.2 5.8,14.8 6.6,15.8 C7.4,15.2 8.4,15.4 9,16.4 "
           "C9.8,16.2 10.6,16.8 11,17.8 Z" % (fmt(12.6 - wing), fmt(9.6 - wing * 1.4)), MEMBRANE, sw=0.9, line=line)
    # body and belly
    p.ell(15, 24.8, 7.2, 5.8, DRAGON)
    p.path("M17.6,20.6 C21.6,21.6 22.4,26.4 20,29.4 C18.4,29.8 17,29 16.6,27.8 C16,25 16.4,22.4 17.6,20.6 Z",
           BELLY, sw=0.7, line=P.outline(BELLY[1]))
    p.line("M17.4,24 L20.6,24 M17,26.4 L20.4,26.4", P.shade(BELLY[2], 0.85), sw=0.6)
    # little arm
    p.ell(21.4, 24.4, 1.7, 1.3, DRAGON, sw=0.9)
    # head
    p.ell(18.2, 13.6, 7.6, 6.6, DRAGON)
    p.ell(24.4, 15.6, 4.4, 3.4, DRAGON)
    p.path("M19.6,12.8 C22,10.8 26,11.8 28.4,14.6 C27,12.4 24,10.8 19.6,12.8 Z", DRAGON[0], sw=0)
    p.ell(27.2, 14.6, 0.55, 0.55, line, sw=0)
    # horns
    p.path("M14.2,8.6 L12.2,4.2 L16.6,7.4 Z", CREAM, sw=0.9, line=P.outline(CREAM[1]))
    p.path("M18.6,7.2 L18.4,3.6 L21.2,7.4 Z", CREAM, sw=0.9, line=P.outline(CREAM[1]))
    p.shine(14.6, 10.2, 2.4, 1.3, 0.55)
    eye(p, f, 21.2, 12.8, 1.7, 2.5, 1)
    blush(p, 22.4, 17.2, 1.5, 0.8)
    if f.hurt:
        p.line("M24.4,18.2 L27.4,17.8", line, sw=0.8)
    else:
        p.line("M25,18 Q26.2,18.8 27.6,17.6", line, sw=0.8)
    # the scarf: a band round the neck, its ends fluttering behind
    p.path("M11.4,19.8 C8.6,%s 6,%s 3.2,%s L4,%s C6.4,%s 8.6,%s 11.4,22.4 Z"
           % (fmt(19.6 - flut), fmt(18.8 - flut * 1.4), fmt(19.8 - flut * 2),
              fmt(22.4 - flut * 2), fmt(21.6 - flut * 1.4), fmt(22.4 - flut)), SCARF, sw=0.9)
    p.path("M11.6,21.4 C9.4,%s 7.6,%s 6,%s L6.8,%s C8.4,%s 10,%s 11.6,23.2 Z"
           % (fmt(22.2 - flut * 0.4), fmt(23.2 - flut * 0.6), fmt(24.6 - flut),
              fmt(26.4 - flut), fmt(25 - flut * 0.6), fmt(23.8 - flut * 0.4)), SCARF, sw=0.9)
    p.path("M10.8,19 C14.4,21 19,21 22.4,19 L22.8,21.4 C19,23.4 14.2,23.4 10.6,21.6 Z", SCARF, sw=0.9)
    p.line("M13.4,21.2 L13.8,22.6 M16.6,21.7 L16.8,23 M19.6,21.4 L19.8,22.6", SCARF[0], sw=0.6)
    p.pop()


def nomal(p, f):
    """ノマル: an old paper-umbrella spirit hopping on one leg."""
    b = [0, 0, -1, -2, -2, -1, 0, 0][f.k] if not f.hurt else 0
    line = P.outline(PAPER[1])
    # geta and leg stay low
    p.path("M9.4,58.6 L23,58.6 L23,60.6 L9.4,60.6 Z", GETA, sw=1)
    p.path("M11,60.4 L13.2,60.4 L13.2,63.4 L11,63.4 Z M19.2,60.4 L21.4,60.4 L21.4,63.4 L19.2,63.4 Z", GETA, sw=0.9)
    p.line("M14.2,58.4 L17.6,56.2 L18.6,58.4", (226, 70, 82), sw=1.0)
    p.path("M14.2,%s C14,50 14.4,54 14.6,57.4 C15.4,58.6 17.8,58.6 18.4,57.4 C18.4,53 18.4,49 18.2,%s Z"
           % (fmt(44 + b), fmt(44 + b)), R["skin"], sw=1)
    p.push("translate(0 %d)" % b)
    # handle stub under the canopy
    p.path("M15,44 L17.4,44 L17.4,47 L15,47 Z", GETA, sw=0.8)
    # the canopy: a folded paper umbrella, scalloped hem
    p.path("M16.2,7.4 C12.4,14 6.6,30 3.2,44.4 Q6.6,42 10,45.6 Q13,42.6 16.2,46.4 Q19.4,42.6 22.6,45.6 "
           "Q26,42 29.2,44.4 C25.8,30 20,14 16.2,7.4 Z", PAPER, sw=1.1)
    # ribs
    p.line("M16.2,8.4 Q11.4,26 10,45 M16.2,8.4 Q21,26 22.6,45", line, sw=0.7, opacity=0.8)
    p.line("M16.2,8.4 L16.2,20", line, sw=0.7, opacity=0.8)
    # a painted band near the hem
    p.line("M6.4,38.6 Q16.2,36.4 26,38.6", PAPER[0], sw=0.9, opacity=0.8)
    p.shine(12.4, 20, 1.3, 5.2, 0.55, rot=18)
    # tip
    p.path("M15.4,8 L16.2,3.6 L17,8 Z", GETA, sw=0.8)
    # one big eye, a long tongue
    if f.hurt:
        big_eye(p, f, 18.8, 24.6, 4.2, 4.6)
    else:
        big_eye(p, f, 18.8, 24.6, 4.2, 4.6, look=(1.2, 0.2))
    p.path("M15.2,31 Q20.2,34.2 25.2,30.2 Q21,37 15.2,31 Z", MOUTH, sw=0.9, line=line)
    if not f.hurt:
        tl = [0, 0.4, 0.8, 1, 0.8, 0.4, 0, 0][f.k]
        p.path("M19.4,33.2 C22,33.4 24.6,35.4 %s,%s C%s,%s 21.8,%s 20.4,36.4 Z"
               % (fmt(25.6), fmt(39.6 + tl), fmt(24.4), fmt(41.6 + tl), fmt(39.6 + tl)), TONGUE, sw=0.9)
    p.pop()


def tough_guy(p, f):
    """カタブツ: a stiff, hard-headed block of brick."""
    b = 1 if f.k in (3, 4, 5) and not f.hurt else 0
    line = P.outline(BRICK[1])
    # legs
    p.path("M17,50 L27,50 L27,61 L29,61 Q29.4,63.2 27,63.2 L15.6,63.2 Q14.6,63.2 15,61.4 L17,61 Z", BRICK, sw=1.3)
    p.path("M35,50 L45,50 L45,61 L48.4,61 Q49.4,63.2 47,63.2 L35.6,63.2 Q34.2,63.2 35,61.4 Z", BRICK, sw=1.3)
    p.push("translate(0 %d)" % b)
    # the block: front, top and side faces
    p.path("M11,15 L18,8 L54,8 L47,15 Z", ((238, 236, 242), (222, 220, 230), (200, 198, 212)), sw=1.4, line=line)
    p.path("M47,15 L54,8 L54,46 L47,53 Z", ((150, 146, 166), (128, 124, 146), (104, 100, 124)), sw=1.4, line=line)
    p.path("M11,15 L47,15 L47,53 L11,53 Z", BRICK, sw=1.4, line=line)
    # mortar lines
    m = P.shade(BRICK[2], 0.92)
    p.line("M11.8,27.6 L46.4,27.6 M11.8,40.4 L46.4,40.4", m, sw=0.9, opacity=0.8)
    p.line("M23,15.8 L23,27.2 M35,15.8 L35,27.2 M17,28 L17,40 M29,28 L29,40 M41,28 L41,40 "
           "M23,41 L23,52.4 M35,41 L35,52.4", m, sw=0.9, opacity=0.8)
    p.line("M49,16 L49,28 M52,13 L52,40", P.shade(m, 0.85), sw=0.8, opacity=0.6)
    p.line("M22,11.4 L41,11.4", (250, 250, 255), sw=0.9, opacity=0.7)
    # chip on the corner
    p.path("M11,45 L14,47 L13,50 L11,50 Z", BRICK[2], sw=0.9, line=line)
    # the stern face, set to the front
    brow = P.shade(BRICK[2], 0.5)
    p.path("M25.6,20.4 L34.4,22.6 L34.4,25 L25.6,23.4 Z", brow, sw=0.8, line=P.shade(brow, 0.7))
    p.path("M37.6,22.6 L45.4,20.4 L45.4,23.4 L37.6,25 Z", brow, sw=0.8, line=P.shade(brow, 0.7))
    if f.hurt:
        p.line("M27,27 L33,29 M27,31 L33,29 M44,27 L39,29 M44,31 L39,29", EYE, sw=1.4)
        p.line("M31,36 L35,34.6 L39,36 L43,34.6", EYE, sw=1.3)
    elif f.blink:
        p.line("M27.6,29 L33,29 M38.6,29 L44,29", EYE, sw=1.3)
        p.line("M31.6,35.6 L42,35.6", EYE, sw=1.4)
    else:
        p.path("M27.6,26.4 L33,26.4 L33,31 L27.6,31 Z", EYE, sw=0)
        p.path("M38.6,26.4 L44,26.4 L44,31 L38.6,31 Z", EYE, sw=0)
        p.path("M29,27.2 L30.6,27.2 L30.6,28.8 L29,28.8 Z M40,27.2 L41.6,27.2 L41.6,28.8 L40,28.8 Z", WHITE, sw=0)
        p.line("M31.6,35.6 L42,35.6", EYE, sw=1.4)
    # arms folded across the front
    p.path("M6.6,34 L12,32.6 L33,39.4 L33,45 L12.4,46.4 L6.6,44 Z", BRICK, sw=1.3, line=line)
    p.path("M50,33 L55.4,34.4 L55.4,43.4 L48,46.6 L28.6,46.6 L27.4,41.2 Z", BRICK, sw=1.3, line=line)
    p.line("M29.6,42 L47.6,42", m, sw=0.8, opacity=0.8)
    p.pop()


def fairy_wings(p, f, ramp, shape, opacity=0.85):
    """Two wings on the back (left), beating."""
    beat = [0, 1, 2, 1, 0, 1, 2, 1][f.k] if not f.hurt else 0
    line = P.outline(ramp[1])
    if shape == "leaf":
        p.path("M12.6,17.6 C9,%s 4.4,%s 2.6,%s C6,%s 9.8,16.8 12.6,17.6 Z"
               % (fmt(12 + beat * 0.6), fmt(9 + beat), fmt(11.6 + beat), fmt(16 + beat * 0.4)), ramp, sw=0.9,
               line=line, opacity=opacity)
        p.line("M12,17.4 Q7.6,%s 3.6,%s" % (fmt(13.6 + beat * 0.6), fmt(11.8 + beat)), line, sw=0.6, opacity=0.7)
        p.path("M12.6,19.4 C9,%s 5,%s 3.2,%s C6,%s 9.4,21.4 12.6,19.4 Z"
               % (fmt(18.6 - beat * 0.3), fmt(19.6 - beat * 0.4), fmt(23 - beat * 0.6), fmt(24 - beat * 0.6)), ramp,
               sw=0.9, line=line, opacity=opacity)
    elif shape == "drop":
        p.path("M12.8,17.6 C10,%s 5.8,%s 4.4,%s C4,%s 8.6,%s 12.8,17.6 Z"
               % (fmt(14 + beat * 0.4), fmt(10.4 + beat), fmt(13.4 + beat), fmt(16.6 + beat * 0.6),
                  fmt(18.6 + beat * 0.2)), ramp, sw=0.9, line=line, opacity=opacity)
        p.path("M12.8,19.6 C9.6,%s 6,%s 5.4,%s C5.8,%s 9.4,22 12.8,19.6 Z"
               % (fmt(19.4 - beat * 0.2), fmt(20.2 - beat * 0.3), fmt(23.2 - beat * 0.5), fmt(25 - beat * 0.5)),
               ramp, sw=0.9, line=line, opacity=opacity)
    else:
        p.path("M12.8,17.4 C10,%s 5,%s 3.4,%s C2.6,%s 7,%s 12.8,17.4 Z"
               % (fmt(12.6 + beat * 0.5), fmt(8.4 + beat), fmt(11 + beat), fmt(14.6 + beat * 0.8),
                  fmt(18.6 + beat * 0.2)), ramp, sw=0.9, line=line, opacity=opacity)
        p.path("M12.8,19.6 C9.6,%s 5.6,%s 4.6,%s C4.6,%s 9.4,22.4 12.8,19.6 Z"
               % (fmt(19.2 - beat * 0.2), fmt(20 - beat * 0.3), fmt(23.4 - beat * 0.5), fmt(25.4 - beat * 0.5)),
               ramp, sw=0.9, line=line, opacity=opacity)
    p.shine(7, 12.6 + beat * 0.8, 1.6, 0.7, 0.6, rot=-35)


def fairy_body(p, f, dress, skin=FSKIN, hem="bell"):
    """Legs, a little dress, arms: shared by the three fairies."""
    line = P.outline(skin[1])
    p.line("M15.2,27 L14.6,30.6 M18.4,27 L19.2,30.4", line, sw=1.9)
    p.line("M15.2,27 L14.6,30.4 M18.4,27 L19.2,30.2", skin[1], sw=0.9)
    if hem == "flame":
        p.path("M14.4,20.2 L19.6,20.2 C20.6,22.4 22,25 22.8,27.6 L20.6,26.6 L19.6,28.6 L17.4,26.8 L15.8,28.8 "
               "L14.6,26.8 L12,28 C12.6,25.4 13.4,22.4 14.4,20.2 Z", dress, sw=0.9)
    elif hem == "leaf":
        p.path("M14.4,20.2 L19.6,20.2 C21,22.6 22.4,25.2 23,27.8 Q20.6,26.6 19.8,28.4 Q18.6,26.6 17,28.6 "
               "Q15.8,26.6 14.2,28.4 Q13.4,26.6 11.4,27.6 C12,25 13,22.4 14.4,20.2 Z", dress, sw=0.9)
    else:
        p.path("M14.4,20.2 L19.6,20.2 C21,22.4 22.2,25 22.6,27.6 Q17,29.2 11.6,27.6 C12.2,25 13,22.4 14.4,20.2 Z",
               dress, sw=0.9)


def fire_fairy(p, f):
    """エリフ: a fire fairy, uncomfortably hot."""
    b = [0, -1, -1, -2, -2, -1, -1, 0][f.k] if not f.hurt else -1
    fl = [0, 1, 2, 1, 0, -1, -2, -1][f.k] if not f.hurt else 0
    flame = R["flame"]
    fire = R["fire"]
    # heat sparks
    if not f.hurt:
        for j, (x0, y0) in enumerate(((25.6, 10.0), (6.4, 6.0), (28.0, 20.0))):
            y = y0 - ((f.k + j * 3) % 8) * 0.9
            a = 1.0 - ((f.k + j * 3) % 8) / 9.0
            p.ell(x0 + math.sin(f.k + j) * 0.6, y, 0.8, 0.8, flame[0], sw=0.5, line=flame[2], opacity=a)
    p.push("translate(0 %d)" % b)
    fairy_wings(p, f, ((255, 240, 190), (255, 196, 120), (240, 130, 80)), "round", 0.8)
    fairy_body(p, f, fire, hem="flame")
    # the hair is a flame
    t1 = (6.2 - fl * 0.5, 5.8 + fl * 0.5)
    t2 = (12.6 - fl * 0.4, 0.6 - fl * 0.3 + (1 if fl < 0 else 0))
    t3 = (20.4 + fl * 0.3, 2.8 + fl * 0.4)
    p.path("M10.2,17.6 C8,13.6 8.2,10 %s,%s C8.8,7.2 10.2,8 11,9 C10.6,5.8 11.6,3 %s,%s C13.8,3.4 15.4,5.6 16.8,6.8 "
           "C17.4,5 18.6,3.6 %s,%s C20.2,5.4 21.6,7.4 23.8,8.8 C25.4,10.6 25.4,12.6 24.6,14.6 "
           "C21,10.6 14.6,11 10.2,17.6 Z" % (fmt(t1[0]), fmt(t1[1]), fmt(t2[0]), fmt(t2[1]), fmt(t3[0]),
                                             fmt(t3[1])), flame, sw=1.0, line=P.outline(fire[1]))
    p.path("M11.4,13.2 C10.8,10.6 11.6,8.2 %s,%s C13.8,6.6 15.4,8.4 17,9.4 C17.8,8.2 18.8,7.4 %s,%s "
           "C20.2,8.4 21.2,9.6 22.8,10.6 C19,9 14.6,9.8 11.4,13.2 Z"
           % (fmt(12.8 - fl * 0.3), fmt(4.4 - fl * 0.3), fmt(19.8 + fl * 0.2), fmt(6.0 + fl * 0.3)), CORE, sw=0)
    # face
    p.ell(17.2, 14.4, 6.6, 6.0, FSKIN, sw=1.0)
    p.path("M10.4,14 C11,9.6 15,7.8 18.6,8.6 C21.6,9.2 23.6,11 24,13.4 C21.8,11.4 20,12.4 18.4,10.8 "
           "C16.6,12.6 13.6,12.4 12.2,11.8 C11.6,13 11,14 10.4,14 Z", fire, sw=0.9)
    p.path("M9.8,16 C9.4,13 10,10.6 12,9.6 C11.6,12 12,14 13,15.6 Z", fire, sw=0.9)
    eye(p, f, 18.0, 14.8, 1.15, 1.75, -1)
    eye(p, f, 21.8, 14.8, 1.15, 1.75, 1)
    blush(p, 16.2, 17.6, 1.2, 0.7, 0.7)
    blush(p, 22.6, 17.6, 0.9, 0.7, 0.7)
    if f.hurt:
        p.line("M18.8,18.8 Q20.2,18 21.6,18.8", P.outline(FSKIN[1]), sw=0.8)
    else:
        # a smug little grin
        p.path("M18.6,17.8 Q20.2,19.6 21.8,17.6 Z", MOUTH, sw=0.7, line=P.outline(FSKIN[1]))
    # arms
    p.line("M14.4,21.4 L12.2,23.6 M19.6,21.4 L22,22.4", P.outline(FSKIN[1]), sw=1.9)
    p.line("M14.4,21.4 L12.2,23.6 M19.6,21.4 L22,22.4", FSKIN[1], sw=0.9)
    p.pop()


def leaf_fairy_with(green, pale):
    def draw(p, f):
        b = [0, -1, -1, -2, -2, -1, -1, 0][f.k] if not f.hurt else -1
        line = P.outline(green[1])
        p.push("translate(0 %d)" % b)
        fairy_wings(p, f, pale, "leaf", 0.85)
        fairy_body(p, f, green, hem="leaf")
        p.line("M15.4,23 L17,21.4 L18.6,23", green[0], sw=0.6)
        # hair: leafy bob
        p.path("M10.4,19 C8.4,14 10,8.6 15.6,7.6 C21.4,6.8 24.8,10.6 24.6,14.6 C22,12 19.4,12 17.6,10.8 "
               "C15.8,13 13.6,13.4 12.6,13.2 C12.4,15.6 12.8,17.6 13.6,19.8 C12.4,20.4 11.2,20 10.4,19 Z",
               green, sw=1.0)
        p.ell(17.4, 14.8, 6.2, 5.8, FSKIN, sw=1.0)
        p.path("M10.8,14.6 C11,10.4 14.4,8.2 18,8.4 C21.4,8.6 24,10.8 24.4,13.8 C22.4,12.2 20.4,12.4 18.8,11 "
               "C17,12.8 14.6,13 13,12.4 C12.2,13.4 11.6,14.2 10.8,14.6 Z", green, sw=0.9)
        p.path("M9.6,18.6 C9.2,15 9.6,12 11.2,10.6 C11.4,13.4 12,16 13.4,18.2 C12,19.8 10.6,19.6 9.6,18.6 Z",
               green, sw=0.9)
        # a leaf on the head, swaying
        sway = [0, 1, 2, 1, 0, -1, -2, -1][f.k] * 3 if not f.hurt else 8
        p.push("rotate(%s 16.4 8.4)" % fmt(sway))
        p.path("M16.4,8.4 C15.6,5 17.4,2.6 21.2,2.2 C21,5.6 19.6,7.8 16.4,8.4 Z", pale, sw=0.9, line=line)
        p.line("M16.8,8 Q18.4,5.2 20.4,3", line, sw=0.6, opacity=0.7)
        p.pop()
        p.shine(13.6, 9.6, 1.6, 0.8, 0.5)
        eye(p, f, 18.4, 15.2, 1.15, 1.75, -1)
        eye(p, f, 22.0, 15.2, 1.15, 1.75, 1)
        blush(p, 16.6, 18.0, 1.2, 0.7, 0.6)
        blush(p, 22.8, 18.0, 0.9, 0.7, 0.6)
        if f.hurt:
            p.line("M19.2,19.2 Q20.4,18.4 21.6,19.2", P.outline(FSKIN[1]), sw=0.8)
        else:
            p.line("M19.4,18.6 Q20.4,19.4 21.4,18.6", P.outline(FSKIN[1]), sw=0.8)
        p.line("M14.4,21.4 L12.6,24 M19.6,21.4 L21.8,23.2", P.outline(FSKIN[1]), sw=1.9)
        p.line("M14.4,21.4 L12.6,24 M19.6,21.4 L21.8,23.2", FSKIN[1], sw=0.9)
        p.pop()
        # a leaf drifting down beside her
        if not f.hurt:
            y = 8 + f.k * 2.4
            x = 27 + math.sin(f.k * 0.9) * 1.6
            p.push("rotate(%s %s %s)" % (fmt(-30 + f.k * 25), fmt(x), fmt(y)))
            p.path("M%s,%s q1.6,-1.6 3.2,0 q-1.6,1.6 -3.2,0 Z" % (fmt(x - 1.6), fmt(y)), pale, sw=0.6, line=line)
            p.pop()
    return draw


def water_fairy(p, f):
    """レタ: a shy water fairy."""
    b = [0, -1, -1, -2, -2, -1, -1, 0][f.k] if not f.hurt else -1
    water = R["water"]
    ice = R["ice"]
    line = P.outline(water[1])
    p.push("translate(0 %d)" % b)
    fairy_wings(p, f, ice, "drop", 0.8)
    fairy_body(p, f, water)
    # a droplet hood whose tip curls back
    drip = [0, 0.3, 0.6, 0.8, 0.6, 0.3, 0, 0][f.k]
    p.path("M9.8,18.6 C8.4,13 10.4,8.4 14,6.4 C15.6,5.4 15.4,%s 13.4,%s C18.6,%s 20.6,5.4 22.2,7.4 "
           "C24.8,10 25.4,13.6 24.4,17 C22.6,13.6 14,12 9.8,18.6 Z"
           % (fmt(3.4 - drip), fmt(1.6 - drip), fmt(2.8 - drip)), water, sw=1.0)
    p.shine(13.2, 9.4, 1.8, 1.0, 0.7)
    p.ell(17.6, 15.2, 6.0, 5.6, FSKIN, sw=1.0)
    p.path("M11.6,14.6 C12,11.2 15,9.4 18.4,9.6 C21.4,9.8 23.2,11.6 23.6,14 C21.8,12.6 20.4,13 18.8,12 "
           "C17,13.6 14.6,13.8 11.6,14.6 Z", water, sw=0.9)
    # eyes looking down and away, a deep blush
    if f.hurt:
        eye(p, f, 18.8, 15.8, 1.1, 1.7, -1)
        eye(p, f, 22.4, 15.8, 1.1, 1.7, 1)
    else:
        eye(p, f, 18.8, 16.0, 1.1, 1.6, -1, look=(0.2, 0.5))
        eye(p, f, 22.4, 16.0, 1.1, 1.6, 1, look=(0.2, 0.5))
        p.line("M17.8,13.4 L19.8,13.8 M21.4,13.8 L23.2,13.4", P.outline(FSKIN[1]), sw=0.6)
    blush(p, 16.8, 18.4, 1.4, 0.8, 0.75)
    blush(p, 22.6, 18.4, 1.0, 0.8, 0.75)
    p.line("M20.2,19.6 L21.2,19.6", P.outline(FSKIN[1]), sw=0.7)
    # hands held together at the chest
    p.line("M14.6,21.4 L17.6,23 M19.6,21.4 L18.2,23", P.outline(FSKIN[1]), sw=1.9)
    p.line("M14.6,21.4 L17.6,23 M19.6,21.4 L18.2,23", FSKIN[1], sw=0.9)
    # nervous sweat drop
    if not f.hurt and f.k in (3, 4, 5, 6):
        p.path("M25.4,%s q-1,1.6 0,2 q1,-0.4 0,-2 Z" % fmt(9.6 + (f.k - 3) * 0.6), ice, sw=0.6, line=line)
    p.pop()


def chagy(p, f):
    """チャジィ: an old swapper with a sore back."""
    b = 1 if (f.k in (2, 3, 4, 5)) and not f.hurt else 0
    line = P.outline(ROBE[1])
    # cane on the floor
    p.line("M24.6,%s L26.6,31.4" % fmt(20.6 + b), R["wood"][2], sw=2.0)
    p.line("M24.6,%s L26.6,31.4" % fmt(20.6 + b), R["wood"][1], sw=0.9)
    # feet
    p.ell(12.6, 30.4, 2.8, 1.4, (160, 110, 84), sw=0.9)
    p.ell(18.8, 30.4, 2.8, 1.4, (160, 110, 84), sw=0.9)
    p.push("translate(0 %d)" % b)
    # bent back robe, flaring at the hem
    p.path("M8.6,30.4 C7.8,26 6,21 7.2,16.8 C8.4,12.6 13.4,11 17,13 C19.4,14.4 20.6,17 20.6,19.8 "
           "C21,23.4 21.6,27 23.2,30.4 Z", ROBE, sw=1.0)
    p.line("M8.2,24.8 Q14.6,26 20.8,24.8", CAP[2], sw=1.1)
    p.line("M8.8,29.2 Q15.6,30.2 22.6,29.2", line, sw=0.7, opacity=0.7)
    # a swap swirl on the back
    p.line("M10.8,19.8 A2,2 0 1 1 14.2,21.8 M14.2,21.8 L13.8,20.4 M14.2,21.8 L12.8,22", (255, 236, 150), sw=0.7)
    # hand pressed to the sore back
    p.ell(7.6, 22.6, 1.7, 1.5, R["skin"], sw=0.9)
    # head pushed forward and low
    p.ell(21.2, 13.8, 5.6, 5.1, R["skin"], sw=1.0)
    # floppy cap bent backwards
    p.path("M15.8,12.6 C15.2,8 18.6,6.2 21.8,7.2 C24.4,8 26.2,10 26.4,12.2 C23,10.2 19.2,10.6 15.8,12.6 Z",
           CAP, sw=1.0)
    p.path("M16.4,9.2 C14,7.8 11.4,8.2 9.4,10.4 C12.2,9.8 14.4,10.6 15.6,11.8 Z", CAP, sw=1.0)
    p.ell(9.2, 10.6, 1.2, 1.2, (255, 226, 120), sw=0.7)
    # white side hair, brows, big nose, long beard
    p.ell(16.6, 15.4, 1.7, 2.4, BEARD, sw=0.8)
    p.path("M19,16.8 C19.6,19.8 20.6,24.6 23.2,26.8 C24.6,24 25.8,20.6 26.2,16.6 C24,17.8 21.4,17.8 19,16.8 Z",
           BEARD, sw=0.9)
    p.line("M20.6,11.6 L23.2,12 M24,12.2 L26,11.8", BEARD[2], sw=1.3)
    p.line("M20.6,11.6 L23.2,12 M24,12.2 L26,11.8", WHITE, sw=0.8)
    if f.hurt:
        p.line("M21.2,12.8 L22.8,13.7 L21.2,14.6 M25.4,13 L24.2,13.8 L25.4,14.6", EYE, sw=0.8)
    elif f.blink:
        p.line("M21.4,13.8 L23,13.8 M24.2,13.8 L25.6,13.8", EYE, sw=0.9)
    else:
        p.ell(22.3, 13.8, 0.75, 1.0, EYE, sw=0)
        p.ell(25, 13.8, 0.7, 1.0, EYE, sw=0)
    p.ell(26.2, 16.0, 1.5, 1.3, R["skin"], sw=0.8)
    # sleeve reaching to the cane
    p.path("M15.6,16.6 C19,17.4 22,19 23.6,20.4 L22.6,22.8 C20.2,21.8 17.4,21 15.2,20.4 Z", ROBE, sw=0.9)
    p.ell(24.4, 21.6, 1.5, 1.4, R["skin"], sw=0.9)
    p.pop()
    # pain mark at the small of the back
    if f.hurt or f.k in (1, 2, 5, 6):
        c = (236, 84, 96)
        p.line("M2.6,19.4 L4.4,20.4 M2,22.4 L4,22.4 M2.6,25.4 L4.4,24.4", c, sw=0.9)


def puncher(p, f):
    """ハラパン: a middleweight boxer, bouncing on his toes."""
    b = [0, -1, -2, -1, 0, -1, -2, -1][f.k] if not f.hurt else 0
    jab = 2.2 if f.k in (3, 4) and not f.hurt else 0
    line = P.outline(BOXER[1])
    # legs and shoes
    p.line("M17.6,%s L15.4,44.4 M27.6,%s L30,44.4" % (fmt(38 + b), fmt(38 + b)), line, sw=3.6)
    p.line("M17.6,%s L15.4,44.4 M27.6,%s L30,44.4" % (fmt(38 + b), fmt(38 + b)), BOXER[1], sw=2.0)
    shoe = ((255, 250, 250), (236, 232, 240), (188, 182, 204))
    p.path("M11,47.4 C10.6,44.4 13,43 16.4,43.4 C18.6,43.6 19.8,45.6 19.8,47.4 Z", shoe, sw=1.1)
    p.path("M26.6,47.4 C26.4,44.6 28.6,43 32,43.4 C34.4,43.6 35.8,45.6 35.8,47.4 Z", shoe, sw=1.1)
    p.push("translate(0 %d)" % b)
    # body: one round bean, belly out
    p.path("M10.4,26 C9.4,14.4 15.6,8.2 23.4,8.4 C31.4,8.6 36,14.6 35.6,23.4 C35.4,30.4 33,36 27.6,38.2 "
           "C22,40.2 14.6,39 12,34.4 C10.8,32 10.4,29 10.4,26 Z", BOXER, sw=1.3)
    p.shine(27.4, 28.4, 4.2, 2.0, 0.25, rot=-10)
    # trunks and belt
    p.path("M11.6,32.4 C17,35 28.4,35.4 34.2,31.2 L33.6,35.2 C30,40.8 17,41.6 12.6,36.4 Z", TRUNKS, sw=1.2)
    p.path("M11.8,31.4 C17.6,34 28,34.4 34.6,30 L34.4,32.4 C28.4,36.6 17.4,36.2 11.8,33.6 Z", R["gold"], sw=1.0)
    p.ell(26.6, 34, 2.2, 1.8, R["gold"], sw=0.9)
    # headband with tails
    tail = [0, 0.5, 1, 0.5, 0, 0.5, 1, 0.5][f.k]
    p.path("M11.4,16.6 C7.6,%s 5,%s 3,%s L3.6,%s C5.8,%s 8,%s 11,19.2 Z"
           % (fmt(16 + tail), fmt(14.6 + tail * 1.6), fmt(15.8 + tail * 2), fmt(18.4 + tail * 2),
              fmt(17.6 + tail), fmt(18.6 + tail)), (226, 70, 82), sw=1.0)
    p.path("M11,14.6 C17,11.6 27,11 34.2,13.6 L35,16.6 C27.4,14.4 17.4,15 11.4,18 Z", (226, 70, 82), sw=1.0)
    p.shine(16, 20.6, 2.6, 1.4, 0.5)
    # determined face
    if f.hurt:
        eye(p, f, 25.4, 20.4, 1.4, 2.0, -1)
        eye(p, f, 31.4, 20.4, 1.4, 2.0, 1)
    else:
        eye(p, f, 25.6, 20.8, 1.4, 2.1, -1, look=(0.3, 0))
        eye(p, f, 31.4, 20.8, 1.4, 2.1, 1, look=(0.3, 0))
        p.line("M23.6,17.6 L27.4,18.8 M29.6,18.8 L33.4,17.4", EYE, sw=1.0)
    p.line("M28.4,25.4 L31.6,25" if not f.hurt else "M28,26 Q29.8,24.6 31.6,26", EYE, sw=1.0)
    # the rear glove guarding the chin, the lead glove out in front
    p.ell(35.6 - jab * 0.3, 17.4, 4.6, 4.4, GLOVE, sw=1.2)
    p.shine(34.2 - jab * 0.3, 15.8, 1.6, 1.0, 0.7)
    p.ell(38.6 + jab, 26.6, 5.6, 5.2, GLOVE, sw=1.3)
    p.path("M34.4,29.4 C34,31.6 36,33 38.4,32.6 L40,30.6 Z", (250, 244, 240), sw=0.9, line=P.outline(GLOVE[1]))
    p.shine(36.6 + jab, 24.4, 2.0, 1.2, 0.7)
    p.line("M38.8,%s Q41.6,%s 43,%s" % (fmt(23.2), fmt(24.6), fmt(27.4)), P.outline(GLOVE[1]), sw=0.7, opacity=0.8)
    p.pop()


def tornado(p, f):
    """トルネ: a little whirlwind that nearly blows itself away."""
    sway = [0, 1, 2, 1, 0, -1, -2, -1][f.k] if not f.hurt else 0
    line = P.outline(WIND[1])
    ph = f.k / 8.0
    tw = 2 * math.pi * ph

    def cx(y):  # the funnel's spine leans and wobbles
        t = (63 - y) / 48.0
        return 24 + sway * 2.0 * t * t + (1 - t) * sway * -0.8

    def hw(y, side):  # half width, lumpy and turning
        t = (63 - y) / 48.0
        return 2.0 + 15.6 * t ** 1.2 + 0.9 * math.sin(y * 0.55 + tw + side * 1.7) * min(1.0, t * 3)

    # streaks of wind circling outside, behind
    for j in range(2):
        y = 24 + j * 14 + math.sin(tw + j) * 1.2
        w = hw(y, 0) + 4.4
        p.line("M%s,%s Q%s,%s %s,%s" % (fmt(cx(y) - w), fmt(y + 1.6), fmt(cx(y) - w - 1.4), fmt(y - 2.4),
                                         fmt(cx(y) - w + 3.4), fmt(y - 4.2)), WIND[2], sw=1.0, opacity=0.85)
    ys = [62.4 - i * 2.4 for i in range(21)]
    top = ys[-1]
    left = ["%s,%s" % (fmt(cx(y) - hw(y, -1)), fmt(y)) for y in ys]
    right = ["%s,%s" % (fmt(cx(y) + hw(y, 1)), fmt(y)) for y in reversed(ys)]
    p.path("M%s L%s L%s Z" % (left[0], " L".join(left[1:]), " L".join(right)), WIND, sw=1.3, line=line)
    # a puffy crown of cloud at the top
    n = 5
    x0, x1 = cx(top) - hw(top, -1) + 2.6, cx(top) + hw(top, 1) - 2.6
    for j in (0, 4, 1, 3, 2):
        x = x0 + (x1 - x0) * j / (n - 1.0)
        r = 4.2 + 0.6 * math.sin(j * 1.9 + tw)
        p.ell(x, top + 2.2 - 2.4 * math.sin(math.pi * j / (n - 1.0)), r, r * 0.8, WIND, sw=1.2, line=line)
    # spiral bands, climbing as it turns
    for j in range(8):
        y = 18 + j * 5.6 + (ph * 5.6)
        if y > 60:
            continue
        c = cx(y)
        wl, wr = hw(y, -1), hw(y, 1)
        p.line("M%s,%s Q%s,%s %s,%s" % (fmt(c - wl + 0.9), fmt(y + 1.2), fmt(c), fmt(y + 1.4),
                                         fmt(c + wr - 0.9), fmt(y - 2.2)), (168, 170, 210), sw=0.9, opacity=0.9)
        p.line("M%s,%s Q%s,%s %s,%s" % (fmt(c - wl * 0.7), fmt(y - 1.6), fmt(c - wl * 0.1), fmt(y - 1.8),
                                         fmt(c + wr * 0.4), fmt(y - 3.4)), WHITE, sw=0.9, opacity=0.9)
    # front streaks wrapping round
    for j in range(2):
        y = 46 + j * 8 + math.sin(tw + j * 2) * 1.0
        w = hw(y, 1) + 3.6
        p.line("M%s,%s Q%s,%s %s,%s" % (fmt(cx(y) + w - 4), fmt(y + 3), fmt(cx(y) + w + 1.2), fmt(y + 1.6),
                                         fmt(cx(y) + w), fmt(y - 2.6)), WIND[2], sw=1.0, opacity=0.85)
    # dust at the foot
    for j in range(3):
        a = (ph + j / 3.0) * 2 * math.pi
        x = cx(61) + math.cos(a) * 8.4
        y = 61.6 + math.sin(a) * 1.2
        p.ell(x, y, 1.0, 0.8, (196, 180, 164), sw=0.5, line=(140, 120, 104))
    # worried face
    fx = cx(27) + 3
    if f.hurt:
        eye(p, f, fx - 3.4, 26.6, 1.8, 2.4, -1)
        eye(p, f, fx + 3.4, 26.6, 1.8, 2.4, 1)
    else:
        eye(p, f, fx - 3.4, 26.6, 1.7, 2.5, -1, look=(0.3, 0))
        eye(p, f, fx + 3.4, 26.6, 1.7, 2.5, 1, look=(0.3, 0))
        p.line("M%s,%s L%s,%s M%s,%s L%s,%s" % (fmt(fx - 5.2), fmt(22.4), fmt(fx - 2.2), fmt(23.2),
                                                 fmt(fx + 2.2), fmt(23.2), fmt(fx + 5.2), fmt(22.4)), EYE, sw=0.9)
    p.ell(fx + 0.2, 32.2, 1.3, 1.6 if not f.hurt else 1.0, MOUTH, sw=0.7, line=EYE)
    blush(p, fx - 5.6, 30, 1.6, 0.8, 0.5)
    blush(p, fx + 5.8, 30, 1.6, 0.8, 0.5)
    # sweat: it is struggling to stay put
    if not f.hurt:
        p.path("M%s,%s q-1.2,2 0,2.6 q1.2,-0.6 0,-2.6 Z" % (fmt(fx + 8.4), fmt(20 + (f.k % 4) * 0.4)),
               R["ice"], sw=0.6, line=P.outline(R["water"][1]))
    # little arms flailing
    ay = [0, -1, -2, -1, 0, 1, 0, -1][f.k]
    y = 37
    d = "M%s,%s L%s,%s M%s,%s L%s,%s" % (fmt(cx(y) - hw(y, -1) + 1), fmt(y), fmt(cx(y) - hw(y, -1) - 3),
                                         fmt(y - 4 + ay), fmt(cx(y) + hw(y, 1) - 1), fmt(y),
                                         fmt(cx(y) + hw(y, 1) + 3), fmt(y - 3 - ay))
    p.line(d, line, sw=2.2)
    p.line(d, WIND[1], sw=1.0)


ORBS = [(R["fire"], R["flame"]), (R["leaf"], R["leaf"]), (R["water"], R["water"])]


def lamac(p, f):
    """ラマック: a little jester juggling fire, leaf and water."""
    b = f.bob
    line = P.outline(JESTER[1])
    # feet
    p.ell(12.6, 30.6, 2.4, 1.3, JESTER, sw=0.9)
    p.ell(19.4, 30.6, 2.4, 1.3, JESTER, sw=0.9)
    # orbs on an arc above: the back half behind the body
    orbs = []
    for j in range(3):
        a = (f.k / 8.0 + j / 3.0) * 2 * math.pi if not f.hurt else (j / 3.0 + 0.1) * 2 * math.pi
        x = 16 + math.cos(a) * 9
        y = 8.6 - math.sin(a) * 4.8 + (0 if not f.hurt else -2)
        orbs.append((math.sin(a), x, y, j))
    p.push("translate(0 %d)" % b)
    # body: a diamond-patched tunic
    p.path("M10.4,29.6 C9.8,25 11.6,21.6 16,21.4 C20.4,21.6 22.2,25 21.6,29.6 Z", JESTER, sw=1.0)
    p.path("M16,21.6 L18.6,25.6 L16,29.4 L13.4,25.6 Z", CREAM, sw=0.7, line=line)
    p.pop()
    for _, x, y, j in sorted(orbs):
        ramp = ORBS[j][0]
        p.ell(x, y, 2.6, 2.6, ramp, sw=0.9)
        p.ell(x - 0.8, y - 0.9, 0.9, 0.8, WHITE, sw=0, opacity=0.85)
    p.push("translate(0 %d)" % b)
    # arms up to catch
    p.line("M12.4,23.4 L8.6,17.4 M19.6,23.4 L23.4,17.4", line, sw=2.0)
    p.line("M12.4,23.4 L8.6,17.4 M19.6,23.4 L23.4,17.4", JESTER[1], sw=0.9)
    p.ell(8.4, 16.8, 1.3, 1.3, CREAM, sw=0.8)
    p.ell(23.6, 16.8, 1.3, 1.3, CREAM, sw=0.8)
    # head and two-pointed cap
    p.ell(16, 18.4, 5.4, 4.6, CREAM, sw=1.0)
    flop = [0, 0.4, 0.8, 1, 0.8, 0.4, 0, 0][f.k] if not f.hurt else 1.4
    p.path("M11.4,16.4 C10.6,13 9,%s 6.4,%s C8.8,%s 10.4,12.8 13.4,14.2 Z"
           % (fmt(10.8 + flop), fmt(11.6 + flop * 1.4), fmt(9.2 + flop), ), CREAM, sw=0.9, line=line)
    p.path("M10.8,17.6 C11.2,14.4 13.6,13 16,13 C18.4,13 20.8,14.4 21.2,17.6 C18.2,16.4 13.8,16.4 10.8,17.6 Z",
           JESTER, sw=0.9)
    p.path("M16,13 C18.4,13 20.8,14.4 21.2,17.6 C19.6,16.9 17.8,16.6 16,16.6 Z", CREAM, sw=0.7, line=line)
    p.ell(6.2, 11.8 + flop * 1.4, 1.2, 1.2, R["gold"], sw=0.7)
    look = (0.2, -0.5)
    eye(p, f, 16.6, 18.8, 0.95, 1.5, -1, look=look)
    eye(p, f, 19.8, 18.8, 0.95, 1.5, 1, look=look)
    blush(p, 14.4, 20.8, 1.1, 0.6, 0.6)
    if f.hurt:
        p.line("M17.2,21.6 Q18.2,21 19.2,21.6", P.outline(CREAM[1]), sw=0.7)
    else:
        p.line("M17,21 Q18.2,22.2 19.4,21", P.outline(CREAM[1]), sw=0.7)
    p.pop()


def jakuma(p, f):
    """ジャクマ: a small imp with a big trident and a burning ambition."""
    b = f.bob
    line = P.outline(IMP[1])
    glow = [0.5, 0.6, 0.75, 0.9, 1.0, 0.9, 0.75, 0.6][f.k] if not f.hurt else 0.3
    # feet
    p.ell(12.2, 62.4, 2.6, 1.4, IMP, sw=1.0)
    p.ell(18.8, 62.4, 2.6, 1.4, IMP, sw=1.0)
    # tail
    p.line("M10,56 C4,56 3.4,49 6.4,46", line, sw=2.2)
    p.line("M10,56 C4,56 3.4,49 6.4,46", IMP[1], sw=1.0)
    p.path("M6.4,43.6 L8.6,47.6 L4.6,47.2 Z", IMP, sw=0.9)
    # trident, held upright in front
    shaft = R["gold"]
    p.line("M25.6,63 L25.6,14", P.outline(shaft[1]), sw=2.4)
    p.line("M25.6,63 L25.6,14", shaft[1], sw=1.1)
    p.path("M21,16 C21,12 22,9 22.6,6.8 L23.4,10.6 L24.8,10.6 L25.6,4.4 L26.4,10.6 L27.8,10.6 L28.6,6.8 "
           "C29.2,9 30.2,12 30.2,16 Z", shaft, sw=1.0)
    p.push("translate(0 %d)" % b)
    # bat wings
    p.path("M11.4,44 C8,40 4.6,40.4 2.6,42.6 C4.2,43 4.6,44.6 4,45.6 C5.6,45 7,45.8 7.2,47.4 C8.6,46.4 10,46.6 11,48 Z",
           IMP, sw=0.9)
    # body
    p.path("M10,58 C9,52 11,48 15.6,47.8 C20.2,48 22.2,52 21.4,58 C20,59.6 11.4,59.6 10,58 Z", IMP, sw=1.0)
    # the ember in the chest
    p.ell(17, 52.6, 2.6 + glow, 2.6 + glow, EMBER[1], sw=0, opacity=0.35 * glow)
    p.path("M17,50.2 C18.6,51.6 19,53.2 17,55 C15,53.2 15.4,51.6 17,50.2 Z", EMBER, sw=0.7,
           line=P.outline(EMBER[2]))
    # head
    p.path("M10.8,35.4 L9.4,29.6 L14,33.4 Z", CREAM, sw=0.9, line=P.outline(CREAM[1]))
    p.path("M18.8,33.4 L22.4,28.8 L21.8,35 Z", CREAM, sw=0.9, line=P.outline(CREAM[1]))
    p.ell(16.2, 41, 7.4, 6.8, IMP, sw=1.0)
    p.shine(12.6, 37.6, 2.2, 1.2, 0.5)
    # determined, glinting eyes
    if f.hurt:
        eye(p, f, 17.4, 41.4, 1.4, 2.0, -1)
        eye(p, f, 21.4, 41.4, 1.4, 2.0, 1)
    else:
        eye(p, f, 17.4, 41.6, 1.35, 2.0, -1, color=(60, 24, 40), look=(0.2, -0.2))
        eye(p, f, 21.6, 41.6, 1.35, 2.0, 1, color=(60, 24, 40), look=(0.2, -0.2))
        p.line("M15.6,38.4 L18.8,39.6 M20.4,39.6 L23.4,38.2", (60, 24, 40), sw=1.0)
    p.line("M18.6,45.2 Q20.2,46.4 22,45" if not f.hurt else "M18.6,45.6 Q20.2,44.6 22,45.6", (60, 24, 40), sw=0.8)
    p.path("M20.4,45.4 L20.9,46.6 L21.4,45.4 Z", WHITE, sw=0)
    # fist round the shaft
    p.ell(24.8, 48.4, 2.0, 1.8, IMP, sw=1.0)
    p.pop()


def kyuma(p, f):
    """吸魔: all mouth, always hungry."""
    b = f.bob
    o = [1.0, 1.0, 0.9, 0.75, 0.55, 0.75, 0.9, 1.0][f.k] if not f.hurt else 0.4
    # particles drawn in towards the mouth
    if not f.hurt:
        for j in range(4):
            t = ((f.k + j * 2) % 8) / 8.0
            x = 47 - t * 10
            y = 29 + math.sin(j * 2.1) * 7 * (1 - t)
            p.ell(x, y, 1.0 - t * 0.4, 1.0 - t * 0.4, (236, 226, 250), sw=0.5, line=(150, 134, 196),
                  opacity=0.4 + t * 0.6)
    # feet
    p.ell(17.4, 46.2, 3.4, 1.8, MAW, sw=1.1)
    p.ell(27.4, 46.2, 3.4, 1.8, MAW, sw=1.1)
    p.push("translate(0 %d)" % b)
    # little wings
    wb = [0, 1, 2, 1, 0, 1, 2, 1][f.k] if not f.hurt else 0
    p.path("M8.6,22 C5,%s 2.4,%s 1.4,%s C3,%s 3,%s 3.4,%s C4.6,%s 6.6,26 8,28 Z"
           % (fmt(18 - wb), fmt(16 - wb), fmt(18.6 - wb), fmt(19.6 - wb), fmt(22 - wb * 0.5), fmt(23.4 - wb * 0.4),
              fmt(23.4 - wb * 0.3)), MAW, sw=1.0)
    # round body
    p.ell(21.6, 28, 16.2, 16.4, MAW, sw=1.3)
    p.shine(12.4, 18.4, 3.6, 2.0, 0.55)
    # eyes high up, hungry
    if f.hurt:
        eye(p, f, 22.6, 17.6, 1.6, 2.2, -1)
        eye(p, f, 29.6, 16.8, 1.6, 2.2, 1)
    else:
        eye(p, f, 22.6, 17.4, 1.6, 2.3, -1, look=(0.4, 0))
        eye(p, f, 29.6, 16.6, 1.6, 2.3, 1, look=(0.4, 0))
    # the huge mouth
    top, bot = 27.4 - 5 * o, 27.4 + 7 * o
    p.path("M17,27.6 C18,%s 30,%s 40.2,%s C40.8,27 40.6,%s 39.2,%s C33,%s 21,%s 17,27.6 Z"
           % (fmt(top + 1), fmt(top - 1), fmt(top), fmt(bot - 2), fmt(bot), fmt(bot + 2), fmt(bot - 1)),
           MOUTH, sw=1.2, line=P.outline(MAW[2]))
    # tongue
    if o > 0.5:
        p.path("M23,%s C26,%s 32,%s 36,%s C33,%s 26,%s 23,%s Z"
               % (fmt(bot - 1), fmt(bot - 4), fmt(bot - 4.4), fmt(bot - 1.4), fmt(bot + 0.6), fmt(bot + 0.8),
                  fmt(bot - 1)), TONGUE, sw=0.8)
    # teeth
    for x in (25, 30, 35):
        p.path("M%s,%s L%s,%s L%s,%s Z" % (fmt(x - 1.6), fmt(top + 0.6), fmt(x), fmt(top + 3.4), fmt(x + 1.6),
                                           fmt(top + 0.4)), WHITE, sw=0.7, line=P.outline(MAW[1]))
    for x in (28, 33):
        p.path("M%s,%s L%s,%s L%s,%s Z" % (fmt(x - 1.4), fmt(bot), fmt(x), fmt(bot - 2.6), fmt(x + 1.4),
                                           fmt(bot - 0.2)), WHITE, sw=0.7, line=P.outline(MAW[1]))
    # drool
    if not f.hurt and f.k in (5, 6, 7, 0):
        d = [1.6, 0, 0, 0, 0, 0, 0.4, 1.0][f.k]
        p.path("M38,%s q-1,%s 0,%s q1,-0.6 0,-%s Z" % (fmt(bot - 0.4), fmt(1.6 + d), fmt(2.2 + d), fmt(2.2 + d)),
               R["ice"], sw=0.6, line=P.outline(R["water"][1]))
    p.pop()


def karegi(p, f):
    """カレギ: a withered old tree thinking about retiring."""
    sw_ = [0, 0.5, 1, 1.5, 1, 0.5, 0, -0.5][f.k] if not f.hurt else 0
    line = P.outline(BARK[1])
    # trunk with spreading roots
    p.path("M6,63.4 C10,62 13,60 14.4,56 C15.4,48 15,38 14.6,28 C14.4,24 15,20 16.6,17 L28.6,17 "
           "C30,20 31,24 31,30 C31.4,40 31,50 32,56 C33.4,60 37,62.4 42,63.4 Z", BARK, sw=1.3)
    p.line("M19,60 C18.4,52 19.4,46 18.6,40 M26.6,61 C27,54 26.2,48 27,44", line, sw=0.8, opacity=0.7)
    p.line("M17,22 C17.6,26 17,28 17.6,31", P.shade(BARK[0], 1.05), sw=0.8, opacity=0.8)
    # branches: one droops like a tired arm
    p.push("rotate(%s 30.6 42)" % fmt(sw_ * 2))
    p.path("M30.4,40 C34.4,40.6 38.4,42.6 40.6,46.4 C41.6,48.2 42,50.2 41.6,52 C40.6,50.8 39.4,49.8 38.4,48.8 "
           "C36.4,46.2 33.6,45 30.8,45 Z", BARK, sw=1.1)
    p.line("M41,51 L43.4,54.2 M40.4,51.4 L40.2,55 M41.6,50 L44.6,51.4", line, sw=1.1)
    p.pop()
    # leaning on a walking stick
    p.line("M42.4,51.6 L43.6,63.2", R["wood"][2], sw=2.2)
    p.line("M42.4,51.6 L43.6,63.2", R["wood"][1], sw=1.0)
    p.line("M41,51.6 Q42.4,50.2 43.8,51.6", R["wood"][2], sw=1.6)
    p.push("rotate(%s 16 22)" % fmt(-sw_))
    p.path("M16.4,22 C13,19 10,16 8.4,12 C8,10.4 8.2,9.2 8.8,8.4 C9.6,10.8 11,13 13,14.6 C14.6,16 16.6,17.2 17.4,18 Z",
           BARK, sw=1.1)
    p.path("M10.2,12.6 L5.4,11.2 L9.6,14.6 Z", BARK, sw=0.9)
    # a last clump of leaves on the raised branch
    p.ell(8.6, 8.6, 4.2, 3.2, DRYLEAF, sw=1.0)
    p.ell(11.2, 7.0, 3.2, 2.6, R["leaf"], sw=1.0)
    p.pop()
    # thinning crown: a comb-over of a few leaves
    p.path("M15.6,18.6 C14,14 16.4,10.6 21,10.4 C25.8,10.2 29.6,13 29.8,18.4 C27,17 25,17.6 22.6,16.6 "
           "C20.4,18 18,18.6 15.6,18.6 Z", R["leaf"], sw=1.1)
    p.ell(25.2, 11.4, 3.0, 2.2, DRYLEAF, sw=0.9)
    p.path("M21,11 C22.4,7 25.2,5.4 28,6 C26,7.6 24.6,9 23.4,11.2 Z", R["leaf"], sw=0.9)
    p.shine(19, 12.6, 2.0, 1.0, 0.5)
    # tired face: heavy lids, a moustache of moss
    if f.hurt:
        big_eye(p, f, 22.4, 29.4, 2.4, 2.6)
        big_eye(p, f, 28.2, 29.4, 2.4, 2.6)
    else:
        big_eye(p, f, 22.4, 29.4, 2.4, 2.6, look=(0.5, 0.4), lid=0.5, lid_ramp=BARK, line=line)
        big_eye(p, f, 28.2, 29.4, 2.4, 2.6, look=(0.5, 0.4), lid=0.5, lid_ramp=BARK, line=line)
    p.line("M20.2,25.8 L24.4,26.4 M26.4,26.4 L30.2,25.8", line, sw=1.0)
    # a droopy mouth, and now and then a long sigh
    p.line("M23.2,35.4 Q25.6,34 28,35.4" if not f.hurt else "M23.2,35.2 L28.4,34.2", line, sw=1.0)
    if not f.hurt and f.k in (3, 4, 5):
        d = (f.k - 3) * 1.4
        p.ell(31.6 + d, 35.6 - d * 0.4, 1.4 + d * 0.3, 1.1 + d * 0.2, (244, 246, 252), sw=0.7,
              line=(150, 154, 180), opacity=1 - (f.k - 3) * 0.25)
    # a knot hole
    p.ell(19, 49, 1.6, 2.2, P.shade(BARK[2], 0.7), sw=0.8, line=line)
    # one leaf falling
    if not f.hurt:
        t = f.k / 8.0
        x = 36 + t * 6 + math.sin(t * 2 * math.pi) * 2.4
        y = 20 + t * 30
        p.push("rotate(%s %s %s)" % (fmt(-40 + f.k * 30), fmt(x), fmt(y)))
        p.path("M%s,%s q2,-2 4,0 q-2,2 -4,0 Z" % (fmt(x - 2), fmt(y)), DRYLEAF, sw=0.7)
        p.pop()


# name: (draw, cell width, cell height, output, stroke width)
KINDS = {
    "Zako": (zako, 32, 32, "data/Enemy/Zako.png", 1.0),
    "Zakest": (zakest, 32, 32, "data/Enemy/Zakest.png", 1.0),
    "Nomal": (nomal, 32, 64, "data/Enemy/Nomal.png", 1.0),
    "ToughGuy": (tough_guy, 64, 64, "data/Enemy/ToughGuy.png", 1.4),
    "Flame": (fire_fairy, 32, 32, "data/Enemy/Flame.png", 1.0),
    "Leaf": (leaf_fairy_with(R["leaf"], ((220, 252, 190), (150, 226, 120), (84, 170, 90))), 32, 32,
             "data/Enemy/Leaf.png", 1.0),
    "RedLeaf": (leaf_fairy_with(AUTUMN, AUTUMN2), 32, 32, "data/Enemy/RedLeaf.png", 1.0),
    "Water": (water_fairy, 32, 32, "data/Enemy/Water.png", 1.0),
    "Chagy": (chagy, 32, 32, "data/Enemy/Chagy.png", 1.0),
    "Puncher": (puncher, 48, 48, "data/Enemy/Puncher.png", 1.2),
    "Tornado": (tornado, 48, 64, "data/Enemy/Tornado.png", 1.2),
    "Lamac": (lamac, 32, 32, "data/Enemy/Lamac.png", 1.0),
    "jakuma": (jakuma, 32, 64, "data/Enemy/jakuma.png", 1.0),
    "Kyuma": (kyuma, 48, 48, "data/Enemy/Kyuma.png", 1.2),
    "Karegi": (karegi, 48, 64, "data/Enemy/Karegi.png", 1.2),
}


def flash(img, amount):
    """Blend towards white, keeping transparency."""
    r, g, b, a = img.split()
    white = Image.new("RGB", img.size, (255, 255, 255))
    rgb = Image.blend(Image.merge("RGB", (r, g, b)), white, amount)
    out = rgb.convert("RGBA")
    out.putalpha(a)
    return out


def harden(img, lo=48, hi=200):
    """Firm up anti-aliased edges so small sprites stay crisp at 1x."""
    r, g, b, a = img.split()
    a = a.point(lambda v: 0 if v <= lo else 255 if v >= hi else round((v - lo) * 255 / (hi - lo)))
    return Image.merge("RGBA", (r, g, b, a))


def cell(draw, w, h, sw, i):
    f = Frame(i)
    p = Pic(w, h, sw)
    draw(p, f)
    outer = ""
    if f.hurt:
        dx, ang, sq = HIT[i - 8]
        cx = w / 2.0
        outer = "translate(%s 0) rotate(%s %s %s) translate(%s %s) scale(%s %s) translate(%s %s)" % (
            fmt(dx), fmt(ang), fmt(cx), fmt(h), fmt(cx), fmt(h), fmt(1 + sq), fmt(1 - sq), fmt(-cx), fmt(-h))
    img = harden(P.svg_to_image(p.svg(outer), w, h))
    if i == 8:
        img = flash(img, 0.5)
    return img


def build(name):
    draw, w, h, out, sw = KINDS[name]
    cells = [cell(draw, w, h, sw, i) for i in range(10)]
    img = P.sheet(cells, 10)
    return P.save_png(img, out)


def main(argv):
    names = argv[1:] or list(KINDS)
    for n in names:
        print(build(n))


if __name__ == "__main__":
    main(sys.argv)
