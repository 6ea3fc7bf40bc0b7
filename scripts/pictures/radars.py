#!/usr/bin/env python3
"""Writes the seven map radars data/pictures/map_<map>_radar.svg (256 x 256) and the radar
anchors of data/ui.json, both from the plans below, so the markers always fall on the places
they name.

A plan is a top-down sketch: rooms and corridors (the floor), the two spawns, the A and B
sites and the middle. Each of the three anchor groups (TT, CT, ANY) gets ten anchors per zone,
ten units apart: the T player's opening-duel anchors on the half of the zone that faces the T
approach, the CT player's on the other half, and the later-round anchors on a grid shifted
half a step between the two.

Run from the repository root: python3 scripts/pictures/radars.py
"""
import json
import math
import os


PICTURES = os.path.join("data", "pictures")
UI_JSON = os.path.join("data", "ui.json")

GROUND = "#12161D"
GRID = "#1A2029"
TEXT = "#E8ECF2"
T_SIDE = "#E0A23B"
CT_SIDE = "#5B9BFF"
ACCENT = "#FD3F5A"

STEP = 10    # distance between neighbouring anchors
INSET = 6    # anchors keep this far from a zone's edge
PER_GROUP = 10


def mix(a, b, t):
    """Colour a moved a share t of the way towards colour b."""
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02X}" for x, y in zip(ca, cb))


# ---- Plans ----
# rooms: [x, y, w, h]; corridors: ([x, y] points, width); zones: [x, y, w, h] with the side the
# T players come from ("up", "down", "left", "right"); label: where the site letter sits.

