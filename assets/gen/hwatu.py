"""Card faces of our own hwatu deck, drawn into any Svg at any place.

A face is 140 x 218. Its left column carries what must read even when the card lies in a captured pile at scale
0.45, where the next card covers all but a 40-pixel strip: the month numeral on a badge of the month's colour and,
under it, the kind mark (光 disc, ribbon chip, bird, 열, the 2 of a double pee). The rest of the face is the month's
plant in its colour, with the bright, ribbon or animal of the card drawn over it.
"""

import math

from svg import PLAIN, circle, ellipse, group, label, line, path, polygon, rect, star

CARD_W, CARD_H = 140, 218

PEE, BRIGHT, RAIN_BRIGHT, ANIMAL, GODORI, GUKJUN, DOUBLE_PEE = "pee", "bright", "rain", "animal", "godori", "gukjun", "double"
HONGDAN, CHEONGDAN, CHODAN, PLAIN_RIBBON = "hongdan", "cheongdan", "chodan", "ribbon"

# The four cards of each month in the order of the card table (picture index = 4·(month − 1) + position).
MONTH_KINDS = {
    1: (BRIGHT, HONGDAN, PEE, PEE),
    2: (GODORI, HONGDAN, PEE, PEE),
    3: (BRIGHT, HONGDAN, PEE, PEE),
    4: (GODORI, CHODAN, PEE, PEE),
    5: (ANIMAL, CHODAN, PEE, PEE),
    6: (ANIMAL, CHEONGDAN, PEE, PEE),
    7: (ANIMAL, CHODAN, PEE, PEE),
    8: (BRIGHT, GODORI, PEE, PEE),
    9: (GUKJUN, CHEONGDAN, PEE, PEE),
    10: (ANIMAL, CHEONGDAN, PEE, PEE),
    11: (BRIGHT, DOUBLE_PEE, PEE, PEE),
    12: (RAIN_BRIGHT, ANIMAL, PLAIN_RIBBON, DOUBLE_PEE),
}

# Month colours: badge, a darker line colour, and the pale wash behind the plant. Twelve hues kept apart.
MONTH_COLOURS = {
    1: ("#2e7d32", "#173f19", "#e3f1df"),   # pine, green
    2: ("#a3173f", "#5c0b22", "#f8e1e7"),   # plum, crimson
    3: ("#f58fb4", "#b0336a", "#fdeef4"),   # cherry, pink
    4: ("#3b2d45", "#1a1220", "#ebe6ee"),   # wisteria, near black
    5: ("#5b3cc4", "#2e1a75", "#ebe5fa"),   # iris, violet
    6: ("#d7261e", "#7e0f0a", "#fbe5e2"),   # peony, red
    7: ("#8a4b2a", "#4a2412", "#f3e7dc"),   # bush clover, brown
    8: ("#5f7885", "#2c3c45", "#e6edf0"),   # pampas under the moon, slate
    9: ("#e8a600", "#8a5c00", "#fdf3d5"),   # chrysanthemum, gold
    10: ("#ef6c00", "#8f3a00", "#fdeadb"),  # maple, orange
    11: ("#00897b", "#004d45", "#dff3f0"),  # paulownia, teal
    12: ("#1f3f95", "#0e1f4f", "#e2e8f6"),  # willow in the rain, navy
}

RIBBON_COLOURS = {HONGDAN: ("#d81b1b", "#7a0a0a", "홍단"), CHEONGDAN: ("#1e5fc8", "#0b2d6b", "청단"),
                  CHODAN: ("#4caf2f", "#245c12", None), PLAIN_RIBBON: ("#fff8e8", "#c62828", None)}

IVORY = "#fffaf0"
INK = "#2b1d14"


def card_kind(index):
    """(month, kind) of a sheet cell 0..47."""
    month = index // 4 + 1
    return month, MONTH_KINDS[month][index % 4]


# ---------------------------------------------------------------------------------------------------------------
# Small motifs

def petals(cx, cy, r, count, fill, stroke, centre, rotation=0, notch=False, width=0.62):
    """A round flower of `count` petals; `notch` cuts the cherry-blossom tip."""
    parts = []
    for i in range(count):
        a = math.radians(rotation + i * 360 / count)
        px, py = cx + math.cos(a) * r * 0.55, cy + math.sin(a) * r * 0.55
        deg = rotation + i * 360 / count + 90
        parts.append(ellipse(px, py, r * width * 0.55, r * 0.55, fill=fill, stroke=stroke, stroke_width=0.8,
                             transform=f"rotate({deg:.1f} {px:.1f} {py:.1f})"))
        if notch:
            tx, ty = cx + math.cos(a) * r * 1.05, cy + math.sin(a) * r * 1.05
            parts.append(circle(tx, ty, r * 0.12, fill=IVORY))
    parts.append(circle(cx, cy, r * 0.22, fill=centre))
    return parts


