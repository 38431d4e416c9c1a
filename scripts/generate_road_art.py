#!/usr/bin/env python3
"""Draws the road's pictures as SVG into assets/sprites/road/.

Run it again after changing the road's shapes or colours, and commit what it
writes. Every picture is drawn at 100 pixels a unit, in the segment's own
units: a segment begins at its origin heading +y, the road is 4.4 wide, and
turning pieces turn clockwise round a pivot on their +x side. The boxes must
match the places where the segment templates put the sprites' centres.

    python3 scripts/generate_road_art.py
"""

import math
import pathlib

OUT = pathlib.Path(__file__).resolve().parent.parent / "assets" / "sprites" / "road"
PPU = 100

# The road's shapes; the same numbers as the segment templates.
WIDTH = 4.4
HALF = WIDTH / 2
STRAIGHT = 6.0
HALF_TURN_RADIUS = 8.0
LOOP_RADIUS = 3.305
BACK_ENTRY = 6.5
BACK_RUN_OUT = 1.0
EXIT_Y = BACK_ENTRY - LOOP_RADIUS
END_X = -(HALF + BACK_RUN_OUT)

KERB_WIDTH = 0.22
KERB_STRIPE = 0.5
LANE_OFFSET = 0.66
LANE_WIDTH = 0.1
DASH = 0.8
DASH_GAP = 0.7
SEAM = 0.03
# The bridge over a back turn's crossing.
RAIL_WIDTH = 0.24
RAIL_OVERHANG = 0.3
POST = 0.34
BRIDGE_SHADOW = 0.7
SHADOW_STEPS = 6
SHADOW_OPACITY = 0.42

THEMES = {
    # City asphalt with red and white kerbs.
    "theme1": dict(road="#4b4f58", road_dark="#3d4048", kerb_a="#d8343a", kerb_b="#f2f2f2",
                   lane="#e9e9e9", scaler_a="#2f8fd8", scaler_b="#1d5f9c", bridge="#2a2c31",
                   rail="#c7cbd2"),
    # Packed desert track with clay kerbs.
    "theme2": dict(road="#c29a63", road_dark="#a9814d", kerb_a="#b4552a", kerb_b="#ecd3a4",
                   lane="#f5e6c8", scaler_a="#e08a2e", scaler_b="#a85b17", bridge="#7a5a33",
                   rail="#e3cfa8"),
    # Cleared road between snow banks.
    "theme3": dict(road="#7f8fa3", road_dark="#6c7b8f", kerb_a="#f7fbff", kerb_b="#bcd6ee",
                   lane="#ffd84a", scaler_a="#5cc8e8", scaler_b="#2a8db0", bridge="#4f5b6b",
                   rail="#dfe7ef"),
}


# Paths along a road's centre line: position and unit heading at a length s.

class Straight:
    def __init__(self, start, heading, length):
        self.start, self.heading, self.length = start, heading, length

    def at(self, s):
        return (self.start[0] + self.heading[0] * s, self.start[1] + self.heading[1] * s), self.heading


class ClockwiseArc:
    """An arc of the centre line turning clockwise round `pivot`, from the
    direction `start_degrees` (seen from the pivot) through `sweep` degrees."""

    def __init__(self, pivot, radius, start_degrees, from_sweep, to_sweep):
        self.pivot, self.radius, self.start = pivot, radius, start_degrees
        self.from_sweep, self.to_sweep = from_sweep, to_sweep
        self.length = math.radians(to_sweep - from_sweep) * radius

    def at(self, s):
        angle = math.radians(self.start - self.from_sweep) - s / self.radius
        position = (self.pivot[0] + math.cos(angle) * self.radius, self.pivot[1] + math.sin(angle) * self.radius)
        return position, (math.sin(angle), -math.cos(angle))


def offset(path, s, lateral):
    """The point `lateral` units to the right of the centre line."""
    (x, y), (hx, hy) = path.at(s)
    return x + hy * lateral, y - hx * lateral


def band(path, s0, s1, d0, d1):
    """The strip between lateral offsets d0 and d1 over [s0, s1], as a polygon."""
    steps = max(1, math.ceil((s1 - s0) / 0.1)) if isinstance(path, ClockwiseArc) else 1
    forth = [offset(path, s0 + (s1 - s0) * i / steps, d0) for i in range(steps + 1)]
    back = [offset(path, s1 - (s1 - s0) * i / steps, d1) for i in range(steps + 1)]
    return forth + back


