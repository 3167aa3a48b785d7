"""The stamp sheet (60 x 44 cells at the stamp table's corners) and the four result stamps of the round-end popups.

Stamps lie in a row beside a seat's score, 40 apart and turned −40 degrees, so each cell is a small seal: a coloured
plate with a white rim and one short bold word.
"""

from svg import BOLD, group, label, rect

RED, ORANGE, GOLD, PURPLE, TEAL, GREY = "#d32f2f", "#ef6c00", "#e0a000", "#8e24aa", "#00897b", "#546e7a"
HONG, CHEONG, CHO, GODORI = "#d81b1b", "#1e5fc8", "#3f9f2a", "#e0a000"

# (column x, row y) of each cell's top-left corner, its word and colour.
CELLS = {
    (0, 0): ("피박", RED), (60, 0): ("멍박", RED), (120, 0): ("광박", RED), (180, 0): ("고박", RED),
    (0, 44): ("홍단", HONG), (60, 44): ("청단", CHEONG), (120, 44): ("초단", CHO), (180, 44): ("고도리", GODORI),
    (0, 88): ("흔들", PURPLE), (180, 88): ("폭탄", ORANGE),
    (0, 132): ("나가리", GREY), (60, 132): ("고", GOLD), (120, 132): ("뻑", ORANGE), (180, 132): ("선", TEAL),
    (0, 176): ("10배", RED), (60, 176): ("15배", RED), (120, 176): ("20배", RED), (180, 176): ("25배", RED),
    (0, 220): ("30배", RED), (60, 220): ("100배", PURPLE), (120, 220): ("밀기", TEAL),
}


def seal(svg, x, y, text, colour):
    size = 22 if len(text) <= 2 else 17 if len(text) == 3 else 15
    plate = svg.linear([(0, colour), (1, "#000")], y2=2.2)
    svg.add(rect(x + 2, y + 3, 56, 38, 8, fill=plate, stroke="#fff", stroke_width=2.5),
            rect(x + 5.5, y + 6.5, 49, 31, 5, fill="none", stroke="#fff", stroke_width=1, opacity=0.6),
            label(x + 30, y + 22, text, size, family=BOLD, fill="#fff", stroke="#000", stroke_width=2,
                  stroke_linejoin="round", paint_order="stroke"))


def sheet(svg):
    for (x, y), (text, colour) in CELLS.items():
        seal(svg, x, y, text, colour)


def result(text, colour, size=60):
    def draw(svg):
        w, h = svg.width, svg.height
        parts = [rect(22, 20, w - 44, h - 40, 16, fill="#fff", opacity=0.35, stroke=colour, stroke_width=8),
                 rect(33, 31, w - 66, h - 62, 9, fill="none", stroke=colour, stroke_width=3),
                 label(w / 2, h / 2, text, size, family=BOLD, fill=colour, letter_spacing=6)]
        svg.add(group(parts, transform=f"rotate(-5 {w / 2} {h / 2})"))
    return draw


PICTURES = {
    "img/game/game_stamp.png": sheet,
    "img/game/game_stamp_01.png": result("승리", "#d32f2f"),
    "img/game/game_stamp_02.png": result("패배", "#1e4fa8"),
    "img/game/game_stamp_03.png": result("파산", "#5d4037"),
    "img/game/game_stamp_05.png": result("레벨 업!", "#e08a00", 48),
}