def leaf(x, y, length, angle, fill, stroke, width=0.35):
    """A pointed leaf from (x, y) along `angle` degrees."""
    w = length * width
    d = f"M0,0 Q{length * 0.45:.1f},{-w:.1f} {length:.1f},0 Q{length * 0.45:.1f},{w:.1f} 0,0 Z"
    return path(d, fill=fill, stroke=stroke, stroke_width=0.8, transform=f"translate({x:.1f} {y:.1f}) rotate({angle:.1f})")


def branch(points, colour, width):
    d = "M" + " ".join(f"{x:.1f},{y:.1f}" for x, y in points[:1])
    for i in range(1, len(points) - 1, 2):
        (qx, qy), (ex, ey) = points[i], points[i + 1]
        d += f" Q{qx:.1f},{qy:.1f} {ex:.1f},{ey:.1f}"
    return path(d, fill="none", stroke=colour, stroke_width=width, stroke_linecap="round")


def bird(cx, cy, size, body, wing, beak="#f5a623", facing=1, flying=False):
    """A small round bird; flying birds spread both wings."""
    f = facing
    parts = []
    if flying:
        parts.append(path(f"M{cx - size * 1.3:.1f},{cy - size * 0.6:.1f} Q{cx - size * 0.5:.1f},{cy - size * 0.2:.1f} "
                          f"{cx:.1f},{cy:.1f} Q{cx + size * 0.5:.1f},{cy - size * 0.2:.1f} {cx + size * 1.3:.1f},"
                          f"{cy - size * 0.6:.1f} Q{cx + size * 0.4:.1f},{cy + size * 0.3:.1f} {cx:.1f},{cy + size * 0.35:.1f} "
                          f"Q{cx - size * 0.4:.1f},{cy + size * 0.3:.1f} {cx - size * 1.3:.1f},{cy - size * 0.6:.1f} Z",
                          fill=wing, stroke=INK, stroke_width=1))
        parts.append(ellipse(cx, cy + size * 0.15, size * 0.38, size * 0.3, fill=body, stroke=INK, stroke_width=1))
        parts.append(polygon([(cx - size * 0.12, cy + size * 0.3), (cx + size * 0.12, cy + size * 0.3),
                              (cx, cy + size * 0.55)], fill=beak))
        return parts
    parts.append(path(f"M{cx - f * size * 0.8:.1f},{cy:.1f} L{cx - f * size * 1.6:.1f},{cy + size * 0.5:.1f} "
                      f"L{cx - f * size * 0.7:.1f},{cy + size * 0.45:.1f} Z", fill=wing, stroke=INK, stroke_width=1))
    parts.append(ellipse(cx, cy, size, size * 0.72, fill=body, stroke=INK, stroke_width=1.2))
    parts.append(path(f"M{cx - f * size * 0.5:.1f},{cy - size * 0.1:.1f} Q{cx:.1f},{cy + size * 0.7:.1f} "
                      f"{cx + f * size * 0.6:.1f},{cy + size * 0.15:.1f}", fill=wing, stroke=INK, stroke_width=0.8))
    parts.append(circle(cx + f * size * 0.95, cy - size * 0.55, size * 0.5, fill=body, stroke=INK, stroke_width=1.2))
    parts.append(circle(cx + f * size * 1.1, cy - size * 0.62, size * 0.1, fill=INK))
    parts.append(polygon([(cx + f * size * 1.38, cy - size * 0.65), (cx + f * size * 1.75, cy - size * 0.5),
                          (cx + f * size * 1.38, cy - size * 0.4)], fill=beak, stroke=INK, stroke_width=0.6))
    return parts


def ribbon(kind, cx, cy, length=112, width=30, angle=-10):
    """The poem ribbon: a long band with a folded top, its two letters stacked on it."""
    fill, edge, text = RIBBON_COLOURS[kind]
    x0, y0 = -width / 2, -length / 2
    band = [(x0, y0), (x0 + width, y0), (x0 + width, y0 + length), (x0 + width / 2, y0 + length - 9), (x0, y0 + length)]
    parts = [polygon([(x + 2, y + 3) for x, y in band], fill="#000", opacity=0.18),
             polygon(band, fill=fill, stroke=edge, stroke_width=2, stroke_linejoin="round"),
             rect(x0 - 3, y0 - 4, width + 6, 12, 2, fill=fill, stroke=edge, stroke_width=2)]
    if kind == PLAIN_RIBBON:
        parts.append(rect(x0 + 5, y0 + 12, width - 10, length - 26, 1, fill="none", stroke=edge, stroke_width=1.5))
    if text:
        parts.append(label(0, y0 + length * 0.33, text[0], 24, fill="#fff", stroke=edge, stroke_width=3,
                           stroke_linejoin="round", paint_order="stroke"))
        parts.append(label(0, y0 + length * 0.66, text[1], 24, fill="#fff", stroke=edge, stroke_width=3,
                           stroke_linejoin="round", paint_order="stroke"))
    return group(parts, transform=f"translate({cx} {cy}) rotate({angle})")