class Picture:
    """A box of the segment's plane, grown on every side by the seam's width
    so that its centre stays where the template puts it."""

    def __init__(self, x0, y0, x1, y1):
        x0, y0, x1, y1 = x0 - SEAM, y0 - SEAM, x1 + SEAM, y1 + SEAM
        self.x0, self.y1 = x0, y1
        self.w, self.h = (x1 - x0) * PPU, (y1 - y0) * PPU
        self.body = []

    def px(self, point):
        return (point[0] - self.x0) * PPU, (self.y1 - point[1]) * PPU

    def polygon(self, points, fill, opacity=1.0):
        coords = " ".join(f"{x:.1f},{y:.1f}" for x, y in map(self.px, points))
        extra = f' fill-opacity="{opacity}"' if opacity < 1 else ""
        self.body.append(f'<polygon points="{coords}" fill="{fill}"{extra}/>')

    def raw(self, text):
        self.body.append(text)

    def save(self, name):
        path = OUT / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(svg(self.w, self.h, "\n".join(self.body)))


def svg(width, height, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width:g}" height="{height:g}" '
            f'viewBox="0 0 {width:g} {height:g}">\n{body}\n</svg>\n')


def draw_road(picture, path, theme, lanes=True):
    """Asphalt, the kerbs that mark the walls, and dashed lanes for three cars abreast.
    The road runs a little past both ends, so that two pieces overlap where
    they meet and leave no seam."""
    length = path.length
    start, end = -SEAM, length + SEAM
    picture.polygon(band(path, start, end, -HALF, HALF), theme["road"])
    picture.polygon(band(path, start, end, -HALF + KERB_WIDTH, -HALF + KERB_WIDTH + 0.12), theme["road_dark"])
    picture.polygon(band(path, start, end, HALF - KERB_WIDTH - 0.12, HALF - KERB_WIDTH), theme["road_dark"])
    stripes = max(1, round(length / KERB_STRIPE))
    for i in range(stripes):
        s0 = start if i == 0 else length * i / stripes
        s1 = end if i == stripes - 1 else length * (i + 1) / stripes
        colour = theme["kerb_a"] if i % 2 == 0 else theme["kerb_b"]
        picture.polygon(band(path, s0, s1, -HALF, -HALF + KERB_WIDTH), colour)
        picture.polygon(band(path, s0, s1, HALF - KERB_WIDTH, HALF), colour)
    if not lanes:
        return
    s = DASH_GAP / 2
    while s < length:
        s1 = min(length, s + DASH)
        for lane in (-LANE_OFFSET, LANE_OFFSET):
            picture.polygon(band(path, s, s1, lane - LANE_WIDTH / 2, lane + LANE_WIDTH / 2), theme["lane"], 0.8)
        s += DASH + DASH_GAP


def draw_scaler(picture, path, theme):
    """A straight with chevrons across it."""
    draw_road(picture, path, theme, lanes=False)
    for i in range(4):
        y = 0.9 + i * 1.4
        chevron = [(-1.6, y), (0, y + 0.8), (1.6, y), (1.6, y + 0.45), (0, y + 1.25), (-1.6, y + 0.45)]
        picture.polygon(chevron, theme["scaler_a"], 0.9)
    picture.polygon(band(path, 0, path.length, -HALF + KERB_WIDTH, -HALF + KERB_WIDTH + 0.12), theme["scaler_b"])
    picture.polygon(band(path, 0, path.length, HALF - KERB_WIDTH - 0.12, HALF - KERB_WIDTH), theme["scaler_b"])


def half_turn_arc(from_sweep, to_sweep):
    return ClockwiseArc((HALF_TURN_RADIUS, 0), HALF_TURN_RADIUS, 180, from_sweep, to_sweep)


def loop_arc(pivot, from_sweep, to_sweep):
    return ClockwiseArc(pivot, LOOP_RADIUS, 180, from_sweep, to_sweep)


