"""The full-screen effect pictures: bold Korean words with a thick outline and a glow, on a burst of light.

Each picture slides or zooms at the centre of the 720-wide table, so none is wider than 720. The Bomb frames are
drawn at most 360 wide because the falling bomb is shown at scale 1.5.
"""

import math

from hwatu import RIBBON_COLOURS, bird
from svg import burst, circle, ellipse, group, label, outlined_text, path, polygon, rect, star

# Word colours: fill top, fill bottom, outline, glow.
GOLD = ("#fffbe0", "#ffb300", "#5a2600", "#fff0a0")
RED = ("#ffe3e0", "#ff3b2f", "#420000", "#ffb199")
BLUE = ("#e8f3ff", "#2f8cff", "#06204f", "#9cc8ff")
GREEN = ("#f2ffe8", "#3fbf3a", "#083d0b", "#b6f5a8")
ORANGE = ("#fff4d6", "#ff7a00", "#4a1a00", "#ffd08a")
PURPLE = ("#fbeaff", "#b040e0", "#2e0840", "#e5b0ff")
PINK = ("#fff0f6", "#ff4f9a", "#4a0022", "#ffb3d3")
WHITE = ("#ffffff", "#ffffff", "#30200a", "#ffffff")

HANGUL_EM = 0.98  # advance of a Hangul syllable in NanumBarunGothic Bold
NARROW_EM = 0.6   # digits
SPACE_EM = 0.3


def text_width(text, size):
    em = 0.0
    for ch in text:
        if ch == " ":
            em += SPACE_EM
        elif ch.isdigit():
            em += NARROW_EM
        elif ch in "!?":
            em += 0.4
        elif ord(ch) < 128:
            em += 0.65
        else:
            em += HANGUL_EM
    return em * size


def fitted(text, width, height):
    """The largest size at which `text` fits the box."""
    return min(height, width / text_width(text, 1.0))


def word(svg, cx, cy, text, size, colours, outline=None, glow=True, transform=None):
    top, bottom, edge, halo = colours
    fill = svg.linear([(0, top), (0.45, top), (1, bottom)]) if top != bottom else top
    stroke = outline if outline is not None else max(4, size * 0.07)
    outlined_text(svg, cx, cy, text, size, fill, edge, stroke, glow=halo if glow else None, glow_width=size * 0.16,
                  glow_blur=size * 0.08, transform=transform)
    # A thin light rim inside the outline lifts the letters off the table.
    svg.add(label(cx, cy, text, size, fill="none", stroke="#fff", stroke_width=max(1.2, size * 0.012), opacity=0.55,
                  transform=transform))


def rays(svg, cx, cy, radius, colour, count=16, opacity=0.55, ratio=0.25):
    """Light rays fading out before the picture's edges (squeezed to the picture's proportions)."""
    paint = svg.radial([(0, colour, opacity), (0.7, colour, opacity * 0.5), (1, colour, 0)])
    squeeze = min(1.0, min(cy, svg.height - cy) / radius)
    svg.add(polygon(burst(cx, cy, radius, radius * ratio, count), fill=paint,
                    transform=f"translate(0 {cy * (1 - squeeze):.1f}) scale(1 {squeeze:.3f})"))


def halo(svg, cx, cy, rx, ry, colour, opacity=0.6):
    paint = svg.radial([(0, colour, opacity), (0.6, colour, opacity * 0.4), (1, colour, 0)])
    svg.add(ellipse(cx, cy, rx, ry, fill=paint))


def sparkles(svg, points, colour="#fff"):
    for x, y, r in points:
        svg.add(polygon(star(x, y, r, r * 0.22, 4, rotation=0), fill=colour, opacity=0.9))


def banner_word(text, colours, rays_colour=None, width=0.86, y_shift=0, extra=None):
    """The common shape: light behind, the word across the middle."""
    def draw(svg):
        w, h = svg.width, svg.height
        cx, cy = w / 2, h / 2 + y_shift
        halo(svg, cx, cy, w * 0.5, h * 0.5, colours[3], 0.55)
        if rays_colour:
            rays(svg, cx, cy, min(w, h * 2) * 0.5, rays_colour)
        if extra:
            extra(svg)
        s = fitted(text, w * width, h * 0.62)
        word(svg, cx, cy, text, s, colours)
    return draw