def bright_disc(cx, cy, r):
    return group([circle(cx, cy, r + 2, fill="#fff"), circle(cx, cy, r, fill="#e53210", stroke="#8c1a00", stroke_width=1.5),
                  label(cx, cy, "光", r * 1.25, family=PLAIN, fill="#fff")])


# ---------------------------------------------------------------------------------------------------------------
# The twelve plants. Each takes the card's kind so it can leave room for what the kind draws over it.

def plant_pine(kind):
    main, dark, _ = MONTH_COLOURS[1]
    parts = [branch([(70, 222), (58, 170), (84, 140), (108, 112), (96, 70)], "#6b4a32", 9),
             branch([(84, 140), (112, 150), (134, 128)], "#6b4a32", 5)]

    def needles(cx, cy, r):
        fan = [path(f"M{cx:.1f},{cy:.1f} m{-r:.1f},0 a{r:.1f},{r * 0.8:.1f} 0 0 1 {2 * r:.1f},0 Z",
                    fill=main, stroke=dark, stroke_width=1.2)]
        for i in range(9):
            a = math.radians(180 + 10 + i * 20)
            fan.append(line(cx, cy, cx + math.cos(a) * r * 0.95, cy + math.sin(a) * r * 0.75, stroke=dark, stroke_width=0.9))
        return fan

    for cx, cy, r in ((96, 76, 26), (120, 130, 20), (70, 150, 22), (104, 112, 18), (62, 196, 18)):
        parts += needles(cx, cy, r)
    if kind == BRIGHT:
        parts.insert(0, circle(98, 52, 30, fill="#e8391e", opacity=0.95))
        # A crane standing below the sun.
        parts += [path("M70,200 L76,172 M84,200 L80,172", stroke=INK, stroke_width=2),
                  ellipse(82, 160, 22, 13, fill="#fff", stroke=INK, stroke_width=1.3),
                  path("M64,156 Q54,166 60,176 L72,164 Z", fill=INK),
                  path("M96,154 Q112,120 104,104", fill="none", stroke=INK, stroke_width=4, stroke_linecap="round"),
                  circle(104, 102, 6, fill="#fff", stroke=INK, stroke_width=1.2), circle(104, 97, 3, fill="#e53210"),
                  polygon([(109, 101), (124, 106), (109, 105)], fill=INK)]
    return parts


def plant_plum(kind):
    main, dark, _ = MONTH_COLOURS[2]
    parts = [branch([(134, 210), (96, 170), (90, 120), (84, 80), (118, 40)], "#3d2a22", 6),
             branch([(90, 120), (60, 110), (52, 70)], "#3d2a22", 4)]
    for cx, cy, r in ((118, 44, 13), (84, 84, 12), (56, 72, 11), (100, 150, 13), (66, 112, 10), (124, 186, 12)):
        parts += petals(cx, cy, r, 5, main, dark, "#ffd54f", rotation=cx)
    if kind == GODORI:
        parts += bird(92, 124, 13, "#a4b83a", "#6d7f1d", facing=-1)
    return parts


def plant_cherry(kind):
    main, dark, _ = MONTH_COLOURS[3]
    parts = [branch([(50, 20), (80, 30), (110, 26), (124, 40), (136, 34)], "#5a3a2a", 4)]
    spots = ((58, 30, 13), (84, 40, 14), (110, 30, 13), (128, 52, 11), (72, 60, 11), (98, 62, 12), (120, 78, 10))
    for cx, cy, r in spots:
        parts += petals(cx, cy, r, 5, main, dark, "#c2185b", rotation=cx * 2, notch=True)
    if kind == BRIGHT:
        # The festival curtain under the blossoms.
        stripes = []
        for i in range(5):
            stripes.append(rect(48 + i * 17, 100, 17, 96, 0, fill="#e53935" if i % 2 == 0 else IVORY, stroke="#8e1b1b",
                                stroke_width=1))
        parts += [rect(46, 94, 89, 8, 2, fill="#6b4a32")] + stripes + [
            path("M48,196 Q56,206 65,196 Q73,206 82,196 Q90,206 99,196 Q107,206 116,196 Q124,206 133,196",
                 fill="none", stroke="#8e1b1b", stroke_width=2)]
    else:
        for cx, cy, r in ((60, 150, 11), (96, 176, 12), (122, 140, 10), (78, 118, 9)):
            parts += petals(cx, cy, r, 5, main, dark, "#c2185b", rotation=cy, notch=True)
    return parts


