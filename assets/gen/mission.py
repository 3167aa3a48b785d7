"""The mission board (210 x 120, one per table colour), its cover, lamps, tick and the cleared stamp.

Positions inside the board (from its bottom left, y up): the title at (20, 100), three lamps at x 150, 167, 184 and
y 100, three cards at x 41, 105, 169 and y 50 at scale 0.35 (49 x 76), the cleared stamp at (105, 53).
"""

from svg import BOLD, circle, group, label, line, path, rect

W, H = 210, 120
CARD_SLOTS = (41, 105, 169)


def board(fill, edge):
    def draw(svg):
        svg.add(rect(2, 2, W - 4, H - 4, 12, fill=svg.linear([(0, fill), (1, "#000")]), stroke=edge, stroke_width=3,
                     opacity=0.92),
                rect(6, 6, W - 12, 28, 8, fill="#000", opacity=0.3),
                line(12, 36, W - 12, 36, stroke=edge, stroke_width=1.5, opacity=0.8))
        for x in CARD_SLOTS:
            svg.add(rect(x - 26, H - 50 - 40, 52, 80, 5, fill="#000", opacity=0.25, stroke=edge, stroke_width=1,
                         stroke_dasharray="4 3"))
    return draw


def cover(svg):
    svg.add(rect(0, 0, W, H, 12, fill="#0c0c10"))
    stripes = [line(i * 18, H, i * 18 + 120, 0, stroke="#2a2a33", stroke_width=5) for i in range(-6, 14)]
    svg.add(group(stripes, clip_path=svg.clip(rect(0, 0, W, H, 12))))
    svg.add(rect(1.5, 1.5, W - 3, H - 3, 11, fill="none", stroke="#555", stroke_width=3))


def lamp(on):
    def draw(svg):
        if on:
            svg.add(circle(8, 8, 7.5, fill=svg.radial([(0, "#fff"), (0.4, "#ffee58"), (1, "#f57f17")]), stroke="#5d3a00",
                           stroke_width=1))
        else:
            svg.add(circle(8, 8, 7, fill=svg.radial([(0, "#777"), (1, "#2a2a2a")]), stroke="#111", stroke_width=1))
    return draw


def check(svg):
    svg.add(circle(18, 18, 16.5, fill="#2e9e3a", stroke="#fff", stroke_width=2.5),
            path("M9,18 L16,25 L28,11", fill="none", stroke="#fff", stroke_width=5, stroke_linecap="round",
                 stroke_linejoin="round"))


def cleared_stamp(svg):
    red = "#e0281e"
    svg.add(group([rect(4, 4, 162, 68, 10, fill="#fff", opacity=0.25, stroke=red, stroke_width=5),
                   rect(11, 11, 148, 54, 6, fill="none", stroke=red, stroke_width=2),
                   label(85, 38, "미션 완료", 34, family=BOLD, fill=red)]))


PICTURES = {
    "img/game/game_mission_00.png": cover,
    "img/game/game_mission_01.png": board("#1f6a3b", "#e8d48a"),
    "img/game/game_mission_02.png": board("#1b4e80", "#cfe0ff"),
    "img/game/game_mission_03.png": board("#7a1f2b", "#f0c27a"),
    "img/game/game_mission_04.png": board("#5e4128", "#e8c890"),
    "img/game/game_mission_05.png": board("#4a1670", "#ffd54f"),
    "img/game/game_mission_lamp_on.png": lamp(True),
    "img/game/game_mission_lamp_off.png": lamp(False),
    "img/game/game_mission_check.png": check,
    "img/game/game_mission_stamp_01.png": cleared_stamp,
}
