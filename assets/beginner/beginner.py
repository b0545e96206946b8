#!/usr/bin/python3
"""Writes the beginner towers: each UTF-8 source assets/beginner/towers/<n>.txt
becomes data/BeginnerTower/<range>/BeginnerTower-<n>.csv (the stage) and
BeginnerTower-<n>.txt (its sign), both CP932.

A source is a list of 'key: value' lines ('#' lines are comments):
  title:    the tower's name (the sign's first line)
  tower:    floors, hit points, power, start floor, magic slots (0 = 8)
  magics:   her starting magics, internal names separated by ','
  unit:     kind,floor   (one line per unit)
  solution: a winning sequence of her actions, replayed by the tests:
            walk, turn, attack, cast N, forget N (N = slot from 0),
            any of them followed by *k for k times in a row
  mistake:  (optional) a sequence that must fail: the lesson matters
  sign:     the rest of the file, one sign line per source line
            (at most 13 lines of at most 36 CP932 bytes each,
            so the sign is never cut and fits the board)
"""
import pathlib

HERE = pathlib.Path(__file__).resolve().parent
OUT = HERE.parent.parent / "data" / "BeginnerTower"
SIGN_BYTES = 36
SIGN_LINES = 13  # the select screen's board has room for 13 lines above "CLEAR!"


def folder(n):
    first = (n - 1) // 10 * 10 + 1
    return f"{first}-{first + 9}"


def parse(path):
    tower = dict(units=[], sign=[], magics=[])
    lines = path.read_text(encoding="utf-8").splitlines()
    for i, line in enumerate(lines):
        if line.startswith("#") or not line.strip():
            continue
        key, _, value = line.partition(":")
        value = value.strip()
        if key == "sign":
            tower["sign"] = [l.rstrip() for l in lines[i + 1:] if not l.startswith("#")]
            break
        if key == "title":
            tower["title"] = value
        elif key == "tower":
            tower["numbers"] = [int(v) for v in value.split(",")]
        elif key == "magics":
            tower["magics"] = [v.strip() for v in value.split(",") if v.strip()]
        elif key == "unit":
            kind, floor = value.split(",")
            tower["units"].append((kind.strip(), int(floor)))
        elif key in ("solution", "mistake"):
            tower[key] = value
        else:
            raise SystemExit(f"{path}: line {i + 1}: unknown key '{key}'")
    for key in ("title", "numbers", "solution"):
        if key not in tower:
            raise SystemExit(f"{path}: no '{key}' line")
    while tower["sign"] and not tower["sign"][-1]:
        tower["sign"].pop()
    if len(tower["sign"]) > SIGN_LINES:
        raise SystemExit(f"{path}: the sign has {len(tower['sign'])} lines, at most {SIGN_LINES} fit")
    for line in [tower["title"]] + tower["sign"]:
        if len(line.encode("cp932")) > SIGN_BYTES:
            raise SystemExit(f"{path}: sign line longer than {SIGN_BYTES} bytes: {line}")
    return tower


def stage_text(n, t):
    floors, hp, power, start, slots = t["numbers"]
    out = [f"BeginnerTower-{n} floors,hp,power,start,slots",
           f"{floors},{hp},{power},{start},{slots}",
           ",".join(t["magics"]),
           "unit,floor"]
    out += [f"{kind},{floor}" for kind, floor in t["units"]]
    return out


def write(path, lines):
    path.parent.mkdir(parents=True, exist_ok=True)
    data = ("\r\n".join(lines) + "\r\n").encode("cp932")
    if not path.exists() or path.read_bytes() != data:
        path.write_bytes(data)
    print(path.relative_to(HERE.parent.parent))


def main():
    for src in sorted(HERE.glob("towers/*.txt"), key=lambda p: int(p.stem)):
        n = int(src.stem)
        t = parse(src)
        base = OUT / folder(n) / f"BeginnerTower-{n}"
        write(base.with_suffix(".csv"), stage_text(n, t))
        write(base.with_suffix(".txt"), [t["title"]] + t["sign"])


if __name__ == "__main__":
    main()
