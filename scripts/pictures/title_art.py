#!/usr/bin/env python3
"""Writes the game's emblem pictures and the main menu's ground:

- data/pictures/welcome.svg (320 x 180): the welcome's dark ground, and
  data/pictures/welcome_mark.svg (120 x 120): its emblem, a quill laid across a crosshair in a
  ring; the game draws the emblem at one size and writes the title and "tap to continue" below it;
- data/icons/quillor.svg (256 x 256): the app icon, the same emblem on a rounded primary square;
- data/pictures/menu_background.svg (1240 x 360): a calm dark ground of slanted bands and faint
  hexagons. The menu draws it three times the screen's height and slides it sideways by up to
  900 units, so the pattern repeats evenly along the whole width.

Run from the repository root: python3 scripts/pictures/title_art.py
"""
import math
import os

BACKGROUND = "#0E1116"
SURFACE = "#171C24"
RAISED = "#202733"
LINE = "#2E3746"
PRIMARY = "#4078FF"
ACCENT = "#FD3F5A"
TEXT = "#E8ECF2"


def quill(feather, underside, shaft, nib):
    """A quill along the x axis, nib at x = -64 and tip at x = 58: the vane's upper half in the
    feather colour, its lower half in the underside colour, split by the shaft."""
    return (
        f'<path d="M-34 0C-14-12 18-24 58 0Z" fill="{feather}"/>'
        f'<path d="M-34 0H58C34 7 2 13-34 0Z" fill="{underside}"/>'
        f'<path d="M-50 0H50" stroke="{shaft}" stroke-width="2.5" stroke-linecap="round"/>'
        f'<path d="M-64 0L-50-4.5L-44 0L-50 4.5Z" fill="{nib}"/>'
    )


def crosshair(colour, width):
    return (f'<circle r="38" fill="none" stroke="{colour}" stroke-width="{width}"/>'
            f'<path d="M0-52V-26M0 26V52M-52 0H-26M26 0H52" stroke="{colour}" '
            f'stroke-width="{width}" stroke-linecap="round"/>')


def emblem(ring, feather, underside, shaft, nib, ring_width=4):
    return (crosshair(ring, ring_width)
            + f'<g transform="rotate(-40)">{quill(feather, underside, shaft, nib)}</g>')


def welcome():
    """The welcome's ground: the game draws it over the whole screen, keeping its proportions,
    and the emblem (welcome_mark) at one size above the title, whatever the screen's shape."""
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 320 180" width="320" '
            'height="180"><defs>'
            '<linearGradient id="s" x1="0%" y1="0%" x2="0%" y2="100%">'
            f'<stop offset="0" stop-color="#131926"/><stop offset="1" stop-color="{BACKGROUND}"/>'
            '</linearGradient>'
            '<radialGradient id="g" cx="50%" cy="40%" r="40%">'
            f'<stop offset="0" stop-color="{PRIMARY}" stop-opacity="0.22"/>'
            f'<stop offset="1" stop-color="{PRIMARY}" stop-opacity="0"/></radialGradient>'
            '</defs><rect width="320" height="180" fill="url(#s)"/>'
            '<rect width="320" height="180" fill="url(#g)"/></svg>\n')


def welcome_mark():
    """The emblem in its ring on a clear ground, 120 x 120."""
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="-60 -60 120 120" width="120" '
            'height="120">'
            f'<circle r="58" fill="none" stroke="{LINE}" stroke-width="1"/>'
            f'<g transform="scale(0.9)">'
            f'{emblem(PRIMARY, TEXT, "#AEB8CA", BACKGROUND, ACCENT)}</g></svg>\n')


def app_icon():
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 256 256" width="256" '
            'height="256"><defs>'
            '<linearGradient id="b" x1="0%" y1="0%" x2="100%" y2="100%">'
            f'<stop offset="0" stop-color="{PRIMARY}"/><stop offset="1" stop-color="#1D3A8C"/>'
            '</linearGradient></defs>'
            '<rect x="8" y="8" width="240" height="240" rx="56" fill="url(#b)"/>'
            '<g transform="translate(128 128) scale(1.55)">'
            f'{emblem("#FFFFFF", "#FFFFFF", "#C9D6F5", "#1D3A8C", ACCENT, 7)}</g></svg>\n')


def hexagon(cx, cy, r):
    pts = [(cx + r * math.cos(math.radians(60 * k)), cy + r * math.sin(math.radians(60 * k)))
           for k in range(6)]
    return "M" + "L".join(f"{x:.1f} {y:.1f}" for x, y in pts) + "Z"


def menu_background():
    width, height, period = 1240, 360, 310  # 1240 holds four whole periods
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1240 360" width="1240" '
             'height="360"><defs>'
             '<linearGradient id="s" x1="0%" y1="0%" x2="0%" y2="100%">'
             f'<stop offset="0" stop-color="#11151C"/><stop offset="1" stop-color="#0B0E12"/>'
             '</linearGradient></defs>'
             f'<rect width="{width}" height="{height}" fill="url(#s)"/>']
    slant = 220
    for k in range(-1, width // period + 2):
        x = k * period
        parts.append(f'<path d="M{x} 0H{x + 130}L{x + 130 - slant} 360H{x - slant}Z" '
                     f'fill="{SURFACE}" fill-opacity="0.7"/>')
        parts.append(f'<path d="M{x + 170} 0H{x + 200}L{x + 200 - slant} 360H{x + 170 - slant}Z" '
                     f'fill="{RAISED}" fill-opacity="0.35"/>')
        parts.append(f'<path d="M{x + 130} 0L{x + 130 - slant} 360" stroke="{PRIMARY}" '
                     'stroke-opacity="0.10" stroke-width="1.5"/>')
    # faint hexagons in drifting clusters, repeating with the period
    r = 16
    dx, dy = 1.5 * r, math.sqrt(3) * r
    hexes = []
    for col in range(int(width / dx) + 2):
        for row in range(int(height / dy) + 2):
            cx = col * dx
            cy = row * dy + (dy / 2 if col % 2 else 0)
            phase = 2 * math.pi * cx / period
            if math.sin(phase + cy / 70) + 0.6 * math.cos(cy / 45 - phase) > 1.05:
                hexes.append(hexagon(cx, cy, r - 2))
    parts.append(f'<path d="{"".join(hexes)}" fill="none" stroke="{LINE}" stroke-opacity="0.45" '
                 'stroke-width="1"/>')
    parts.append("</svg>\n")
    return "".join(parts)


def main():
    with open(os.path.join("data", "pictures", "welcome.svg"), "w") as f:
        f.write(welcome())
    with open(os.path.join("data", "pictures", "welcome_mark.svg"), "w") as f:
        f.write(welcome_mark())
    with open(os.path.join("data", "pictures", "menu_background.svg"), "w") as f:
        f.write(menu_background())
    os.makedirs(os.path.join("data", "icons"), exist_ok=True)
    with open(os.path.join("data", "icons", "quillor.svg"), "w") as f:
        f.write(app_icon())


if __name__ == "__main__":
    main()