def two_lines(small, big, colours, small_colours=None, extra=None):
    def draw(svg):
        w, h = svg.width, svg.height
        halo(svg, w / 2, h / 2, w * 0.5, h * 0.5, colours[3], 0.55)
        rays(svg, w / 2, h * 0.58, w * 0.5, colours[3])
        if extra:
            extra(svg)
        small_size = fitted(small, w * 0.6, h * 0.3)
        big_size = fitted(big, w * 0.86, h * 0.5)
        word(svg, w / 2, h * 0.2, small, small_size, small_colours or WHITE)
        word(svg, w / 2, h * 0.64, big, big_size, colours)
    return draw


# ---------------------------------------------------------------------------------------------------------------
# Decorations

def suns(rain=False):
    """光 discs either side of the word; the rain's is ringed in blue."""
    def draw(svg):
        for x in (48, svg.width - 48):
            if rain:
                svg.add(circle(x, svg.height / 2, 40, fill="#1f3f95", stroke="#fff", stroke_width=3))
            svg.add(circle(x, svg.height / 2, 33, fill="#e53210", stroke="#fff", stroke_width=3),
                    label(x, svg.height / 2, "光", 38, family="NanumGothic", fill="#fff"))
    return draw


def warning_sign(colour):
    def draw(svg):
        h = svg.height
        for x in (46, svg.width - 46):
            svg.add(polygon([(x, h / 2 - 40), (x + 38, h / 2 + 30), (x - 38, h / 2 + 30)], fill="#ffd600", stroke="#3a2a00",
                            stroke_width=5, stroke_linejoin="round"),
                    label(x, h / 2 + 8, "!", 50, fill="#3a2a00"))
        svg.add(rect(60, h - 30, svg.width - 120, 10, 5, fill=colour, opacity=0.85))
    return draw


def cracks(svg):
    w, h = svg.width, svg.height
    for x0, y0, steps in ((w * 0.15, h * 0.2, ((20, 18), (-8, 22), (18, 16))), (w * 0.85, h * 0.75, ((-22, -14), (6, -24), (-16, -12)))):
        d = f"M{x0:.0f},{y0:.0f}"
        x, y = x0, y0
        for dx, dy in steps:
            x, y = x + dx, y + dy
            d += f" L{x:.0f},{y:.0f}"
        svg.add(path(d, fill="none", stroke="#fff3e0", stroke_width=5, stroke_linecap="round", stroke_linejoin="round"))


def ribbons_behind(kind):
    def draw(svg):
        fill, edge, _ = RIBBON_COLOURS[kind]
        for x, angle in ((70, -18), (svg.width - 70, 18)):
            svg.add(group([rect(-16, -80, 32, 160, 3, fill=fill, stroke=edge, stroke_width=3)],
                          transform=f"translate({x} {svg.height / 2}) rotate({angle})"))
    return draw


def birds_around(svg):
    for x, y, s in ((70, 60, 16), (svg.width - 80, 70, 16), (svg.width / 2, 30, 14)):
        svg.add(*bird(x, y, s, "#f0f0f0", "#707070", flying=True))


def motion_lines(svg):
    for i, y in enumerate((0.3, 0.5, 0.7)):
        svg.add(path(f"M20,{svg.height * y:.0f} q30,-14 60,0 t60,0", fill="none", stroke="#fff", stroke_width=6 - i,
                     stroke_linecap="round", opacity=0.8))
        svg.add(path(f"M{svg.width - 20},{svg.height * y:.0f} q-30,-14 -60,0 t-60,0", fill="none", stroke="#fff",
                     stroke_width=6 - i, stroke_linecap="round", opacity=0.8))


def hearts(svg):
    for x, y, s in ((60, 80, 1.0), (svg.width - 60, 90, 0.8), (svg.width - 90, svg.height - 60, 0.6)):
        svg.add(path(f"M{x},{y + 20 * s} C{x - 40 * s},{y - 10 * s} {x - 10 * s},{y - 40 * s} {x},{y - 14 * s} "
                     f"C{x + 10 * s},{y - 40 * s} {x + 40 * s},{y - 10 * s} {x},{y + 20 * s} Z", fill="#ff4f9a",
                     stroke="#fff", stroke_width=3))


