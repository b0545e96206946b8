#!/usr/bin/python3
"""Interface images: window frames, action bar, labels, element marks,
the title logo and the title/record buttons.

Shapes are drawn with signed-distance masks on a supersampled canvas and
averaged down, icons come from small parametric SVG, text from MigMix.
Run from the repository root; every run writes the same bytes.
"""
import os
import sys

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from palette import RAMPS, FIRE, LEAF, WATER, shade, outline, hexc, svg_to_image, sheet, save_png  # noqa: E402

FONT = "/usr/share/fonts/truetype/migmix/migmix-2p-bold.ttf"


def font(size):
    return ImageFont.truetype(FONT, size)


# ---------------------------------------------------------------- canvas

class Canvas:
    """Premultiplied RGBA float canvas rendered at ss x ss samples per pixel."""

    def __init__(self, w, h, ss=4):
        self.w, self.h, self.ss = w, h, ss
        self.rgb = np.zeros((h * ss, w * ss, 3))
        self.a = np.zeros((h * ss, w * ss))
        yy, xx = np.mgrid[0:h * ss, 0:w * ss]
        self.x = (xx + 0.5) / ss
        self.y = (yy + 0.5) / ss

    def cover(self, d):
        """Coverage of a signed distance field (negative inside), in pixels."""
        return np.clip(0.5 - d * self.ss, 0.0, 1.0)

    def paint(self, cov, colour, alpha=1.0, mode="over"):
        """Paint a colour (tuple or HxWx3 array, 0..255) through a coverage mask.
        'over' composites, 'replace' swaps what is under the mask."""
        col = np.asarray(colour, dtype=float) / 255.0
        if col.ndim == 1:
            col = np.broadcast_to(col, self.rgb.shape)
        if mode == "replace":
            k = np.clip(cov, 0, 1)
            al = np.broadcast_to(alpha, self.a.shape)
            self.rgb = self.rgb * (1 - k)[..., None] + (col * al[..., None]) * k[..., None]
            self.a = self.a * (1 - k) + al * k
            return
        a = np.clip(cov * alpha, 0, 1)
        self.rgb = self.rgb * (1 - a)[..., None] + col * a[..., None]
        self.a = self.a * (1 - a) + a

    def image(self):
        s = self.ss
        h, w = self.h, self.w
        rgb = self.rgb.reshape(h, s, w, s, 3).mean(axis=(1, 3))
        a = self.a.reshape(h, s, w, s).mean(axis=(1, 3))
        out = np.zeros((h, w, 4))
        nz = a > 1e-6
        out[..., :3][nz] = rgb[nz] / a[nz][:, None]
        out[..., 3] = a
        return Image.fromarray(np.clip(np.round(out * 255), 0, 255).astype(np.uint8), "RGBA")

    def vgrad(self, top, bottom, y0, y1):
        """Vertical colour ramp between y0 and y1 (pixels)."""
        t = np.clip((self.y - y0) / max(1e-6, (y1 - y0)), 0, 1)[..., None]
        return np.asarray(top, float) * (1 - t) + np.asarray(bottom, float) * t


def sd_rrect(cv, x0, y0, x1, y1, r):
    """Signed distance to a rounded rectangle (negative inside)."""
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r
    qx = np.abs(cv.x - cx) - hx
    qy = np.abs(cv.y - cy) - hy
    out = np.hypot(np.maximum(qx, 0), np.maximum(qy, 0))
    inside = np.minimum(np.maximum(qx, qy), 0)
    return out + inside - r


def sd_circle(cv, cx, cy, r):
    return np.hypot(cv.x - cx, cv.y - cy) - r


def light_of(d, cv):
    """-1..1 light factor from the outward normal of a distance field (light top left)."""
    gy, gx = np.gradient(d)
    n = np.hypot(gx, gy) + 1e-9
    return -(gx + gy) / n / np.sqrt(2)


def text_layer(size, text, fnt, xy, fill, stroke=0, stroke_fill=None, anchor="la"):
    """Text drawn at 1x on its own RGBA layer."""
    im = Image.new("RGBA", size, (0, 0, 0, 0))
    ImageDraw.Draw(im).text(xy, text, font=fnt, fill=fill, stroke_width=stroke,
                            stroke_fill=stroke_fill, anchor=anchor)
    return im


def text_mask(cv, text, size, xy, stroke=0, anchor="mm"):
    """Supersampled text coverage (0..1) for use with Canvas.paint."""
    s = cv.ss
    im = Image.new("L", (cv.w * s, cv.h * s), 0)
    ImageDraw.Draw(im).text((xy[0] * s, xy[1] * s), text, font=font(size * s), fill=255,
                            stroke_width=int(round(stroke * s)), stroke_fill=255, anchor=anchor)
    return np.asarray(im, dtype=float) / 255.0