MAPS = [
    {
        "map": "Mirage", "key": "mirage",  # a desert town of courtyards and domed houses
        "floor": "#4F4433",
        "rooms": [[150, 204, 74, 36], [92, 14, 72, 30], [166, 56, 72, 62], [16, 50, 68, 64],
                  [98, 108, 60, 54], [20, 150, 40, 40], [178, 138, 40, 34]],
        "corridors": [([196, 206], [196, 172], [206, 150], [206, 118], 18),
                      ([160, 222], [128, 222], [128, 162], 18),
                      ([98, 134], [50, 134], [50, 114], 16),
                      ([50, 50], [50, 29], [92, 29], 16),
                      ([164, 29], [202, 29], [202, 56], 16),
                      ([128, 108], [128, 44], 14),
                      ([158, 126], [178, 126], [178, 118], 14),
                      ([150, 234], [40, 234], [40, 190], 16),
                      ([40, 150], [40, 114], 16)],
        "tspawn": [150, 204, 74, 36], "ctspawn": [92, 14, 72, 30],
        "asite": ([166, 56, 72, 62], "down"), "bsite": ([16, 50, 68, 64], "down"),
        "mid": ([98, 108, 60, 54], "down"),
        "alabel": [226, 68], "blabel": [28, 62],
    },
    {
        "map": "Dust", "key": "dust",  # long straight streets between mud-brick walls
        "floor": "#56482C",
        "rooms": [[96, 212, 84, 34], [14, 14, 60, 30], [168, 18, 76, 62], [14, 92, 62, 62],
                  [100, 98, 56, 72], [190, 146, 42, 42]],
        "corridors": [([180, 230], [232, 230], [232, 80], 22),
                      ([156, 112], [196, 112], [196, 80], 16),
                      ([96, 230], [44, 230], [44, 154], 18),
                      ([100, 124], [76, 124], 16),
                      ([128, 98], [128, 30], [74, 30], 16),
                      ([128, 30], [168, 30], 16),
                      ([44, 44], [44, 92], 16),
                      ([128, 212], [128, 170], 20)],
        "tspawn": [96, 212, 84, 34], "ctspawn": [14, 14, 60, 30],
        "asite": ([168, 18, 76, 62], "down"), "bsite": ([14, 92, 62, 62], "right"),
        "mid": ([100, 98, 56, 72], "down"),
        "alabel": [232, 31], "blabel": [26, 104],
    },
    {
        "map": "Inferno", "key": "inferno",  # a hill town of narrow lanes and small squares
        "floor": "#4E3930",
        "rooms": [[16, 196, 70, 42], [176, 14, 64, 40], [168, 70, 70, 62], [78, 16, 66, 56],
                  [108, 140, 60, 54], [24, 100, 44, 40]],
        "corridors": [([86, 216], [120, 216], [120, 194], 16),
                      ([168, 160], [204, 160], [204, 132], 16),
                      ([60, 196], [46, 170], [46, 140], 14),
                      ([46, 100], [60, 80], [78, 60], 14),
                      ([144, 40], [176, 34], 14), ([208, 54], [208, 70], 16),
                      ([138, 140], [150, 110], [168, 100], 12),
                      ([68, 120], [94, 120], [110, 72], 12)],
        "tspawn": [16, 196, 70, 42], "ctspawn": [176, 14, 64, 40],
        "asite": ([168, 70, 70, 62], "down"), "bsite": ([78, 16, 66, 56], "down"),
        "mid": ([108, 140, 60, 54], "left"),
        "alabel": [226, 82], "blabel": [90, 28],
    },
    {
        "map": "Nuke", "key": "nuke",  # an industrial plant: one big hall, silos and yards
        "floor": "#3B4550",
        "rooms": [[196, 206, 48, 38], [60, 26, 120, 30], [56, 70, 70, 64], [150, 112, 70, 70],
                  [40, 156, 56, 50], [14, 26, 40, 40]],
        "corridors": [([196, 226], [68, 226], [68, 206], 18),
                      ([220, 206], [220, 182], 16),
                      ([40, 180], [24, 180], [24, 66], 16),
                      ([96, 170], [150, 170], 14),
                      ([126, 100], [150, 100], [150, 112], 14),
                      ([120, 56], [120, 70], 16), ([54, 44], [60, 44], 16),
                      ([180, 40], [236, 40], [236, 112], [220, 120], 16)],
        "tspawn": [196, 206, 48, 38], "ctspawn": [60, 26, 120, 30],
        "asite": ([56, 70, 70, 64], "down"), "bsite": ([150, 112, 70, 70], "down"),
        "mid": ([40, 156, 56, 50], "right"),
        "alabel": [70, 82], "blabel": [208, 124],
    },
    {
        "map": "Overpass", "key": "overpass",  # a park on a canal, crossed by a road bridge
        "floor": "#3C4A3D",
        "rooms": [[100, 214, 70, 30], [16, 14, 70, 30], [40, 48, 64, 58], [150, 90, 70, 66],
                  [94, 140, 56, 54], [190, 20, 50, 44]],
        "corridors": [([170, 228], [232, 228], [232, 156], 16),
                      ([100, 228], [40, 228], [40, 106], 16),
                      ([135, 214], [122, 194], 16),
                      ([150, 166], [185, 166], [185, 156], 14),
                      ([94, 160], [72, 160], [72, 106], 14),
                      ([86, 28], [190, 28], 14), ([215, 64], [215, 90], 14),
                      ([104, 76], [150, 100], 22)],
        "tspawn": [100, 214, 70, 30], "ctspawn": [16, 14, 70, 30],
        "asite": ([40, 48, 64, 58], "down"), "bsite": ([150, 90, 70, 66], "down"),
        "mid": ([94, 140, 56, 54], "down"),
        "alabel": [52, 60], "blabel": [208, 102],
    },
    {
        "map": "Vertigo", "key": "vertigo",  # the unfinished top floor of a high-rise
        "floor": "#3C4656",
        "rooms": [[24, 206, 90, 30], [150, 22, 82, 30], [26, 30, 72, 64], [156, 128, 74, 68],
                  [100, 108, 56, 56], [112, 60, 32, 28]],
        "corridors": [([62, 206], [62, 94], 18),
                      ([114, 222], [190, 222], [190, 196], 16),
                      ([128, 206], [128, 164], 16),
                      ([150, 37], [98, 37], 14),
                      ([212, 52], [212, 128], 16),
                      ([128, 108], [128, 52], 14),
                      ([156, 140], [150, 140], 14), ([100, 130], [70, 130], 14)],
        "tspawn": [24, 206, 90, 30], "ctspawn": [150, 22, 82, 30],
        "asite": ([26, 30, 72, 64], "down"), "bsite": ([156, 128, 74, 68], "down"),
        "mid": ([100, 108, 56, 56], "down"),
        "alabel": [38, 42], "blabel": [218, 140],
    },
    {
        "map": "Ancient", "key": "ancient",  # a temple in the jungle, among pools and roots
        "floor": "#374834",
        "rooms": [[14, 206, 72, 36], [170, 14, 72, 30], [20, 90, 66, 62], [170, 60, 70, 64],
                  [98, 104, 60, 60], [110, 30, 40, 36], [180, 166, 50, 40]],
        "corridors": [([50, 206], [50, 152], 16),
                      ([86, 224], [128, 224], [128, 164], 16),
                      ([86, 236], [205, 236], [205, 206], 16),
                      ([205, 166], [205, 124], 16),
                      ([98, 130], [86, 130], 14),
                      ([158, 118], [170, 110], 14),
                      ([205, 44], [205, 60], 16),
                      ([170, 30], [150, 40], 14),
                      ([130, 66], [130, 104], 14),
                      ([50, 90], [50, 48], [110, 48], 14)],
        "tspawn": [14, 206, 72, 36], "ctspawn": [170, 14, 72, 30],
        "asite": ([20, 90, 66, 62], "down"), "bsite": ([170, 60, 70, 64], "down"),
        "mid": ([98, 104, 60, 60], "down"),
        "alabel": [32, 102], "blabel": [228, 72],
    },
]


