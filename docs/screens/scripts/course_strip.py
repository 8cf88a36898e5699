#!/usr/bin/env python3
"""Makes the README's strip of one course: runs course_strip.gw headless with a capture every
1.5 s and writes five of the frames, at half size, as docs/screens/course_1.png ... _5.png.

    python3 docs/screens/scripts/course_strip.py [GAME]   # default build/release/src/app/groundworks

Standard library only: the frames are read and written as plain 8-bit PNGs.
"""

import os
import struct
import subprocess
import sys
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
FRAMES = [1, 2, 4, 6, 9]  # lead-in, gate, swing, narrow passage, arrival


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, width = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                raise ValueError(f"{path}: only 8-bit RGB or RGBA frames are read")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, channels, rows


def half(width, height, channels, rows):
    """Every 2 x 2 block averaged into one RGB pixel."""
    out = []
    for y in range(0, height - 1, 2):
        r0, r1 = rows[y], rows[y + 1]
        line = bytearray()
        for x in range(0, width - 1, 2):
            i, j = x * channels, (x + 1) * channels
            for k in range(3):
                line.append((r0[i + k] + r0[j + k] + r1[i + k] + r1[j + k] + 2) // 4)
        out.append(line)
    return width // 2, height // 2, out


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(
            ">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + bytes(r) for r in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2,
                                                                   0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    game = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build/release/src/app/groundworks")
    with tempfile.TemporaryDirectory() as tmp:
        frames = os.path.join(tmp, "frames")
        subprocess.run([game, "--headless", "--quiet", "--data-dir", os.path.join(tmp, "data"),
                        "--script", os.path.join(HERE, "course_strip.gw"), "--capture", frames,
                        "--capture-every", "1.5"], check=True, stdout=subprocess.DEVNULL)
        for n, k in enumerate(FRAMES, 1):
            src = os.path.join(frames, f"frame_{k:04d}.png")
            dst = os.path.join(ROOT, "docs", "screens", f"course_{n}.png")
            write_png(dst, *half(*read_png(src)))
            print("wrote", os.path.relpath(dst, ROOT))
    return 0


if __name__ == "__main__":
    sys.exit(main())