def stop_sign(svg):
    cx, cy, r = svg.width / 2, svg.height / 2, svg.height * 0.47
    pts = [(cx + r * 1.6 * math.cos(math.radians(22.5 + 45 * i)) * (1 if i % 4 in (0, 3) else 1),
            cy + r * math.sin(math.radians(22.5 + 45 * i))) for i in range(8)]
    svg.add(polygon(pts, fill="#d50000", stroke="#fff", stroke_width=8, stroke_linejoin="round"))


# ---------------------------------------------------------------------------------------------------------------
# Bomb frames

def bomb_body(svg, cx, cy, r, spark):
    shine = svg.radial([(0, "#6b7b88"), (0.5, "#27313a"), (1, "#0b0f13")], cx=0.35, cy=0.3, r=0.75)
    svg.add(circle(cx, cy, r, fill=shine, stroke="#000", stroke_width=4),
            rect(cx - r * 0.28, cy - r * 1.12, r * 0.56, r * 0.3, 6, fill="#37434d", stroke="#000", stroke_width=4),
            path(f"M{cx},{cy - r * 1.12} Q{cx + r * 0.2},{cy - r * 1.6} {cx + r * 0.7},{cy - r * 1.5}", fill="none",
                 stroke="#8d6e63", stroke_width=8, stroke_linecap="round"),
            label(cx, cy + r * 0.1, "폭탄", r * 0.55, fill="#ffcc80", opacity=0.9))
    if spark:
        sx, sy = cx + r * 0.72, cy - r * 1.5
        svg.add(polygon(star(sx, sy, r * spark, r * spark * 0.35, 10), fill="#ffeb3b", stroke="#ff6d00", stroke_width=3))


def bomb_frame(stage):
    def draw(svg):
        w, h = svg.width, svg.height
        cx, cy = w / 2, h * 0.58
        if stage == 2:
            bomb_body(svg, cx, cy, w * 0.3, 0.35)
        elif stage == 3:
            halo(svg, cx, cy, w * 0.5, h * 0.5, "#fff59d", 0.9)
            bomb_body(svg, cx, cy, w * 0.31, 0.6)
            svg.add(polygon(burst(cx, cy, w * 0.48, w * 0.2, 14), fill="#fffde7", opacity=0.55))
        elif stage == 4:
            svg.add(polygon(burst(cx, h / 2, w * 0.5, w * 0.3, 16, 5), fill="#ff6d00", stroke="#b71c1c", stroke_width=5),
                    polygon(burst(cx, h / 2, w * 0.38, w * 0.22, 12), fill="#ffca28"),
                    polygon(burst(cx, h / 2, w * 0.22, w * 0.12, 10, 10), fill="#fffde7"))
        else:
            for x, y, r, shade in ((0.3, 0.55, 0.2, "#9e9e9e"), (0.7, 0.55, 0.2, "#8d8d8d"), (0.5, 0.4, 0.26, "#bdbdbd"),
                                   (0.45, 0.65, 0.2, "#a8a8a8"), (0.62, 0.36, 0.16, "#cfcfcf")):
                svg.add(circle(w * x, h * y, w * r, fill=shade, opacity=0.75))
            svg.add(polygon(burst(w / 2, h / 2, w * 0.24, w * 0.12, 10), fill="#ffab40", opacity=0.6))
    return draw


def bomb_word(svg):
    w, h = svg.width, svg.height
    svg.add(polygon(burst(w / 2, h * 0.55, w * 0.48, h * 0.3, 18, 7), fill="#ff6d00", opacity=0.75))
    word(svg, w / 2, h * 0.55, "폭탄", fitted("폭탄", w * 0.7, h * 0.7), RED)


# ---------------------------------------------------------------------------------------------------------------
# Ddadak halves and the Ssul sweep

def half_word(text, shift, colours):
    def draw(svg):
        w, h = svg.width, svg.height
        halo(svg, w / 2, h / 2, w * 0.5, h * 0.5, colours[3], 0.6)
        word(svg, w / 2 + shift, h / 2, text, h * 0.56, colours)
    return draw