def themed_pieces(name, theme):
    outer_half = HALF_TURN_RADIUS + HALF
    outer_loop = LOOP_RADIUS + HALF
    loop_pivot = (LOOP_RADIUS, BACK_ENTRY)

    p = Picture(-HALF, 0, HALF, STRAIGHT)
    draw_road(p, Straight((0, 0), (0, 1), STRAIGHT), theme)
    p.save(f"{name}/straight.svg")

    p = Picture(-HALF, 0, HALF, STRAIGHT)
    draw_scaler(p, Straight((0, 0), (0, 1), STRAIGHT), theme)
    p.save(f"{name}/scaler.svg")

    p = Picture(HALF_TURN_RADIUS - outer_half, 0, HALF_TURN_RADIUS, outer_half)
    draw_road(p, half_turn_arc(0, 90), theme)
    p.save(f"{name}/half_turn.svg")

    p = Picture(LOOP_RADIUS - outer_loop, 0, LOOP_RADIUS, outer_loop)
    draw_road(p, loop_arc((LOOP_RADIUS, 0), 0, 90), theme)
    p.save(f"{name}/full_turn1.svg")
    p = Picture(LOOP_RADIUS, 0, LOOP_RADIUS + outer_loop, outer_loop)
    draw_road(p, loop_arc((LOOP_RADIUS, 0), 90, 180), theme)
    p.save(f"{name}/full_turn2.svg")

    p = Picture(-HALF, 0, HALF, BACK_ENTRY)
    draw_road(p, Straight((0, 0), (0, 1), BACK_ENTRY), theme)
    p.save(f"{name}/back_turn_entry.svg")

    p = Picture(loop_pivot[0] - outer_loop, loop_pivot[1] - outer_loop,
                loop_pivot[0] + outer_loop, loop_pivot[1] + outer_loop)
    draw_road(p, loop_arc(loop_pivot, 0, 270), theme)
    p.save(f"{name}/back_turn_loop.svg")

    p = Picture(END_X, EXIT_Y - HALF, LOOP_RADIUS, EXIT_Y + HALF)
    draw_road(p, Straight((LOOP_RADIUS, EXIT_Y), (-1, 0), LOOP_RADIUS - END_X), theme)
    p.save(f"{name}/back_turn_exit.svg")

    # The crossing: the lower piece shows the leg passing under (the entry,
    # until turned), the upper piece the leg passing over.
    p = Picture(-HALF, EXIT_Y - HALF, HALF, EXIT_Y + HALF)
    draw_road(p, Straight((0, EXIT_Y - HALF), (0, 1), WIDTH), theme)
    p.save(f"{name}/crossing_under.svg")
    p = Picture(-HALF - RAIL_OVERHANG, EXIT_Y - HALF - BRIDGE_SHADOW, HALF + RAIL_OVERHANG,
                EXIT_Y + HALF + BRIDGE_SHADOW)
    draw_bridge(p, Straight((HALF, EXIT_Y), (-1, 0), WIDTH), theme)
    p.save(f"{name}/crossing_over.svg")


def draw_bridge(picture, deck, theme):
    """The leg passing over, as a bridge seen from above: the deck carries the
    road with its lanes but railings instead of kerbs, and casts a shadow on
    the road below it on both sides. Approaching underneath, a driver sees
    the road run on into the shade rather than a kerb straight across it."""
    span = deck.length
    for step in range(SHADOW_STEPS):
        near = HALF + BRIDGE_SHADOW * step / SHADOW_STEPS
        far = HALF + BRIDGE_SHADOW * (step + 1) / SHADOW_STEPS
        opacity = SHADOW_OPACITY * (1 - step / SHADOW_STEPS)
        for side in (1, -1):
            picture.polygon(band(deck, 0, span, side * near, side * far), "#000000", opacity)
    draw_road(picture, deck, theme)
    for side in (1, -1):
        inner, outer = side * (HALF - RAIL_WIDTH), side * HALF
        picture.polygon(band(deck, -RAIL_OVERHANG, span + RAIL_OVERHANG, inner, outer), theme["rail"])
        edge = side * (HALF - RAIL_WIDTH / 3)
        picture.polygon(band(deck, -RAIL_OVERHANG, span + RAIL_OVERHANG, edge, outer), theme["bridge"])
        for s in (-RAIL_OVERHANG, span + RAIL_OVERHANG - POST):
            picture.polygon(band(deck, s, s + POST, side * (HALF - POST), outer), theme["bridge"])


# Pictures every theme shares.

GLOW = "#ffe15a"


def draw_light(picture, path):
    picture.polygon(band(path, 0, path.length, -HALF, HALF), GLOW, 0.18)
    picture.polygon(band(path, 0, path.length, -0.9, 0.9), GLOW, 0.3)


