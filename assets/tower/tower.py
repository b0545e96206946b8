#!/usr/bin/env python3
"""Tower family: floor tile, doors, skies and tower backdrops.

Writes data/image/floor.png, Door.png, Sky1.png, EndingSky.png,
BackGround2.png and BackGround_Beginner.png.

Everything that tiles is drawn with wrapped copies (shapes) or periodic
functions (gradients), so every edge meets its opposite edge exactly.
Deterministic: fixed seeds, no time or environment input.
"""
import math
import os
import random
import sys

import numpy as np
from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from palette import RAMPS, hexc, save_png, shade, svg_to_image  # noqa: E402

OUT = "data/image"


# ---------------------------------------------------------------- helpers

def svg_doc(w, h, body, defs=""):
    return ('<svg xmlns="http://www.w3.org/2000/svg" '
            'xmlns:xlink="http://www.w3.org/1999/xlink" width="%d" height="%d" '
            'viewBox="0 0 %d %d"><defs>%s</defs>%s</svg>' % (w, h, w, h, defs, body))


def mix(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def ramp_colour(stops, t):
    """Piecewise-linear colour over stops [(pos, rgb), ...] at t in [0, 1]."""
    for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
        if t <= p1:
            return mix(c0, c1, (t - p0) / (p1 - p0) if p1 > p0 else 0)
    return stops[-1][1]


def gradient_image(w, h, colour_at):
    """Vertical gradient; colour_at(y) -> rgb (floats allowed). Dithered lightly."""
    col = np.array([colour_at(y) for y in range(h)], dtype=np.float64)  # h x 3
    img = np.repeat(col[:, None, :], w, axis=1)
    # 4x4 ordered dither, tiles with any multiple-of-4 size
    bayer = np.array([[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]) / 16.0 - 0.47
    img += np.tile(bayer, (h // 4, w // 4))[:, :, None]
    img = np.clip(np.floor(img + 0.5), 0, 255).astype(np.uint8)
    alpha = np.full((h, w, 1), 255, np.uint8)
    return Image.fromarray(np.concatenate([img, alpha], axis=2), "RGBA")


def wrapped(draw, bbox, w, h, wrap_y=True):
    """Call draw(dx, dy) for every copy of a shape (bbox x0, y0, x1, y1) that
    touches the w x h canvas, so the picture tiles."""
    x0, y0, x1, y1 = bbox
    parts = []
    ys = (-h, 0, h) if wrap_y else (0,)
    for dy in ys:
        for dx in (-w, 0, w):
            if x1 + dx >= 0 and x0 + dx <= w and y1 + dy >= 0 and y0 + dy <= h:
                parts.append(draw(dx, dy))
    return "".join(parts)


def over(base, top):
    out = base.copy()
    out.alpha_composite(top)
    return out


# ------------------------------------------------------------------ clouds

class Cloud:
    """A chibi cumulus: a row of round puffs on a flat base, cel shaded."""

    def __init__(self, rng, cx, cy, width, height):
        self.puffs = []
        n = max(3, int(width / (height * 0.55)))
        for i in range(n):
            t = (i + 0.5) / n
            bulge = math.sin(math.pi * t) ** 0.8
            r = height * (0.30 + 0.42 * bulge) * rng.uniform(0.85, 1.12)
            x = cx - width / 2 + width * t + rng.uniform(-0.08, 0.08) * height
            y = cy - r * 0.55 - height * 0.10 * bulge
            self.puffs.append((x, y, r))
        # a second, higher row gives the tall middle
        for i in range(max(1, n // 2 - 1)):
            t = 0.3 + 0.4 * (i + 0.5) / max(1, n // 2 - 1)
            r = height * rng.uniform(0.32, 0.42)
            self.puffs.append((cx - width / 2 + width * t, cy - height * 0.62, r))
        self.base = (cx - width / 2 + height * 0.18, cy - height * 0.28, width - height * 0.36, height * 0.28)
        xs = [p[0] - p[2] for p in self.puffs] + [p[0] + p[2] for p in self.puffs]
        ys = [p[1] - p[2] for p in self.puffs]
        self.bbox = (min(xs) - 4, min(ys) - 4, max(xs) + 4, cy + 4)
        self.cy = cy

    def svg(self, dx, dy, cols, alpha=1.0, uid="c"):
        """cols = (rim, shadow, body, light): light rim top left, shadow
        under the bottom and right."""
        rim, shadow, body, light = cols
        bx, by, bw, bh = self.base
        lift = max(3.0, bh * 0.55)

        def shape(grow, ox=0.0, oy=0.0):
            s = "".join('<circle cx="%.2f" cy="%.2f" r="%.2f"/>' % (x + dx + ox, y + dy + oy, max(0.5, r + grow))
                        for x, y, r in self.puffs)
            s += '<rect x="%.2f" y="%.2f" width="%.2f" height="%.2f" rx="%.2f"/>' % (
                bx + dx - grow + ox, by + dy - grow + oy, bw + 2 * grow, max(1, bh + 2 * grow), max(0.5, bh / 2 + grow))
            return s

        cid = "%s_%d_%d" % (uid, dx + 5000, dy + 5000)
        return "".join([
            '<g opacity="%.3f">' % alpha,
            '<clipPath id="%sa">%s</clipPath>' % (cid, shape(0)),
            '<clipPath id="%sb">%s</clipPath>' % (cid, shape(-1.5, -lift * 0.35, -lift)),
            '<g fill="%s">%s</g>' % (hexc(rim), shape(1.5)),
            '<g fill="%s">%s</g>' % (hexc(shadow), shape(0)),
            '<g clip-path="url(#%sa)">' % cid,
            '<g fill="%s">%s</g>' % (hexc(light), shape(-1.5, -lift * 0.35, -lift)),
            '<g clip-path="url(#%sb)"><g fill="%s">%s</g></g>' % (cid, hexc(body), shape(-1.5, 1.2, 2.2 - lift)),
            '</g></g>'])


def cloud_layer(w, h, clouds, cols, wrap_y=True, alpha=1.0, uid="c"):
    body = "".join(wrapped(lambda dx, dy, c=c, i=i: c.svg(dx, dy, cols, alpha, "%s%d" % (uid, i)),
                           c.bbox, w, h, wrap_y) for i, c in enumerate(clouds))
    return svg_to_image(svg_doc(w, h, body), w, h)


def place_clouds(rng, w, h, bands, count_per_band, taken=None, aspect=(0.30, 0.40)):
    """bands: [(y_min, y_max, width_min, width_max)]; spread in x, and no
    cloud overlaps another (wrap included)."""
    out = []
    taken = [] if taken is None else taken

    def clash(b):
        for t in taken:
            for ox in (-w, 0, w):
                for oy in (-h, 0, h):
                    if (b[0] < t[2] + ox + 16 and b[2] + 16 > t[0] + ox and
                            b[1] < t[3] + oy + 10 and b[3] + 10 > t[1] + oy):
                        return True
        return False

    for (y0, y1, w0, w1), n in zip(bands, count_per_band):
        off = rng.uniform(0, w)
        for i in range(n):
            for _ in range(60):
                cx = (off + w * i / n + rng.uniform(-0.3, 0.3) * w / n) % w
                cw = rng.uniform(w0, w1)
                c = Cloud(rng, cx, rng.uniform(y0, y1), cw, cw * rng.uniform(*aspect))
                if not clash(c.bbox):
                    out.append(c)
                    taken.append(c.bbox)
                    break
    return out


# -------------------------------------------------------------------- skies

def make_sky():
    """Day sky, 960 x 1080. The gradient is periodic in y (deep at the top
    and bottom edge, palest in the middle): the tower shows the top half,
    the title drifts it upwards, and both edges meet."""
    w, h = 960, 1080
    stops = [(0.0, (52, 118, 214)), (0.45, (86, 152, 230)), (0.8, (128, 188, 244)), (1.0, (172, 216, 252))]

    def col(y):
        t = (1 - math.cos(2 * math.pi * y / h)) / 2
        return ramp_colour(stops, t)

    img = gradient_image(w, h, col)
    rng = random.Random(1401)
    # keep the middle clear where the title's prologue is read
    taken = [(250, 236, 710, 400)]
    near = place_clouds(rng, w, h, [(330, 470, 180, 300), (560, 640, 160, 260),
                                    (40, 130, 120, 200), (820, 1060, 150, 260)], [3, 2, 2, 3], taken)
    far = place_clouds(rng, w, h, [(120, 260, 60, 120), (640, 980, 60, 120)], [5, 5], taken)
    far_cols = ((150, 196, 240), (188, 220, 248), (222, 240, 255), (240, 249, 255))
    near_cols = ((122, 168, 222), (196, 220, 244), (240, 247, 255), (255, 255, 255))
    img = over(img, cloud_layer(w, h, far, far_cols, alpha=0.7, uid="f"))
    img = over(img, cloud_layer(w, h, near, near_cols, uid="n"))
    save_png(img, OUT + "/Sky1.png")


def sparkle(x, y, r, colour, alpha):
    """A four-pointed star."""
    k = r * 0.28
    return ('<path d="M%.2f %.2fL%.2f %.2fL%.2f %.2fL%.2f %.2fL%.2f %.2fL%.2f %.2fL%.2f %.2fL%.2f %.2fZ" '
            'fill="%s" opacity="%.3f"/>' % (x, y - r, x + k, y - k, x + r, y, x + k, y + k,
                                             x, y + r, x - k, y + k, x - r, y, x - k, y - k, hexc(colour), alpha))


def make_ending_sky():
    """Dawn sky for the flight, 960 x 540, tiles left to right: fading stars
    above, a rose band in the middle (white text reads on it), a gold glow
    low down, and long clouds lit from below."""
    w, h = 960, 540
    stops = [(0.0, (34, 36, 92)), (0.30, (84, 62, 142)), (0.55, (168, 88, 150)),
             (0.78, (226, 124, 128)), (0.92, (244, 164, 122)), (1.0, (250, 196, 140))]
    img = gradient_image(w, h, lambda y: ramp_colour(stops, y / (h - 1)))
    rng = random.Random(2207)
    stars = []
    for _ in range(70):
        x, y = rng.uniform(0, w), rng.uniform(4, h * 0.42) ** 1.0
        a = max(0.0, 1 - y / (h * 0.45)) * rng.uniform(0.5, 1.0)
        if rng.random() < 0.18:
            r = rng.uniform(3.0, 5.0)
            stars.append(wrapped(lambda dx, dy, x=x, y=y, r=r, a=a: sparkle(x + dx, y, r, (255, 246, 220), a),
                                 (x - r, y - r, x + r, y + r), w, h, wrap_y=False))
        else:
            r = rng.uniform(0.6, 1.3)
            stars.append(wrapped(lambda dx, dy, x=x, y=y, r=r, a=a: '<circle cx="%.2f" cy="%.2f" r="%.2f" fill="#fff8e8" opacity="%.3f"/>' % (x + dx, y, r, a),
                                 (x - r, y - r, x + r, y + r), w, h, wrap_y=False))
    # thin bright streaks, catching the light under the horizon
    for _ in range(16):
        y = rng.uniform(150, 520)
        length, thick = rng.uniform(160, 460), rng.uniform(2.0, 6.0)
        x = rng.uniform(0, w)
        t = y / h
        colour = mix((210, 150, 220), (255, 226, 170), min(1, max(0, (t - 0.3) / 0.6)))
        a = rng.uniform(0.30, 0.55)
        stars.append(wrapped(lambda dx, dy, x=x, y=y, l=length, k=thick, c=colour, a=a:
                             '<rect x="%.2f" y="%.2f" width="%.2f" height="%.2f" rx="%.2f" fill="%s" opacity="%.3f"/>'
                             % (x + dx, y, l, k, k / 2, hexc(c), a),
                             (x, y, x + length, y + thick), w, h, wrap_y=False))
    img = over(img, svg_to_image(svg_doc(w, h, "".join(stars)), w, h))
    taken = []
    high = place_clouds(rng, w, h, [(190, 250, 120, 200)], [2], taken, aspect=(0.17, 0.2))
    low = place_clouds(rng, w, h, [(350, 400, 200, 300), (480, 530, 240, 340)], [2, 2], taken, aspect=(0.19, 0.23))
    high_cols = ((86, 52, 112), (236, 150, 150), (150, 92, 160), (176, 116, 178))
    low_cols = ((120, 58, 104), (255, 214, 150), (214, 116, 142), (232, 146, 160))
    img = over(img, cloud_layer(w, h, high, high_cols, wrap_y=False, alpha=0.85, uid="h"))
    img = over(img, cloud_layer(w, h, low, low_cols, wrap_y=False, uid="l"))
    save_png(img, OUT + "/EndingSky.png")


# -------------------------------------------------------------- backdrops

BG_W, BG_H = 960, 540

THEMES = {
    # pale blue stone of the main tower
    "main": {
        "stone": ((226, 242, 254), (178, 214, 244), (128, 172, 222)),
        "line": (86, 124, 186),
        "glass": ((72, 96, 178), (40, 58, 128), (170, 214, 255)),
        "far": (214, 236, 254),
        "banner": ((112, 132, 222), (74, 88, 178), (240, 198, 78)),
        "green": False,
    },
    # beginner towers: mossy, gentler green stone
    "beginner": {
        "stone": ((232, 246, 222), (190, 222, 184), (138, 182, 146)),
        "line": (86, 140, 104),
        "glass": ((74, 130, 128), (40, 88, 92), (190, 244, 220)),
        "far": (220, 244, 226),
        "banner": ((240, 150, 130), (206, 100, 96), (255, 236, 160)),
        "green": True,
    },
}


def rect(x, y, w, h, fill, extra=""):
    return '<rect x="%.2f" y="%.2f" width="%.2f" height="%.2f" fill="%s" %s/>' % (x, y, w, h, hexc(fill), extra)


def periodic(ys, h, y_extent, draw):
    """Draw a feature at each y (and y +- h) where it touches the canvas."""
    out = []
    for y in ys:
        for dy in (-h, 0, h):
            yy = y + dy
            if yy + y_extent[1] >= 0 and yy + y_extent[0] <= h:
                out.append(draw(yy))
    return "".join(out)


def arch_path(x, y, w, h):
    """Round-topped window; (x, y) top left of its box."""
    r = w / 2
    return "M%.2f %.2fL%.2f %.2fA%.2f %.2f 0 0 1 %.2f %.2fL%.2f %.2fZ" % (
        x, y + h, x, y + r, r, r, x + w, y + r, x + w, y + h)


def far_spire(x, w, th, bands, h):
    col = th["far"]
    dark = shade(col, 0.9)
    p = [rect(x, -2, w, h + 4, col)]
    p.append(rect(x + w * 0.62, -2, w * 0.38, h + 4, dark))

    def band(y):
        return rect(x - 3, y, w + 6, 6, shade(col, 1.3)) + rect(x - 3, y + 6, w + 6, 2, shade(col, 0.86))

    def slit(y):
        ww = max(4, round(w * 0.18))
        return '<path d="%s" fill="%s"/>' % (arch_path(x + w / 2 - ww / 2, y, ww, ww * 3), hexc(shade(col, 0.8)))

    p.append(periodic(bands, h, (0, 8), band))
    p.append(periodic([b + (bands[1] - bands[0] if len(bands) > 1 else h) / 2 - 12 for b in bands], h, (0, 30), slit))
    return "".join(p)


def pillar(x, w, th, bands, h, windows=2, banner_at=None):
    """One column of the backdrop; bands are y positions of its cornices
    (repeating with period h), windows the count per row."""
    light, base, dark = th["stone"]
    line = th["line"]
    p = [rect(x, -4, w, h + 8, base)]
    lw = round(w * 0.22)
    dw = round(w * 0.3)
    p.append(rect(x, -4, lw, h + 8, light))
    p.append(rect(x + w - dw, -4, dw, h + 8, dark))
    # stone courses
    course = 18
    for k in range(h // course):
        y = k * course
        p.append(rect(x + 2, y, w - 4, 1, shade(base, 0.92), 'opacity="0.8"'))
        jx = x + (9 if k % 2 else 23)
        while jx < x + w - 4:
            p.append(rect(jx, y + 1, 1, course - 1, shade(base, 0.92), 'opacity="0.6"'))
            jx += 28
    p.append(rect(x - 1, -4, 2, h + 8, line))
    p.append(rect(x + w - 1, -4, 2, h + 8, line))

    def cornice(y):
        s = rect(x - 5, y - 1, w + 10, 9, line)
        s += rect(x - 4, y, w + 8, 7, base)
        s += rect(x - 4, y, w + 8, 2, light)
        s += rect(x - 4, y + 5, w + 8, 2, dark)
        cx = x + 3
        while cx < x + w - 4:
            s += rect(cx - 1, y + 8, 5, 4, line) + rect(cx, y + 8, 3, 3, dark)
            cx += 9
        return s

    glass_l, glass_d, glint = th["glass"]

    def window(y):
        s = ""
        ww, wh = 10, 22
        for i in range(windows):
            cx = x + w * (i + 1) / (windows + 1)
            wx = round(cx - ww / 2)
            s += '<path d="%s" fill="%s"/>' % (arch_path(wx - 3, y - 3, ww + 6, wh + 4), hexc(line))
            s += '<path d="%s" fill="%s"/>' % (arch_path(wx - 2, y - 2, ww + 4, wh + 3), hexc(light))
            s += '<path d="%s" fill="%s"/>' % (arch_path(wx, y, ww, wh), hexc(glass_d))
            s += '<path d="%s" fill="%s"/>' % (arch_path(wx + 5, y + 2, 5, wh - 2), hexc(glass_l))
            s += rect(wx + 2, y + 6, 1, 9, glint, 'opacity="0.8"')
            s += rect(wx - 3, y + wh + 1, ww + 6, 3, line) + rect(wx - 2, y + wh + 1, ww + 4, 1, light)
        return s

    p.append(periodic(bands, h, (-2, 14), cornice))
    if windows:
        gap = (bands[1] - bands[0]) if len(bands) > 1 else h
        p.append(periodic([b + gap * 0.5 - 11 for b in bands], h, (-4, 30), window))
    if banner_at is not None:
        fill, edge, trim = th["banner"]

        def banner(y):
            bw = 16
            bx = round(x + w / 2 - bw / 2)
            d = "M%.2f %.2fL%.2f %.2fL%.2f %.2fL%.2f %.2fL%.2f %.2fZ" % (
                bx, y, bx + bw, y, bx + bw, y + 40, bx + bw / 2, y + 34, bx, y + 40)
            s = '<path d="%s" fill="%s" stroke="%s" stroke-width="1.5" stroke-linejoin="round"/>' % (
                d, hexc(fill), hexc(shade(edge, 0.7)))
            s += rect(bx + 10, y + 1, 5, 35, edge, 'opacity="0.7"')
            s += rect(bx + 2, y + 5, bw - 4, 2, trim) + rect(bx + 2, y + 29, bw - 4, 1, trim)
            s += '<circle cx="%.2f" cy="%.2f" r="3" fill="%s"/>' % (bx + bw / 2, y + 17, hexc(trim))
            return s
        p.append(periodic([banner_at], h, (0, 42), banner))
    return "".join(p)


def bridge(x0, x1, y, th, h):
    """A thin arched walkway between two columns."""
    light, base, dark = th["stone"]
    line = th["line"]
    w = x1 - x0

    def draw(yy):
        d = "M%.2f %.2fQ%.2f %.2f %.2f %.2fL%.2f %.2fQ%.2f %.2f %.2f %.2fZ" % (
            x0, yy + 8, x0 + w / 2, yy + 8 + w * 0.16, x1, yy + 8, x1, yy + 13, x0 + w / 2, yy + 13 + w * 0.16, x0, yy + 13)
        s = '<path d="%s" fill="%s" stroke="%s" stroke-width="1.5"/>' % (d, hexc(dark), hexc(line))
        s += rect(x0, yy - 1, w, 10, line) + rect(x0, yy, w, 8, base)
        s += rect(x0, yy, w, 2, light) + rect(x0, yy + 6, w, 2, dark)
        px = x0 + 5
        while px < x1 - 3:
            s += rect(px - 1, yy - 9, 4, 9, line) + rect(px, yy - 8, 2, 8, light)
            px += 11
        s += rect(x0, yy - 11, w, 3, line) + rect(x0, yy - 10, w, 1, light)
        return s

    return periodic([y], h, (-12, 16 + w * 0.2), draw)


def hazed(img, colour, t):
    """Blend an RGBA image's colours toward a haze colour, keeping alpha."""
    a = np.asarray(img).astype(np.float64)
    a[:, :, :3] = a[:, :, :3] * (1 - t) + np.array(colour, np.float64) * t
    return Image.fromarray(np.clip(np.floor(a + 0.5), 0, 255).astype(np.uint8), "RGBA")


def render_wrapped(body, w, h):
    """Render SVG drawn for one period, repeated left and right so shapes
    crossing an edge come back on the other side."""
    full = "".join('<g transform="translate(%d,0)">%s</g>' % (dx, body) for dx in (-w, 0, w))
    return svg_to_image(svg_doc(w, h, full), w, h)


def crystal(x, y, size, th):
    light, base, dark = ((236, 250, 255), (150, 214, 250), (90, 150, 226)) if not th["green"] else \
        ((240, 255, 236), (150, 230, 170), (86, 176, 120))
    s = size
    d = "M%.2f %.2fL%.2f %.2fL%.2f %.2fL%.2f %.2fZ" % (x, y - s, x + s * 0.5, y, x, y + s * 1.2, x - s * 0.5, y)
    out = '<circle cx="%.2f" cy="%.2f" r="%.2f" fill="%s" opacity="0.25"/>' % (x, y, s * 1.6, hexc(light))
    out += '<path d="%s" fill="%s" stroke="%s" stroke-width="1.5" stroke-linejoin="round"/>' % (d, hexc(base), hexc(shade(dark, 0.7)))
    out += '<path d="M%.2f %.2fL%.2f %.2fL%.2f %.2fZ" fill="%s"/>' % (x, y - s, x, y + s * 1.2, x + s * 0.5, y, hexc(dark))
    out += '<path d="M%.2f %.2fL%.2f %.2fL%.2f %.2fZ" fill="%s"/>' % (x - s * 0.1, y - s * 0.6, x - s * 0.3, y, x - s * 0.1, y + s * 0.2, hexc(light))
    return out


LEAF = ((186, 236, 140), (112, 196, 100), (60, 140, 82))
LEAF_LINE = (38, 92, 58)


def leaf(x, y, r, angle, tone):
    """A small pointed leaf; tone 0 light .. 2 dark."""
    c = LEAF[tone]
    return ('<path transform="translate(%.2f %.2f) rotate(%.1f)" d="M0 0Q%.2f %.2f %.2f 0Q%.2f %.2f 0 0Z" '
            'fill="%s" stroke="%s" stroke-width="1" stroke-linejoin="round"/>' % (
                x, y, angle, r * 0.5, -r * 0.6, r * 1.6, r * 0.5, r * 0.6, hexc(c), hexc(LEAF_LINE)))


def ivy(xc, amp, h, rng, phase):
    """A vine climbing the whole height (period h/3) with leaves along it."""
    period = h / 3
    pts = []
    for k in range(-2, h // 6 + 3):
        y = k * 6
        pts.append((xc + amp * math.sin(2 * math.pi * y / period + phase), y))
    d = "M" + "L".join("%.2f %.2f" % q for q in pts)
    out = ['<path d="%s" fill="none" stroke="%s" stroke-width="2.4"/>' % (d, hexc(LEAF_LINE)),
           '<path d="%s" fill="none" stroke="%s" stroke-width="1"/>' % (d, hexc((96, 150, 80)))]
    leaves = []
    y = rng.uniform(0, 8)
    side = 1
    while y < h:
        x = xc + amp * math.sin(2 * math.pi * y / period + phase)
        ang = (-30 if side > 0 else 210) + rng.uniform(-25, 25)
        tone = rng.choice((0, 1, 1, 2))
        r = rng.uniform(4.5, 7.0)
        leaves.append((x, y, r, ang, tone))
        if rng.random() < 0.35:
            leaves.append((x, y + 2, r * 0.8, ang + (50 if side > 0 else -50), rng.choice((0, 1))))
        y += rng.uniform(4, 8)
        side = -side
    for (x, y, r, ang, tone) in leaves:
        out.append(periodic([y], h, (-8, 8), lambda yy, x=x, r=r, ang=ang, tone=tone: leaf(x, yy, r, ang, tone)))
    return "".join(out)


def hanging_vine(x, y, length, h, rng):
    def draw(yy):
        s = '<path d="M%.2f %.2fQ%.2f %.2f %.2f %.2f" fill="none" stroke="%s" stroke-width="1.6"/>' % (
            x, yy, x + 4, yy + length / 2, x - 1, yy + length, hexc(LEAF_LINE))
        r2 = random.Random(int(x * 31 + y))
        for k in range(int(length // 7)):
            t = (k + 0.5) / (length // 7)
            s += leaf(x + 2 * math.sin(t * 3), yy + t * length, r2.uniform(3.5, 5), r2.choice((40, 140)) + r2.uniform(-20, 20),
                      r2.choice((0, 1, 2)))
        return s
    return periodic([y], h, (-4, length + 8), draw)


BUSH = (LEAF_LINE, LEAF[2], LEAF[1], LEAF[0])


def bush(rng, x, y, w, uid):
    """A round clump of foliage on a flat base (cel shaded like the clouds)."""
    c = Cloud(rng, x, y, w, w * rng.uniform(0.45, 0.6))
    return c.svg(0, 0, BUSH, 1.0, uid) + leaf_marks(rng, c)


def leaf_marks(rng, c):
    """Little leaf arcs and glints over a foliage clump."""
    s = ""
    for (px, py, r) in c.puffs:
        if r < 5:
            continue
        for _ in range(2):
            a = rng.uniform(0.2, 1.0) * r
            t = rng.uniform(0, 2 * math.pi)
            mx, my = px + math.cos(t) * a * 0.6, py + abs(math.sin(t)) * a * 0.5
            k = max(2.0, r * 0.22)
            s += '<path d="M%.2f %.2fq%.2f %.2f %.2f 0" fill="none" stroke="%s" stroke-width="1.1" stroke-linecap="round"/>' % (
                mx - k, my, k, k * 0.9, 2 * k, hexc(LEAF[2]))
        s += '<circle cx="%.2f" cy="%.2f" r="%.2f" fill="%s"/>' % (px - r * 0.35, py - r * 0.45, max(1.0, r * 0.12), hexc(LEAF[0]))
    return s


def islet(x, y, w, seed, uid):
    """A floating grassy islet with trees."""
    rng = random.Random(seed)
    earth = ((196, 160, 120), (156, 118, 88), (112, 80, 64))
    eline = (78, 54, 46)
    hw = w / 2
    depth = w * 0.42
    under = "M%.2f %.2fL%.2f %.2fQ%.2f %.2f %.2f %.2fQ%.2f %.2f %.2f %.2fZ" % (
        x - hw, y, x + hw, y, x + hw * 0.7, y + depth * 0.7, x + w * 0.06, y + depth,
        x - hw * 0.6, y + depth * 0.6, x - hw, y)
    s = '<path d="%s" fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"/>' % (under, hexc(earth[1]), hexc(eline))
    s += '<path d="M%.2f %.2fQ%.2f %.2f %.2f %.2fQ%.2f %.2f %.2f %.2fZ" fill="%s"/>' % (
        x + hw * 0.15, y + 2, x + hw * 0.55, y + depth * 0.55, x + w * 0.06, y + depth - 2,
        x + hw * 0.8, y + depth * 0.3, x + hw - 2, y + 2, hexc(earth[2]))
    s += '<path d="M%.2f %.2fL%.2f %.2fL%.2f %.2fZ" fill="%s"/>' % (
        x - hw + 3, y + 2, x - hw * 0.25, y + 2, x - hw * 0.5, y + depth * 0.35, hexc(earth[0]))
    for k in range(3):
        sy = y + depth * (0.25 + 0.2 * k)
        s += rect(x - hw * (0.55 - 0.15 * k), sy, hw * (1.0 - 0.3 * k), 1.5, eline, 'opacity="0.35"')
    # trees and bushes behind the grass
    n = 1 if w < 90 else 2
    for i in range(n):
        tx = x - hw + w * (i + 0.5) / n + rng.uniform(-0.1, 0.1) * w
        cr = w * rng.uniform(0.12, 0.15) + 4
        th = cr * 1.4
        s += rect(tx - 2.5, y - th, 5, th, (136, 94, 64), 'stroke="%s" stroke-width="1.2"' % hexc(eline))
        crown = Cloud(rng, tx, y - th + cr * 0.5, cr * 2.6, cr * 2.0)
        s += crown.svg(0, 0, BUSH, 1.0, "%st%d" % (uid, i)) + leaf_marks(rng, crown)
    s += bush(rng, x - hw * 0.55, y + 1, w * 0.3, uid + "b0")
    s += bush(rng, x + hw * 0.6, y + 1, w * 0.22, uid + "b1")
    # grass cap
    s += '<rect x="%.2f" y="%.2f" width="%.2f" height="8" rx="4" fill="%s" stroke="%s" stroke-width="1.5"/>' % (
        x - hw - 2, y - 4, w + 4, hexc(LEAF[1]), hexc(LEAF_LINE))
    s += rect(x - hw + 1, y - 3, w - 6, 2, LEAF[0])
    for k in range(int(w // 9)):
        fx = x - hw + 5 + k * 9 + rng.uniform(-2, 2)
        col = rng.choice(((255, 214, 232), (255, 246, 196), (255, 255, 255)))
        s += '<circle cx="%.2f" cy="%.2f" r="1.7" fill="%s" stroke="%s" stroke-width="0.6"/>' % (fx, y - 4, hexc(col), hexc((170, 110, 130)))
    return s


def make_background(kind):
    w, h = BG_W, BG_H
    th = THEMES[kind]
    green = th["green"]
    rng = random.Random(3301 if not green else 3302)
    haze = (206, 232, 252) if not green else (214, 240, 226)
    if not green:
        far = [(30, 26), (210, 34), (395, 22), (520, 30), (690, 26), (880, 36)]
    else:
        far = [(40, 30), (250, 24), (530, 34), (720, 26)]
    far_g = "".join(far_spire(x, fw, th, [(40 + i * 97) % 270, (40 + i * 97) % 270 + 270], h)
                    for i, (x, fw) in enumerate(far))
    if green:
        for i, (x, y, iw) in enumerate([(150, 250, 70), (560, 110, 80), (720, 400, 60), (20, 470, 56)]):
            far_g += wrapped(lambda dx, dy, x=x, y=y, iw=iw, i=i: islet(x + dx, y + dy, iw, 6000 + i, "f%d_%d_%d" % (i, dx, dy)),
                             (x - iw, y - iw * 0.8, x + iw, y + iw * 0.5), w, h)
    layer_far = hazed(render_wrapped(far_g, w, h), haze, 0.3 if not green else 0.5)
    if not green:
        near = [pillar(90, 84, th, [30, 300], h, 2, banner_at=42),
                pillar(330, 60, th, [150, 420], h, 1),
                pillar(600, 100, th, [80, 350], h, 2, banner_at=362),
                pillar(820, 56, th, [220, 490], h, 1),
                bridge(174, 330, 200, th, h),
                bridge(700, 820, 440, th, h)]
        gems = [(250, 110, 6), (480, 300, 8), (470, 40, 5), (760, 250, 5), (930, 380, 6), (250, 470, 5)]
    else:
        near = [pillar(120, 80, th, [60, 330], h, 2, banner_at=72),
                ivy(136, 7, h, rng, 0.0), ivy(184, 5, h, rng, 2.1),
                pillar(640, 92, th, [190, 460], h, 2),
                ivy(660, 6, h, rng, 1.2),
                bridge(200, 330, 420, th, h),
                hanging_vine(230, 422, 40, h, rng), hanging_vine(290, 422, 28, h, rng),
                hanging_vine(125, 72, 30, h, rng), hanging_vine(722, 192, 36, h, rng),
                hanging_vine(650, 462, 26, h, rng)]
        for i, (x, y, iw) in enumerate([(420, 190, 150), (850, 330, 96), (330, 505, 70), (930, 70, 64), (520, 390, 52)]):
            near.append(wrapped(lambda dx, dy, x=x, y=y, iw=iw, i=i: islet(x + dx, y + dy, iw, 5000 + i, "i%d_%d_%d" % (i, dx, dy)),
                                (x - iw, y - iw * 0.8, x + iw, y + iw * 0.5), w, h))
        # foliage spilling over the cornices
        for i, (x, y, bw) in enumerate([(130, 60, 44), (186, 330, 40), (660, 190, 50), (715, 460, 36)]):
            near.append(periodic([y], h, (-bw, 6), lambda yy, x=x, bw=bw, i=i: bush(random.Random(700 + i), x, yy + 1, bw, "c%d_%d" % (i, yy))))
        gems = [(300, 250, 5), (560, 80, 6), (820, 470, 5)]
    for (cx, cy, sz) in gems:
        near.append(wrapped(lambda dx, dy, cx=cx, cy=cy, sz=sz: crystal(cx + dx, cy + dy, sz, th),
                            (cx - 3 * sz, cy - 3 * sz, cx + 3 * sz, cy + 3 * sz), w, h))
    layer_near = hazed(render_wrapped("".join(near), w, h), haze, 0.12)
    faded = np.asarray(layer_far).copy()
    faded[:, :, 3] = (faded[:, :, 3].astype(np.uint16) * (130 if not green else 170) // 255).astype(np.uint8)
    img = over(Image.fromarray(faded, "RGBA"), layer_near)
    save_png(img, OUT + ("/BackGround2.png" if not green else "/BackGround_Beginner.png"))


# ------------------------------------------------------------ floor tile

FLOOR_W, FLOOR_H = 64, 128

# stone of the climbing floors: the tower's blue, a step deeper than the
# backdrop so the walkway reads in front and white labels read on it
FLOOR = {
    "cap": ((240, 250, 255), (196, 228, 252), (138, 182, 232)),
    "body": ((134, 178, 230), (106, 150, 210), (78, 116, 180)),
    "line": (46, 74, 132),
}


def block(x, y, w, h, ramp, line, rng):
    """A bevelled stone block, lit from the top left."""
    light, base, dark = ramp
    s = rect(x, y, w, h, line)
    s += rect(x + 1, y + 1, w - 2, h - 2, base)
    s += rect(x + 1, y + 1, w - 2, 2, light) + rect(x + 1, y + 1, 2, h - 2, light)
    s += rect(x + 1, y + h - 3, w - 2, 2, dark) + rect(x + w - 3, y + 1, 2, h - 2, dark)
    # a few chips and grains
    for _ in range(max(1, w * h // 260)):
        cx, cy = rng.uniform(x + 5, x + w - 7), rng.uniform(y + 5, y + h - 7)
        s += rect(round(cx), round(cy), 2, 1, dark, 'opacity="0.7"') + rect(round(cx), round(cy) - 1, 2, 1, light, 'opacity="0.6"')
    return s


def make_floor():
    w, h = FLOOR_W, FLOOR_H
    rng = random.Random(4101)
    cl, cb, cd = FLOOR["cap"]
    body = FLOOR["body"]
    line = FLOOR["line"]
    p = []
    # walking surface: a coping slab whose top edge is the floor line
    p.append(rect(0, 0, w, 13, line))
    p.append(rect(1, 0, w - 2, 12, cb))
    p.append(rect(1, 0, w - 2, 3, cl))
    p.append(rect(1, 9, w - 2, 3, cd))
    p.append(rect(1, 3, 2, 6, cl) + rect(w - 3, 3, 2, 6, cd))
    p.append(rect(20, 5, 6, 1, cd, 'opacity="0.5"') + rect(44, 6, 8, 1, cd, 'opacity="0.5"'))
    # two courses of blocks
    p.append(block(0, 13, 40, 40, body, line, rng) + block(40, 13, 24, 40, body, line, rng))
    p.append(block(0, 53, 18, 40, body, line, rng) + block(18, 53, 46, 40, body, line, rng))
    # trim band and a tapering corbel underneath
    p.append(rect(0, 93, w, 8, line) + rect(1, 93, w - 2, 7, cb) + rect(1, 93, w - 2, 2, cl) + rect(1, 98, w - 2, 2, cd))
    light, base, dark = body
    d = "M2 100L62 100L50 116L38 124L32 127L26 124L14 116Z"
    p.append('<path d="%s" fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"/>' % (d, hexc(base), hexc(line)))
    p.append('<path d="M32 101L61 101L50 115L38 123L32 126Z" fill="%s"/>' % hexc(dark))
    p.append('<path d="M4 101L20 101L28 116L32 125L26 123L15 115Z" fill="%s"/>' % hexc(light))
    # a small pale gem at the tip
    p.append('<path d="M32 112L36 118L32 125L28 118Z" fill="%s" stroke="%s" stroke-width="1"/>' % (hexc(cb), hexc(line)))
    p.append('<path d="M32 113L30 118L32 119Z" fill="%s"/>' % hexc(cl))
    img = svg_to_image(svg_doc(w, h, "".join(p)), w, h)
    save_png(img, OUT + "/floor.png")


# ----------------------------------------------------------------- doors

def door_frame():
    """Stone arch around the doorway, the same in both cells."""
    light, base, dark = THEMES["main"]["stone"]
    line = (70, 104, 160)
    gold = RAMPS["gold"]
    p = []
    outer = "M2 128L2 36A30 30 0 0 1 62 36L62 128Z"
    inner = "M12 128L12 38A20 20 0 0 1 52 38L52 128Z"
    p.append('<path d="%s" fill="%s" stroke="%s" stroke-width="2"/>' % (outer, hexc(base), hexc(line)))
    # lit left jamb, shaded right jamb
    p.append(rect(3, 36, 4, 92, light) + rect(55, 36, 6, 92, dark))
    p.append('<path d="M3 36A29 29 0 0 1 26 7.6L27 13A24 24 0 0 0 8 36Z" fill="%s"/>' % hexc(light))
    # voussoir joints
    for a in (-70, -45, 45, 70):
        t = math.radians(a - 90)
        x0, y0 = 32 + 20 * math.cos(t), 38 + 20 * math.sin(t)
        x1, y1 = 32 + 29 * math.cos(t), 37 + 29 * math.sin(t)
        p.append('<path d="M%.2f %.2fL%.2f %.2f" stroke="%s" stroke-width="1"/>' % (x0, y0, x1, y1, hexc(line)))
    for y in (58, 82, 106):
        p.append(rect(3, y, 9, 1, line) + rect(52, y, 9, 1, line))
    # keystone with a blue gem
    p.append('<path d="M26 6L38 6L36 19L28 19Z" fill="%s" stroke="%s" stroke-width="1.5" stroke-linejoin="round"/>' % (hexc(light), hexc(line)))
    p.append('<path d="M32 8L35.5 12.5L32 17L28.5 12.5Z" fill="%s" stroke="%s" stroke-width="1"/>' % (hexc((110, 170, 240)), hexc((40, 70, 140))))
    p.append('<path d="M32 9L30 12.5L32 13Z" fill="#ffffff"/>')
    # plinths
    p.append(rect(0, 118, 14, 10, line) + rect(1, 119, 12, 9, light) + rect(1, 125, 12, 3, dark))
    p.append(rect(50, 118, 14, 10, line) + rect(51, 119, 12, 9, base) + rect(51, 125, 12, 3, dark))
    # gold studs on the arch
    for a in (-55, 55):
        t = math.radians(a - 90)
        p.append('<circle cx="%.2f" cy="%.2f" r="1.8" fill="%s" stroke="%s" stroke-width="0.8"/>' % (
            32 + 25 * math.cos(t), 37 + 25 * math.sin(t), hexc(gold[1]), hexc(gold[2])))
    return "".join(p), inner


def door_closed():
    """The heavy wooden door shut under a glowing seal."""
    frame, inner = door_frame()
    wl, wb, wd = RAMPS["wood"]
    wline = (74, 44, 26)
    gl, gb, gd = RAMPS["gold"]
    p = [frame]
    p.append('<clipPath id="op"><path d="%s"/></clipPath>' % inner)
    p.append('<g clip-path="url(#op)">')
    p.append(rect(12, 16, 40, 112, wb))
    for x in range(12, 52, 7):
        p.append(rect(x, 16, 1, 112, wd) + rect(x + 1, 16, 2, 112, wl, 'opacity="0.55"'))
    p.append(rect(31, 16, 2, 112, wline))
    # iron-and-gold straps
    for y in (46, 104):
        p.append(rect(12, y, 40, 6, wline) + rect(12, y + 1, 40, 4, gb) + rect(12, y + 1, 40, 1, gl) + rect(12, y + 4, 40, 1, gd))
    # shadow under the arch
    p.append('<path d="M12 38A20 20 0 0 1 52 38L52 44A20 20 0 0 0 12 44Z" fill="%s" opacity="0.45"/>' % hexc(wline))
    p.append('</g>')
    p.append('<path d="%s" fill="none" stroke="%s" stroke-width="2"/>' % (inner, hexc(wline)))
    # gold trim inside the arch
    p.append('<path d="M14 128L14 38A18 18 0 0 1 50 38L50 128" fill="none" stroke="%s" stroke-width="1.4"/>' % hexc(gd))
    # ring pulls
    for x in (27, 37):
        p.append('<circle cx="%d" cy="90" r="3" fill="none" stroke="%s" stroke-width="1.6"/>' % (x, hexc(gd)))
        p.append('<circle cx="%d" cy="86.5" r="1.3" fill="%s"/>' % (x, hexc(gl)))
    # the seal: a glowing magic circle across the two leaves
    sc = (32, 74)
    glow, ring, core = (200, 180, 255), (236, 226, 255), (150, 118, 236)
    p.append('<circle cx="%d" cy="%d" r="19" fill="%s" opacity="0.22"/>' % (sc[0], sc[1], hexc(glow)))
    p.append('<circle cx="%d" cy="%d" r="15" fill="%s" opacity="0.28"/>' % (sc[0], sc[1], hexc(glow)))
    p.append('<circle cx="%d" cy="%d" r="13" fill="none" stroke="%s" stroke-width="2.6"/>' % (sc[0], sc[1], hexc(core)))
    p.append('<circle cx="%d" cy="%d" r="13" fill="none" stroke="%s" stroke-width="1.2"/>' % (sc[0], sc[1], hexc(ring)))
    p.append('<circle cx="%d" cy="%d" r="9.5" fill="none" stroke="%s" stroke-width="0.9"/>' % (sc[0], sc[1], hexc(ring)))
    star = []
    for k in range(6):
        t = math.radians(k * 60 - 90)
        star.append((sc[0] + 9.5 * math.cos(t), sc[1] + 9.5 * math.sin(t)))
    for tri in ((0, 2, 4), (1, 3, 5)):
        d = "M%.2f %.2fL%.2f %.2fL%.2f %.2fZ" % (star[tri[0]] + star[tri[1]] + star[tri[2]])
        p.append('<path d="%s" fill="none" stroke="%s" stroke-width="2.2" stroke-linejoin="round"/>' % (d, hexc(core)))
        p.append('<path d="%s" fill="none" stroke="%s" stroke-width="1" stroke-linejoin="round"/>' % (d, hexc(ring)))
    p.append('<circle cx="%d" cy="%d" r="2.4" fill="#ffffff"/>' % sc)
    # rune ticks on the ring
    for k in range(12):
        t = math.radians(k * 30 + 15)
        p.append('<circle cx="%.2f" cy="%.2f" r="0.9" fill="#ffffff"/>' % (sc[0] + 13 * math.cos(t), sc[1] + 13 * math.sin(t)))
    return "".join(p)


def door_open():
    """The same doorway with both leaves swung in and light beyond."""
    frame, inner = door_frame()
    wl, wb, wd = RAMPS["wood"]
    wline = (74, 44, 26)
    gb = RAMPS["gold"][1]
    defs = ('<linearGradient id="lt" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#bfe4ff"/><stop offset="0.55" stop-color="#f4fbff"/>'
            '<stop offset="1" stop-color="#fff6dc"/></linearGradient>'
            '<radialGradient id="gl" cx="0.5" cy="0.8" r="0.6">'
            '<stop offset="0" stop-color="#ffffff" stop-opacity="0.9"/>'
            '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>')
    p = [frame]
    p.append('<clipPath id="op"><path d="%s"/></clipPath>' % inner)
    p.append('<g clip-path="url(#op)">')
    p.append(rect(12, 16, 40, 112, (0, 0, 0), 'style="fill:url(#lt)"'))
    # a far floor line and a glow
    p.append(rect(12, 112, 40, 16, (236, 230, 210)) + rect(12, 112, 40, 1, (200, 196, 190)))
    p.append('<ellipse cx="32" cy="104" rx="22" ry="34" style="fill:url(#gl)"/>')
    # the two leaves, seen edge on
    for side in (0, 1):
        if side == 0:
            d = "M12 128L12 36L21 44L21 121Z"
            edge = "M19 43L21 44L21 121L19 122Z"
        else:
            d = "M52 128L52 36L43 44L43 121Z"
            edge = "M45 43L43 44L43 121L45 122Z"
        p.append('<path d="%s" fill="%s" stroke="%s" stroke-width="1.5" stroke-linejoin="round"/>' % (
            d, hexc(wd if side == 0 else wb), hexc(wline)))
        p.append('<path d="%s" fill="%s"/>' % (edge, hexc(wl)))
        x0, x1 = (12, 21) if side == 0 else (43, 52)
        for y in (50, 104):
            yy = y + (2 if side == 0 else 2)
            p.append('<path d="M%d %dL%d %dL%d %dL%d %dZ" fill="%s"/>' % (
                x0, yy - 1, x1, yy + 1, x1, yy + 4, x0, yy + 2, hexc(gb)))
    p.append('<path d="M12 38A20 20 0 0 1 52 38L52 42A20 20 0 0 0 12 42Z" fill="%s" opacity="0.25"/>' % hexc(wline))
    p.append('</g>')
    p.append('<path d="%s" fill="none" stroke="%s" stroke-width="2"/>' % (inner, hexc((70, 104, 160))))
    # light spilling out over the threshold
    p.append('<path d="M21 128L43 128L50 121L14 121Z" fill="#fffbe8" opacity="0.5"/>')
    for k, (x, y) in enumerate([(26, 70), (38, 88), (30, 100), (34, 58)]):
        p.append(sparkle(x, y, 2.6 if k % 2 else 2.0, (255, 255, 255), 0.9))
    return "".join(p), defs


def make_door():
    closed = svg_to_image(svg_doc(64, 128, door_closed()), 64, 128)
    body, defs = door_open()
    opened = svg_to_image(svg_doc(64, 128, body, defs), 64, 128)
    img = Image.new("RGBA", (128, 128), (0, 0, 0, 0))
    img.paste(opened, (0, 0))   # cell 0: entrance, and the top door once unsealed
    img.paste(closed, (64, 0))  # cell 1: the top door while its keeper lives
    save_png(img, OUT + "/Door.png")


def main():
    make_floor()
    make_door()
    make_sky()
    make_ending_sky()
    make_background("main")
    make_background("beginner")


if __name__ == "__main__":
    main()
