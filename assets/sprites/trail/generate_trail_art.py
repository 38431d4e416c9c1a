#!/usr/bin/env python3
"""Draws the tyre-mark textures as SVG, next to this script.

One texture per look of the marks (race/wheel_trail_template.cpp, the car
table's `wheel` 1 to 4): a plain rubber mark, the ribbed line of which the
double marks are made, a wide block tread and a glowing neon line. Along a
mark the texture repeats: x runs the way the wheel went and its left and
right edges meet without a seam; y runs across the mark. They are drawn white
and grey on transparent, so the marks' own colours tint them and fade them.

The marks are only a few pixels wide on a phone, so the pictures are small
and their details broad: soft edges across, a pattern along that still reads
at a glance (see SOFT_EDGES). Only shapes the game's SVG loader draws are used (rectangles,
ellipses and linear or radial gradients).

    python3 assets/sprites/trail/generate_trail_art.py
"""

from pathlib import Path

HERE = Path(__file__).resolve().parent


def svg(width, height, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n{body}</svg>\n')


def across(name, height, stops):
    """A gradient down the picture, across the mark: (offset, opacity) pairs."""
    stop_tags = "".join(f'<stop offset="{offset}" stop-color="#ffffff" stop-opacity="{opacity}"/>'
                        for offset, opacity in stops)
    return (f'<linearGradient id="{name}" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="{height}">'
            f'{stop_tags}</linearGradient>')


def band(width, top, bottom, fill, opacity=1):
    return f'<rect x="0" y="{top}" width="{width}" height="{bottom - top}" fill="{fill}" opacity="{opacity}"/>\n'


def wrapped(width, left, length, draw):
    """A shape from `left` along `length`, its part past the right edge drawn again from the left."""
    parts = draw(left, length)
    if left + length > width:
        parts += draw(left - width, length)
    return parts


# Soft only at the very edges: a mark is just three to six pixels wide, and
# a wider fade would thin it to a hairline. For the same reason nothing
# across a mark is finer than half its width, or it would flicker in and out
# between frames as the camera moves by parts of a pixel.
SOFT_EDGES = [(0, 0.2), (0.14, 0.9), (0.3, 1), (0.7, 1), (0.86, 0.9), (1, 0.2)]


def rubber():
    """Wheel 1: a plain rubber mark, soft-edged, laid down thicker in long patches where the tyre bit."""
    width, height = 64, 16
    defs = f'<defs>{across("edges", height, SOFT_EDGES)}</defs>\n'
    body = band(width, 0, height, "url(#edges)", 0.85)
    for left, length, opacity in ((2, 16, 0.6), (22, 10, 0.35), (36, 20, 0.7), (57, 13, 0.45)):
        body += wrapped(width, left, length, lambda x, w, o=opacity: (
            f'<ellipse cx="{x + w / 2}" cy="{height / 2}" rx="{w / 2}" ry="{height * 0.42}" '
            f'fill="#ffffff" opacity="{o}"/>\n'))
    return svg(width, height, defs + body)


def ribbed():
    """Wheel 2: one of the double marks' thin lines, broken by the sipes of a narrow tyre."""
    width, height = 16, 8
    defs = f'<defs>{across("edges", height, SOFT_EDGES)}</defs>\n'
    rib = f'<rect x="0" y="0" width="10" height="{height}" fill="url(#edges)"/>\n'
    sipe = f'<rect x="10" y="0" width="6" height="{height}" fill="url(#edges)" opacity="0.3"/>\n'
    return svg(width, height, defs + rib + sipe)


def block_tread():
    """Wheel 3: a wide block tread, two rows of chunky blocks offset by half a block, on a thin rubber trace."""
    width, height = 32, 16
    defs = (f'<defs>{across("trace", height, [(0, 0.1), (0.12, 0.35), (0.88, 0.35), (1, 0.1)])}'
            f'{across("rows", height, SOFT_EDGES)}</defs>\n')
    body = band(width, 0, height, "url(#trace)")
    for top, lefts in ((0, (1, 17)), (8, (9, 25))):
        for left in lefts:
            body += wrapped(width, left, 12, lambda x, w, t=top: (
                f'<rect x="{x}" y="{t}" width="{w}" height="8" rx="2" fill="url(#rows)"/>\n'))
    return svg(width, height, defs + body)


def neon():
    """Wheel 4: a glowing line, a bright core in a soft glow, with a bead of light running along it."""
    width, height = 32, 16
    glow = [(0, 0.15), (0.25, 0.45), (0.4, 0.9), (0.6, 0.9), (0.75, 0.45), (1, 0.15)]
    defs = (f'<defs>{across("glow", height, glow)}'
            '<radialGradient id="bead"><stop offset="0" stop-color="#ffffff" stop-opacity="1"/>'
            '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient></defs>\n')
    body = band(width, 0, height, "url(#glow)", 0.75)
    body += band(width, 6, 10, "#ffffff")
    body += f'<ellipse cx="{width / 2}" cy="{height / 2}" rx="10" ry="8" fill="url(#bead)"/>\n'
    return svg(width, height, defs + body)


TEXTURES = {"rubber": rubber, "ribbed": ribbed, "block_tread": block_tread, "neon": neon}


def main():
    for name, draw in TEXTURES.items():
        (HERE / f"{name}.svg").write_text(draw(), encoding="utf-8")


if __name__ == "__main__":
    main()
