"""Menu pictures: the table's side buttons, popup backgrounds and buttons (nine-slice: the engine stretches the middle
third, so corners and rims stay inside the outer thirds and the middle is even), the menu rows and small icons."""

from svg import BOLD, circle, glossy_box, label, line, path, polygon, rect, star

BROWN = "#4a2a12"
CREAM = "#fff8e6"


def side_button(text, top, bottom, icon):
    """The 120 x 60 buttons at the table's right edge."""
    def draw(svg):
        w, h = svg.width, svg.height
        glossy_box(svg, 2, 2, w - 4, h - 4, 16, top, bottom, "#1a1008")
        icon(svg, 26, h / 2)
        svg.add(label(74, h / 2, text, 20 if len(text) <= 2 else 17, family=BOLD, fill="#fff", stroke="#1a1008",
                      stroke_width=3, stroke_linejoin="round", paint_order="stroke"))
    return draw


def menu_icon(svg, x, y):
    for dy in (-8, 0, 8):
        svg.add(rect(x - 11, y + dy - 2.5, 22, 5, 2.5, fill="#fff"))


def auto_icon(on):
    def draw(svg, x, y):
        svg.add(circle(x, y, 13, fill="#7dff8a" if on else "#9e9e9e", stroke="#fff", stroke_width=2),
                polygon([(x - 4, y - 7), (x - 4, y + 7), (x + 7, y)], fill="#1a1008"))
    return draw


def item_icon(svg, x, y):
    svg.add(polygon(star(x, y, 15, 6.5, 5), fill="#ffd54f", stroke="#fff", stroke_width=2))


def popup_background(header):
    def draw(svg):
        w, h = svg.width, svg.height
        svg.add(rect(2, 2, w - 4, h - 4, 26, fill=CREAM, stroke=BROWN, stroke_width=4),
                rect(9, 9, w - 18, h - 18, 19, fill="none", stroke="#d9b36a", stroke_width=2))
        if header:
            svg.add(rect(9, 9, w - 18, 14, 7, fill="#1e78c8"))
    return draw


def popup_button(top, bottom, edge):
    def draw(svg):
        w, h = svg.width, svg.height
        glossy_box(svg, 2, 2, w - 4, h - 4, 22, top, bottom, edge, edge_width=3.5)
    return draw


def white_panel(svg):
    w, h = svg.width, svg.height
    svg.add(rect(1.5, 1.5, w - 3, h - 3, 12, fill="#fff", stroke="#c9b89a", stroke_width=2))


def close_button(svg):
    c = svg.width / 2
    svg.add(circle(c, c, c - 3, fill=svg.linear([(0, "#ff7a6a"), (1, "#c62828")]), stroke="#fff", stroke_width=4),
            path(f"M{c - 13},{c - 13} L{c + 13},{c + 13} M{c + 13},{c - 13} L{c - 13},{c + 13}", stroke="#fff",
                 stroke_width=7, stroke_linecap="round"))


# ---------------------------------------------------------------------------------------------------------------
# Menu rows, 440 x 80: an icon disc on the left, the setting in words on the right.

def row(text, icon, tone="#8a5a2b", detail=None):
    def draw(svg):
        w, h = svg.width, svg.height
        glossy_box(svg, 3, 3, w - 6, h - 6, 20, "#fffaf0", "#f0dcb8", tone, edge_width=3, shine=0.5)
        svg.add(circle(44, h / 2, 27, fill=tone, stroke="#fff", stroke_width=3))
        icon(svg, 44, h / 2)
        svg.add(label(88, h / 2, text, 28, family=BOLD, anchor="start", fill=BROWN))
        if detail:
            detail(svg)
    return draw


