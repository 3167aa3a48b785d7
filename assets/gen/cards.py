"""The card sheet: 4 columns by 14 rows of 140 x 218 cells; cell n at (140·(n mod 4), 218·(n div 4)).

Cells 0..47 are the month cards in the card table's order, 48..50 the bonus cards (2, 2 and 3 pee), 51 the dummy a
bomb leaves in the hand, 52 the card back. Cells 53..55 stay empty: nothing reads them.
"""

from hwatu import CARD_H, CARD_W, draw_card

CELLS = 53


def card_sheet(svg):
    for index in range(CELLS):
        draw_card(svg, index, CARD_W * (index % 4), CARD_H * (index // 4))


PICTURES = {"img/game/game_card.png": card_sheet}