def over(base, top, xy=(0, 0)):
    layer = Image.new("RGBA", base.size, (0, 0, 0, 0))
    layer.paste(top, xy)
    return Image.alpha_composite(base, layer)


# ---------------------------------------------------------------- windows

WINDOWS = {
    # outline, rim (lit, base, shaded), inner line, fill, fill alpha, hairline
    "Window1": dict(edge=(18, 22, 52), rim=((244, 248, 255), (202, 216, 248), (140, 158, 210)),
                    line=(54, 64, 120), fill=(26, 34, 78), alpha=0.84, hair=None),
    "AchieveWindow": dict(edge=(74, 46, 18), rim=RAMPS["gold"], line=(96, 60, 30),
                          fill=(38, 28, 66), alpha=0.88, hair=((240, 198, 78), 0.75)),
    "RankWindow": dict(edge=(26, 36, 70), rim=((246, 250, 255), (188, 202, 230), (120, 138, 180)),
                       line=(36, 52, 98), fill=(22, 38, 76), alpha=0.86, hair=((132, 172, 240), 0.7)),
}


def window_frame(style):
    """24x24 nine-tile frame: an 8-pixel rounded rim around a flat fill."""
    cv = Canvas(24, 24, ss=8)
    d = sd_rrect(cv, 0, 0, 24, 24, 6.0)
    lit = light_of(d, cv)
    cv.paint(cv.cover(d), style["edge"], mode="replace")
    hi, base, lo = style["rim"]
    t = np.clip(lit, -1, 1)[..., None]
    rim = np.where(t > 0, np.asarray(base, float) * (1 - t) + np.asarray(hi, float) * t,
                   np.asarray(base, float) * (1 + t) - np.asarray(lo, float) * t)
    cv.paint(cv.cover(d + 1.2), rim, mode="replace")
    cv.paint(cv.cover(d + 2.9), style["line"], mode="replace")
    cv.paint(cv.cover(d + 3.7), style["fill"], alpha=style["alpha"], mode="replace")
    if style["hair"]:
        col, al = style["hair"]
        ring = np.maximum(d + 5.0, -(d + 5.7))
        cv.paint(cv.cover(ring), col, alpha=al)
    return cv.image()


def window_panel(w, h, style, radius=8, alpha=None):
    """A whole panel in a window style (used where one image stands alone)."""
    cv = Canvas(w, h, ss=4)
    d = sd_rrect(cv, 0, 0, w, h, radius)
    cv.paint(cv.cover(d), style["edge"], mode="replace")
    cv.paint(cv.cover(d + 1.2), cv.vgrad(style["rim"][0], style["rim"][2], 0, h), mode="replace")
    cv.paint(cv.cover(d + 2.6), style["line"], mode="replace")
    cv.paint(cv.cover(d + 3.4), style["fill"], alpha=alpha or style["alpha"], mode="replace")
    return cv.image()


# ---------------------------------------------------------------- element marks (SVG, 16-unit box)

def grad(gid, stops, x1=0, y1=0, x2=0, y2=1):
    s = "".join('<stop offset="%g" stop-color="%s"/>' % (o, hexc(c)) for o, c in stops)
    return ('<linearGradient id="%s" x1="%g" y1="%g" x2="%g" y2="%g">%s</linearGradient>'
            % (gid, x1, y1, x2, y2, s))


