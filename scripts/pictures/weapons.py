#!/usr/bin/env python3
"""Writes the weapon icons data/pictures/weapon_*.svg (128 x 48).

Every weapon is a flat side view, muzzle to the right, built from the same few parts (stock,
receiver, barrel, magazine, grip, scope) with one minimum thickness, so they read as one set.
They are white because the game tints them; the default pistol's two side icons are drawn in
the T and CT colours, which tell whose pistol it was. What tells the weapons apart at a glance
is their outline: length, scope, magazine shape, bullpup or not.

Run from the repository root: python3 scripts/pictures/weapons.py
"""
import os

OUT = os.path.join("data", "pictures")
WHITE = "#FFFFFF"
T_SIDE = "#E0A23B"
CT_SIDE = "#5B9BFF"


def R(x, y, w, h, rx=1):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}"/>'


def P(*points):
    return '<polygon points="' + " ".join(f"{x},{y}" for x, y in points) + '"/>'


def D(d):
    """A free path; holes are cut with the even-odd rule."""
    return f'<path d="{d}" fill-rule="evenodd"/>'


def grip(x, y, h=10):
    return P((x, y), (x + 7, y), (x + 5, y + h), (x - 1, y + h))


def scope(x, y, w, h=7):
    return (R(x, y, w, h, h / 2) + R(x - 2, y - 1, 6, h + 2, 1.5) + R(x + w - 4, y - 1, 6, h + 2, 1.5)
            + R(x + 8, y + h, 3, 3, 0) + R(x + w - 11, y + h, 3, 3, 0))


def pistol(x, slide):
    return R(x, 14, slide, 8, 1.5) + grip(x + 3, 22, 13) + R(x + 12, 22, 2, 4, 0)