def shared_pieces():
    p = Picture(-HALF, 0, HALF, STRAIGHT)
    draw_light(p, Straight((0, 0), (0, 1), STRAIGHT))
    p.save("light_straight.svg")

    outer_half = HALF_TURN_RADIUS + HALF
    p = Picture(HALF_TURN_RADIUS - outer_half, 0, HALF_TURN_RADIUS, outer_half)
    draw_light(p, half_turn_arc(0, 90))
    p.save("light_half_turn.svg")

    outer_loop = LOOP_RADIUS + HALF
    p = Picture(LOOP_RADIUS - outer_loop, 0, LOOP_RADIUS + outer_loop, outer_loop)
    draw_light(p, loop_arc((LOOP_RADIUS, 0), 0, 180))
    p.save("light_full_turn.svg")

    p = Picture(END_X, 0, LOOP_RADIUS + outer_loop, BACK_ENTRY + outer_loop)
    draw_light(p, Straight((0, 0), (0, 1), BACK_ENTRY))
    draw_light(p, loop_arc((LOOP_RADIUS, BACK_ENTRY), 0, 270))
    draw_light(p, Straight((LOOP_RADIUS, EXIT_Y), (-1, 0), LOOP_RADIUS - END_X))
    p.save("light_back_turn.svg")

    (OUT / "finish_line.svg").write_text(checkered(WIDTH, 0.6, 0.22))
    (OUT / "pin.svg").write_text(PIN)
    (OUT / "arrow.svg").write_text(ARROW)
    (OUT / "index_label.svg").write_text(INDEX_LABEL)
    (OUT / "confetti.svg").write_text(CONFETTI)
    for name, text in SCENERY.items():
        (OUT / "scenery").mkdir(parents=True, exist_ok=True)
        (OUT / "scenery" / f"{name}.svg").write_text(text)


def checkered(width, depth, square):
    columns, rows = round(width / square), round(depth / square)
    w, h = width * PPU, depth * PPU
    cw, ch = w / columns, h / rows
    cells = [f'<rect width="{w:g}" height="{h:g}" fill="#f4f4f4"/>']
    for row in range(rows):
        for column in range(columns):
            if (row + column) % 2:
                cells.append(f'<rect x="{column * cw:.2f}" y="{row * ch:.2f}" width="{cw:.2f}" height="{ch:.2f}" '
                             f'fill="#17181b"/>')
    return svg(w, h, "\n".join(cells))


# A post seen from above with a ring round it; drawn light so that the
# pin's tint both lights it (white) and dims it (grey).
PIN = svg(90, 90, """<defs><radialGradient id="post" cx="0.4" cy="0.35" r="0.7">
<stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#b9c2cc"/></radialGradient></defs>
<circle cx="45" cy="48" r="40" fill="#000000" fill-opacity="0.25"/>
<circle cx="45" cy="45" r="40" fill="none" stroke="#ffd23f" stroke-width="9"/>
<circle cx="45" cy="45" r="40" fill="none" stroke="#ffffff" stroke-width="3"/>
<circle cx="45" cy="45" r="22" fill="url(#post)" stroke="#6b7480" stroke-width="3"/>
<circle cx="45" cy="45" r="8" fill="#ff5a4f"/>""")

ARROW = svg(120, 80, """<path d="M10 70 L60 20 L110 70 L110 50 L60 0 L10 50 Z" fill="#ffffff" fill-opacity="0.85"/>""")

INDEX_LABEL = svg(130, 130, """<rect x="6" y="6" width="118" height="118" rx="26" ry="26" fill="#000000"
fill-opacity="0.28" stroke="#ffffff" stroke-opacity="0.75" stroke-width="8"/>""")

CONFETTI = svg(40, 40, """<rect x="2" y="4" width="14" height="8" fill="#ff4d6d" transform="rotate(20 9 8)"/>
<rect x="22" y="2" width="12" height="7" fill="#ffd23f" transform="rotate(-30 28 5)"/>
<rect x="6" y="22" width="13" height="7" fill="#3ec1ff" transform="rotate(-15 12 25)"/>
<rect x="24" y="24" width="12" height="8" fill="#5be37d" transform="rotate(35 30 28)"/>
<circle cx="20" cy="18" r="4" fill="#b46cff"/>""")

def tyre(x, y, band):
    return (f'<circle cx="{x}" cy="{y}" r="19" fill="#1f2024" stroke="{band}" stroke-width="5"/>\n'
            f'<circle cx="{x}" cy="{y}" r="7" fill="#4a4c52"/>')