def plant_wisteria(kind):
    main, dark, _ = MONTH_COLOURS[4]
    parts = [branch([(44, 8), (80, 16), (136, 6)], "#3b2a1e", 4)]
    for sx, length in ((58, 120), (82, 150), (104, 110), (126, 140)):
        parts.append(line(sx, 12, sx + 4, 12 + length, stroke=dark, stroke_width=1.2))
        for i in range(int(length / 12)):
            y = 20 + i * 12
            parts.append(ellipse(sx + (3 if i % 2 else -3) + i * 0.3, y, 4.5, 6, fill=main, stroke=dark, stroke_width=0.6))
            parts.append(leaf(sx + i * 0.3, y, 12, 160 if i % 2 else 20, "#5b4a30", dark, 0.3))
    if kind == GODORI:
        parts += [circle(100, 168, 30, fill="#f6e3a6", opacity=0.9)] + bird(92, 172, 20, "#9a9a9a", "#4a4a4a", flying=True)
    return parts


def plant_iris(kind):
    main, dark, _ = MONTH_COLOURS[5]
    parts = []
    for x, lean in ((60, -8), (76, 4), (94, -4), (112, 8), (128, 2)):
        parts.append(path(f"M{x},218 Q{x + lean},150 {x + lean * 2.5},{92 + abs(lean) * 2}", fill="none", stroke="#3f7d2a",
                          stroke_width=4, stroke_linecap="round"))
    for cx, cy in ((76, 60), (112, 80), (92, 118)):
        parts += [ellipse(cx - 8, cy, 6, 14, fill=main, stroke=dark, stroke_width=1, transform=f"rotate(-30 {cx - 8} {cy})"),
                  ellipse(cx + 8, cy, 6, 14, fill=main, stroke=dark, stroke_width=1, transform=f"rotate(30 {cx + 8} {cy})"),
                  ellipse(cx, cy - 8, 6, 13, fill="#8a6cf0", stroke=dark, stroke_width=1),
                  circle(cx, cy + 2, 3, fill="#ffd54f")]
    if kind == ANIMAL:
        # The plank bridge across the pond.
        parts += [path("M44,170 L76,150 L108,170 L138,150", fill="none", stroke="#6b4a32", stroke_width=12,
                       stroke_linejoin="bevel"),
                  path("M44,170 L76,150 L108,170 L138,150", fill="none", stroke="#b08050", stroke_width=6,
                       stroke_linejoin="bevel"),
                  line(60, 160, 60, 200, stroke="#6b4a32", stroke_width=3), line(92, 160, 92, 200, stroke="#6b4a32",
                                                                                  stroke_width=3),
                  line(124, 160, 124, 200, stroke="#6b4a32", stroke_width=3)]
    return parts


def plant_peony(kind):
    main, dark, _ = MONTH_COLOURS[6]
    parts = []
    for x, y, a in ((60, 150, -40), (118, 150, 220), (80, 180, -70), (110, 188, 250), (66, 110, -20)):
        parts.append(leaf(x, y, 34, a, "#3f8f3a", "#1f4f1b", 0.4))

    def peony(cx, cy, r):
        out = [circle(cx, cy, r, fill=main, stroke=dark, stroke_width=1.5)]
        for i in range(6):
            a = math.radians(i * 60 + 15)
            out.append(circle(cx + math.cos(a) * r * 0.5, cy + math.sin(a) * r * 0.5, r * 0.45, fill="#ec5146",
                              stroke=dark, stroke_width=0.8))
        out.append(circle(cx, cy, r * 0.35, fill="#ff8a80", stroke=dark, stroke_width=0.8))
        return out

    parts += peony(96, 126, 26)
    if kind == ANIMAL:
        def butterfly(cx, cy, s, colour):
            return [ellipse(cx - s * 0.6, cy - s * 0.3, s * 0.7, s * 0.5, fill=colour, stroke=INK, stroke_width=1),
                    ellipse(cx + s * 0.6, cy - s * 0.3, s * 0.7, s * 0.5, fill=colour, stroke=INK, stroke_width=1),
                    ellipse(cx - s * 0.45, cy + s * 0.35, s * 0.45, s * 0.35, fill=colour, stroke=INK, stroke_width=1),
                    ellipse(cx + s * 0.45, cy + s * 0.35, s * 0.45, s * 0.35, fill=colour, stroke=INK, stroke_width=1),
                    ellipse(cx, cy, s * 0.12, s * 0.6, fill=INK)]
        parts += butterfly(78, 48, 18, "#4fc3f7") + butterfly(116, 70, 14, "#ffd54f")
    else:
        parts += peony(74, 62, 18)
    return parts


