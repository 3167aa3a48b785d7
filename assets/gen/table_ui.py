"""Small pictures of the game table: contact particles, hand-card lamps, the auto-play strip, the mission tag on a
card face and the counter boxes beside the captured piles."""

from svg import BOLD, burst, circle, group, label, polygon, rect, star


def puff(svg):
    """The no-match particle: a soft ring of dust."""
    svg.add(circle(32, 32, 30, fill=svg.radial([(0, "#fff", 0.0), (0.55, "#fff", 0.55), (0.8, "#fff", 0.35), (1, "#fff", 0)])))
    for x, y, r in ((14, 20, 3), (50, 16, 2.5), (54, 46, 3), (18, 50, 2), (32, 8, 2)):
        svg.add(circle(x, y, r, fill="#fff", opacity=0.8))


def flash(svg):
    """The single flash under a hit: a white-gold star burst fading out."""
    c = svg.width / 2
    svg.add(circle(c, c, c, fill=svg.radial([(0, "#fff", 1), (0.3, "#fff6a0", 0.8), (1, "#ffb300", 0)])),
            polygon(burst(c, c, c * 0.98, c * 0.3, 12), fill=svg.radial([(0, "#fff", 0.9), (1, "#ffe082", 0)])))


def spark(kind):
    def draw(svg):
        c = svg.width / 2
        if kind == "star":
            svg.add(polygon(star(c, c, 23, 5, 4, rotation=0), fill=svg.radial([(0, "#fff"), (1, "#ffd54f")])))
        elif kind == "dot":
            svg.add(circle(c, c, 22, fill=svg.radial([(0, "#fff", 1), (0.35, "#ffcc80", 0.9), (1, "#ff6d00", 0)])))
        else:
            svg.add(polygon([(c, 2), (c + 12, c), (c, 46), (c - 12, c)], fill=svg.linear([(0, "#fff"), (1, "#81d4fa")]),
                            opacity=0.95))
    return draw


def hand_lamp(colour, edge):
    """The marker over a hand card: a glowing cap along the card's top edge with a small pointer."""
    def draw(svg):
        w, h = svg.width, svg.height
        glow = svg.linear([(0, colour, 0.95), (0.35, colour, 0.6), (1, colour, 0)])
        svg.add(rect(0, 0, w, h, 10, fill=glow),
                rect(1.5, 1.5, w - 3, 7, 3.5, fill=colour, stroke=edge, stroke_width=1.5),
                polygon([(w / 2 - 11, 8), (w / 2 + 11, 8), (w / 2, 22)], fill=colour, stroke=edge, stroke_width=1.5))
    return draw


def auto_play(svg):
    w, h = svg.width, svg.height
    svg.add(rect(1, 1, w - 2, h - 2, h / 2 - 1, fill="#000", opacity=0.6, stroke="#7dff8a", stroke_width=2),
            polygon([(26, 12), (26, 32), (42, 22)], fill="#7dff8a"),
            label(w / 2 + 12, h / 2, "자동 진행 중", 24, family=BOLD, fill="#7dff8a"))


def mission_tag(svg):
    """A sash across the card's top-right corner (the picture is anchored at the card's top-left)."""
    w = svg.width
    svg.add(polygon([(w - 56, 0), (w - 30, 0), (w, 30), (w, 56)], fill="#ffca28", stroke="#8a4b00", stroke_width=2),
            group([label(0, 0, "미션", 15, family=BOLD, fill="#6b2a00")],
                  transform=f"translate({w - 22} {21}) rotate(45)"))


def number_box(top, bottom, edge):
    def draw(svg):
        w, h = svg.width, svg.height
        svg.add(rect(1, 1, w - 2, h - 2, 6, fill=svg.linear([(0, top), (1, bottom)]), stroke=edge, stroke_width=2))
    return draw


PICTURES = {
    "img/game/game_effect_empty_01.png": puff,
    "img/game/game_effect_hit_01.png": flash,
    "img/game/game_effect_hit_02.png": spark("star"),
    "img/game/game_effect_hit_03.png": spark("dot"),
    "img/game/game_effect_hit_04.png": spark("diamond"),
    "img/game/lamp_auto_play.png": auto_play,
    "img/game/lamp_yellow.png": hand_lamp("#ffe14d", "#8a6a00"),
    "img/game/lamp_gray.png": hand_lamp("#c8c8c8", "#505050"),
    "img/game/mission_tag.png": mission_tag,
    "img/game/num_box_gray.png": number_box("#5a5a5a", "#2e2e2e", "#9a9a9a"),
    "img/game/num_box_yellow_1.png": number_box("#fff59d", "#f2c200", "#7a6400"),
    "img/game/num_box_yellow_2.png": number_box("#ffcc80", "#ff9800", "#b33a00"),
}
