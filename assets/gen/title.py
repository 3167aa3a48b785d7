"""The title screen's pictures: the logo, the sign-in and start buttons, the bottom row of icon buttons and the two
rating marks. The title is drawn on a warm cream colour (255, 236, 200) with dark brown text."""

import math

from hwatu import draw_card
from svg import BOLD, circle, glossy_box, label, outlined_text, path, polygon, rect, star

INK = "#3b1e1e"


def logo(svg):
    w, h = svg.width, svg.height
    svg.add(circle(w / 2, h * 0.42, h * 0.4, fill=svg.radial([(0, "#ffd54f", 0.7), (1, "#ffd54f", 0)])))
    for index, angle, dx in ((0, -24, -150), (28, 0, 0), (44, 24, 150)):
        draw_card(svg, index, w / 2 - 70 + dx, 20 + abs(angle) * 1.2, 1.0, angle)
    outlined_text(svg, w / 2, h * 0.66, "맞고", 180, svg.linear([(0, "#ff6a4d"), (1, "#b3120b")]), "#3b0a05", 9,
                  glow="#fff3c4", glow_width=26, glow_blur=10)
    svg.add(rect(w / 2 - 150, h - 58, 300, 44, 22, fill="#3b1e1e"),
            label(w / 2, h - 36, "화투 한 판 어때요?", 26, family=BOLD, fill="#ffe9a8"))


def wide_button(text, top, bottom, icon=None, ink="#fff"):
    def draw(svg):
        w, h = svg.width, svg.height
        glossy_box(svg, 3, 3, w - 6, h - 6, h / 2 - 3, top, bottom, "#2a1408", edge_width=4)
        x = w / 2
        if icon:
            icon(svg, 58, h / 2)
            x += 24
        svg.add(label(x, h / 2, text, 36, family=BOLD, fill=ink, stroke="#2a1408" if ink == "#fff" else "none",
                      stroke_width=4, stroke_linejoin="round", paint_order="stroke"))
    return draw


def google_mark(svg, x, y):
    svg.add(circle(x, y, 26, fill="#fff", stroke="#c7c7c7", stroke_width=2))
    for start, colour in ((0, "#4285f4"), (90, "#34a853"), (180, "#fbbc05"), (270, "#ea4335")):
        svg.add(path(arc(x, y, 16, start + 10, start + 90), fill="none", stroke=colour, stroke_width=7))
    svg.add(rect(x, y - 3.5, 16, 7, 0, fill="#4285f4"))


def arc(cx, cy, r, start, end):
    a, b = math.radians(start), math.radians(end)
    return (f"M{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f} "
            f"A{r},{r} 0 0 1 {cx + r * math.cos(b):.1f},{cy + r * math.sin(b):.1f}")


def guest_mark(svg, x, y):
    svg.add(circle(x, y, 26, fill="#fff", stroke="#c7c7c7", stroke_width=2), circle(x, y - 7, 9, fill="#8d6e63"),
            path(f"M{x - 16},{y + 17} Q{x},{y - 4} {x + 16},{y + 17} Z", fill="#8d6e63"))


def play_mark(svg, x, y):
    svg.add(circle(x, y, 26, fill="#fff"), polygon([(x - 8, y - 13), (x - 8, y + 13), (x + 14, y)], fill="#d84315"))


def icon_button(caption, icon, colour):
    def draw(svg):
        w, h = svg.width, svg.height
        glossy_box(svg, 3, 3, w - 6, h - 6, 18, "#fffaf0", "#f3dcb0", colour, edge_width=3.5, shine=0.5)
        icon(svg, w / 2, 36, colour)
        svg.add(label(w / 2, h - 17, caption, 16 if len(caption) <= 3 else 13, family=BOLD, fill=INK))
    return draw


def trophy(svg, x, y, colour):
    svg.add(path(f"M{x - 14},{y - 16} L{x + 14},{y - 16} L{x + 12},{y} Q{x},{y + 10} {x - 12},{y} Z", fill=colour),
            rect(x - 3, y + 4, 6, 8, 0, fill=colour), rect(x - 10, y + 12, 20, 5, 2, fill=colour),
            path(f"M{x - 14},{y - 12} Q{x - 24},{y - 10} {x - 13},{y - 2} M{x + 14},{y - 12} Q{x + 24},{y - 10} {x + 13},{y - 2}",
                 fill="none", stroke=colour, stroke_width=3))


