#!/usr/bin/python3
"""Writes the gallery's texts: assets/gallery/GalleryName.txt (the list of
materials, four lines each: name, unlock condition, comment, key; '#' lines
are comments) and assets/gallery/texts/<key>.txt (the material texts), all
UTF-8, become CP932 files under data/gallery/."""
import pathlib

HERE = pathlib.Path(__file__).resolve().parent
OUT = HERE.parent.parent / "data" / "gallery"
MATERIALS = 31
SPECIAL = {"Record", "Ending"}  # the statistics page and the ending replay: no text file


def write(path, lines):
    data = ("\r\n".join(lines) + "\r\n").encode("cp932")
    path.parent.mkdir(parents=True, exist_ok=True)
    if not path.exists() or path.read_bytes() != data:
        path.write_bytes(data)
    print(path.relative_to(HERE.parent.parent))


names = [l for l in (HERE / "GalleryName.txt").read_text(encoding="utf-8").splitlines() if not l.startswith("#")]
if len(names) != 4 * MATERIALS:
    raise SystemExit(f"GalleryName.txt: {len(names)} lines, want {4 * MATERIALS} (four per material)")
keys = names[3::4]
for i, line in enumerate(names):
    if len(line.encode("cp932")) > 255:
        raise SystemExit(f"GalleryName.txt: line {i + 1} is longer than 255 bytes")
for key in keys:
    if not key.isascii() or not key.isalnum():
        raise SystemExit(f"GalleryName.txt: key '{key}' is not a plain name of letters and digits")
    if key not in SPECIAL and not (HERE / "texts" / f"{key}.txt").exists():
        raise SystemExit(f"GalleryName.txt: key '{key}' has no texts/{key}.txt")
write(OUT / "GalleryName.txt", names)
for src in sorted((HERE / "texts").glob("*.txt")):
    if src.stem not in keys:
        raise SystemExit(f"{src.name}: no material names it")
    write(OUT / src.name, src.read_text(encoding="utf-8").splitlines())