# ---- Scenery per map, drawn over the floor (and under it where marked "under") ----

def circles(points, r, fill, opacity=1.0):
    return "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{fill}" fill-opacity="{opacity}"/>'
                   for x, y in points)


def boxes(rects, fill, rx=1.5):
    return "".join(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" fill="{fill}"/>'
                   for x, y, w, h in rects)


def scenery(key, floor):
    dark = mix(floor, "#0E1116", 0.45)
    light = mix(floor, "#FFFFFF", 0.18)
    if key == "mirage":
        # domed roofs around the courtyards and a palm-ringed well in the middle
        return (circles([[74, 176], [232, 178], [150, 64], [90, 96]], 7, dark)
                + circles([[128, 135]], 6, light) + circles([[128, 135]], 3, dark)
                + boxes([[180, 100, 10, 10], [214, 82, 10, 10], [60, 96, 12, 8]], dark))
    if key == "dust":
        # crates on the sites and along the streets, a gate arch across the long road
        return (boxes([[196, 46, 12, 12], [208, 50, 8, 8], [40, 118, 12, 12], [56, 132, 8, 8],
                       [118, 136, 10, 10], [210, 160, 8, 14]], dark)
                + f'<path d="M220 196h24M220 192h24" stroke="{light}" stroke-width="2"/>'
                + circles([[90, 60], [160, 190], [236, 110]], 6, mix(floor, "#0E1116", 0.3)))
    if key == "inferno":
        # a fountain in the middle square, flower beds and a well in the lanes
        return (circles([[138, 168]], 9, light) + circles([[138, 168]], 5, "#2A4A5A")
                + boxes([[182, 110, 14, 6], [214, 92, 10, 10], [30, 110, 10, 10]], dark)
                + circles([[46, 160]], 4, dark))
    if key == "nuke":
        # silos in the yard, the hall's roof ribs and hazard stripes at the loading door
        return (circles([[196, 84], [226, 84]], 10, dark) + circles([[196, 84], [226, 84]], 5,
                                                                   light)
                + "".join(f'<path d="M{x} 116v62" stroke="{dark}" stroke-width="1.5"/>'
                          for x in range(160, 220, 12))
                + boxes([[68, 100, 12, 12], [100, 84, 10, 16]], dark)
                + "".join(f'<path d="M{x} 244l6-6" stroke="#F5B942" stroke-width="2" '
                          'stroke-opacity="0.5"/>' for x in range(200, 244, 8)))
    if key == "overpass":
        # the canal crossing the park (drawn under the floor) and trees on the lawns
        return {"under": '<path d="M8 116L248 62.9V96.9L8 150Z" fill="#1C3A52"/>'
                         '<path d="M8 116L248 62.9" stroke="#2C5676" stroke-width="2"/>',
                "over": circles([[60, 128], [24, 196], [160, 206], [226, 190]], 7, "#2B3B2A")
                + boxes([[60, 80, 12, 10], [170, 132, 10, 10]], dark)}
    if key == "vertigo":
        # the tower's slab with its open edge, scaffolding along it and a crane base
        return {"under": '<rect x="14" y="14" width="228" height="228" rx="4" fill="#1A202A" '
                         'stroke="#2E3746" stroke-width="2"/>'
                         + "".join(f'<path d="M{v} 14V242M14 {v}H242" stroke="#222937" '
                                   'stroke-width="1"/>' for v in range(46, 242, 32)),
                "over": "".join(f'<path d="M{x} 248V238" stroke="{light}" stroke-width="1.5"/>'
                                for x in range(122, 246, 12))
                + "".join(f'<path d="M248 {y}H238" stroke="{light}" stroke-width="1.5"/>'
                          for y in range(60, 120, 12))
                + boxes([[72, 70, 14, 14], [176, 160, 16, 16], [160, 60, 20, 20]], dark)
                + f'<path d="M160 60l20 20M180 60l-20 20" stroke="{light}" stroke-width="1.5"/>'}
    if key == "ancient":
        # pools and trees of the jungle under the floor, the temple's steps and pillars over it
        return {"under": '<ellipse cx="120" cy="196" rx="30" ry="14" fill="#1B3A40"/>'
                         '<ellipse cx="110" cy="82" rx="12" ry="9" fill="#1B3A40"/>'
                         + circles([[236, 140], [16, 30], [90, 190], [236, 236], [20, 176],
                                    [150, 82], [84, 70]], 12, "#1E2C1C"),
                "over": boxes([[108, 122, 40, 5], [112, 129, 32, 5], [116, 136, 24, 5]], light, 1)
                + circles([[104, 110], [152, 110], [104, 158], [152, 158]], 3.5, dark)
                + circles([[60, 142], [76, 100], [180, 114], [230, 114]], 4, dark)}
    return ""