def medal(svg, x, y, colour):
    svg.add(polygon([(x - 10, y - 20), (x - 2, y - 4), (x + 2, y - 4), (x + 10, y - 20)], fill="#e53935"),
            circle(x, y + 5, 13, fill=colour), polygon(star(x, y + 5, 9, 4, 5), fill="#fff"))


def info_icon(svg, x, y, colour):
    svg.add(circle(x, y, 18, fill=colour), label(x, y + 1, "i", 26, family=BOLD, fill="#fff"))


def review_icon(svg, x, y, colour):
    svg.add(polygon(star(x, y + 1, 20, 9, 5), fill=colour, stroke="#fff", stroke_width=2))


def help_icon(svg, x, y, colour):
    svg.add(circle(x, y, 18, fill=colour), label(x, y + 1, "?", 26, family=BOLD, fill="#fff"))


def saves_icon(svg, x, y, colour):
    svg.add(rect(x - 16, y - 16, 32, 32, 4, fill=colour), rect(x - 9, y - 16, 18, 11, 1, fill="#fff"),
            rect(x - 10, y + 2, 20, 12, 2, fill="#fff", opacity=0.85))


def more_icon(svg, x, y, colour):
    for dx in (-9, 9):
        for dy in (-9, 9):
            svg.add(rect(x + dx - 7, y + dy - 7, 14, 14, 3, fill=colour))


def age_mark(svg):
    w, h = svg.width, svg.height
    svg.add(rect(3, 3, w - 6, h - 6, 14, fill="#fff", stroke="#c62828", stroke_width=5),
            circle(w / 2, 48, 34, fill="#c62828"), label(w / 2, 49, "18", 40, family=BOLD, fill="#fff"),
            label(w / 2, 100, "청소년이용불가", 15, family=BOLD, fill="#c62828"))


def content_mark(svg):
    w, h = svg.width, svg.height
    svg.add(rect(3, 3, w - 6, h - 6, 14, fill="#fff", stroke="#37474f", stroke_width=5),
            rect(w / 2 - 28, 18, 56, 56, 8, fill="#37474f"))
    for dx, dy in ((-14, -14), (14, 14), (0, 0), (14, -14), (-14, 14)):
        svg.add(circle(w / 2 + dx, 46 + dy, 5, fill="#fff"))
    svg.add(label(w / 2, 100, "사행성", 20, family=BOLD, fill="#37474f"))


PICTURES = {
    "img/tt/tt_00.png": logo,
    "img/tt/tt_01.png": wide_button("Google 로그인", "#ffffff", "#e6e6e6", google_mark, ink=INK),
    "img/tt/tt_02.png": wide_button("게스트 로그인", "#bcaaa4", "#6d4c41", guest_mark),
    "img/tt/tt_03.png": wide_button("게임 시작", "#ff8a50", "#c62828", play_mark),
    "img/tt/tt_04.png": wide_button("Google 로그아웃", "#eeeeee", "#bdbdbd", google_mark, ink=INK),
    "img/tt/tt_05.png": wide_button("게스트 로그아웃", "#a1887f", "#5d4037", guest_mark),
    "img/tt/tt_11.png": icon_button("순위", trophy, "#f9a825"),
    "img/tt/tt_12.png": icon_button("업적", medal, "#fb8c00"),
    "img/tt/tt_13.png": icon_button("등급정보", info_icon, "#00838f"),
    "img/tt/tt_14.png": icon_button("리뷰", review_icon, "#e53935"),
    "img/tt/tt_15.png": icon_button("도움말", help_icon, "#1565c0"),
    "img/tt/tt_16.png": icon_button("저장", saves_icon, "#5e35b1"),
    "img/tt/tt_17.png": icon_button("더 많은 게임", more_icon, "#2e7d32"),
    "img/grac/grac_01.png": age_mark,
    "img/grac/grac_02.png": content_mark,
}