def speaker(on):
    def draw(svg, x, y):
        svg.add(polygon([(x - 13, y - 6), (x - 6, y - 6), (x + 3, y - 14), (x + 3, y + 14), (x - 6, y + 6), (x - 13, y + 6)],
                        fill="#fff"))
        if on:
            svg.add(path(f"M{x + 8},{y - 7} Q{x + 13},{y} {x + 8},{y + 7} M{x + 11},{y - 12} Q{x + 19},{y} {x + 11},{y + 12}",
                         fill="none", stroke="#fff", stroke_width=3, stroke_linecap="round"))
        else:
            svg.add(path(f"M{x + 7},{y - 7} L{x + 17},{y + 7} M{x + 17},{y - 7} L{x + 7},{y + 7}", stroke="#fff",
                         stroke_width=3.5, stroke_linecap="round"))
    return draw


def phone(on):
    def draw(svg, x, y):
        svg.add(rect(x - 8, y - 14, 16, 28, 4, fill="none", stroke="#fff", stroke_width=3))
        if on:
            for side in (-1, 1):
                svg.add(path(f"M{x + side * 13},{y - 8} l{side * 4},4 l{-side * 4},4 l{side * 4},4", fill="none",
                             stroke="#fff", stroke_width=2.5, stroke_linecap="round"))
        else:
            svg.add(line(x - 15, y - 15, x + 15, y + 15, stroke="#fff", stroke_width=3.5, stroke_linecap="round"))
    return draw


def clock(svg, x, y):
    svg.add(circle(x, y, 14, fill="none", stroke="#fff", stroke_width=3),
            path(f"M{x},{y - 9} L{x},{y} L{x + 7},{y + 4}", fill="none", stroke="#fff", stroke_width=3,
                 stroke_linecap="round"))


def palette(svg, x, y):
    for dx, dy, colour in ((-7, -5, "#2f8a50"), (6, -7, "#2a6aa8"), (8, 6, "#a0323f"), (-5, 8, "#7d5a3a")):
        svg.add(circle(x + dx, y + dy, 7, fill=colour, stroke="#fff", stroke_width=2))


def question(svg, x, y):
    svg.add(label(x, y, "?", 34, family=BOLD, fill="#fff"))


def info(svg, x, y):
    svg.add(label(x, y, "i", 32, family=BOLD, fill="#fff"))


def leave(svg, x, y):
    svg.add(path(f"M{x + 2},{y - 13} L{x - 10},{y - 13} L{x - 10},{y + 13} L{x + 2},{y + 13}", fill="none", stroke="#fff",
                 stroke_width=3),
            path(f"M{x - 3},{y} L{x + 14},{y} M{x + 8},{y - 6} L{x + 14},{y} L{x + 8},{y + 6}", fill="none", stroke="#fff",
                 stroke_width=3.5, stroke_linecap="round", stroke_linejoin="round"))


def rival(stars):
    """A player's head and shoulders, with as many small stars above as the opponent is strong."""
    def draw(svg, x, y):
        svg.add(circle(x, y - 6, 8, fill="#fff"),
                path(f"M{x - 14},{y + 15} Q{x - 14},{y + 3} {x},{y + 3} Q{x + 14},{y + 3} {x + 14},{y + 15} Z", fill="#fff"))
        for i in range(stars):
            svg.add(polygon(star(x + (i - (stars - 1) / 2) * 11, y - 20, 5, 2.2, 5), fill="#fff59d"))
    return draw


# The opponent the player chooses: the service's choice, then easy, hard and master.
OPPONENTS = (("기본", "#607d8b", 0), ("쉬움", "#2e7d32", 1), ("어려움", "#e65100", 2), ("고수", "#b71c1c", 3))


SPEEDS = ("매우 빠름", "빠름", "보통", "느림", "매우 느림")


def speed_bars(level):
    """Five rising bars on the right, as many lit as the game is fast (speed 1 is the fastest)."""
    def draw(svg):
        for i in range(5):
            height = 12 + i * 6
            lit = i < 6 - level
            svg.add(rect(340 + i * 17, svg.height / 2 + 18 - height, 12, height, 2, fill="#e0561b" if lit else "#d8c4a0",
                         stroke="#8a5a2b", stroke_width=1))
    return draw