def mark_svg(kind, p):
    """One element mark drawn in a 16x16 unit box; p prefixes gradient ids."""
    if kind == 0:   # none: a soft white orb
        return ('<defs><radialGradient id="%sn" cx="0.38" cy="0.34" r="0.7">'
                '<stop offset="0" stop-color="#ffffff"/><stop offset="0.6" stop-color="#eceef6"/>'
                '<stop offset="1" stop-color="#b4b8ca"/></radialGradient></defs>'
                '<circle cx="8" cy="8.5" r="5.6" fill="url(#%sn)" stroke="#5c6078" stroke-width="1.1"/>'
                '<circle cx="8" cy="8.5" r="2.1" fill="none" stroke="#9da2b8" stroke-width="0.9"/>'
                '<ellipse cx="6.1" cy="6.3" rx="1.5" ry="1" fill="#ffffff"/>' % (p, p))
    if kind == 1:   # fire: a flame with a bright core
        return ('<defs>%s%s</defs>'
                '<path d="M8 1.2 C9.8 3.8 13.4 6.2 13.4 10.2 C13.4 13.3 11 15.2 8 15.2 '
                'C5 15.2 2.6 13.3 2.6 10.2 C2.6 7.6 4.4 6.4 5.1 4.4 C6.1 5.6 6.7 6.5 6.9 7.3 '
                'C7.6 5.4 7.2 3.4 8 1.2 Z" fill="url(#%sf)" stroke="#7c2630" stroke-width="1.1" '
                'stroke-linejoin="round"/>'
                '<path d="M8.2 7.6 C9.4 9.2 10.7 10.2 10.7 11.9 C10.7 13.3 9.5 14.1 8 14.1 '
                'C6.5 14.1 5.3 13.3 5.3 11.9 C5.3 10.6 6.3 10 6.8 9 C7.2 9.6 7.5 10 7.6 10.3 '
                'C8 9.5 7.9 8.6 8.2 7.6 Z" fill="url(#%sc)"/>'
                % (grad(p + "f", [(0, (255, 190, 150)), (0.55, FIRE), (1, (198, 66, 78))]),
                   grad(p + "c", [(0, (255, 250, 200)), (1, (255, 196, 96))]), p, p))
    if kind == 2:   # leaf: a leaf with its vein and stem
        return ('<defs>%s</defs>'
                '<path d="M2.6 13.6 C2.4 7 6.6 2.4 14 1.8 C14 9.2 9.6 13.6 2.6 13.6 Z" '
                'fill="url(#%sl)" stroke="#2c6a3c" stroke-width="1.1" stroke-linejoin="round"/>'
                '<path d="M2 14.4 C5.4 11 8.6 7.6 12 4" fill="none" stroke="#3a8048" '
                'stroke-width="1" stroke-linecap="round"/>'
                '<path d="M4.6 6.8 C6 5 8 3.6 10.4 3" fill="none" stroke="#e6ffd6" '
                'stroke-width="0.9" stroke-linecap="round" opacity="0.9"/>'
                % (grad(p + "l", [(0, (196, 250, 166)), (0.5, LEAF), (1, (64, 166, 92))],
                        0, 0, 1, 1), p))
    if kind == 3:   # water: a drop with a gleam
        return ('<defs>%s</defs>'
                '<path d="M8 1.2 C9.9 4.6 13.3 7.6 13.3 10.4 C13.3 13.3 11 15.2 8 15.2 '
                'C5 15.2 2.7 13.3 2.7 10.4 C2.7 7.6 6.1 4.6 8 1.2 Z" fill="url(#%sw)" '
                'stroke="#2c2e84" stroke-width="1.1" stroke-linejoin="round"/>'
                '<path d="M5.4 10 C5.4 8.6 6.4 7.2 7.2 6.2" fill="none" stroke="#ffffff" '
                'stroke-width="1.3" stroke-linecap="round"/>'
                '<circle cx="5.6" cy="12" r="0.8" fill="#e8ecff"/>'
                % (grad(p + "w", [(0, (190, 200, 255)), (0.55, WATER), (1, (70, 70, 196))]), p))
    raise ValueError(kind)


def svg_doc(w, h, body, vb=None):
    vb = vb or (0, 0, w, h)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="%g %g %g %g">%s</svg>'
            % (w, h, vb[0], vb[1], vb[2], vb[3], body))


def element_icons():
    cells = [svg_to_image(svg_doc(16, 16, mark_svg(k, "m%d" % k)), 16, 16) for k in range(4)]
    return sheet(cells, 4)


def element_chart():
    """Fire beats leaf, leaf beats water, water beats fire: marks on a triangle with arrows."""
    W = H = 96
    back = window_panel(W, H, WINDOWS["Window1"], radius=12, alpha=0.7)
    pos = {1: (48, 23), 2: (74, 71), 3: (22, 71)}   # fire top, leaf right, water left
    size = 22
    body = []
    cols = {1: FIRE, 2: LEAF, 3: WATER}

    def arrow(a, b, col, bend):
        (x0, y0), (x1, y1) = pos[a], pos[b]
        dx, dy = x1 - x0, y1 - y0
        L = (dx * dx + dy * dy) ** 0.5
        ux, uy = dx / L, dy / L
        sx, sy = x0 + ux * 15.5, y0 + uy * 15.5
        ex, ey = x1 - ux * 21, y1 - uy * 21
        mx, my = (sx + ex) / 2 + uy * bend, (sy + ey) / 2 - ux * bend
        # arrow head along the curve's end tangent
        tx, ty = ex - mx, ey - my
        tl = (tx * tx + ty * ty) ** 0.5
        tx, ty = tx / tl, ty / tl
        hx, hy = ex + tx * 5.5, ey + ty * 5.5
        l = (ex - ty * 4.6, ey + tx * 4.6)
        r = (ex + ty * 4.6, ey - tx * 4.6)
        path = "M%.2f %.2f Q%.2f %.2f %.2f %.2f" % (sx, sy, mx, my, ex, ey)
        head = "M%.2f %.2f L%.2f %.2f L%.2f %.2f Z" % (hx, hy, l[0], l[1], r[0], r[1])
        dark = hexc(outline(col))
        return ('<path d="%s" fill="none" stroke="%s" stroke-width="4.6" stroke-linecap="round"/>'
                '<path d="%s" fill="%s" stroke="%s" stroke-width="2.4" stroke-linejoin="round"/>'
                '<path d="%s" fill="none" stroke="%s" stroke-width="2.2" stroke-linecap="round"/>'
                '<path d="%s" fill="%s"/>'
                % (path, dark, head, dark, dark, path, hexc(col), head, hexc(col)))

    body.append(arrow(1, 2, cols[1], -4))
    body.append(arrow(2, 3, cols[2], -4))
    body.append(arrow(3, 1, cols[3], -4))
    for k, (x, y) in pos.items():
        body.append('<circle cx="%g" cy="%g" r="13.5" fill="#141a40" stroke="%s" stroke-width="1.4"/>'
                    % (x, y, hexc(cols[k])))
        body.append('<g transform="translate(%g %g) scale(%g)">%s</g>'
                    % (x - size / 2, y - size / 2 - 0.6, size / 16, mark_svg(k, "c%d" % k)))
    marks = svg_to_image(svg_doc(W, H, "".join(body)), W, H)
    return Image.alpha_composite(back, marks)