SCENERY = {
    # 1: a round tree top with a shadow.
    "tree": svg(160, 160, """<defs><radialGradient id="leaves" cx="0.38" cy="0.35" r="0.7">
<stop offset="0" stop-color="#7bd35a"/><stop offset="1" stop-color="#2f7d32"/></radialGradient></defs>
<ellipse cx="88" cy="92" rx="64" ry="60" fill="#000000" fill-opacity="0.22"/>
<circle cx="80" cy="80" r="62" fill="url(#leaves)"/>
<circle cx="58" cy="62" r="20" fill="#9be36f" fill-opacity="0.6"/>
<circle cx="104" cy="96" r="16" fill="#245f27" fill-opacity="0.5"/>"""),
    # 2: three traffic cones.
    "cones": svg(150, 110, "\n".join(
        f"""<ellipse cx="{x + 4}" cy="{y + 4}" rx="22" ry="22" fill="#000000" fill-opacity="0.2"/>
<rect x="{x - 20}" y="{y - 20}" width="40" height="40" rx="6" fill="#2b2b2b"/>
<circle cx="{x}" cy="{y}" r="16" fill="#ff7a1a"/>
<circle cx="{x}" cy="{y}" r="10" fill="#ffffff"/>
<circle cx="{x}" cy="{y}" r="5" fill="#ff7a1a"/>""" for x, y in ((30, 30), (75, 70), (120, 32)))),
    # 3: a boulder.
    "rock": svg(140, 120, """<defs><linearGradient id="stone" x1="0" y1="0" x2="1" y2="1">
<stop offset="0" stop-color="#b3b0a8"/><stop offset="1" stop-color="#6d6a63"/></linearGradient></defs>
<path d="M22 84 L14 52 L40 20 L86 12 L122 36 L130 76 L104 106 L52 110 Z" fill="#000000" fill-opacity="0.22"
transform="translate(6 6)"/>
<path d="M22 84 L14 52 L40 20 L86 12 L122 36 L130 76 L104 106 L52 110 Z" fill="url(#stone)"/>
<path d="M40 20 L86 12 L74 50 L30 58 Z" fill="#ffffff" fill-opacity="0.18"/>"""),
    # 4: a street lamp seen from above, its light on the ground.
    "lamp": svg(140, 140, """<defs><radialGradient id="glow">
<stop offset="0" stop-color="#fff3b0" stop-opacity="0.7"/><stop offset="1" stop-color="#fff3b0" stop-opacity="0"/>
</radialGradient></defs>
<circle cx="70" cy="70" r="68" fill="url(#glow)"/>
<rect x="62" y="62" width="16" height="16" rx="3" fill="#30343b"/>
<rect x="66" y="24" width="8" height="42" fill="#4a4f58"/>
<ellipse cx="70" cy="24" rx="18" ry="11" fill="#5d636d"/>
<ellipse cx="70" cy="24" rx="10" ry="6" fill="#fff6c8"/>"""),
    # 5: a wall of tyres along the left side of the road, facing it (+x).
    "tyre_barrier": svg(90, 200, "\n".join(
        tyre(x, y, "#e23b3b" if (column + row) % 2 else "#f0f0f0")
        for column, x in enumerate((26, 64)) for row, y in enumerate(range(24, 200, 38)))),
    # 6: a small grandstand on the left side of the road, its seats facing it (+x).
    "grandstand": svg(120, 220, """<rect x="8" y="8" width="104" height="204" rx="6" fill="#000000" fill-opacity="0.2"
transform="translate(5 5)"/>
<rect x="8" y="8" width="104" height="204" rx="6" fill="#8a919c"/>
<rect x="8" y="8" width="28" height="204" rx="6" fill="#2f6fd1"/>
""" + "\n".join(
        f'<rect x="{x}" y="18" width="14" height="184" fill="{c}"/>'
        for x, c in ((44, "#d9dde3"), (66, "#c3c8d0"), (88, "#d9dde3"))) + "\n" + "\n".join(
        f'<circle cx="{x}" cy="{y}" r="6" fill="{c}"/>'
        for x, y, c in ((51 + 22 * (n % 3), 30 + 26 * (n // 3), ("#ff5a4f", "#ffd23f", "#3ec1ff", "#5be37d")[n % 4])
                        for n in range(21)))),
}


def main():
    for name, theme in THEMES.items():
        themed_pieces(name, theme)
    shared_pieces()


if __name__ == "__main__":
    main()