def badge(text, top, bottom, icon):
    def draw(svg):
        w, h = svg.width, svg.height
        glossy_box(svg, 2, 2, w - 4, h - 4, 12, top, bottom, "#3a1a00", edge_width=2.5)
        icon(svg, 14, h / 2)
        svg.add(label(w / 2 + 8, h / 2, text, 17, family=BOLD, fill="#fff", stroke="#3a1a00", stroke_width=3,
                      stroke_linejoin="round", paint_order="stroke"))
    return draw


def bolt(svg, x, y):
    svg.add(polygon([(x + 2, y - 13), (x - 7, y + 2), (x, y + 2), (x - 3, y + 13), (x + 7, y - 3), (x, y - 3)], fill="#fff59d",
                    stroke="#3a1a00", stroke_width=1))


def small_star(svg, x, y):
    svg.add(polygon(star(x, y, 10, 4.5, 5), fill="#fff59d", stroke="#3a1a00", stroke_width=1))


def save_icon(svg):
    svg.add(path("M12,36 Q2,36 3,27 Q4,19 12,19 Q14,8 26,8 Q38,8 39,20 Q47,21 46,29 Q45,36 37,36 Z", fill="#e3f2fd",
                 stroke="#1565c0", stroke_width=2.5),
            path("M24,32 L24,18 M18,24 L24,17 L30,24", fill="none", stroke="#1565c0", stroke_width=3.5,
                 stroke_linecap="round", stroke_linejoin="round"))


PICTURES = {
    "img/menu/button_menu.png": side_button("메뉴", "#8d6e63", "#4e342e", menu_icon),
    "img/menu/button_auto_off.png": side_button("자동", "#90a4ae", "#455a64", auto_icon(False)),
    "img/menu/button_auto_on.png": side_button("자동", "#66bb6a", "#1b5e20", auto_icon(True)),
    "img/menu/button_item.png": side_button("100배", "#ffb74d", "#e65100", item_icon),
    "img/menu/popup_bg_01.png": popup_background(False),
    "img/menu/popup_bg_02.png": popup_background(True),
    "img/menu/button_02.png": popup_button("#b0a090", "#6d5a48", "#3a2a1a"),
    "img/menu/button_03.png": popup_button("#4fb3ff", "#0d5fb8", "#06305e"),
    "img/menu/button_transparent.png": lambda svg: None,
    "img/menu/button_white.png": white_panel,
    "img/menu/button_close.png": close_button,
    "img/menu/menu_00.png": row("게임 나가기", leave, tone="#c62828"),
    "img/menu/menu_01.png": row("효과음 켜짐", speaker(True), tone="#2e7d32"),
    "img/menu/menu_02.png": row("효과음 꺼짐", speaker(False), tone="#757575"),
    "img/menu/menu_03.png": row("진동 켜짐", phone(True), tone="#2e7d32"),
    "img/menu/menu_04.png": row("진동 꺼짐", phone(False), tone="#757575"),
    "img/menu/menu_10.png": row("테이블 색상 변경", palette, tone="#6a1b9a"),
    "img/menu/menu_11.png": row("도움말", question, tone="#1565c0"),
    "img/menu/menu_12.png": row("등급분류정보", info, tone="#00838f"),
    "img/menu/icon_chance.png": badge("찬스", "#ffd54f", "#ff8f00", small_star),
    "img/menu/icon_charge.png": badge("충전", "#81c784", "#2e7d32", bolt),
    "img/menu/icon_save.png": save_icon,
}
for _choice, (_name, _tone, _stars) in enumerate(OPPONENTS):
    PICTURES[f"img/menu/menu_{13 + _choice:02d}.png"] = row(f"상대: {_name}", rival(_stars), tone=_tone)
for _level in range(1, 6):
    PICTURES[f"img/menu/menu_{_level + 4:02d}.png"] = row(f"속도: {SPEEDS[_level - 1]}", clock, tone="#e0561b",
                                                          detail=speed_bars(_level))
