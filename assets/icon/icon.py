#!/usr/bin/python3
"""The desktop icons: ruz on a round badge with a scarlet rim, one drawing per size.

256 px: ruz from the waist up raising her glowing wand, the pale blue tower
behind her under a drifting sky. 64 px: only her face under the hat on a plain
sky, with a dark silhouette line around her so that she reads at that size.
Both use the heroine's own figure code. The drawings are written to
assets/icon/icon-<size>.svg and rendered with rsvg-convert into dist/icons/.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
sys.path.insert(0, os.path.join(HERE, "..", "heroine"))
import palette as pal  # noqa: E402
import heroine as h  # noqa: E402

R = pal.RAMPS
APP_ID = "io.github.hiryo.hiryo"
RIM = R["fire"]  # scarlet: the 緋 of the title


def badge(cx, cy, r, rim_width):
    """Sky gradient disc (defs, disc) and its scarlet rim, drawn over the contents."""
    hi, base, sh = R["sky"]
    defs = ('<radialGradient id="sky" cx="0.36" cy="0.3" r="0.8">'
            '<stop offset="0" stop-color="%s"/><stop offset="0.55" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></radialGradient>'
            '<clipPath id="disc"><circle cx="%s" cy="%s" r="%s"/></clipPath>'
            % (pal.hexc(hi), pal.hexc(base), pal.hexc(sh), h.f1(cx), h.f1(cy), h.f1(r)))
    disc = '<circle cx="%s" cy="%s" r="%s" fill="url(#sky)"/>' % (h.f1(cx), h.f1(cy), h.f1(r))
    w = rim_width
    rim = ('<circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-width="%s"/>'
           '<circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-width="%s"/>'
           '<circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-width="%s" stroke-opacity="0.8"/>'
           % (h.f1(cx), h.f1(cy), h.f1(r), pal.hexc(pal.outline(RIM[2])), h.f1(w + 2 * max(1.0, w * 0.18)),
              h.f1(cx), h.f1(cy), h.f1(r), pal.hexc(RIM[1]), h.f1(w),
              h.f1(cx - w * 0.12), h.f1(cy - w * 0.12), h.f1(r), pal.hexc(RIM[0]), h.f1(w * 0.3)))
    return defs, disc, rim


def silhouette_filter(fid, radius, colour):
    """Grows the drawing's shape by `radius` and lays it under the drawing in `colour`."""
    return ('<filter id="%s" x="-20%%" y="-20%%" width="140%%" height="140%%">'
            '<feMorphology in="SourceAlpha" operator="dilate" radius="%s" result="grown"/>'
            '<feFlood flood-color="%s"/><feComposite in2="grown" operator="in" result="line"/>'
            '<feMerge><feMergeNode in="line"/><feMergeNode in="SourceGraphic"/></feMerge></filter>'
            % (fid, h.f1(radius), pal.hexc(colour)))


def cloud(cx, cy, s, alpha):
    """A soft cloud of three puffs."""
    puffs = ((0, 0, 1.0), (-0.9, 0.25, 0.7), (0.95, 0.3, 0.62))
    return "".join('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#ffffff" fill-opacity="%s"/>'
                   % (h.f1(cx + dx * s), h.f1(cy + dy * s), h.f1(k * s), h.f1(k * s * 0.62), h.f1(alpha))
                   for dx, dy, k in puffs)


