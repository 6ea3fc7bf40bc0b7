#!/usr/bin/env python3
"""Writes the match screen's map backgrounds data/pictures/map_<map>_background.svg (320 x 180).

Each is a dim dusk scene in the map's colours: a sky fading to a low glow on the horizon, a far
skyline and a near one, both nearly black. White text is drawn over the whole picture, so
nothing in it is brighter than a dark mid-tone.

Run from the repository root: python3 scripts/pictures/backgrounds.py
"""
import os

OUT = os.path.join("data", "pictures")


def rects(items, fill):
    return "".join(f'<rect x="{x}" y="{y}" width="{w}" height="{180 - y}" fill="{fill}"/>'
                   for x, y, w in items)


def domes(items, fill):
    """Domed roofs: (centre x, base y, radius)."""
    return "".join(f'<path d="M{x - r} {y}a{r} {r} 0 0 1 {2 * r} 0z" fill="{fill}"/>'
                   for x, y, r in items)


def trees(items, fill):
    """Round tree crowns on short trunks: (x, base y, crown radius)."""
    return "".join(f'<rect x="{x - 1}" y="{y - r}" width="2" height="{r}" fill="{fill}"/>'
                   f'<circle cx="{x}" cy="{y - r * 1.6}" r="{r}" fill="{fill}"/>'
                   for x, y, r in items)


def cypresses(items, fill):
    return "".join(f'<ellipse cx="{x}" cy="{y - h / 2}" rx="{h / 7:.1f}" ry="{h / 2}" '
                   f'fill="{fill}"/>' for x, y, h in items)


def ground(y, fill):
    return f'<rect x="0" y="{y}" width="320" height="{180 - y}" fill="{fill}"/>'


FAR, NEAR = "#0F131A", "#080A0E"