def plant_bushclover(kind):
    main, dark, _ = MONTH_COLOURS[7]
    parts = []
    for start, ctrl, end in (((50, 218), (60, 90), (126, 20)), ((90, 218), (84, 120), (136, 70)), ((120, 218), (100, 150), (60, 40))):
        parts.append(branch([start, ctrl, end], "#5a3a22", 2.5))
        for i in range(1, 9):
            t = i / 9
            x = (1 - t) ** 2 * start[0] + 2 * t * (1 - t) * ctrl[0] + t * t * end[0]
            y = (1 - t) ** 2 * start[1] + 2 * t * (1 - t) * ctrl[1] + t * t * end[1]
            parts.append(ellipse(x + 6, y, 5, 3.5, fill=main, stroke=dark, stroke_width=0.6))
            parts.append(ellipse(x - 6, y - 3, 4.5, 3, fill="#c0392b", stroke=dark, stroke_width=0.6))
    if kind == ANIMAL:
        # A wild boar charging.
        parts += [path("M52,180 Q54,150 82,146 Q112,140 126,156 L136,160 L128,170 Q126,184 112,188 L106,204 L98,204 "
                       "L98,190 L74,190 L72,204 L64,204 L64,188 Q52,188 52,180 Z", fill="#5d4030", stroke=INK,
                       stroke_width=1.5),
                  path("M60,160 L58,150 L68,156", fill="#5d4030", stroke=INK, stroke_width=1.2),
                  circle(120, 158, 2.2, fill="#fff"), path("M128,168 Q134,160 132,154", fill="none", stroke="#fff",
                                                           stroke_width=2)]
    return parts


def plant_pampas(kind):
    main, dark, _ = MONTH_COLOURS[8]
    parts = []
    if kind == BRIGHT:
        parts += [rect(2, 2, 136, 150, 8, fill="#d9442b", opacity=0.9), circle(92, 70, 34, fill="#fff8e1", stroke="#e0c060",
                                                                             stroke_width=2)]
    elif kind == PEE:
        parts.append(rect(2, 2, 136, 150, 8, fill="#f3d9c0", opacity=0.7))
    parts.append(path("M2,150 Q40,96 92,120 Q120,132 138,112 L138,216 L2,216 Z", fill="#2d2d2d"))
    for x in range(10, 138, 12):
        parts.append(path(f"M{x},216 Q{x + 4},170 {x + 10},{150 - (x % 5) * 4}", fill="none", stroke="#9aa5ab",
                          stroke_width=1.5))
    if kind == GODORI:
        parts += bird(70, 60, 9, "#e0e0e0", "#616161", flying=True) + bird(100, 46, 9, "#e0e0e0", "#616161", flying=True) \
            + bird(96, 82, 9, "#e0e0e0", "#616161", flying=True)
    return parts


def plant_chrysanthemum(kind):
    main, dark, _ = MONTH_COLOURS[9]
    parts = [branch([(80, 218), (86, 160), (96, 120)], "#3f7d2a", 4), branch([(86, 160), (110, 150), (124, 120)], "#3f7d2a", 3)]
    for x, y, a in ((70, 170, 200), (100, 180, -30), (112, 140, -50), (76, 140, 210)):
        parts.append(leaf(x, y, 26, a, "#4e9a3a", "#24501a", 0.45))

    def mum(cx, cy, r):
        out = []
        for i in range(16):
            a = i * 22.5
            out.append(ellipse(cx, cy - r * 0.55, r * 0.14, r * 0.5, fill=main, stroke=dark, stroke_width=0.6,
                               transform=f"rotate({a} {cx} {cy})"))
        out.append(circle(cx, cy, r * 0.3, fill="#ffb300", stroke=dark, stroke_width=0.8))
        return out

    parts += mum(96, 108, 28) + mum(124, 118, 14)
    if kind == GUKJUN:
        # The festival sake cup.
        parts += [path("M56,150 L120,150 Q114,186 88,188 Q62,186 56,150 Z", fill="#c62828", stroke=INK, stroke_width=1.5),
                  ellipse(88, 150, 32, 7, fill="#ffcc80", stroke=INK, stroke_width=1.2), rect(78, 186, 20, 8, 2, fill="#c62828",
                                                                                         stroke=INK, stroke_width=1.2),
                  label(88, 168, "壽", 18, family=PLAIN, fill="#ffd54f")]
    else:
        parts += mum(64, 58, 18)
    return parts