def sweep(direction):
    def draw(svg):
        w, h = svg.width, svg.height
        for i, (y, width) in enumerate(((0.28, 14), (0.5, 20), (0.72, 12))):
            x0, x1 = (w * 0.05, w * 0.95) if direction > 0 else (w * 0.95, w * 0.05)
            d = f"M{x0:.0f},{h * y + 20:.0f} Q{w / 2:.0f},{h * y - 40:.0f} {x1:.0f},{h * y:.0f}"
            svg.add(group([path(d, fill="none", stroke="#b3f0ff", stroke_width=width + 10, stroke_linecap="round")],
                          filter=svg.blur(6)),
                    path(d, fill="none", stroke="#ffffff", stroke_width=width, stroke_linecap="round", opacity=0.95))
        sparkles(svg, [(w * 0.5, h * 0.15, 14), (w * 0.8 if direction > 0 else w * 0.2, h * 0.85, 12)])
    return draw


# ---------------------------------------------------------------------------------------------------------------
# Set completions: three frames, a white flash, a bloom, then the settled word with its motif.

def set_frames(text, colours, decoration):
    def frame(stage):
        def draw(svg):
            w, h = svg.width, svg.height
            size = fitted(text, w * 0.8, h * 0.6)
            if stage == 1:
                halo(svg, w / 2, h / 2, w * 0.5, h * 0.5, "#ffffff", 0.9)
                word(svg, w / 2, h / 2, text, size * 0.9, WHITE)
                return
            if stage == 2:
                halo(svg, w / 2, h / 2, w * 0.5, h * 0.5, colours[3], 0.9)
                rays(svg, w / 2, h / 2, w * 0.5, "#ffffff", 20, 0.7)
                word(svg, w / 2, h / 2, text, size * 1.05, colours)
                return
            halo(svg, w / 2, h / 2, w * 0.5, h * 0.5, colours[3], 0.6)
            rays(svg, w / 2, h / 2, w * 0.5, colours[3], 20, 0.5)
            decoration(svg)
            word(svg, w / 2, h / 2, text, size, colours)
            sparkles(svg, [(w * 0.2, h * 0.2, 16), (w * 0.82, h * 0.25, 12), (w * 0.75, h * 0.82, 18), (w * 0.25, h * 0.8, 10)])
        return draw
    return frame


def chance(multiplier):
    colours = RED if multiplier >= 30 else ORANGE if multiplier >= 20 else GOLD
    return two_lines("찬스", f"{multiplier}배", colours, small_colours=GOLD)


def mission_word(time_text, icon):
    def extra(svg):
        x, y = 60, svg.height * 0.26
        if icon == "sun":
            svg.add(circle(x, y, 26, fill="#ffca28", stroke="#e65100", stroke_width=4),
                    polygon(burst(x, y, 44, 30, 12), fill="#ffca28", opacity=0.6))
        elif icon == "noon":
            svg.add(polygon(burst(x, y, 44, 28, 16), fill="#ff9800", opacity=0.8), circle(x, y, 26, fill="#ffeb3b"))
        else:
            svg.add(circle(x, y, 28, fill="#fff59d"), circle(x + 12, y - 8, 24, fill="#283593"))
    return two_lines(time_text, "성공!", GOLD, small_colours=WHITE, extra=extra)


GO_COLOURS = {1: GOLD, 2: GOLD, 3: ORANGE, 4: ORANGE, 5: ORANGE, 6: RED, 7: RED, 8: RED, 9: PURPLE}


def go(count):
    def draw(svg):
        w, h = svg.width, svg.height
        colours = GO_COLOURS[count]
        halo(svg, w / 2, h / 2, w * 0.5, h * 0.5, colours[3], 0.6)
        rays(svg, w / 2, h / 2, w * 0.5, colours[3], 12 + count, 0.6)
        word(svg, w * 0.36, h * 0.54, str(count), h * 0.78, colours)
        word(svg, w * 0.66, h * 0.54, "고", h * 0.62, colours)
    return draw


