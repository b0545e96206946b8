#!/usr/bin/python3
"""Writes the game's CSV tables: UTF-8 sources under assets/tables/ become
CP932 files under data/distribution/ (same folder names), one line a floor.
Lines starting with '#' are the sources' comments and are dropped.
A folder with a bands.py describes its tables band by band: it is run first
and writes that folder's sources."""
import pathlib
import runpy

SRC = pathlib.Path(__file__).resolve().parent
OUT = SRC.parent.parent / "data" / "distribution"

for bands in sorted(SRC.glob("*/bands.py")):
    runpy.run_path(str(bands), run_name="__main__")

for src in sorted(SRC.glob("*/*.csv")):
    lines = [l for l in src.read_text(encoding="utf-8").splitlines() if not l.startswith("#")]
    dst = OUT / src.parent.name / src.name
    dst.parent.mkdir(parents=True, exist_ok=True)
    dst.write_bytes(("\r\n".join(lines) + "\r\n").encode("cp932"))
    print(dst.relative_to(SRC.parent.parent))