def plant_maple(kind):
    main, dark, _ = MONTH_COLOURS[10]
    parts = [branch([(136, 10), (100, 40), (70, 90), (60, 140)], "#5a3a22", 4)]
    for cx, cy, r, colour in ((108, 36, 14, main), (78, 70, 15, "#d84315"), (118, 88, 13, main), (64, 120, 12, "#d84315"),
                              (96, 128, 14, main)):
        parts.append(polygon(star(cx, cy, r, r * 0.45, 5), fill=colour, stroke=dark, stroke_width=1))
    if kind == ANIMAL:
        # A deer looking back.
        parts += [path("M60,196 L64,168 Q66,150 90,150 L112,150 Q118,130 114,118 L122,116 Q126,130 124,150 "
                       "Q130,160 124,172 L126,196 L120,196 L116,176 L90,176 L82,196 L76,196 L76,176 Q66,176 66,196 Z",
                       fill="#b5733c", stroke=INK, stroke_width=1.5),
                  path("M116,118 L108,102 M112,110 L104,108 M120,116 L126,98 M124,106 L132,102", stroke=INK,
                       stroke_width=2, stroke_linecap="round"),
                  circle(119, 124, 1.8, fill=INK)] + [circle(x, y, 2, fill="#fff") for x, y in ((80, 160), (92, 164),
                                                                                                 (102, 158))]
    else:
        for cx, cy, r in ((84, 170, 13), (118, 176, 12)):
            parts.append(polygon(star(cx, cy, r, r * 0.45, 5, rotation=-60), fill=main, stroke=dark, stroke_width=1))
    return parts


def plant_paulownia(kind):
    main, dark, _ = MONTH_COLOURS[11]
    if kind == DOUBLE_PEE:
        main, dark = "#c0392b", "#5e120a"
    parts = []
    leaves = ((70, 188, 26), (112, 176, 28), (90, 206, 22))
    if kind != BRIGHT:
        leaves += ((118, 40, 22), (84, 30, 18))
    for cx, cy, r in leaves:
        parts.append(path(f"M{cx},{cy + r} Q{cx - r * 1.2},{cy} {cx},{cy - r} Q{cx + r * 1.2},{cy} {cx},{cy + r} Z",
                          fill=main, stroke=dark, stroke_width=1.5))
        parts.append(line(cx, cy + r, cx, cy - r * 0.8, stroke=dark, stroke_width=1))
    for x in (72, 96, 120):
        for i in range(4):
            parts.append(ellipse(x + (i % 2) * 4, 150 - i * 9, 5, 4, fill="#9c7ed6", stroke="#4a2c7a", stroke_width=0.6))
    if kind == BRIGHT:
        # The phoenix in flight.
        parts += [path("M60,110 Q40,60 70,40 Q60,70 84,80 Q100,40 132,50 Q108,66 104,92 Q96,112 70,116 Z", fill="#e53935",
                       stroke=INK, stroke_width=1.5),
                  path("M70,116 Q50,130 48,150 Q62,134 80,128 Z", fill="#43a047", stroke=INK, stroke_width=1),
                  path("M84,112 Q80,140 96,150 Q92,130 98,116 Z", fill="#1e88e5", stroke=INK, stroke_width=1),
                  path("M104,92 Q124,86 128,70", fill="none", stroke="#ffd54f", stroke_width=3),
                  circle(126, 66, 5, fill="#ffd54f", stroke=INK, stroke_width=1), circle(127, 65, 1.4, fill=INK)]
    elif kind == DOUBLE_PEE:
        parts += [circle(96, 74, 30, fill="#c0392b", opacity=0.15), label(96, 76, "2", 56, fill="#c0392b", stroke="#fff",
                                                                          stroke_width=4, stroke_linejoin="round",
                                                                          paint_order="stroke")]
    return parts