sets = {
    "hongdan": set_frames("홍단", RED, ribbons_behind("hongdan")),
    "cheongdan": set_frames("청단", BLUE, ribbons_behind("cheongdan")),
    "chodan": set_frames("초단", GREEN, ribbons_behind("chodan")),
    "godori": set_frames("고도리", GOLD, birds_around),
}

PICTURES = {
    "img/effect/effect_01.png": banner_word("오광", GOLD, "#fff176", width=0.66, extra=suns()),
    "img/effect/effect_02.png": banner_word("사광", GOLD, "#fff176", width=0.66, extra=suns()),
    "img/effect/effect_03.png": banner_word("삼광", GOLD, "#fff176", width=0.66, extra=suns()),
    "img/effect/effect_04.png": banner_word("비삼광", BLUE, "#b3d4ff", width=0.66, extra=suns(rain=True)),
    "img/effect/effect_09.png": banner_word("홍단 주의!", width=0.7, colours=RED, extra=warning_sign("#d81b1b")),
    "img/effect/effect_10.png": banner_word("청단 주의!", width=0.7, colours=BLUE, extra=warning_sign("#1e5fc8")),
    "img/effect/effect_11.png": banner_word("초단 주의!", width=0.7, colours=GREEN, extra=warning_sign("#4caf2f")),
    "img/effect/effect_12.png": banner_word("고도리 주의!", width=0.7, colours=GOLD, extra=warning_sign("#f9c623")),
    "img/effect/effect_18.png": banner_word("뻑!", ORANGE, "#ffab40", extra=cracks),
    "img/effect/effect_20.png": banner_word("첫뻑!", ORANGE, "#ffab40", extra=cracks),
    "img/effect/effect_21.png": banner_word("연뻑!", RED, "#ff8a65", extra=cracks),
    "img/effect/effect_22.png": banner_word("뻑 먹기!", GOLD, "#fff176"),
    "img/effect/effect_23.png": banner_word("자뻑!", PURPLE, "#e1bee7", extra=cracks),
    "img/effect/effect_stop_01.png": lambda svg: (stop_sign(svg), word(svg, svg.width / 2, svg.height / 2, "스톱!",
                                                                        svg.height * 0.5, WHITE)),
    "img/effect/effect_chongtong_01.png": banner_word("총통", GOLD, "#fff176"),
    "img/effect/effect_shake_01.png": banner_word("흔들기", PURPLE, "#e1bee7", extra=motion_lines),
    "img/effect/effect_bomb_01.png": bomb_word,
    "img/effect/effect_jjok_01.png": banner_word("쪽!", PINK, "#ffc1dc", extra=hearts),
    "img/effect/effect_ddadak_01.png": half_word("따", -36, ORANGE),
    "img/effect/effect_ddadak_02.png": half_word("닥", 36, ORANGE),
    "img/effect/effect_ssul_01.png": banner_word("싹쓸이", BLUE, "#b3e5fc"),
    "img/effect/effect_ssul_02.png": sweep(-1),
    "img/effect/effect_ssul_03.png": sweep(1),
    "img/effect/effect_item_100.png": two_lines("아이템", "100배", PURPLE, small_colours=GOLD),
    "img/effect/effect_mission_01.png": mission_word("아침 미션", "sun"),
    "img/effect/effect_mission_02.png": mission_word("점심 미션", "noon"),
    "img/effect/effect_mission_03.png": mission_word("저녁 미션", "moon"),
    "img/effect/effect_mission_04.png": two_lines("미션 3개", "올 클리어!", RED, small_colours=GOLD),
    "img/effect/effect_mission_05.png": two_lines("점당 금액", "올라갑니다!", GREEN, small_colours=GOLD),
}
for _count in range(1, 10):
    PICTURES[f"img/effect/effect_go_{_count:02d}.png"] = go(_count)
for _stage in range(2, 6):
    PICTURES[f"img/effect/effect_bomb_{_stage:02d}.png"] = bomb_frame(_stage)
for _name, _frames in sets.items():
    for _stage in (1, 2, 3):
        PICTURES[f"img/effect/effect_{_name}_{_stage:02d}.png"] = _frames(_stage)
for _multiplier in (10, 15, 20, 25, 30, 100):
    PICTURES[f"img/effect/effect_chance_{_multiplier}.png"] = chance(_multiplier)
