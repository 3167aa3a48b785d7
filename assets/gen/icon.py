"""The game's icon (the window's and the desktop's): the title logo, centred on a square canvas."""

from svg import Svg
from title import logo

# The logo's own canvas, as the title screen shows it.
LOGO_WIDTH, LOGO_HEIGHT = 620, 460


def icon(svg):
    drawn = Svg(LOGO_WIDTH, LOGO_HEIGHT)
    logo(drawn)
    side = max(LOGO_WIDTH, LOGO_HEIGHT)
    scale = svg.width / side
    svg.defs.extend(drawn.defs)
    svg.add(f'<g transform="scale({scale:g}) translate({(side - LOGO_WIDTH) / 2:g} {(side - LOGO_HEIGHT) / 2:g})">',
            *drawn.body, "</g>")


PICTURES = {"img/icon.png": icon}