def plant_willow(kind):
    main, dark, _ = MONTH_COLOURS[12]
    parts = [rect(2, 2, 136, 214, 8, fill=main, opacity=0.18)]
    for x in range(52, 140, 14):
        parts.append(path(f"M{x},2 Q{x - 10},80 {x + 4},150", fill="none", stroke="#4f8a3a", stroke_width=2.2))
        for i in range(6):
            parts.append(leaf(x - 4 + i * 0.5, 20 + i * 22, 10, 100, "#6fae4f", "#2f5a1e", 0.3))
    for x in range(48, 140, 9):
        parts.append(line(x, 30 + (x % 4) * 20, x - 6, 60 + (x % 4) * 20, stroke="#5c7fd6", stroke_width=1.2, opacity=0.8))
    if kind == RAIN_BRIGHT:
        # The traveller under his umbrella, a frog at his feet.
        parts += [path("M58,110 Q90,66 126,110 Z", fill="#d32f2f", stroke=INK, stroke_width=1.5),
                  line(92, 84, 92, 150, stroke=INK, stroke_width=2),
                  path("M76,120 L108,120 L112,190 L72,190 Z", fill="#263238", stroke=INK, stroke_width=1),
                  circle(92, 114, 8, fill="#ffe0b2", stroke=INK, stroke_width=1),
                  ellipse(118, 200, 9, 6, fill="#7cb342", stroke=INK, stroke_width=1)]
    elif kind == ANIMAL:
        parts += [path("M60,120 Q80,100 96,116 Q112,98 132,104 Q110,112 100,126 L116,150 L98,132 Q80,140 60,120 Z",
                       fill="#1c1c2c", stroke="#fff", stroke_width=1), circle(98, 118, 2, fill="#e53935")]
    elif kind == DOUBLE_PEE:
        # The thunder drum and its lightning.
        parts += [polygon([(96, 40), (72, 108), (92, 104), (78, 170), (120, 88), (98, 92), (114, 40)], fill="#ffd54f",
                          stroke="#8a5c00", stroke_width=1.5),
                  circle(100, 186, 18, fill="#c62828", stroke=INK, stroke_width=1.5), circle(100, 186, 8, fill="#ffd54f")]
    return parts


PLANTS = {1: plant_pine, 2: plant_plum, 3: plant_cherry, 4: plant_wisteria, 5: plant_iris, 6: plant_peony,
          7: plant_bushclover, 8: plant_pampas, 9: plant_chrysanthemum, 10: plant_maple, 11: plant_paulownia,
          12: plant_willow}


# ---------------------------------------------------------------------------------------------------------------
# The left column

def numeral_badge(text, fill, ink):
    two = len(text) > 1
    return [rect(4, 4, 38, 42, 7, fill=fill, stroke="#fff", stroke_width=2),
            label(23, 25.5, text, 27 if two else 34, fill=ink, letter_spacing=-2 if two else None)]


def double_mark(cx, cy, r=14, value="2"):
    return [circle(cx, cy, r + 2, fill="#fff"), circle(cx, cy, r, fill="#1a1a1a"),
            label(cx, cy + 0.5, value, r * 1.55, fill="#ffd54f")]


def kind_mark(kind, month):
    """The kind mark under the numeral (None for a plain pee)."""
    cx, cy = 23, 68
    if kind == BRIGHT:
        return [bright_disc(cx, cy, 16)]
    if kind == RAIN_BRIGHT:
        return [circle(cx, cy, 20, fill="#fff"), circle(cx, cy, 18.5, fill="none", stroke="#1f3f95", stroke_width=4),
                bright_disc(cx, cy, 14),
                rect(8, 90, 30, 18, 4, fill="#1f3f95", stroke="#fff", stroke_width=1.5), label(cx, 99, "비", 14, fill="#fff")]
    if kind in (ANIMAL, GUKJUN):
        mark = [circle(cx, cy, 18, fill="#fff"), circle(cx, cy, 16, fill="#6d4c41"), label(cx, cy, "열", 18, fill="#fff")]
        if kind == GUKJUN:
            mark += double_mark(cx, 102, 11)
        return mark
    if kind == GODORI:
        return [circle(cx, cy, 18, fill="#fff"), circle(cx, cy, 16, fill="#f9c623", stroke="#8a5c00", stroke_width=1.2),
                path(f"M{cx - 11},{cy - 2} Q{cx - 5},{cy - 8} {cx},{cy + 1} Q{cx + 5},{cy - 8} {cx + 11},{cy - 2} "
                     f"Q{cx + 4},{cy + 1} {cx},{cy + 7} Q{cx - 4},{cy + 1} {cx - 11},{cy - 2} Z", fill=INK)]
    if kind in RIBBON_COLOURS:
        fill, edge, text = RIBBON_COLOURS[kind]
        chip = [rect(cx - 12, cy - 19, 24, 38, 3, fill="#fff"),
                rect(cx - 10, cy - 17, 20, 34, 2, fill=fill, stroke=edge, stroke_width=1.5)]
        if text:
            chip.append(label(cx, cy, text[0], 15, fill="#fff"))
        elif kind == CHODAN:
            chip.append(label(cx, cy, "초", 15, fill="#fff"))
        else:
            chip.append(label(cx, cy, "띠", 14, fill=edge))
        return chip
    if kind == DOUBLE_PEE:
        return double_mark(cx, cy, 16)
    return []


# ---------------------------------------------------------------------------------------------------------------
# Whole faces

def base(svg, wash_top, wash_bottom, border=INK):
    paint = svg.linear([(0, wash_top), (1, wash_bottom)])
    return [rect(1, 1, CARD_W - 2, CARD_H - 2, 10, fill=paint, stroke=border, stroke_width=2)]