# ---------------------------------------------------------------- condition labels

CONDITIONS = [("毒", RAMPS["poison"]),
              ("睡眠", RAMPS["water"]),
              ("封印", ((222, 210, 250), (166, 146, 222), (112, 92, 172))),
              ("弱体", ((236, 206, 170), (196, 150, 110), (140, 104, 80)))]


def condition_labels():
    rows = []
    for text, (hi, base, lo) in CONDITIONS:
        cv = Canvas(64, 16, ss=8)
        d = sd_rrect(cv, 9, 1, 55, 15, 7)
        edge = outline(base)
        cv.paint(cv.cover(d), edge)
        cv.paint(cv.cover(d + 1), cv.vgrad(hi, lo, 2, 14), mode="replace")
        gloss = sd_rrect(cv, 12, 2.2, 52, 7.5, 3)
        cv.paint(cv.cover(gloss), (255, 255, 255), alpha=0.22)
        im = cv.image()
        shadow = text_layer((64, 16), text, font(12), (32.5, 9.5), shade(lo, 0.6) + (255,), anchor="mm")
        lab = text_layer((64, 16), text, font(12), (32, 8.5), (255, 255, 255), anchor="mm")
        rows.append(Image.alpha_composite(Image.alpha_composite(im, shadow), lab))
    return sheet(rows, 1)


# ---------------------------------------------------------------- action bar

