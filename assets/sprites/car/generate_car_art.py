#!/usr/bin/env python3
"""Draws the race's car art as SVG, next to this script.

One top-down picture per car level of assets/data/car.csv (named by its
`image` column, drawn in the style of its `carType` family), nose up, and the
car's effects: shadow, rope, pin lightning, smoke, fire, player pointer and
the four body decorations. The cars grow fancier with the level: each family
has six tiers, and every tier adds a detail (stripes, side skirts, a spoiler,
vents, trim) on top of the family's own look.

Only shapes the game's SVG loader draws are used: paths, rectangles, circles,
ellipses and linear or radial gradients (no filters, no text).

    python3 assets/sprites/car/generate_car_art.py
"""

import csv
from pathlib import Path

HERE = Path(__file__).resolve().parent
CAR_TABLE = HERE.parent.parent / "data" / "car.csv"

WIDTH, HEIGHT = 64, 112  # 0.64 x 1.12 world units at 100 pixels a unit
CX = WIDTH / 2

# Six body colours per family, one per tier: (body, darker shade, accent).
PALETTES = [
    # NormalCar: plain street colours
    [("#d8412f", "#9c2a1d", "#ffffff"), ("#2f6fd8", "#1d479c", "#ffffff"), ("#3aa655", "#237038", "#ffffff"),
     ("#f2c230", "#b58c12", "#222222"), ("#f07f26", "#b05412", "#ffffff"), ("#e9ecef", "#a9b0b8", "#d8412f")],
    # LightningCar: electric blues and yellows
    [("#1f8fe0", "#135c94", "#ffe14a"), ("#16b6d8", "#0d7891", "#ffe14a"), ("#2b3fd8", "#1a2690", "#7ff3ff"),
     ("#ffd21f", "#b89300", "#1f5fe0"), ("#0f1f4a", "#070f26", "#4ae3ff"), ("#e8f6ff", "#9fc3dd", "#1f8fe0")],
    # PinkCar: pinks and purples
    [("#f58cc0", "#c25a8e", "#ffffff"), ("#e0509b", "#a3306b", "#ffd1ea"), ("#b85ce0", "#8035a3", "#ffd1ea"),
     ("#ff6fa8", "#c2406f", "#fff2a8"), ("#8a2be2", "#5a1799", "#ff9ad5"), ("#ffd1ea", "#d68fb5", "#e0509b")],
    # RetroCar: classic lacquers with chrome
    [("#7fc8b8", "#4f8f80", "#f4ecd6"), ("#8c1f2a", "#5c1119", "#f4ecd6"), ("#f4ecd6", "#c2b48f", "#8c1f2a"),
     ("#2e5e4e", "#1b3a30", "#f2c230"), ("#3a3f8c", "#23275c", "#f4ecd6"), ("#111111", "#000000", "#f2c230")],
    # RainbowCar: pale pearl bodies that the game tints round the colour wheel
    [("#fff0f6", "#d9c2cf", "#ff9ad5"), ("#effff6", "#c2d9cc", "#7dffc0"), ("#eef6ff", "#c2cfe0", "#8fc8ff"),
     ("#fffbe6", "#e0d6b0", "#ffd27a"), ("#f6efff", "#d2c2e6", "#c49aff"), ("#ffffff", "#d0d4e4", "#f2c230")],
    # NeonCar: dark bodies with glowing edges
    [("#15151f", "#08080d", "#39ffdc"), ("#1a1030", "#0c0718", "#ff3df2"), ("#0d1f1a", "#050f0c", "#7dff3a"),
     ("#201010", "#0f0707", "#ff7a1f"), ("#101a30", "#070d18", "#3ab4ff"), ("#0b0b0b", "#000000", "#fff23a")],
]


