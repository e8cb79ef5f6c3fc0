#!/usr/bin/env python3
"""Writes the files of this folder with Pillow, zlib and zipfile, so that our readers are also tried on files
that our writers did not make. ImageFileTest.cpp knows the pattern."""
import os
import struct
import zipfile
import zlib

from PIL import Image, ImageOps

WIDTH, HEIGHT = 19, 17


def index(x, y):
    return (x // 3 + y) % 16


def color(x, y):
    return palette(index(x, y))


def palette(i):
    return (17 * i, 255 - 16 * i, 5 * i)


def image(mode, value):
    result = Image.new(mode, (WIDTH, HEIGHT))
    result.putdata([value(x, y) for y in range(HEIGHT) for x in range(WIDTH)])
    return result


def interlaced_png():
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    passes = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]
    rows = b"".join(b"\0" + b"".join(bytes(color(x, y)) for x in range(left, WIDTH, across))
                    for left, top, across, down in passes for y in range(top, HEIGHT, down))
    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 2, 0, 0, 1)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")


os.chdir(os.path.dirname(os.path.abspath(__file__)))
rgb = image("RGB", color)
rgba = image("RGBA", lambda x, y: color(x, y) + (15 * y,))
grey = image("L", lambda x, y: color(x, y)[0])
mapped = image("P", index)
mapped.putpalette([channel for i in range(16) for channel in palette(i)] + [0] * (3 * 240))

rgb.save("rgb.tga")
rgba.save("rgba-rle.tga", compression="tga_rle", orientation=1, id_section=b"made elsewhere")
grey.save("grey-rle.tga", compression="tga_rle")
mapped.save("mapped.tga")
mapped.save("odd-width.pcx")
mapped.save("interlaced.gif", interlace=True, transparency=3, optimize=False, comment="skip me")
rgba.save("rgba.png")
mapped.save("mapped4.png", bits=4)
mapped.save("mapped-alpha.png", transparency=bytes(255 * (i != 3) for i in range(16)))
image("I;16", lambda x, y: color(x, y)[0] * 257).save("grey16.png")
image("1", lambda x, y: 255 * (index(x, y) % 2)).save("grey1.png")
open("interlaced.png", "wb").write(interlaced_png())
rgb.save("progressive.jpg", quality=100, subsampling=0, progressive=True)
grey.save("grey.jpg", quality=100)
# FlashPix: YCbCr of the colour, and alpha. Pillow inverts all four channels as it saves CMYK.
planes = rgb.convert("YCbCr").split() + (rgba.getchannel("A"),)
Image.merge("CMYK", [ImageOps.invert(plane) for plane in planes]).save("alpha.jpg", quality=100)

with zipfile.ZipFile("pack.zip", "w") as pack:
    pack.writestr(zipfile.ZipInfo("Levels/"), "")
    pack.writestr(zipfile.ZipInfo("Levels/stored.txt"), "as it is")
    packed = zipfile.ZipInfo("Levels/packed.txt")
    packed.comment = b"a member's comment"
    packed.extra = struct.pack("<HHI", 0xCAFE, 4, 0)
    pack.writestr(packed, "ab" * 500, zipfile.ZIP_DEFLATED)
    pack.writestr(zipfile.ZipInfo("empty"), "", zipfile.ZIP_DEFLATED)
    pack.writestr(zipfile.ZipInfo("other-method"), "ab" * 500, zipfile.ZIP_BZIP2)
