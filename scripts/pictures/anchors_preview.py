#!/usr/bin/env python3
"""Draws the radar anchors of data/ui.json over each map radar, to check by eye that every
zone's anchors lie on its place: T opening-duel anchors orange, CT ones blue, later-round ones
white. Writes <out>/<map>_anchors.svg and, with the svgpng tool, a PNG beside each.

Run from the repository root:
python3 scripts/pictures/anchors_preview.py OUT_DIR [path/to/svgpng]
"""
import json
import os
import subprocess
import sys

COLOURS = {"positionsTT": "#E0A23B", "positionsCT": "#5B9BFF", "positionsANY": "#FFFFFF"}
ZONE_RINGS = {"asite": "#FD3F5A", "bsite": "#F5B942", "mid": "#3BD67F"}


def main():
    out = sys.argv[1]
    tool = sys.argv[2] if len(sys.argv) > 2 else None
    os.makedirs(out, exist_ok=True)
    with open(os.path.join("data", "ui.json")) as f:
        maps = json.load(f)["maps"]
    for m in maps:
        with open(os.path.join("data", "pictures", m["radar"] + ".svg")) as f:
            svg = f.read().rstrip()
        marks = []
        for group, fill in COLOURS.items():
            for zone, ring in ZONE_RINGS.items():
                for x, y in m[group][zone]:
                    marks.append(f'<circle cx="{x}" cy="{y}" r="2.6" fill="{fill}" '
                                 f'stroke="{ring}" stroke-width="0.8"/>')
        svg = svg[: -len("</svg>")] + "".join(marks) + "</svg>\n"
        path = os.path.join(out, m["map"].lower() + "_anchors.svg")
        with open(path, "w") as f:
            f.write(svg)
        if tool:
            subprocess.run([tool, path[:-4] + ".png", "512", "512", path], check=True,
                           stdout=subprocess.DEVNULL)


if __name__ == "__main__":
    main()
