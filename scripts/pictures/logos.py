#!/usr/bin/env python3
"""Writes the tournament logos data/pictures/<key>.svg (128 x 128) for the calendar's event
keys. All are invented marks without lettering, in one style: a badge of its own outline on the
raised surface colour, edged in the logo's colour, with one bold glyph in that colour.

Run from the repository root: python3 scripts/pictures/logos.py
"""
import math
import os

OUT = os.path.join("data", "pictures")
RAISED = "#202733"
EDGE = 4  # the edge's width: 2 units on a 64-unit icon


def star_points(cx, cy, outer, inner, count, turn=-90):
    pts = []
    for k in range(2 * count):
        r = outer if k % 2 == 0 else inner
        a = math.radians(turn + 180 * k / count)
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return " ".join(pts)


def hexagon(r):
    return " ".join(f"{64 + r * math.cos(math.radians(60 * k - 90)):.1f},"
                    f"{64 + r * math.sin(math.radians(60 * k - 90)):.1f}" for k in range(6))


BADGES = {
    "disc": '<circle cx="64" cy="64" r="56"/>',
    "square": '<rect x="10" y="10" width="108" height="108" rx="28"/>',
    "hexagon": f'<polygon points="{hexagon(58)}" stroke-linejoin="round"/>',
    "shield": '<path d="M64 8L112 24V60C112 90 90 110 64 120C38 110 16 90 16 60V24Z" '
              'stroke-linejoin="round"/>',
}

LOGOS = {
    # a crown on a disc
    "iem": ("disc", "#F5B942",
            '<polygon points="30,84 34,46 50,64 64,38 78,64 94,46 98,84" stroke-linejoin="round"/>'
            '<rect x="30" y="88" width="68" height="8" rx="3"/>'),
    # a five-pointed star on a rounded square
    "star": ("square", "#5B9BFF", f'<polygon points="{star_points(64, 67, 40, 17, 5)}"/>'),
    # three rising chevrons on a hexagon
    "esl": ("hexagon", "#4078FF",
            '<path d="M40 92L64 74L88 92M40 70L64 52L88 70M40 48L64 30L88 48" fill="none" '
            'stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>'),
    # a lightning bolt on a disc
    "hype": ("disc", "#FD3F5A", '<polygon points="70,22 38,70 60,70 54,106 90,54 68,54 76,22"/>'),
    # a burst on a rounded square
    "blast": ("square", "#E0A23B", f'<polygon points="{star_points(64, 64, 42, 22, 10)}"/>'
              f'<circle cx="64" cy="64" r="13" fill="{RAISED}"/>'),
    # a cut gem on a shield
    "dh": ("shield", "#3BD67F",
           '<polygon points="64,34 88,58 64,96 40,58"/>'
           f'<path d="M40 58H88M64 34L56 58L64 96L72 58Z" fill="none" stroke="{RAISED}" '
           'stroke-width="3" stroke-linejoin="round"/>'),
}


def logo(badge, colour, glyph):
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 128 128" width="128" '
            f'height="128"><g fill="{RAISED}" stroke="{colour}" stroke-width="{EDGE}">'
            f'{BADGES[badge]}</g><g fill="{colour}" stroke="{colour}">{glyph}</g></svg>\n')


def main():
    for key, (badge, colour, glyph) in LOGOS.items():
        with open(os.path.join(OUT, key + ".svg"), "w") as f:
            f.write(logo(badge, colour, glyph))


if __name__ == "__main__":
    main()
