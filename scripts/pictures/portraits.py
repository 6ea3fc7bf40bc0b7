#!/usr/bin/env python3
"""Writes the player portraits data/pictures/portrait*.svg (96 x 96).

A portrait is a head-and-shoulders silhouette on a raised disc, ringed in the role's colour,
with the role's emblem on a small badge. Each role also has its own headgear, so the five
roles differ in outline as well as in colour. The match screen greys a fallen player's
portrait by halving it, so the silhouette is kept light.

Run from the repository root: python3 scripts/pictures/portraits.py
"""
import math
import os

OUT = os.path.join("data", "pictures")

SURFACE = "#202733"
LINE = "#2E3746"
SKIN = "#D5DBE5"
BODY = "#A9B3C4"
GEAR = "#4A5568"

# Ring and badge colour per role; the generic portrait has no badge.
ROLES = {
    "portrait": "#8A94A6",
    "portrait_entry": "#FD3F5A",
    "portrait_igl": "#F5B942",
    "portrait_sniper": "#4078FF",
    "portrait_support": "#3BD67F",
    "portrait_lurk": "#9D7BFF",
}

CX, CY, R = 48, 48, 43  # the disc inside the ring


def arc_point(x, lower=True):
    """The point of the disc's edge at abscissa x (lower half by default)."""
    dy = math.sqrt(R * R - (x - CX) ** 2)
    return x, CY + dy if lower else CY - dy


def shoulders():
    # Shoulders rise from the disc's lower edge; their base follows the edge, since the
    # renderer has no clipping.
    x0, y0 = arc_point(14)
    x1, y1 = arc_point(82)
    return (f'<path d="M{x0:.1f} {y0:.1f}C16 70 28 62 48 62C68 62 80 70 {x1:.1f} {y1:.1f}'
            f'A{R} {R} 0 0 1 {x0:.1f} {y0:.1f}Z" fill="{BODY}"/>')


NECK = f'<path d="M41 52h14v12h-14z" fill="{BODY}"/>'
HEAD = f'<ellipse cx="48" cy="40" rx="13" ry="15" fill="{SKIN}"/>'

# Headgear per role, drawn over the head.
GEARS = {
    "portrait": "",
    # a helmet with a rim
    "portrait_entry": (f'<path d="M34 37C34 26 40 21 48 21C56 21 62 26 62 37Z" fill="{GEAR}"/>'
                       f'<rect x="32" y="34" width="32" height="5" rx="2.5" fill="{GEAR}"/>'),
    # a headset with a microphone boom
    "portrait_igl": (f'<path d="M33 40C33 27 40 21 48 21C56 21 63 27 63 40" fill="none" '
                     f'stroke="{GEAR}" stroke-width="3" stroke-linecap="round"/>'
                     f'<rect x="29" y="35" width="7" height="12" rx="3" fill="{GEAR}"/>'
                     f'<rect x="60" y="35" width="7" height="12" rx="3" fill="{GEAR}"/>'
                     f'<path d="M32 46C32 52 38 54 44 53" fill="none" stroke="{GEAR}" '
                     f'stroke-width="3" stroke-linecap="round"/>'),
    # a cap with its peak to the side
    "portrait_sniper": (f'<path d="M35 36C35 27 41 24 48 24C55 24 61 27 61 36Z" fill="{GEAR}"/>'
                        f'<path d="M58 34H72C72 37 68 38 61 38Z" fill="{GEAR}"/>'),
    # a beanie with a turned-up band
    "portrait_support": (f'<path d="M35 34C35 25 41 21 48 21C55 21 61 25 61 34Z" fill="{GEAR}"/>'
                         f'<rect x="34" y="31" width="28" height="6" rx="3" fill="{GEAR}"/>'
                         f'<circle cx="48" cy="20" r="3" fill="{GEAR}"/>'),
    # a hood around the face, falling onto the shoulders
    "portrait_lurk": (f'<path d="M29 64C26 42 32 20 48 19C64 20 70 42 67 64C61 62 58 60 56 56'
                      f'C57 50 58 46 58 43C58 36 54 31 48 31C42 31 38 36 38 43C38 46 39 50 40 56'
                      f'C38 60 35 62 29 64Z" fill="{GEAR}"/>'),
}

# The role emblem, drawn white inside a badge of radius 12 centred on (74, 74).
BADGE = (74, 74)
EMBLEMS = {
    "portrait": "",
    "portrait_entry": '<path d="M68 74h10M74 69l5 5-5 5M67 69v10"/>',
    "portrait_igl": '<path d="M67 79h14M67 77l1-8 4 4 2-5 2 5 4-4 1 8z" stroke-width="2"/>',
    "portrait_sniper": '<circle cx="74" cy="74" r="5"/><path d="M74 66v4M74 78v4M66 74h4M78 74h4"/>',
    "portrait_support": '<path d="M74 66l6 2v5c0 4-3 6-6 8c-3-2-6-4-6-8v-5z" stroke-width="2"/>',
    "portrait_lurk": '<path d="M66 74c4-5 12-5 16 0c-4 5-12 5-16 0z" stroke-width="2"/>'
                     '<circle cx="74" cy="74" r="1.6" fill="#fff"/>',
}


def portrait(key, colour):
    parts = [
        '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 96 96" width="96" height="96">',
        '<defs><radialGradient id="d" cx="50%" cy="30%" r="70%">'
        f'<stop offset="0" stop-color="#2A3342"/><stop offset="1" stop-color="{SURFACE}"/>'
        '</radialGradient></defs>',
        f'<circle cx="{CX}" cy="{CY}" r="{R}" fill="url(#d)"/>',
    ]
    parts += [NECK, shoulders()]
    parts += [HEAD, GEARS[key]]
    parts.append(f'<circle cx="{CX}" cy="{CY}" r="{R + 1.5}" fill="none" stroke="{colour}" '
                 'stroke-width="3"/>')
    if EMBLEMS[key]:
        bx, by = BADGE
        parts.append(f'<circle cx="{bx}" cy="{by}" r="13" fill="{colour}" stroke="#0E1116" '
                     'stroke-width="3"/>')
        parts.append('<g fill="none" stroke="#fff" stroke-width="2.5" stroke-linecap="round" '
                     f'stroke-linejoin="round">{EMBLEMS[key]}</g>')
    parts.append("</svg>")
    return "".join(parts) + "\n"


def main():
    for key, colour in ROLES.items():
        with open(os.path.join(OUT, key + ".svg"), "w") as f:
            f.write(portrait(key, colour))


if __name__ == "__main__":
    main()
