"""Lays the built pictures out for review: contact_sheet.py MANIFEST ASSETS_DIR SHEET.png [CARDS.png]

SHEET.png shows every picture of the manifest with its path, at its own size up to 220 pixels (larger ones shrunk),
followed by every cell of the card sheet. CARDS.png shows the cards as the table draws them: all faces at the floor
scale 0.55, the captured piles at 0.45 with the table's overlaps, and a full two-row hand at scale 1, on the first
table colour.
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "gen"))
from hwatu import CARD_H, CARD_W, MONTH_KINDS  # noqa: E402
from pictures import read_manifest  # noqa: E402

CARD_SHEET = "img/game/game_card.png"
FACES = 53


def cell(sheet, index, scale):
    """ImageMagick arguments producing one card cell at a scale, as a parenthesised image."""
    crop = f"{CARD_W}x{CARD_H}+{CARD_W * (index % 4)}+{CARD_H * (index // 4)}"
    return ["(", sheet, "-crop", crop, "+repage", "-resize", f"{scale * 100:.0f}%", ")"]


def contact_sheet(manifest, assets, out, work):
    tiles = []
    for _, picture, _, _ in manifest:
        tiles += ["-label", picture, os.path.join(assets, picture)]
    sheet = os.path.join(assets, CARD_SHEET)
    os.makedirs(work, exist_ok=True)
    for index in range(FACES):
        cell_path = os.path.join(work, f"cell{index:02d}.png")
        subprocess.run(["convert", *cell(sheet, index, 1.0)[1:-1], cell_path], check=True)
        tiles += ["-label", f"game_card.png cell {index}", cell_path]
    subprocess.run(["montage", *tiles, "-tile", "10x", "-geometry", "220x220>+6+6", "-background", "#8a8a8a",
                    "-font", os.path.join(assets, "fonts/font.ttf"), "-fill", "#000", "-pointsize", "12", out],
                   check=True)


def piles():
    """The cells of a full Gwang, Meong, Ddi and Pee pile, in deal order."""
    gwang, meong, ddi, pee = [], [], [], []
    for month, kinds in MONTH_KINDS.items():
        for position, kind in enumerate(kinds):
            index = (month - 1) * 4 + position
            if kind in ("bright", "rain"):
                gwang.append(index)
            elif kind in ("animal", "godori", "gukjun"):
                meong.append(index)
            elif kind in ("pee", "double"):
                pee.append(index)
            else:
                ddi.append(index)
    return gwang, meong, ddi, pee + [48, 49, 50]


def cards_preview(assets, out):
    sheet = os.path.join(assets, CARD_SHEET)
    width, height = 1460, 1240
    args = ["convert", "-size", f"{width}x{height}", "xc:#1d5a34"]
    table = os.path.join(assets, "img/game/game_bg_01.jpg")
    if os.path.exists(table):
        args += ["(", table, "-crop", f"{width}x{height}+0+0", "+repage", "-resize", f"{width}x{height}^", "-gravity",
                 "center", "-extent", f"{width}x{height}", "+gravity", ")", "-composite"]

    def place(index, scale, cx, cy):
        """Draw a cell with its centre at (cx, cy), image coordinates."""
        left = round(cx - CARD_W * scale / 2)
        top = round(cy - CARD_H * scale / 2)
        args.extend(cell(sheet, index, scale) + ["-geometry", f"+{left}+{top}", "-composite"])

    # Every face at the floor scale.
    for index in range(FACES):
        place(index, 0.55, 50 + (index % 13) * 84, 70 + (index // 13) * 128)
    # The captured piles with the table's offsets: (origin x, step x, cards per row, row step 40 downwards).
    gwang, meong, ddi, pee = piles()
    top = 680
    for cards, x0, step, per_row in ((gwang, 40, 18, 99), (meong, 180, 25, 5), (ddi, 354, 28, 5), (pee, 540, 20, 10)):
        for i, index in enumerate(cards):
            place(index, 0.45, x0 + step * (i % per_row), top + 40 * (i // per_row))
    # The player's hand: two rows of five at scale 1, the later row in front.
    hand = (0, 5, 9, 17, 21, 29, 32, 40, 44, 47)
    for i, index in enumerate(hand):
        place(index, 1.0, width - 720 + 72 + 144 * (i % 5), height - (70 if i < 5 else 250))
    subprocess.run(args + [out], check=True)


def main(argv):
    if len(argv) not in (4, 5):
        sys.stderr.write("usage: contact_sheet.py MANIFEST ASSETS_DIR SHEET.png [CARDS.png]\n")
        return 2
    manifest = read_manifest(argv[1])
    out = os.path.abspath(argv[3])
    contact_sheet(manifest, argv[2], out, out + ".cells")
    if len(argv) == 5:
        cards_preview(argv[2], argv[4])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
