#!/usr/bin/python3
"""Writes the game's CSV tables: UTF-8 sources under assets/tables/ become
CP932 files under data/distribution/ (same folder names), one line a floor.
Lines starting with '#' are the sources' comments and are dropped."""
import pathlib

SRC = pathlib.Path(__file__).resolve().parent
OUT = SRC.parent.parent / "data" / "distribution"

for src in sorted(SRC.glob("*/*.csv")):
    lines = [l for l in src.read_text(encoding="utf-8").splitlines() if not l.startswith("#")]
    dst = OUT / src.parent.name / src.name
    dst.parent.mkdir(parents=True, exist_ok=True)
    dst.write_bytes(("\r\n".join(lines) + "\r\n").encode("cp932"))
    print(dst.relative_to(SRC.parent.parent))