def svg(width, height, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n{body}</svg>\n')


def body_outline(half_width, top, bottom, waist):
    """A car seen from above: rounded nose and tail, pinched at the waist."""
    left, right = CX - half_width, CX + half_width
    pinch = half_width - waist
    mid = (top + bottom) / 2
    return (f"M {CX - half_width * 0.55:.1f} {top:.1f} "
            f"Q {CX} {top - 3:.1f} {CX + half_width * 0.55:.1f} {top:.1f} "
            f"Q {right:.1f} {top + 2:.1f} {right:.1f} {top + 14:.1f} "
            f"L {CX + pinch:.1f} {mid:.1f} "
            f"L {right:.1f} {bottom - 14:.1f} "
            f"Q {right:.1f} {bottom:.1f} {CX + half_width * 0.6:.1f} {bottom:.1f} "
            f"L {CX - half_width * 0.6:.1f} {bottom:.1f} "
            f"Q {left:.1f} {bottom:.1f} {left:.1f} {bottom - 14:.1f} "
            f"L {CX - pinch:.1f} {mid:.1f} "
            f"L {left:.1f} {top + 14:.1f} "
            f"Q {left:.1f} {top + 2:.1f} {CX - half_width * 0.55:.1f} {top:.1f} Z")


def car_picture(level, family, tier):
    body, shade, accent = PALETTES[family][tier]
    half = 18 + tier * 0.6 + (1.5 if family in (3, 5) else 0)
    top, bottom = 8 - min(tier, 3) * 0.5, 104
    waist = 1 + tier * 0.3 if family != 2 else 0.5
    outline = body_outline(half, top, bottom, waist)
    parts = [f"""<defs>
  <linearGradient id="paint{level}" x1="0" y1="0" x2="1" y2="0">
    <stop offset="0" stop-color="{shade}"/><stop offset="0.35" stop-color="{body}"/>
    <stop offset="0.65" stop-color="{body}"/><stop offset="1" stop-color="{shade}"/>
  </linearGradient>
  <linearGradient id="glass{level}" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#9fd4ff"/><stop offset="1" stop-color="#1d3350"/>
  </linearGradient>
  <linearGradient id="pearl{level}" x1="0" y1="0" x2="1" y2="1">
    <stop offset="0" stop-color="{body}"/><stop offset="0.33" stop-color="#d6f0ff"/>
    <stop offset="0.66" stop-color="#ffd6f0"/><stop offset="1" stop-color="{body}"/>
  </linearGradient>
</defs>"""]
    # Wheels peek out at the four corners.
    for y in (top + 16, bottom - 26):
        for x in (CX - half - 2.5, CX + half - 3.5):
            parts.append(f'<rect x="{x:.1f}" y="{y:.1f}" width="6" height="15" rx="2" fill="#1b1b1f"/>')
    if family == 5:  # neon: layered glow round the body
        for width, opacity in ((7, 0.18), (4, 0.35), (2, 0.9)):
            parts.append(f'<path d="{outline}" fill="none" stroke="{accent}" stroke-width="{width}" '
                         f'stroke-opacity="{opacity}" stroke-linejoin="round"/>')
    fill = f"url(#pearl{level})" if family == 4 and tier >= 3 else f"url(#paint{level})"
    parts.append(f'<path d="{outline}" fill="{fill}" stroke="{shade}" stroke-width="1.2"/>')

    if tier >= 1:  # a centre stripe, doubled from tier 5
        stripes = [(-4, 3.5), (1, 3.5)] if tier >= 5 else [(-2, 4)]
        for dx, w in stripes:
            parts.append(f'<rect x="{CX + dx:.1f}" y="{top + 1:.1f}" width="{w}" height="{bottom - top - 2:.1f}" '
                         f'fill="{accent}" opacity="0.85"/>')
    if tier >= 2:  # side skirts
        for x in (CX - half + 0.5, CX + half - 3):
            parts.append(f'<rect x="{x:.1f}" y="{top + 34:.1f}" width="2.5" height="30" rx="1" fill="{shade}"/>')

    # Cabin: windscreen, roof, rear window.
    cabin_half = half - 5
    parts.append(f'<path d="M {CX - cabin_half:.1f} 38 Q {CX} 30 {CX + cabin_half:.1f} 38 L {CX + cabin_half - 2:.1f} 48 '
                 f'L {CX - cabin_half + 2:.1f} 48 Z" fill="url(#glass{level})"/>')
    roof = accent if family == 3 and tier >= 3 else body
    parts.append(f'<rect x="{CX - cabin_half + 2:.1f}" y="48" width="{2 * cabin_half - 4:.1f}" height="22" rx="3" '
                 f'fill="{roof}" stroke="{shade}" stroke-width="0.8"/>')
    parts.append(f'<path d="M {CX - cabin_half + 2:.1f} 70 L {CX + cabin_half - 2:.1f} 70 L {CX + cabin_half - 1:.1f} 77 '
                 f'Q {CX} 80 {CX - cabin_half + 1:.1f} 77 Z" fill="url(#glass{level})" opacity="0.9"/>')

    # Lights: head at the nose, tail at the back.
    for sign in (-1, 1):
        parts.append(f'<ellipse cx="{CX + sign * (half - 6):.1f}" cy="{top + 4:.1f}" rx="4" ry="2.2" fill="#fff8c8"/>')
        parts.append(f'<rect x="{CX + sign * (half - 6) - 4:.1f}" y="{bottom - 4:.1f}" width="8" height="2.5" rx="1" '
                     f'fill="#ff3030"/>')

    if tier >= 3:  # spoiler across the tail
        wing = half + (4 if family in (1, 5) else 2)
        parts.append(f'<rect x="{CX - wing:.1f}" y="{bottom - 9:.1f}" width="{2 * wing:.1f}" height="4" rx="1.5" '
                     f'fill="{shade}" stroke="{accent}" stroke-width="0.8"/>')
        for sign in (-1, 1):
            parts.append(f'<rect x="{CX + sign * (wing - 3) - 1.5:.1f}" y="{bottom - 11:.1f}" width="3" height="7" '
                         f'fill="{shade}"/>')
    if tier >= 4:  # bonnet vents
        for dx in (-6, 3):
            parts.append(f'<rect x="{CX + dx:.1f}" y="{top + 14:.1f}" width="3" height="10" rx="1" fill="{shade}" '
                         f'opacity="0.8"/>')
    if tier >= 5:  # trim round the cabin
        parts.append(f'<rect x="{CX - cabin_half + 1:.1f}" y="47" width="{2 * cabin_half - 2:.1f}" height="24" rx="3.5" '
                     f'fill="none" stroke="#f2c230" stroke-width="1"/>')

    parts.extend(family_detail(family, tier, half, top, bottom, accent, shade))
    return svg(WIDTH, HEIGHT, "\n".join(parts) + "\n")


def family_detail(family, tier, half, top, bottom, accent, shade):
    if family == 1:  # a lightning bolt on the bonnet, bigger each tier
        s = 0.7 + tier * 0.08
        return [f'<path transform="translate({CX} {top + 20}) scale({s:.2f})" '
                f'd="M 2 -10 L -6 2 L -1 2 L -4 12 L 6 -2 L 1 -2 Z" fill="{accent}" stroke="{shade}" '
                f'stroke-width="0.8"/>']
    if family == 2:  # sparkles that multiply with the tier
        spots = [(-9, 86), (9, 90), (-8, 24), (8, 20), (0, 94), (0, 26)][: tier + 1]
        return [f'<path transform="translate({CX + x} {y})" d="M 0 -3 L 1 -1 L 3 0 L 1 1 L 0 3 L -1 1 L -3 0 L -1 -1 Z" '
                f'fill="{accent}"/>' for x, y in spots]
    if family == 3:  # chrome bumpers front and back
        return [f'<rect x="{CX - half + 2:.1f}" y="{top - 1:.1f}" width="{2 * half - 4:.1f}" height="2.5" rx="1" '
                f'fill="#e6e9ee" stroke="#8a9099" stroke-width="0.5"/>',
                f'<rect x="{CX - half + 2:.1f}" y="{bottom - 1.5:.1f}" width="{2 * half - 4:.1f}" height="2.5" rx="1" '
                f'fill="#e6e9ee" stroke="#8a9099" stroke-width="0.5"/>']
    if family == 4:  # a prism on the roof
        return [f'<path d="M {CX} 51 L {CX + 5} 63 L {CX - 5} 63 Z" fill="#ffffff" opacity="0.7" '
                f'stroke="{accent}" stroke-width="0.8"/>']
    if family == 5:  # glowing underbody strips
        return [f'<rect x="{CX + sign * (half - 1) - 1:.1f}" y="{top + 30:.1f}" width="2" height="36" '
                f'fill="{accent}" opacity="0.9"/>' for sign in (-1, 1)]
    return []


def decal(number):
    """The skin body decorations, laid over the car picture (same size)."""
    if number == 1:  # twin racing stripes
        body = "".join(f'<rect x="{CX + dx}" y="6" width="3.5" height="98" fill="#ffffff" opacity="0.9"/>'
                       for dx in (-6, 2.5))
    elif number == 2:  # a star on the roof
        body = (f'<path transform="translate({CX} 59)" d="M 0 -8 L 2.4 -2.5 L 8 -2.5 L 3.5 1 L 5 7 L 0 3.5 '
                f'L -5 7 L -3.5 1 L -8 -2.5 L -2.4 -2.5 Z" fill="#ffe14a" stroke="#b58c12" stroke-width="0.8"/>')
    elif number == 3:  # flames licking back from the nose
        body = "".join(f'<path d="M {CX + dx} 10 Q {CX + dx + 6} 22 {CX + dx + 2} 34 Q {CX + dx - 1} 24 {CX + dx - 4} 30 '
                       f'Q {CX + dx - 3} 18 {CX + dx} 10 Z" fill="#ff7a1f" stroke="#ffd21f" stroke-width="0.8"/>'
                       for dx in (-9, 0, 9))
    else:  # a chequered roof
        body = "".join(f'<rect x="{CX - 8 + 4 * i}" y="{50 + 4 * j}" width="4" height="4" '
                       f'fill="{"#111111" if (i + j) % 2 else "#ffffff"}"/>' for i in range(4) for j in range(5))
    return svg(WIDTH, HEIGHT, body + "\n")


EFFECTS = {
    # The template's shadow before a car setup puts the car's own silhouette there.
    "shadow": svg(WIDTH, HEIGHT, f'<rect x="{CX - 20}" y="8" width="40" height="96" rx="12" fill="#000000"/>\n'),
    # Light, so the game's tint (yellow for the player, grey for the others) shows.
    "rope": svg(8, 100, '<rect x="2" y="0" width="4" height="100" rx="2" fill="#ffffff"/>\n'
                + "".join(f'<path d="M 2 {y} L 6 {y + 4}" stroke="#c8c8c8" stroke-width="1"/>' for y in range(0, 96, 6))
                + "\n"),
    "pin_lightning": svg(32, 32, '<path d="M 16 0 L 19 12 L 32 16 L 19 20 L 16 32 L 13 20 L 0 16 L 13 12 Z" '
                         'fill="#ffffff"/>\n<circle cx="16" cy="16" r="4" fill="#dff4ff"/>\n'),
    "smoke": svg(64, 64, '<defs><radialGradient id="puff"><stop offset="0" stop-color="#ffffff" stop-opacity="0.9"/>'
                 '<stop offset="0.6" stop-color="#ffffff" stop-opacity="0.45"/>'
                 '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient></defs>\n'
                 '<circle cx="32" cy="32" r="32" fill="url(#puff)"/>\n'),
    # Light, so the particles' own colours (yellow to red) show.
    "fire": svg(48, 64, '<path d="M 24 2 Q 42 26 40 44 Q 38 62 24 62 Q 10 62 8 44 Q 6 26 24 2 Z" fill="#fff3b0" '
                'fill-opacity="0.75"/>\n<path d="M 24 22 Q 34 36 32 48 Q 30 58 24 58 Q 18 58 16 48 Q 14 36 24 22 Z" '
                'fill="#ffffff"/>\n'),
    "player_pointer": svg(48, 40, '<path d="M 4 4 L 44 4 L 24 36 Z" fill="#ffe14a" stroke="#8a6a00" '
                          'stroke-width="3" stroke-linejoin="round"/>\n'),
}


def main():
    with CAR_TABLE.open(newline="", encoding="utf-8") as table:
        cars = list(csv.DictReader(table))
    tiers_seen = {}
    for car in cars:
        family = int(car["carType"])
        tier = tiers_seen.get(family, 0)
        tiers_seen[family] = tier + 1
        (HERE / f'{car["image"]}.svg').write_text(car_picture(int(car["id"]), family, min(tier, 5)), encoding="utf-8")
    for number in range(1, 5):
        (HERE / f"decal_{number}.svg").write_text(decal(number), encoding="utf-8")
    for name, text in EFFECTS.items():
        (HERE / f"{name}.svg").write_text(text, encoding="utf-8")
    print(f"{len(cars)} cars, 4 decorations and {len(EFFECTS)} effects in {HERE}")


if __name__ == "__main__":
    main()