# ---- Letters of the sites, as stroked paths around (0, 0), 18 units tall ----

LETTERS = {
    "A": "M-7 9L0-9L7 9M-4.3 3H4.3",
    "B": "M-6 9V-9H1C5-9 6.5-6.5 6.5-4.5C6.5-2 4.5 0 1 0H-6M1 0C5 0 7 2 7 4.5C7 7 5 9 1 9H-6",
}


def letter(char, x, y):
    return (f'<path transform="translate({x} {y})" d="{LETTERS[char]}" fill="none" stroke="{TEXT}" '
            'stroke-width="3.2" stroke-linecap="round" stroke-linejoin="round"/>')


def rect(r, **attrs):
    x, y, w, h = r
    extra = "".join(f' {k.replace("_", "-")}="{v}"' for k, v in attrs.items())
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}"{extra}/>'


def floor_pass(plan, colour, grow):
    """All rooms and corridors in one colour, each grown by `grow` units (the walls)."""
    out = []
    for r in plan["rooms"]:
        x, y, w, h = r
        out.append(rect([x - grow, y - grow, w + 2 * grow, h + 2 * grow], rx=3 + grow,
                        fill=colour))
    for c in plan["corridors"]:
        *points, width = c
        if width == 0:
            continue
        d = "M" + "L".join(f"{x} {y}" for x, y in points)
        out.append(f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{width + 2 * grow}"'
                   ' stroke-linejoin="round" stroke-linecap="square"/>')
    return "".join(out)


def radar_svg(plan):
    floor = plan["floor"]
    wall = mix(floor, "#FFFFFF", 0.2)
    site = mix(floor, "#FFFFFF", 0.10)
    extra = scenery(plan["key"], floor)
    under, over = (extra["under"], extra["over"]) if isinstance(extra, dict) else ("", extra)
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 256 256" width="256" '
             'height="256">',
             f'<rect width="256" height="256" rx="16" fill="{GROUND}"/>',
             "".join(f'<path d="M{v} 8V248M8 {v}H248" stroke="{GRID}" stroke-width="1"/>'
                     for v in range(32, 256, 32)),
             under, floor_pass(plan, wall, 1.5), floor_pass(plan, floor, 0)]
    for name, colour in (("tspawn", T_SIDE), ("ctspawn", CT_SIDE)):
        parts.append(rect(plan[name], rx=3, fill=colour, fill_opacity="0.22"))
    for zone in ("asite", "bsite"):
        parts.append(rect(plan[zone][0], rx=3, fill=site, stroke=ACCENT, stroke_opacity="0.75",
                          stroke_width="2"))
    parts.append(over)
    parts.append(letter("A", *plan["alabel"]))
    parts.append(letter("B", *plan["blabel"]))
    parts.append("</svg>")
    return "".join(parts) + "\n"