def star_path(cx, cy, r_out, r_in, n=4, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = np.radians(rot + i * 180.0 / n)
        pts.append("%.2f %.2f" % (cx + r * np.cos(a), cy + r * np.sin(a)))
    return "M" + " L".join(pts) + " Z"


def action_bar():
    W, H = 600, 96
    cv = Canvas(W, H, ss=4)
    # the plate hangs from above the screen edge (its top 24 rows are off-screen)
    d = sd_rrect(cv, 0, -30, W, 95, 14)
    cv.paint(cv.cover(d), (18, 22, 52))
    cv.paint(cv.cover(d + 1.5), cv.vgrad((226, 234, 255), (128, 146, 200), 24, 95), mode="replace")
    cv.paint(cv.cover(d + 3.0), cv.vgrad((48, 60, 124), (24, 30, 72), 24, 95), alpha=0.95,
             mode="replace")
    # gold trim along the bottom
    trim = np.maximum(d + 5.2, -(d + 6.4))
    cv.paint(cv.cover(np.maximum(trim, 24 - cv.y)), RAMPS["gold"][1], alpha=0.85)
    # attack socket: a gold ring around the 48x48 button at (8, 32)
    ad = sd_rrect(cv, 2, 26, 62, 86, 8)
    cv.paint(cv.cover(ad), (70, 40, 20))
    cv.paint(cv.cover(ad + 1), cv.vgrad(RAMPS["gold"][0], RAMPS["gold"][2], 27, 85), mode="replace")
    cv.paint(cv.cover(ad + 3), (84, 30, 40), mode="replace")
    cv.paint(cv.cover(ad + 4), cv.vgrad((120, 36, 52), (176, 62, 70), 30, 82), mode="replace")
    # magic trough: one recessed channel holding up to ten 48x48 buttons from x = 62, step 50
    td = sd_rrect(cv, 59, 28, 564, 84, 7)
    lit = light_of(td, cv)
    cv.paint(cv.cover(td), (10, 12, 32))
    edge = np.where(lit[..., None] > 0, np.array([8, 10, 28.0]), np.array([150, 168, 220.0]))
    cv.paint(cv.cover(td + 0.1) * (1 - cv.cover(td + 1.4)), edge)
    cv.paint(cv.cover(td + 1.4), cv.vgrad((14, 16, 40), (30, 38, 86), 29, 83), mode="replace")
    # empty sockets, faintly engraved, covered by the slot buttons when present
    for i in range(10):
        x = 62 + 50 * i
        sd = sd_rrect(cv, x + 3, 35, x + 45, 77, 5)
        ring = np.maximum(sd, -(sd + 1.0))
        cv.paint(cv.cover(ring), (88, 104, 168), alpha=0.55)
    # medallion at the right end
    md = sd_circle(cv, 582.5, 56, 13)
    cv.paint(cv.cover(md), (70, 40, 20))
    cv.paint(cv.cover(md + 1.2), cv.vgrad(RAMPS["gold"][0], RAMPS["gold"][2], 43, 69), mode="replace")
    cv.paint(cv.cover(md + 3.2), cv.vgrad((72, 58, 132), (40, 30, 86), 45, 67), mode="replace")
    bar = cv.image()
    stars = []
    for i in range(10):
        stars.append('<path d="%s" fill="#5a6aa8" opacity="0.7"/>' % star_path(86 + 50 * i, 56, 5, 1.6))
    stars.append('<path d="%s" fill="#fff4b0" stroke="#8a5a1e" stroke-width="0.8"/>'
                 % star_path(582.5, 56, 8, 2.6))
    stars.append('<path d="%s" fill="#ffffff" opacity="0.9"/>' % star_path(576, 49, 2.4, 0.8))
    return Image.alpha_composite(bar, svg_to_image(svg_doc(W, H, "".join(stars)), W, H))


# ---------------------------------------------------------------- logo

def logo():
    W, H = 640, 208
    cv = Canvas(W, H, ss=3)
    parts = [("緋", 150, 0), ("陵", 150, 0), ("の", 108, 14), ("塔", 150, 0)]
    gap = 2
    widths = [font(sz).getlength(ch) for ch, sz, _ in parts]
    x = (W - sum(widths) - gap * (len(parts) - 1)) / 2
    base_y = 104

    def masks(stroke, dx=0, dy=0):
        m = np.zeros(cv.a.shape)
        xx = x
        for (ch, sz, lift), wd in zip(parts, widths):
            m = np.maximum(m, text_mask(cv, ch, sz, (xx + wd / 2 + dx, base_y + lift * 0.3 + dy),
                                        stroke=stroke))
            xx += wd + gap
        return m

    # soft halo so the logo lifts off any sky
    halo = Image.fromarray(np.uint8(masks(8) * 255)).filter(ImageFilter.GaussianBlur(10 * cv.ss))
    cv.paint(np.asarray(halo, float) / 255.0, (255, 250, 236), alpha=0.55)
    shadow = masks(8, 4, 6)
    cv.paint(shadow, (40, 20, 60), alpha=0.35)
    cv.paint(masks(8), (74, 14, 34))
    gold = cv.vgrad((255, 248, 196), (200, 138, 44), 20, 190)
    cv.paint(masks(6.3), gold)
    cv.paint(masks(2.4), (104, 16, 40))
    fill = cv.vgrad((255, 100, 88), (140, 12, 44), 40, 170)
    core = masks(1.0)
    cv.paint(core, fill)
    # gloss over the upper half of the letters
    band = np.clip((108 - cv.y) / 40, 0, 1) * np.clip((cv.y - 28) / 10, 0, 1)
    cv.paint(core * band, (255, 226, 196), alpha=0.3)
    img = cv.image()
    # sparkles
    sp = []
    for cx, cy, r in [(400, 40, 13), (626, 44, 9), (18, 170, 9), (376, 16, 6), (612, 190, 6)]:
        sp.append('<path d="%s" fill="#fffbe0" stroke="#c08a2e" stroke-width="1.2" '
                  'stroke-linejoin="round"/>' % star_path(cx, cy, r, r * 0.28))
    return Image.alpha_composite(img, svg_to_image(svg_doc(W, H, "".join(sp)), W, H))


# ---------------------------------------------------------------- icons for the title buttons (32-unit box)

def icon_svg(kind, ramp, p):
    hi, base, lo = ramp
    ol = hexc(outline(base))
    if kind == "tower":
        return ('<defs>%s%s</defs>'
                '<path d="M10 29 L11.5 12 L20.5 12 L22 29 Z" fill="url(#%sb)" stroke="%s" stroke-width="1.6" stroke-linejoin="round"/>'
                '<path d="M8.5 13 L16 2.5 L23.5 13 Z" fill="url(#%sr)" stroke="%s" stroke-width="1.6" stroke-linejoin="round"/>'
                '<rect x="14.2" y="16" width="3.6" height="5" rx="1.8" fill="%s"/>'
                '<path d="M14 29 L14 25.5 Q16 23.5 18 25.5 L18 29 Z" fill="%s"/>'
                '<path d="M12.6 13 L12 27" stroke="#ffffff" stroke-width="1.2" opacity="0.6"/>'
                % (grad(p + "b", [(0, hi), (1, base)], 0, 0, 1, 0),
                   grad(p + "r", [(0, (255, 150, 140)), (1, (200, 60, 80))]), p, ol, p, ol, ol, ol))
    if kind == "sprout":
        return ('<defs>%s%s</defs>'
                '<path d="M9 29 L10.5 15 L21.5 15 L23 29 Z" fill="url(#%sb)" stroke="%s" stroke-width="1.6" stroke-linejoin="round"/>'
                '<path d="M8 16 L16 8.5 L24 16 Z" fill="url(#%sr)" stroke="%s" stroke-width="1.6" stroke-linejoin="round"/>'
                '<path d="M14 29 L14 25 Q16 23 18 25 L18 29 Z" fill="%s"/>'
                '<path d="M16 8.5 L16 4" stroke="#2c6a3c" stroke-width="1.4"/>'
                '<path d="M16 5 C13 5.5 11 4 10.5 1.8 C13.5 1.4 15.6 2.6 16 5 Z" fill="#8fe27e" stroke="#2c6a3c" stroke-width="1.1"/>'
                '<path d="M16 5.4 C18.6 6 21 4.6 21.6 2.4 C18.6 2 16.4 3 16 5.4 Z" fill="#b6f29a" stroke="#2c6a3c" stroke-width="1.1"/>'
                '<rect x="14.3" y="18" width="3.4" height="4.4" rx="1.7" fill="%s"/>'
                % (grad(p + "b", [(0, (250, 246, 232)), (1, (214, 206, 190))], 0, 0, 1, 0),
                   grad(p + "r", [(0, hi), (1, lo)]), p, "#6e6452", p, ol, "#6e6452", "#6e6452"))
    if kind == "trophy":
        g = RAMPS["gold"]
        go = hexc(outline(g[1]))
        return ('<defs>%s</defs>'
                '<path d="M9 6 C3 6 3.5 14 10.5 14.5" fill="none" stroke="%s" stroke-width="3.6"/>'
                '<path d="M23 6 C29 6 28.5 14 21.5 14.5" fill="none" stroke="%s" stroke-width="3.6"/>'
                '<path d="M9 6 C3 6 3.5 14 10.5 14.5" fill="none" stroke="%s" stroke-width="1.6"/>'
                '<path d="M23 6 C29 6 28.5 14 21.5 14.5" fill="none" stroke="%s" stroke-width="1.6"/>'
                '<path d="M8 3.5 L24 3.5 L23 12 C22.4 17 19.5 19.5 16 19.5 C12.5 19.5 9.6 17 9 12 Z" fill="url(#%sg)" stroke="%s" stroke-width="1.6" stroke-linejoin="round"/>'
                '<path d="M14.3 19 L17.7 19 L18.4 24 L13.6 24 Z" fill="%s" stroke="%s" stroke-width="1.4" stroke-linejoin="round"/>'
                '<rect x="10" y="24" width="12" height="5" rx="1.2" fill="%s" stroke="%s" stroke-width="1.5"/>'
                '<path d="%s" fill="#ffffff"/>'
                '<path d="M11.3 6 L11.8 12" stroke="#ffffff" stroke-width="1.5" stroke-linecap="round" opacity="0.8"/>'
                % (grad(p + "g", [(0, g[0]), (0.6, g[1]), (1, g[2])], 0, 0, 1, 0), go, go,
                   hexc(g[1]), hexc(g[1]), p, go, hexc(g[2]), go, hexc(RAMPS["wood"][1]),
                   hexc(outline(RAMPS["wood"][1])), star_path(16, 10.5, 3.6, 1.3, 5)))
    if kind == "picture":
        w = RAMPS["wood"]
        return ('<defs>%s</defs>'
                '<rect x="3.5" y="5" width="25" height="21" rx="2" fill="%s" stroke="%s" stroke-width="1.6"/>'
                '<rect x="7" y="8.5" width="18" height="14" fill="url(#%ss)"/>'
                '<path d="M7 22.5 L12.5 15 L16 19 L19.5 14 L25 22.5 Z" fill="#6cc878" stroke="#2c6a3c" stroke-width="1"/>'
                '<circle cx="12" cy="12" r="2" fill="#fff4b0"/>'
                '<rect x="7" y="8.5" width="18" height="14" fill="none" stroke="%s" stroke-width="1.2"/>'
                '<path d="M5 6.6 L27 6.6" stroke="%s" stroke-width="1" opacity="0.9"/>'
                % (grad(p + "s", [(0, (176, 216, 255)), (1, (226, 240, 255))]), hexc(w[1]),
                   hexc(outline(w[1])), p, hexc(outline(w[1])), hexc(w[0])))
    if kind == "gear":
        teeth = []
        for i in range(8):
            a = i * 45
            teeth.append('<rect x="13.2" y="1.8" width="5.6" height="7" rx="1.2" transform="rotate(%d 16 16)"/>' % a)
        return ('<defs>%s</defs>'
                '<g fill="%s" stroke="%s" stroke-width="3">%s<circle cx="16" cy="16" r="10.5"/></g>'
                '<g fill="url(#%sg)">%s<circle cx="16" cy="16" r="10.5"/></g>'
                '<circle cx="16" cy="16" r="4.2" fill="%s" stroke="%s" stroke-width="1.6"/>'
                '<path d="M9.6 11.6 A7.6 7.6 0 0 1 15 8.4" fill="none" stroke="#ffffff" stroke-width="1.6" stroke-linecap="round" opacity="0.85"/>'
                % (grad(p + "g", [(0, hi), (1, lo)], 0, 0, 1, 1), ol, ol, "".join(teeth), p,
                   "".join(teeth), hexc(shade(lo, 0.8)), ol))
    raise ValueError(kind)


# ---------------------------------------------------------------- title buttons

BUTTONS = {
    # name: (size, ramp, icon, title, caption)
    "main": ((192, 96), RAMPS["water"], "tower", "メインタワー", "全100階の蒼い塔"),
    "sub": ((192, 96), RAMPS["leaf"], "sprout", "初心の塔", "はじめての方へ"),
    "record": ((192, 96), ((255, 214, 150), (236, 160, 72), (190, 108, 44)), "trophy", "記録", "登頂のランキング"),
    "flag": ((192, 96), RAMPS["lavender"], "picture", "ギャラリー", "集めた資料を見る"),
    "option": ((96, 96), ((196, 214, 232), (132, 156, 190), (88, 108, 146)), "gear", "オプション", None),
    "exit": ((96, 32), RAMPS["fire"], None, "終了", None),
}

# frame states: 0 idle, 1 hover, 2 pressed
def plate(w, h, ramp, state, radius):
    hi, base, lo = ramp
    if state == 1:
        hi, base, lo = shade(hi, 1.25), shade(base, 1.18), shade(lo, 1.12)
    if state == 2:
        hi, base, lo = shade(hi, 0.9), shade(base, 0.88), shade(lo, 0.86)
    m = 4 if h > 40 else 2
    dy = (2 if h > 40 else 1) if state == 2 else 0
    x0, y0, x1, y1 = m, m - 1 + dy, w - m, h - m - 1 + dy
    cv = Canvas(w, h, ss=4)
    if state == 1:   # warm glow around the plate
        g = sd_rrect(cv, x0, y0, x1, y1, radius)
        cv.paint(np.clip(1 - g / (m + 0.5), 0, 1) ** 1.2 * (g > 0), (255, 236, 150), alpha=1.0)
    if state != 2:   # drop shadow
        s = sd_rrect(cv, x0 + 1, y0 + 2, x1 + 1, y1 + 2, radius)
        cv.paint(cv.cover(s), (20, 24, 60), alpha=0.35)
    d = sd_rrect(cv, x0, y0, x1, y1, radius)
    ol = outline(ramp[1])
    cv.paint(cv.cover(d), ol)
    if state == 1:
        cv.paint(cv.cover(d + 1.6), cv.vgrad((255, 250, 214), (246, 200, 84), y0, y1), mode="replace")
        cv.paint(cv.cover(d + 3.2), shade(hi, 1.3), mode="replace")
    else:
        cv.paint(cv.cover(d + 1.6), shade(hi, 1.35), mode="replace")
    body = cv.vgrad(hi, lo, y0 + 2, y1 - 2)
    cv.paint(cv.cover(d + (4.2 if state == 1 else 2.8)), body, mode="replace")
    # gloss on the upper part
    gl = sd_rrect(cv, x0 + 5, y0 + 4, x1 - 5, y0 + (y1 - y0) * 0.46, max(2, radius - 4))
    fade = np.clip((y0 + (y1 - y0) * 0.46 - cv.y) / ((y1 - y0) * 0.4), 0, 1)
    cv.paint(cv.cover(gl) * fade, (255, 255, 255), alpha=0.32 if state != 2 else 0.16)
    if state == 2:   # inner shadow at the top when pressed in
        sh = np.clip(1 - (cv.y - y0 - 2.8) / 5, 0, 1) * cv.cover(d + 2.8)
        cv.paint(sh, shade(lo, 0.6), alpha=0.45)
    return cv.image(), dy, ol


def title_button(name):
    (w, h), ramp, icon, title, caption = BUTTONS[name]
    frames = []
    for state in range(3):
        img, dy, ol = plate(w, h, ramp, state, 14 if h > 40 else 9)
        stroke = ol + (255,)
        if w == 192:
            # icon in a round badge on the left; title above, caption below,
            # the middle band left free for a label the game may draw there
            cv = Canvas(w, h, ss=4)
            bd = sd_circle(cv, 38, 47 + dy, 25)
            cv.paint(cv.cover(bd), ol)
            cv.paint(cv.cover(bd + 1.6), cv.vgrad((255, 255, 255), (226, 232, 246), 22 + dy, 72 + dy),
                     mode="replace")
            img = Image.alpha_composite(img, cv.image())
            ic = svg_to_image(svg_doc(44, 44, icon_svg(icon, ramp, "i"), (0, 0, 32, 32)), 44, 44)
            img = over(img, ic, (16, 25 + dy))
            tx = 125
            size = 26
            while font(size).getlength(title) > 100:
                size -= 1
            img = Image.alpha_composite(img, text_layer((w, h), title, font(size),
                                                        (tx, 28 + dy), (255, 255, 255), 3, stroke, "mm"))
            # divider
            cv = Canvas(w, h, ss=4)
            ln = sd_rrect(cv, 80, 47.5 + dy, 170, 49 + dy, 0.7)
            cv.paint(cv.cover(ln), (255, 255, 255), alpha=0.55)
            img = Image.alpha_composite(img, cv.image())
            img = Image.alpha_composite(img, text_layer((w, h), caption, font(12), (tx, 67 + dy),
                                                        (255, 255, 255), 2, stroke, "mm"))
        elif h == 96:   # option: gear in a badge over a small label
            cv = Canvas(w, h, ss=4)
            bd = sd_circle(cv, 48, 38 + dy, 24)
            cv.paint(cv.cover(bd), ol)
            cv.paint(cv.cover(bd + 1.6), cv.vgrad((255, 255, 255), (226, 232, 246), 14 + dy, 62 + dy),
                     mode="replace")
            img = Image.alpha_composite(img, cv.image())
            ic = svg_to_image(svg_doc(40, 40, icon_svg(icon, ramp, "i"), (0, 0, 32, 32)), 40, 40)
            img = over(img, ic, (28, 18 + dy))
            img = Image.alpha_composite(img, text_layer((w, h), title, font(14), (48, 76 + dy),
                                                        (255, 255, 255), 2, stroke, "mm"))
        else:           # exit: a short word
            img = Image.alpha_composite(img, text_layer((w, h), title, font(16), (48, 14.5 + dy),
                                                        (255, 255, 255), 2, stroke, "mm"))
        frames.append(img)
    return sheet(frames, 1)


# ---------------------------------------------------------------- record row button

def rank_button():
    """Drawn over a record board: clear in the middle so the board's text shows."""
    W, H = 560, 64
    frames = []
    for state in range(3):
        cv = Canvas(W, H, ss=2)
        d = sd_rrect(cv, 0, 0, W, H, 4)
        inner = -d   # distance from the edge, inside
        if state == 0:
            ring = np.maximum(d + 0.5, -(d + 1.5))
            cv.paint(cv.cover(ring), (200, 220, 255), alpha=0.35)
        else:
            col = (150, 200, 255) if state == 1 else (255, 214, 110)
            glow = np.clip(1 - inner / 14, 0, 1) ** 1.5 * cv.cover(d)
            cv.paint(glow, col, alpha=0.55 if state == 1 else 0.6)
            cv.paint(cv.cover(d), col, alpha=0.10 if state == 1 else 0.16)
            ring = np.maximum(d + 0.3, -(d + 2.3))
            cv.paint(cv.cover(ring), (240, 248, 255) if state == 1 else (255, 236, 160), alpha=0.95)
        frames.append(cv.image())
    return sheet(frames, 1)


# ---------------------------------------------------------------- main

def main():
    for name, style in WINDOWS.items():
        save_png(window_frame(style), "data/image/window/%s.png" % name)
    save_png(action_bar(), "data/image/ActionBar.png")
    save_png(condition_labels(), "data/image/condition.png")
    save_png(element_icons(), "data/image/ElementIcon.png")
    save_png(element_chart(), "data/image/Element.png")
    save_png(logo(), "data/image/Logo.png")
    for name in BUTTONS:
        save_png(title_button(name), "data/image/button/button_%s.png" % name)
    save_png(rank_button(), "data/image/RankButton.png")


if __name__ == "__main__":
    main()
