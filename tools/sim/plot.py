#!/usr/bin/python3
"""Draws the defeats per floor of a hiryo-sim CSV as a bar chart PNG.

usage: tools/sim/plot.py climbs.csv deaths.png [player]
"""
import csv
import sys

from PIL import Image, ImageDraw, ImageFont

FONT = "/usr/share/fonts/truetype/migmix/migmix-2p-bold.ttf"


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    player = sys.argv[3] + " player, " if len(sys.argv) == 4 else ""
    rows = list(csv.DictReader(open(sys.argv[1], encoding="ascii")))
    deaths = [0] * 101
    cleared = 0
    for r in rows:
        if r["result"] == "fell":
            deaths[min(100, max(1, int(r["floor"])))] += 1
        elif r["result"] == "clear":
            cleared += 1
    w, h, left, bottom, top = 960, 420, 60, 50, 40
    img = Image.new("RGB", (w, h), (24, 20, 36))
    d = ImageDraw.Draw(img)
    try:
        font = ImageFont.truetype(FONT, 14)
    except OSError:
        font = ImageFont.load_default()
    peak = max(max(deaths), 1)
    plot_h = h - bottom - top
    bar = (w - left - 20) / 100
    for f in (30, 70, 100):  # keepers
        x = left + (f - 0.5) * bar
        d.line([(x, top), (x, h - bottom)], fill=(120, 60, 60))
    for f in range(1, 101):
        n = deaths[f]
        if n:
            x0 = left + (f - 1) * bar
            y0 = h - bottom - plot_h * n / peak
            d.rectangle([x0 + 1, y0, x0 + bar - 1, h - bottom], fill=(232, 112, 112))
    d.line([(left, h - bottom), (w - 20, h - bottom)], fill=(220, 220, 220))
    d.line([(left, top), (left, h - bottom)], fill=(220, 220, 220))
    for f in range(0, 101, 10):
        x = left + f * bar
        d.text((x - 8, h - bottom + 6), str(f), fill=(220, 220, 220), font=font)
    for k in range(0, peak + 1, max(1, peak // 5)):
        y = h - bottom - plot_h * k / peak
        d.text((left - 30, y - 8), str(k), fill=(220, 220, 220), font=font)
    title = "defeats per floor: %s%d climbs, %d cleared (keepers at 30, 70, 100)" % (player, len(rows), cleared)
    d.text((left, 12), title, fill=(255, 255, 255), font=font)
    d.text((w // 2 - 20, h - 22), "floor", fill=(220, 220, 220), font=font)
    img.save(sys.argv[2])


if __name__ == "__main__":
    main()
