"""Shared colours and small helpers for every image generator.

Every image of the game draws from these ramps so that the heroine, the
enemies, the effects and the interface look like one game. Light comes from
the top left; outlines are a dark shade of the fill, never pure black.
"""
import io
import os
import subprocess

from PIL import Image

# Interface element colours; art sits near them.
FIRE = (232, 112, 112)
LEAF = (112, 232, 112)
WATER = (112, 112, 232)
NONE = (255, 255, 255)

# Material ramps: (highlight, base, shadow). Outline = shade(base, 0.45).
RAMPS = {
    "fire":   ((255, 196, 140), (238, 112, 84), (178, 58, 58)),
    "flame":  ((255, 244, 170), (255, 178, 72), (226, 92, 48)),
    "leaf":   ((186, 244, 150), (112, 206, 104), (58, 146, 84)),
    "water":  ((176, 214, 255), (104, 148, 232), (66, 88, 186)),
    "ice":    ((232, 248, 255), (178, 220, 246), (120, 168, 214)),
    "stone":  ((214, 214, 222), (160, 160, 174), (108, 108, 124)),
    "lavender": ((226, 214, 250), (178, 160, 226), (122, 104, 178)),
    "skin":   ((255, 236, 222), (250, 210, 186), (222, 164, 140)),
    "hair":   ((160, 84, 92), (118, 52, 70), (78, 32, 52)),       # ruz: deep crimson-brown
    "witch":  ((108, 92, 172), (72, 58, 132), (44, 34, 92)),       # hat and cape
    "cloth":  ((255, 250, 240), (236, 228, 214), (196, 184, 170)),
    "wood":   ((206, 150, 96), (162, 106, 62), (112, 70, 40)),
    "gold":   ((255, 240, 150), (240, 198, 78), (184, 134, 40)),
    "poison": ((214, 150, 240), (164, 92, 204), (108, 52, 150)),
    "tower":  ((214, 236, 252), (160, 204, 240), (104, 152, 208)),  # the pale blue tower
    "sky":    ((214, 238, 255), (148, 204, 248), (96, 160, 232)),
    "night":  ((92, 84, 150), (52, 46, 100), (28, 24, 60)),
}

OUTLINE_FACTOR = 0.45


def shade(rgb, f):
    """Scale a colour towards black (f < 1) or white (f > 1)."""
    if f <= 1:
        return tuple(max(0, min(255, round(c * f))) for c in rgb)
    return tuple(max(0, min(255, round(c + (255 - c) * (f - 1)))) for c in rgb)


def outline(rgb):
    return shade(rgb, OUTLINE_FACTOR)


def hexc(rgb, alpha=None):
    """SVG colour string."""
    s = "#%02x%02x%02x" % tuple(rgb[:3])
    return s if alpha is None else s + ("%02x" % round(alpha * 255))


def svg_to_image(svg, width, height):
    """Render an SVG document to an RGBA image of the given pixel size."""
    png = subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height), "-f", "png"],
                         input=svg.encode("utf-8"), stdout=subprocess.PIPE, check=True).stdout
    return Image.open(io.BytesIO(png)).convert("RGBA")


def sheet(cells, columns):
    """Paste equal-sized cells row by row, left to right, into one image."""
    w, h = cells[0].size
    rows = (len(cells) + columns - 1) // columns
    out = Image.new("RGBA", (w * columns, h * rows), (0, 0, 0, 0))
    for i, c in enumerate(cells):
        out.paste(c, ((i % columns) * w, (i // columns) * h))
    return out


def save_png(img, path):
    """Write an RGBA PNG under the repository root, creating folders."""
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    full = path if os.path.isabs(path) else os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    img.save(full, "PNG")
    return full
