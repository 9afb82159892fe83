#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Zigun developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Makes the page the web program is put into (Emscripten's shell file):
shell.html with everything the page shows inside it.

  @ZIGUN_FONTS@   the Liberation faces the designs use, cut down to Latin
                  and Cyrillic (pyftsubset), WOFF2 in data: URLs
  @ZIGUN_ICON@    the game window's icon, a PNG data: URL
  @ZIGUN_ASSETS@  the resources (picture, text) and the pointers as PNG
  @ZIGUN_PAGE@    page.js, the page's side of the platform

bundle.py --pyftsubset PATH --fonts DIR --assets DIR --work DIR shell.html out.html
Prints each part's weight in bytes as it goes into the page.
"""

import argparse
import base64
import json
import pathlib
import re
import struct
import subprocess
import sys
import zlib

# The faces the designs name: Times New Roman (bold italic) is Liberation
# Serif, the default font Liberation Sans.
FACES = [
    ("Liberation Sans", "normal", 400, "LiberationSans-Regular.ttf"),
    ("Liberation Serif", "italic", 700, "LiberationSerif-BoldItalic.ttf"),
]
# Basic Latin, Latin-1, Cyrillic, general punctuation (dashes, quotes), №.
UNICODES = "U+0020-007E,U+00A0-00FF,U+0400-045F,U+2010-2027,U+2030-203A,U+2116"
RESOURCES = ["pictures/portrait.jpg", "texts/programs.txt"]
POINTERS = ["pointers/link.xpm", "pointers/picture.xpm"]
ICON = "icons/mouse.xpm"


def xpm_pixels(path):
    """The XPM picture at path: width, height and RGBA rows."""
    strings = re.findall(r'"((?:[^"\\]|\\.)*)"', pathlib.Path(path).read_text())
    width, height, colours, cpp = (int(v) for v in strings[0].split()[:4])
    palette = {}
    for line in strings[1:1 + colours]:
        key, spec = line[:cpp], line[cpp:].split()
        value = spec[spec.index("c") + 1]
        if value.lower() == "none":
            palette[key] = (0, 0, 0, 0)
        else:
            rgb = int(value.lstrip("#"), 16)
            palette[key] = (rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF, 0xFF)
    rows = []
    for line in strings[1 + colours:1 + colours + height]:
        rows.append(bytes(c for x in range(width) for c in palette[line[x * cpp:(x + 1) * cpp]]))
    return width, height, rows


def png(width, height, rows):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    raw = b"".join(b"\x00" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def data_url(kind, data):
    return "data:%s;base64,%s" % (kind, base64.b64encode(data).decode("ascii"))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pyftsubset", required=True)
    parser.add_argument("--fonts", required=True)
    parser.add_argument("--assets", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("template")
    parser.add_argument("output")
    args = parser.parse_args()
    work = pathlib.Path(args.work)
    work.mkdir(parents=True, exist_ok=True)
    assets = pathlib.Path(args.assets)
    weights = {}

    faces = []
    for family, style, weight, file in FACES:
        out = work / (pathlib.Path(file).stem + ".woff2")
        subprocess.run([args.pyftsubset, str(pathlib.Path(args.fonts) / file),
                        "--unicodes=" + UNICODES, "--layout-features=kern,liga",
                        "--no-hinting", "--desubroutinize", "--drop-tables+=FFTM", "--flavor=woff2",
                        "--output-file=" + str(out)], check=True)
        url = data_url("font/woff2", out.read_bytes())
        weights["fonts"] = weights.get("fonts", 0) + len(url)
        faces.append("@font-face { font-family: '%s'; font-style: %s; font-weight: %d; "
                     "src: url(%s) format('woff2'); }" % (family, style, weight, url))

    icon = data_url("image/png", png(*xpm_pixels(assets / ICON)))
    resources = {}
    for name in RESOURCES:
        resources[name] = base64.b64encode((assets / name).read_bytes()).decode("ascii")
        part = "picture" if name.startswith("pictures/") else "text"
        weights[part] = weights.get(part, 0) + len(resources[name])
    pointers = {name: data_url("image/png", png(*xpm_pixels(assets / name))) for name in POINTERS}
    weights["pointers"] = sum(len(url) for url in pointers.values()) + len(icon)
    page = pathlib.Path(args.template).with_name("page.js").read_text()
    weights["page.js"] = len(page)

    html = pathlib.Path(args.template).read_text()
    for key, value in (("@ZIGUN_FONTS@", "\n".join(faces)), ("@ZIGUN_ICON@", icon),
                       ("@ZIGUN_ASSETS@", "const zigunAssets = "
                        + json.dumps({"resources": resources, "pointers": pointers}) + ";"),
                       ("@ZIGUN_PAGE@", page)):
        if key not in html:
            sys.exit("bundle.py: %s is not in %s" % (key, args.template))
        html = html.replace(key, value)
    pathlib.Path(args.output).write_text(html)
    for part, size in weights.items():
        print("bundle.py: %-9s %7d bytes" % (part, size))


if __name__ == "__main__":
    main()
