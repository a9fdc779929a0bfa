"""Tiny image input/output: 24-bit BMP read/write and RGB PNG write.

Pixels are lists of rows, each row a list of (r, g, b) tuples, top row first.
"""
import struct
import zlib


def write_bmp(path, pixels):
    height = len(pixels)
    width = len(pixels[0])
    row_bytes = width * 3
    pad = (4 - row_bytes % 4) % 4
    body = bytearray()
    # BMP rows run bottom-up, BGR, each padded to four bytes.
    for row in reversed(pixels):
        for r, g, b in row:
            body += bytes((b, g, r))
        body += b"\0" * pad
    header = struct.pack("<2sIHHI", b"BM", 54 + len(body), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0,
                       len(body), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + body)


def read_bmp(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:2] != b"BM":
        raise ValueError("%s: not a BMP file" % path)
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height, _planes, bpp = struct.unpack_from("<iiHH", data, 18)
    if bpp != 24:
        raise ValueError("%s: %d bits per pixel, expected 24" % (path, bpp))
    bottom_up = height > 0
    height = abs(height)
    stride = (width * 3 + 3) // 4 * 4
    rows = []
    for y in range(height):
        start = offset + y * stride
        row = []
        for x in range(width):
            b, g, r = data[start + 3 * x:start + 3 * x + 3]
            row.append((r, g, b))
        rows.append(row)
    if bottom_up:
        rows.reverse()
    return rows


def write_png(path, pixels):
    height = len(pixels)
    width = len(pixels[0])
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for p in row:
            raw += bytes(p)

    def chunk(kind, payload):
        c = struct.pack(">I", len(payload)) + kind + payload
        return c + struct.pack(">I", zlib.crc32(kind + payload) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)