def month_face(svg, index):
    month, kind = card_kind(index)
    main, dark, wash = MONTH_COLOURS[month]
    clip = svg.clip(rect(2, 2, CARD_W - 4, CARD_H - 4, 9))
    parts = base(svg, IVORY, wash)
    art = PLANTS[month](kind)
    if kind in RIBBON_COLOURS:
        art.append(ribbon(kind, 92, 112))
    # The second pee of a month shows its plant mirrored, so the two do not look printed twice.
    mirrored = kind == PEE and index % 4 == 3 and MONTH_KINDS[month][2] == PEE
    parts.append(group([group(art, transform=f"translate({CARD_W} 0) scale(-1 1)")] if mirrored else art, clip_path=clip))
    ink = dark if month == 3 else "#fff"
    parts += numeral_badge(str(month), main, ink)
    parts += kind_mark(kind, month)
    parts.append(rect(1, 1, CARD_W - 2, CARD_H - 2, 10, fill="none", stroke=INK, stroke_width=2))
    return parts


def bonus_face(svg, value):
    paint = svg.radial([(0, "#fff6c8"), (0.7, "#ffd54f"), (1, "#f0a500")], cy=0.45, r=0.75)
    rays = polygon(star(70, 112, 120, 60, 12), fill="#ffe57f", opacity=0.6)
    parts = [rect(1, 1, CARD_W - 2, CARD_H - 2, 10, fill=paint, stroke=INK, stroke_width=2),
             group([rays], clip_path=svg.clip(rect(2, 2, CARD_W - 4, CARD_H - 4, 9))),
             rect(4, 4, 38, 42, 7, fill="#c62828", stroke="#fff", stroke_width=2),
             polygon(star(23, 25, 14, 6, 5), fill="#ffd54f")]
    parts += double_mark(23, 68, 16, value)
    parts += [label(92, 110, value, 78, fill="#c62828", stroke="#fff", stroke_width=5, stroke_linejoin="round",
                    paint_order="stroke"),
              label(92, 160, "피", 34, fill="#c62828", stroke="#fff", stroke_width=4, stroke_linejoin="round",
                    paint_order="stroke"),
              rect(20, 184, 100, 24, 5, fill="#c62828", stroke="#fff", stroke_width=1.5),
              label(70, 196, "보너스", 17, fill="#fff")]
    return parts


def dummy_face(svg):
    parts = base(svg, "#eceff1", "#b0bec5")
    parts += [circle(70, 118, 34, fill="#37474f", stroke=INK, stroke_width=2),
              rect(62, 76, 16, 12, 2, fill="#263238"),
              path("M70,76 Q76,60 92,58", fill="none", stroke="#6d4c41", stroke_width=3),
              polygon(star(94, 56, 9, 4, 8), fill="#ff9800"),
              circle(58, 106, 7, fill="#78909c"),
              rect(26, 166, 88, 30, 6, fill="#37474f"), label(70, 181, "폭탄", 22, fill="#fff")]
    return parts


def back_face(svg):
    parts = [rect(1, 1, CARD_W - 2, CARD_H - 2, 10, fill="#b3161b", stroke="#5a0a0d", stroke_width=2),
             rect(8, 8, CARD_W - 16, CARD_H - 16, 6, fill="none", stroke="#f2c14e", stroke_width=2)]
    lattice = []
    for i in range(-10, 20):
        lattice.append(line(i * 16, 12, i * 16 + 200, 212, stroke="#d23a3a", stroke_width=3))
        lattice.append(line(i * 16, 212, i * 16 + 200, 12, stroke="#d23a3a", stroke_width=3))
    parts.append(group(lattice, clip_path=svg.clip(rect(11, 11, CARD_W - 22, CARD_H - 22, 4))))
    parts += [circle(70, 109, 30, fill="#b3161b", stroke="#f2c14e", stroke_width=3),
              polygon(star(70, 109, 22, 9, 8, rotation=-90), fill="#f2c14e")]
    return parts


def face(svg, index):
    """The elements of sheet cell `index` (0..52) drawn at the origin."""
    if index < 48:
        return month_face(svg, index)
    if index < 51:
        return bonus_face(svg, "3" if index == 50 else "2")
    if index == 51:
        return dummy_face(svg)
    return back_face(svg)


def draw_card(svg, index, x, y, scale=1.0, rotation=0):
    transform = f"translate({x} {y})"
    if rotation:
        transform += f" rotate({rotation} {CARD_W / 2} {CARD_H / 2})"
    if scale != 1.0:
        transform += f" scale({scale})"
    svg.add(group(face(svg, index), transform=transform))
