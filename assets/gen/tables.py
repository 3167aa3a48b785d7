"""The five table backgrounds, 720 x 1280: felt in four colours and the jackpot table.

The table is the parent of nearly everything on the game screen, so it marks the zones the screen uses: a band
behind each seat's name panel (centres y 500 and 1100 on the canvas, 65 high), the floor in the middle around the
deck at (650, 925), and the player's side at the bottom where the captured piles and the hand lie.
"""

from svg import circle, ellipse, line, polygon, rect, star

H = 1280


def flip(y):
    """Canvas y (up from the bottom) to picture y (down from the top)."""
    return H - y


def felt(base, light, dark, accent, jackpot=False):
    def draw(svg):
        w = svg.width
        svg.add(rect(0, 0, w, H, fill=svg.radial([(0, light), (0.55, base), (1, dark)], cy=0.42, r=0.75)))
        svg.add(rect(0, 0, w, H, fill="#000", filter=svg.noise(0.9, 2, 0.35, tint="#000")))
        svg.add(rect(0, 0, w, H, fill="#fff", filter=svg.noise(0.6, 2, 0.12, seed=7, tint="#fff")))
        if jackpot:
            gold = svg.radial([(0, "#ffe27a", 0.35), (1, "#ffe27a", 0)])
            svg.add(polygon(star(w / 2, flip(800), 760, 250, 18), fill=gold))
            for x, y, r in ((80, 300, 9), (640, 360, 7), (120, 900, 6), (600, 1000, 10), (360, 230, 6), (500, 820, 5),
                            (210, 560, 7), (660, 640, 6)):
                svg.add(polygon(star(x, y, r * 2.2, r * 0.5, 4, rotation=0), fill="#fff6c0", opacity=0.85))
        # The floor: a soft ring around the play area.
        svg.add(ellipse(330, flip(800), 330, 230, fill="none", stroke=accent, stroke_width=3, opacity=0.35),
                ellipse(330, flip(800), 316, 216, fill="none", stroke=accent, stroke_width=1, opacity=0.3))
        # Seat bands behind the name panels, and the darker sides of the two seats.
        for centre in (500, 1100):
            top = flip(centre + 32.5)
            svg.add(rect(0, top, w, 65, fill="#000", opacity=0.35),
                    line(0, top, w, top, stroke=accent, stroke_width=2, opacity=0.7),
                    line(0, top + 65, w, top + 65, stroke=accent, stroke_width=2, opacity=0.7))
        svg.add(rect(0, flip(467), w, 467, fill="#000", opacity=0.16), rect(0, 0, w, flip(1133), fill="#000", opacity=0.16))
        # The deck's place on the floor.
        svg.add(circle(650, flip(925), 58, fill="#000", opacity=0.18),
                circle(650, flip(925), 58, fill="none", stroke=accent, stroke_width=2, opacity=0.45))
    return draw


PICTURES = {
    "img/game/game_bg_01.jpg": felt("#1f6a3b", "#2f8a50", "#0d3a1f", "#d8c27a"),
    "img/game/game_bg_02.jpg": felt("#1b4e80", "#2a6aa8", "#0b2646", "#cfe0ff"),
    "img/game/game_bg_03.jpg": felt("#7a1f2b", "#a0323f", "#3e0b13", "#f0c27a"),
    "img/game/game_bg_04.jpg": felt("#5e4128", "#7d5a3a", "#2e1e10", "#e8c890"),
    "img/game/game_bg_05.jpg": felt("#4a1670", "#6f2aa0", "#1f0533", "#ffd54f", jackpot=True),
}