WEAPONS = {
    "ak47": (R(26, 17, 40, 9) + P((4, 18), (26, 19), (26, 27), (6, 32), (4, 30))
             + R(66, 18, 20, 7, 2) + R(66, 14.5, 22, 3) + R(86, 19, 30, 3) + R(110, 14, 3, 5, 0)
             + R(58, 14, 5, 3, 0) + D("M44 26h9q2 9 9 15l-6 5q-10-7-12-20z") + grip(30, 26)),
    "galil": (D("M4 17H28V28H4ZM8 20.5H24V24.5H8Z") + R(28, 16, 40, 10) + R(68, 17, 20, 8, 2)
              + R(88, 19, 26, 3) + R(108, 14, 3, 5, 0) + R(40, 12, 20, 4)
              + D("M46 26h10q3 10 11 15l-6 6q-12-7-15-21z") + grip(32, 26)),
    "m4a4": (R(6, 17, 16, 10, 2) + R(20, 19, 12, 5, 0) + R(30, 16, 38, 10) + R(34, 12, 30, 4, 0)
             + R(68, 17, 24, 8, 1.5) + R(92, 19, 24, 3) + P((96, 19), (98, 12), (101, 12),
                                                          (103, 19))
             + P((48, 26), (56, 26), (58, 40), (50, 41)) + grip(34, 26)),
    "m4a1s": (R(6, 17, 16, 10, 2) + R(20, 19, 12, 5, 0) + R(30, 16, 38, 10) + R(34, 12, 30, 4, 0)
              + R(68, 17, 22, 8, 1.5) + R(90, 19, 6, 3, 0) + R(94, 16.5, 30, 8, 3)
              + P((48, 26), (56, 26), (58, 40), (50, 41)) + grip(34, 26)),
    "famas": (P((6, 20), (14, 17), (86, 17), (86, 27), (16, 27), (6, 31))
              + D("M24 17V10H82V17H77V13.5H29V17Z") + R(86, 19, 28, 3) + R(86, 23, 22, 2, 0)
              + P((34, 27), (41, 27), (42, 39), (35, 39)) + grip(60, 27)),
    "aug": (P((6, 20), (40, 16), (84, 16), (84, 27), (20, 30), (6, 30)) + scope(52, 7, 24)
            + R(84, 19, 30, 3) + P((74, 27), (80, 27), (79, 38), (74, 38))
            + P((30, 29), (38, 28), (40, 40), (32, 41)) + grip(58, 27)),
    "sg": (D("M4 17L26 19V27L4 31ZM9 22L21 23V25L9 27Z") + R(26, 17, 44, 9) + scope(40, 6, 30)
           + R(70, 18, 22, 7, 2) + R(92, 19, 24, 3)
           + P((48, 26), (56, 26), (60, 38), (52, 40)) + grip(30, 26)),
    "awp": (D("M2 16L30 18V28H24L20 35H2ZM9 23H19V29H9Z") + R(30, 18, 38, 9) + scope(36, 5, 34, 8)
            + R(68, 20, 50, 3, 0) + R(116, 18, 10, 7, 1) + R(50, 27, 8, 7, 0)
            + R(44, 26, 2, 5, 0) + '<circle cx="45" cy="32" r="2.5"/>' + grip(32, 27, 8)),
    "ssg": (P((4, 19), (30, 20), (30, 26), (20, 26), (6, 30), (4, 29)) + R(30, 19, 30, 6)
            + R(36, 11, 26, 5, 2.5) + R(40, 16, 3, 3, 0) + R(54, 16, 3, 3, 0)
            + R(60, 20.5, 58, 2.5, 0) + R(44, 25, 5, 5, 0) + grip(34, 25, 8)),
    "autosniper": (P((4, 16), (28, 18), (28, 28), (4, 33)) + R(8, 12, 16, 4) + R(28, 17, 44, 11)
                   + scope(38, 4, 32, 9) + R(72, 18, 22, 8, 2) + R(94, 19.5, 28, 4, 0)
                   + R(48, 28, 11, 11, 0) + grip(32, 28)),
    "xm": (P((4, 18), (28, 19), (28, 27), (4, 32)) + R(28, 16, 30, 11) + R(58, 16, 60, 4.5, 0)
           + R(58, 22, 50, 5, 2) + R(70, 20.5, 24, 8, 2.5) + grip(32, 27)),
    "mac10": (R(36, 13, 34, 14, 1.5) + R(70, 16.5, 12, 5, 0) + P((40, 27), (48, 27), (47, 43),
                                                                (39, 43))
              + R(26, 14, 10, 3, 0) + R(58, 27, 3, 5, 0)),
    "mp9": (R(30, 14, 44, 12, 2) + R(74, 17, 12, 5, 0) + P((42, 26), (49, 26), (49, 43), (42, 43))
            + P((62, 26), (67, 26), (66, 36), (61, 36)) + D("M18 13H31V16H21V26H18Z")),
    "deagle": (R(36, 11, 48, 11, 1.5) + R(34, 11, 4, 6, 1) + R(42, 22, 22, 4, 0)
               + P((42, 24), (55, 24), (52, 41), (39, 41)) + R(56, 26, 2, 5, 0)),
    "defaultpistol": pistol(44, 36),
    "hegrenade": ('<circle cx="64" cy="29" r="12"/>' + R(59, 13, 10, 6, 1)
                  + P((67, 13), (75, 14), (77, 27), (74, 27), (72, 17), (67, 17))
                  + D("M52 15a4 4 0 1 0 8 0a4 4 0 1 0-8 0ZM54.5 15a1.5 1.5 0 1 0 3 0a1.5 1.5 0 1 0-3 0Z")),
    "molotov": (R(60, 12, 8, 10, 1) + R(53, 21, 22, 22, 5) + D("M64 11q-7-5 0-10q7 5 0 10z")
                + R(58, 9, 12, 3, 1)),
}
SIDES = {
    "defaultpistol_t": (pistol(44, 34), T_SIDE),
    "defaultpistol_ct": (pistol(42, 40) + R(78, 16, 6, 4, 0), CT_SIDE),
}


def svg(body, fill):
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 128 48" width="128" height="48">'
            f'<g fill="{fill}">{body}</g></svg>\n')


def main():
    for key, body in WEAPONS.items():
        with open(os.path.join(OUT, f"weapon_{key}.svg"), "w") as f:
            f.write(svg(body, WHITE))
    for key, (body, fill) in SIDES.items():
        with open(os.path.join(OUT, f"weapon_{key}.svg"), "w") as f:
            f.write(svg(body, fill))


if __name__ == "__main__":
    main()