def tower(x, top, bottom, half_top, half_bottom):
    """The pale blue tower: a tapering shaft with bands, windows and a spire."""
    hi, base, sh = R["tower"]
    line = pal.outline(sh)
    out = ['<linearGradient id="shaft" x1="0" y1="0" x2="1" y2="0">'
           '<stop offset="0" stop-color="%s"/><stop offset="0.45" stop-color="%s"/>'
           '<stop offset="1" stop-color="%s"/></linearGradient>' % (pal.hexc(hi), pal.hexc(base), pal.hexc(sh))]
    shaft = h.P((x - half_top, top), (x + half_top, top), (x + half_bottom, bottom), (x - half_bottom, bottom))
    out.append('<path d="%s" fill="url(#shaft)" stroke="%s" stroke-width="2" stroke-linejoin="round"/>'
               % (shaft, pal.hexc(line)))
    # bands and windows up the shaft
    n = 6
    for i in range(1, n + 1):
        t = i / (n + 1)
        y = top + (bottom - top) * t
        half = half_top + (half_bottom - half_top) * t
        out.append('<path d="M %s,%s L %s,%s" stroke="%s" stroke-width="1.6" stroke-opacity="0.7"/>'
                   % (h.f1(x - half), h.f1(y), h.f1(x + half), h.f1(y), pal.hexc(sh)))
        wy = y - (bottom - top) / (n + 1) * 0.55
        ww = 2.2 + 2.2 * t
        out.append('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s"/>'
                   % (h.f1(x - ww / 2 + half * 0.15), h.f1(wy - ww), h.f1(ww), h.f1(ww * 1.9), h.f1(ww / 2),
                      pal.hexc(R["water"][2])))
    # the spire above the top floor, with a glint at its tip
    spire = h.P((x - half_top - 3, top + 1), (x, top - 26), (x + half_top + 3, top + 1))
    out.append('<path d="%s" fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"/>'
               % (spire, pal.hexc(R["water"][1]), pal.hexc(line)))
    out.append(h.sparkle(x, top - 26, 7, (255, 255, 255), 0.95))
    return "".join(out)


def icon_256():
    ink = h.Ink()
    cx, cy, r = 128, 146, 100
    defs, disc, rim = badge(cx, cy, r, 9)
    p = h.pose(eyes="open", mouth="smile", front_arm=(100, -4), wand=124, glow=1.0,
               back_arm=(16, 20), lean=-3, head_tilt=-4, hat_tilt=-9, cape=2.0, hair=1.4, cape_lift=1.5, seed=2)
    k = 3.5
    girl = '<g transform="translate(102,%s) scale(%s)">%s</g>' % (h.f1(128 + 38 * k), h.f1(k), h.figure_svg(ink, p, True))
    back = (disc +
            cloud(70, 112, 26, 0.75) + cloud(196, 196, 30, 0.6) + cloud(90, 222, 22, 0.5) +
            tower(194, 104, 260, 8, 19) +
            h.sparkle(64, 78, 8, (255, 255, 255), 0.9) + h.sparkle(48, 178, 5, (255, 255, 255), 0.8))
    # her hat and wand may rise over the rim; the rest stays inside the disc
    body = ('<defs>%s<clipPath id="frame"><circle cx="%d" cy="%d" r="%d"/><rect x="0" y="0" width="256" height="%d"/>'
            '</clipPath></defs>'
            '<g clip-path="url(#disc)">%s</g>%s'
            '<g clip-path="url(#frame)">%s</g>'
            % (defs, cx, cy, r - 1, cy - 40, back, rim, girl))
    return h.document(body, 256, 256)


def icon_64():
    ink = h.Ink()
    cx, cy, r = 32, 37, 25
    defs, disc, rim = badge(cx, cy, r, 3.2)
    p = h.pose(eyes="open", mouth="smile", hat_tilt=-8)
    head = ('<g filter="url(#line)"><g transform="translate(31.5,41) scale(1.62)">%s</g></g>'
            % h.head_svg(ink, p, True))
    body = ('<defs>%s%s<clipPath id="frame"><circle cx="%d" cy="%d" r="%s"/><rect x="0" y="0" width="64" height="%d"/>'
            '</clipPath></defs>'
            '%s%s%s<g clip-path="url(#frame)">%s</g>'
            % (defs, silhouette_filter("line", 0.9, pal.outline(R["hair"][2])), cx, cy, h.f1(r - 0.5), cy - 4,
               disc, h.sparkle(50, 48, 3.4, (255, 255, 255), 0.95), rim, head))
    return h.document(body, 64, 64)


def main():
    root = os.path.dirname(os.path.dirname(HERE))
    for size, draw in ((64, icon_64), (256, icon_256)):
        svg = draw()
        with open(os.path.join(HERE, "icon-%d.svg" % size), "w", encoding="utf-8") as f:
            f.write(svg + "\n")
        img = pal.svg_to_image(svg, size, size)
        pal.save_png(img, os.path.join(root, "dist", "icons", "%s-%d.png" % (APP_ID, size)))


if __name__ == "__main__":
    main()
