#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes a Windows icon file that holds the given square PNG pictures as they are.

    ico_from_pngs.py OUT.ico A.png B.png ...

An .ico since Windows Vista may keep each size as a whole PNG file: a 6-byte header, a 16-byte
directory entry per picture (width and height, 0 meaning 256; 32 bits per pixel; the size and
offset of its data), then the PNG files one after the other.
"""
import struct
import sys


def png_size(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        raise SystemExit("not a PNG file")
    return struct.unpack(">II", data[16:24])


def main(out, pngs):
    pictures = [open(p, "rb").read() for p in pngs]
    header = struct.pack("<HHH", 0, 1, len(pictures))
    offset = len(header) + 16 * len(pictures)
    entries = b""
    for data in pictures:
        width, height = png_size(data)
        if width != height or width > 256:
            raise SystemExit(f"{width}x{height}: an icon is square, at most 256 pixels")
        entries += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(out, "wb") as f:
        f.write(header + entries + b"".join(pictures))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2:])