SCENES = {
    # a desert town: flat roofs, domes and slender towers
    "mirage": {
        "sky": ("#10141B", "#2A2117"), "glow": ("#6B4A26", 230, 96),
        "far": rects([[10, 118, 30], [44, 110, 22], [70, 122, 36], [150, 114, 28],
                      [182, 120, 40], [262, 112, 30], [296, 124, 24]], FAR)
        + domes([[120, 128, 18], [226, 124, 14], [55, 110, 9]], FAR)
        + rects([[92, 86, 6], [246, 92, 5]], FAR),
        "near": rects([[0, 140, 48], [60, 148, 60], [130, 136, 40], [200, 144, 70],
                       [280, 138, 40]], NEAR)
        + domes([[150, 136, 14], [310, 138, 10]], NEAR) + ground(164, NEAR),
    },
    # dusty streets: mud-brick blocks, a gate arch and dunes behind
    "dust": {
        "sky": ("#11141A", "#30261A"), "glow": ("#7A5A2E", 80, 100),
        "far": '<path d="M0 128Q60 108 130 124T260 118T320 124V180H0Z" fill="#14151A"/>'
        + rects([[30, 122, 40], [150, 118, 30], [240, 126, 50]], FAR),
        "near": rects([[0, 134, 70], [78, 142, 40], [200, 130, 60], [268, 144, 52]], NEAR)
        + '<path d="M118 180V122H182V180H170V146A20 20 0 0 0 130 146V180Z" fill="#080A0E"/>'
        + ground(166, NEAR),
    },
    # an old hill town: tiled roofs, a bell tower and cypresses
    "inferno": {
        "sky": ("#12121A", "#2E1C18"), "glow": ("#74402C", 120, 104),
        "far": '<path d="M0 132L20 120L40 132L64 116L88 132L120 118L150 132L190 120L220 132'
               'L250 114L280 132L320 122V180H0Z" fill="#120F14"/>'
        + rects([[200, 78, 14]], FAR) + '<path d="M198 78L207 66L216 78Z" fill="#0F131A"/>',
        "near": '<path d="M0 180V140L24 128L48 140V136L80 122L112 136V146L140 134L168 146V180Z"'
                ' fill="#080A0E"/>'
        + rects([[168, 146, 152]], NEAR)
        + cypresses([[180, 146, 40], [192, 146, 30], [300, 146, 44], [268, 146, 26]], NEAR)
        + ground(166, NEAR),
    },
    # an industrial plant: cooling towers, chimneys, a fence line
    "nuke": {
        "sky": ("#0F141A", "#1A2228"), "glow": ("#3C4C56", 240, 96),
        "far": '<path d="M60 180L66 130Q70 96 64 86H108Q102 96 106 130L112 180Z" fill="#0F131A"/>'
               '<path d="M120 180L125 138Q128 110 124 102H160Q156 110 159 138L164 180Z" '
               'fill="#0F131A"/>'
        + rects([[210, 70, 6], [226, 84, 6], [180, 120, 110]], FAR),
        "near": rects([[0, 142, 90], [240, 136, 80]], NEAR)
        + "".join(f'<rect x="{x}" y="146" width="1.5" height="20" fill="#080A0E"/>'
                  for x in range(92, 240, 10))
        + '<path d="M90 150H240" stroke="#080A0E" stroke-width="1.5"/>' + ground(164, NEAR),
    },
    # a canal park: a road bridge on arches over still water, trees on the banks
    "overpass": {
        "sky": ("#0F141B", "#1B2530"), "glow": ("#35506A", 250, 80),
        "far": trees([[20, 128, 12], [48, 126, 10], [270, 128, 12], [300, 126, 14]], FAR)
        + ground(128, "#0E1218")
        + '<rect x="0" y="136" width="320" height="14" fill="#13202C"/>',
        "near": '<path d="M0 96H320V108H300V150A16 16 0 0 0 268 150V108H204V150A16 16 0 0 0 172'
                ' 150V108H148V150A16 16 0 0 0 116 150V108H52V150A16 16 0 0 0 20 150V108H0Z" '
                'fill="#080A0E"/>'
        + ground(150, NEAR) + trees([[90, 150, 9], [236, 150, 10]], NEAR),
    },
    # a high-rise under construction: towers, a crane, open floors
    "vertigo": {
        "sky": ("#0E121A", "#1C2434"), "glow": ("#34466A", 60, 100),
        "far": rects([[10, 70, 26], [44, 96, 20], [240, 60, 30], [280, 90, 24], [200, 110, 22]],
                     FAR),
        "near": rects([[96, 40, 90]], NEAR)
        + "".join(f'<path d="M96 {y}H186" stroke="#151B26" stroke-width="1"/>'
                  for y in range(52, 180, 12))
        + '<path d="M150 40V14M110 16H250M150 14L180 16M150 14L120 16" stroke="#080A0E" '
          'stroke-width="3"/>'
        + '<path d="M236 16V40" stroke="#0F131A" stroke-width="1"/>',
    },
    # a jungle temple: a stepped pyramid among tall trees
    "ancient": {
        "sky": ("#0E1416", "#1A2A22"), "glow": ("#3A5A40", 160, 84),
        "far": '<path d="M110 180V132H120V118H132V104H144V92H176V104H188V118H200V132H210V180Z" '
               'fill="#0F131A"/>'
        + trees([[30, 130, 14], [60, 128, 12], [250, 130, 16], [286, 126, 12]], FAR),
        "near": trees([[10, 150, 18], [48, 152, 14], [90, 156, 12], [228, 154, 14],
                       [268, 150, 18], [308, 152, 14]], NEAR)
        + '<path d="M0 160Q80 150 160 162T320 158V180H0Z" fill="#080A0E"/>',
    },
}


def background(scene):
    top, horizon = scene["sky"]
    glow, gx, gy = scene["glow"]
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 320 180" width="320" '
            'height="180"><defs>'
            f'<linearGradient id="s" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" '
            f'stop-color="{top}"/><stop offset="0.75" stop-color="{horizon}"/></linearGradient>'
            f'<radialGradient id="g" cx="{gx / 3.2:.0f}%" cy="{gy / 1.8:.0f}%" r="45%">'
            f'<stop offset="0" stop-color="{glow}" stop-opacity="0.5"/>'
            f'<stop offset="1" stop-color="{glow}" stop-opacity="0"/></radialGradient>'
            '<linearGradient id="v" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" '
            'stop-color="#000" stop-opacity="0.35"/><stop offset="0.4" stop-color="#000" '
            'stop-opacity="0"/></linearGradient></defs>'
            '<rect width="320" height="180" fill="url(#s)"/>'
            '<rect width="320" height="180" fill="url(#g)"/>'
            f'{scene["far"]}{scene["near"]}'
            '<rect width="320" height="180" fill="url(#v)"/></svg>\n')


def main():
    for key, scene in SCENES.items():
        with open(os.path.join(OUT, f"map_{key}_background.svg"), "w") as f:
            f.write(background(scene))


if __name__ == "__main__":
    main()
