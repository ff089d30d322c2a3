#!/usr/bin/env python3
"""Draws Velmora's built-in sticker pictures with plain geometry and writes them next to this
script: six still PNGs (256x256 RGBA), an animated GIF (star_spin.gif) and an animated PNG
(heart_beat.png), each animation 12 frames of 80 ms, 128x128, looping forever.

Only the standard library is used: zlib for the PNG streams and a small LZW encoder for GIF.
Run it again after changing a drawing; the outputs are committed.
"""

import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SS = 4  # supersampling per axis for antialiased edges


# --- geometry -------------------------------------------------------------------------------

def in_polygon(x, y, pts):
    inside = False
    j = len(pts) - 1
    for i in range(len(pts)):
        xi, yi = pts[i]
        xj, yj = pts[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def star_points(cx, cy, outer, inner, n=5, angle=-math.pi / 2):
    pts = []
    for k in range(2 * n):
        r = outer if k % 2 == 0 else inner
        a = angle + k * math.pi / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def in_heart(x, y, cx, cy, size):
    # The classic implicit heart (x^2 + y^2 - 1)^3 - x^2 y^3 <= 0, y pointing up.
    u = (x - cx) / size
    v = -(y - cy) / size
    return (u * u + v * v - 1.0) ** 3 - u * u * v ** 3 <= 0.0


def in_circle(x, y, cx, cy, r):
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def in_round_rect(x, y, x0, y0, x1, y1, r):
    if x < x0 or x > x1 or y < y0 or y > y1:
        return False
    dx = max(x0 + r - x, 0, x - (x1 - r))
    dy = max(y0 + r - y, 0, y - (y1 - r))
    return dx * dx + dy * dy <= r * r


# --- rasterising ----------------------------------------------------------------------------

def render(size, layers):
    """layers: list of (test(x, y) -> bool, (r, g, b)); later layers paint over earlier ones.
    Returns rows of RGBA bytes with straight (non-premultiplied) alpha."""
    rows = []
    n = SS * SS
    for py in range(size):
        row = bytearray()
        for px in range(size):
            acc = [0, 0, 0, 0]
            for sy in range(SS):
                for sx in range(SS):
                    x = px + (sx + 0.5) / SS
                    y = py + (sy + 0.5) / SS
                    colour = None
                    for test, c in layers:
                        if test(x, y):
                            colour = c
                    if colour is not None:
                        acc[0] += colour[0]
                        acc[1] += colour[1]
                        acc[2] += colour[2]
                        acc[3] += 1
            if acc[3] == 0:
                row += b"\0\0\0\0"
            else:
                row += bytes((acc[0] // acc[3], acc[1] // acc[3], acc[2] // acc[3], (255 * acc[3] + n // 2) // n))
        rows.append(bytes(row))
    return rows


# --- PNG and APNG ---------------------------------------------------------------------------

def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def png_stream(rows):
    raw = b"".join(b"\0" + r for r in rows)
    return zlib.compress(raw, 9)


def write_png(path, size, rows):
    ihdr = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", png_stream(rows)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def write_apng(path, size, frames, delay_ms):
    ihdr = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    out = [b"\x89PNG\r\n\x1a\n", chunk(b"IHDR", ihdr), chunk(b"acTL", struct.pack(">II", len(frames), 0))]
    seq = 0
    for i, rows in enumerate(frames):
        # fcTL: sequence, width, height, x, y, delay num/den, dispose op (background), blend op (source).
        out.append(chunk(b"fcTL", struct.pack(">IIIIIHHBB", seq, size, size, 0, 0, delay_ms, 1000, 1, 0)))
        seq += 1
        stream = png_stream(rows)
        if i == 0:
            out.append(chunk(b"IDAT", stream))
        else:
            out.append(chunk(b"fdAT", struct.pack(">I", seq) + stream))
            seq += 1
    out.append(chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(b"".join(out))


# --- GIF ------------------------------------------------------------------------------------

def lzw_encode(indices, min_code_size):
    clear = 1 << min_code_size
    end = clear + 1
    out = bytearray()
    bit_buf = 0
    bit_len = 0

    def emit(code, width):
        nonlocal bit_buf, bit_len
        bit_buf |= code << bit_len
        bit_len += width
        while bit_len >= 8:
            out.append(bit_buf & 0xFF)
            bit_buf >>= 8
            bit_len -= 8

    width = min_code_size + 1
    table = {(i,): i for i in range(clear)}
    next_code = end + 1
    emit(clear, width)
    prefix = (indices[0],)
    for px in indices[1:]:
        candidate = prefix + (px,)
        if candidate in table:
            prefix = candidate
            continue
        emit(table[prefix], width)
        if next_code < 4096:
            table[candidate] = next_code
            next_code += 1
            if next_code - 1 == (1 << width) and width < 12:
                width += 1
        else:
            emit(clear, width)
            table = {(i,): i for i in range(clear)}
            next_code = end + 1
            width = min_code_size + 1
        prefix = (px,)
    emit(table[prefix], width)
    emit(end, width)
    if bit_len:
        out.append(bit_buf & 0xFF)
    return bytes(out)


def write_gif(path, size, frames, palette, delay_cs):
    """frames: lists of palette indices (row-major); index 0 is transparent."""
    out = bytearray(b"GIF89a")
    out += struct.pack("<HHBBB", size, size, 0xF0 | 0x01, 0, 0)  # global table of 4 entries
    table = list(palette) + [(0, 0, 0)] * (4 - len(palette))
    for r, g, b in table[:4]:
        out += bytes((r, g, b))
    out += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"  # loop forever
    for indices in frames:
        # Graphic control: dispose to background, transparent index 0.
        out += b"\x21\xF9\x04" + bytes((0x09,)) + struct.pack("<H", delay_cs) + b"\x00\x00"
        out += b"\x2C" + struct.pack("<HHHHB", 0, 0, size, size, 0)
        min_code = 2
        data = lzw_encode(indices, min_code)
        out.append(min_code)
        for i in range(0, len(data), 255):
            block = data[i:i + 255]
            out.append(len(block))
            out += block
        out.append(0)
    out.append(0x3B)
    with open(path, "wb") as f:
        f.write(bytes(out))


# --- the stickers ---------------------------------------------------------------------------

def stills():
    s = 256
    c = s / 2
    red, gold, orange, dark = (232, 48, 72), (255, 200, 40), (255, 140, 30), (40, 30, 30)
    star = star_points(c, c + 8, 118, 48)
    bolt = [(150, 8), (60, 140), (118, 140), (92, 248), (200, 104), (140, 104), (176, 8)]
    petals = [(c + 70 * math.cos(k * math.pi / 3), c + 70 * math.sin(k * math.pi / 3)) for k in range(6)]
    return {
        "heart": [(lambda x, y: in_heart(x, y, c, c + 4, 100), red)],
        "star": [(lambda x, y: in_polygon(x, y, star), gold)],
        "smiley": [
            (lambda x, y: in_circle(x, y, c, c, 120), gold),
            (lambda x, y: in_circle(x, y, c - 42, c - 30, 16) or in_circle(x, y, c + 42, c - 30, 16), dark),
            (lambda x, y: in_circle(x, y, c, c + 10, 78) and not in_circle(x, y, c, c + 10, 62) and y > c + 30, dark),
        ],
        "bolt": [(lambda x, y: in_polygon(x, y, bolt), orange)],
        "bubble": [
            (lambda x, y: in_round_rect(x, y, 12, 28, 244, 188, 40) or in_polygon(x, y, [(60, 180), (110, 180), (44, 244)]),
             (70, 130, 230)),
            (lambda x, y: in_round_rect(x, y, 24, 40, 232, 176, 30) or in_polygon(x, y, [(70, 172), (100, 172), (60, 224)]),
             (255, 255, 255)),
        ],
        "flower": [
            (lambda x, y: any(in_circle(x, y, px, py, 52) for px, py in petals), (240, 110, 170)),
            (lambda x, y: in_circle(x, y, c, c, 46), gold),
        ],
    }


def star_spin_frames():
    s = 128
    frames = []
    for i in range(12):
        # 6 degrees per frame: twelve frames turn the star by 72 degrees, one full symmetry step.
        pts = star_points(s / 2, s / 2, 60, 25, angle=-math.pi / 2 + math.radians(6 * i))
        inner = star_points(s / 2, s / 2, 50, 20, angle=-math.pi / 2 + math.radians(6 * i))
        indices = []
        for py in range(s):
            for px in range(s):
                x, y = px + 0.5, py + 0.5
                if in_polygon(x, y, inner):
                    indices.append(1)
                elif in_polygon(x, y, pts):
                    indices.append(2)
                else:
                    indices.append(0)
        frames.append(indices)
    return frames


def heart_beat_frames():
    s = 128
    frames = []
    for i in range(12):
        scale = 1.0 + 0.12 * math.sin(2 * math.pi * i / 12)
        frames.append(render(s, [(lambda x, y, k=scale: in_heart(x, y, s / 2, s / 2 + 2, 46 * k), (232, 48, 72))]))
    return frames


def main():
    for name, layers in stills().items():
        write_png(os.path.join(HERE, name + ".png"), 256, render(256, layers))
    write_gif(os.path.join(HERE, "star_spin.gif"), 128, star_spin_frames(),
              [(0, 0, 0), (255, 200, 40), (200, 120, 20)], 8)
    write_apng(os.path.join(HERE, "heart_beat.png"), 128, heart_beat_frames(), 80)


if __name__ == "__main__":
    main()