# ---- Anchors ----

def lattice(zone, shift):
    x, y, w, h = zone
    x0, y0 = x + INSET + shift, y + INSET + shift
    points = []
    py = y0
    while py <= y + h - INSET + 1e-9:
        px = x0
        while px <= x + w - INSET + 1e-9:
            points.append((round(px, 1), round(py, 1)))
            px += STEP
        py += STEP
    return points


def towards(direction, point):
    """How far a point lies towards the T approach."""
    x, y = point
    return {"down": y, "up": -y, "left": -x, "right": x}[direction]


def spread(points, count):
    """count points spread over the list's area: each next one the farthest from those taken,
    starting from the one nearest the middle."""
    if len(points) < count:
        raise SystemExit(f"zone too small: {len(points)} anchors for {count}")
    mx = sum(p[0] for p in points) / len(points)
    my = sum(p[1] for p in points) / len(points)
    taken = [min(points, key=lambda p: (math.dist(p, (mx, my)), p))]
    while len(taken) < count:
        rest = [p for p in points if p not in taken]
        taken.append(max(rest, key=lambda p: (min(math.dist(p, q) for q in taken), p)))
    return sorted(taken, key=lambda p: (p[1], p[0]))


def clear_of(points, label):
    """The points that leave the site letter uncovered."""
    if label is None:
        return points
    return [p for p in points if abs(p[0] - label[0]) > 10 or abs(p[1] - label[1]) > 13]


def anchors(zone, direction, label=None):
    grid = clear_of(lattice(zone, 0), label)
    if len(grid) < 2 * PER_GROUP:
        raise SystemExit(f"zone {zone} holds only {len(grid)} anchors")
    ordered = sorted(grid, key=lambda p: (towards(direction, p), p))
    ct = sorted(ordered[:PER_GROUP], key=lambda p: (p[1], p[0]))
    tt = sorted(ordered[-PER_GROUP:], key=lambda p: (p[1], p[0]))
    any_ = spread(clear_of(lattice(zone, STEP / 2), label), PER_GROUP)
    return {"TT": tt, "CT": ct, "ANY": any_}


def positions_json(plan):
    zones = {"asite": anchors(*plan["asite"], plan["alabel"]),
             "bsite": anchors(*plan["bsite"], plan["blabel"]),
             "mid": anchors(*plan["mid"])}
    groups = []
    for group in ("TT", "CT", "ANY"):
        lines = []
        for z in ("asite", "bsite", "mid"):
            pts = ",".join(f"[{x:.1f},{y:.1f}]" for x, y in zones[z][group])
            lines.append(f'        "{z}": [{pts}]')
        groups.append(f'      "positions{group}": {{\n' + ",\n".join(lines) + "\n      }")
    head = (f'      "map": "{plan["map"]}", "background": "map_{plan["key"]}_background", '
            f'"radar": "map_{plan["key"]}_radar",')
    return "    {\n" + head + "\n" + ",\n".join(groups) + "\n    }"


def write_anchors():
    with open(UI_JSON) as f:
        text = f.read()
    start = text.index('  "maps": [')
    maps = ",\n".join(positions_json(plan) for plan in MAPS)
    text = text[:start] + '  "maps": [\n' + maps + "\n  ]\n}\n"
    json.loads(text)  # still valid JSON
    with open(UI_JSON, "w") as f:
        f.write(text)


def main():
    for plan in MAPS:
        with open(os.path.join(PICTURES, f'map_{plan["key"]}_radar.svg'), "w") as f:
            f.write(radar_svg(plan))
    write_anchors()


if __name__ == "__main__":
    main()
