"""Readers for what a scripted run of the game leaves in its folder (see
game_runs.sh): state dumps, analytics events and PNG shots, and a list of
checks that fails the run with every broken one named.

The folder is the program's first argument (check_dumps passes it)."""

import json
import struct
import sys
import zlib

run_dir = sys.argv[1]


def dump(name):
    """The dump $run_dir/NAME.json as written."""
    with open(f"{run_dir}/{name}.json") as f:
        return json.load(f)


def load(name):
    """The dump $run_dir/NAME.json as (its preferences, its objects by scene path)."""
    state = dump(name)
    return state["prefs"], {o["path"]: o for o in state["objects"]}


def events(name):
    """The analytics event names of run NAME, in order."""
    with open(f"{run_dir}/{name}.jsonl") as f:
        return [json.loads(line)["name"] for line in f if line.strip()]


class Checks:
    """Collects failed checks; finish() prints them and exits 1, or prints the success line."""

    def __init__(self):
        self.failures = []

    def check(self, what, ok):
        if not ok:
            self.failures.append(what)

    def finish(self, success):
        if self.failures:
            for failure in self.failures:
                print("FAIL:", failure)
            sys.exit(1)
        print(success)


def differences(a, b, path="", tolerance=1e-4):
    """Where two dumps differ (numbers to within `tolerance`), as a list of lines."""
    if isinstance(a, float) or isinstance(b, float):
        same = isinstance(a, (int, float)) and isinstance(b, (int, float)) and abs(a - b) <= tolerance
        return [] if same else [f"{path}: {a} != {b}"]
    if isinstance(a, dict) and isinstance(b, dict):
        if a.keys() != b.keys():
            return [f"{path}: keys differ: {sorted(a.keys() ^ b.keys())}"]
        return [line for k in a for line in differences(a[k], b[k], f"{path}/{k}", tolerance)]
    if isinstance(a, list) and isinstance(b, list):
        if len(a) != len(b):
            return [f"{path}: {len(a)} != {len(b)} entries"]
        return [line for i, (x, y) in enumerate(zip(a, b)) for line in differences(x, y, f"{path}/{i}", tolerance)]
    return [] if a == b else [f"{path}: {a!r} != {b!r}"]


def read_png(path):
    """(width, height, pixels) of an 8-bit RGB or RGBA PNG (what the game's shot writes);
    pixels is one bytes object of RGB triples, row by row from the top."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path} is not a PNG")
    pos, idat, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError(f"{path}: only 8-bit RGB or RGBA, not interlaced")
    channels = 3 if colour == 2 else 4
    stride = width * channels
    raw = zlib.decompress(b"".join(idat))
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = row[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                row[i] = (row[i] + left) & 0xFF
            elif kind == 2:
                row[i] = (row[i] + up) & 0xFF
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                row[i] = (row[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        rows.append(bytes(row) if channels == 3 else bytes(b for i, b in enumerate(row) if i % 4 != 3))
        previous = row
    return width, height, b"".join(rows)
