"""A small SVG writer shared by the picture generators.

Every picture is a function that fills an `Svg` of the size the manifest gives. Text names a font family that
fontconfig resolves when rsvg-convert renders, so the Korean words use the Nanum fonts installed with the game's font.
"""

import math
from xml.sax.saxutils import escape

# Heaviest Hangul face of fonts-nanum that also has 光: the effect words and labels.
BOLD = "NanumBarunGothic"
# The game's own text face (the same family as fonts/font.ttf).
PLAIN = "NanumGothic"


def num(v):
    """Compact number text: no trailing zeros, so the files stay small and stable."""
    if isinstance(v, int):
        return str(v)
    text = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def attrs(**kw):
    parts = []
    for key, value in kw.items():
        if value is None:
            continue
        name = key.rstrip("_").replace("_", "-")
        if isinstance(value, float):
            value = num(value)
        parts.append(f'{name}="{escape(str(value), {chr(34): "&quot;"})}"')
    return " ".join(parts)


class Svg:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.defs = []
        self.body = []
        self.next_id = 0

    def uid(self, prefix):
        self.next_id += 1
        return f"{prefix}{self.next_id}"

    def add(self, *elements):
        self.body.extend(elements)

    def text(self):
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" height="{self.height}" '
                f'viewBox="0 0 {self.width} {self.height}">')
        defs = "<defs>" + "".join(self.defs) + "</defs>" if self.defs else ""
        return head + defs + "\n".join(self.body) + "</svg>\n"

    # Paint servers and filters; each returns "url(#id)" ready for a fill or filter attribute.

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1):
        gid = self.uid("lg")
        self.defs.append(f'<linearGradient id="{gid}" x1="{num(x1)}" y1="{num(y1)}" x2="{num(x2)}" y2="{num(y2)}">'
                         + stop_list(stops) + "</linearGradient>")
        return f"url(#{gid})"

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
        gid = self.uid("rg")
        focus = f' fx="{num(fx)}" fy="{num(fy)}"' if fx is not None else ""
        self.defs.append(f'<radialGradient id="{gid}" cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}"{focus}>'
                         + stop_list(stops) + "</radialGradient>")
        return f"url(#{gid})"

    def blur(self, deviation, margin=0.5):
        fid = self.uid("bl")
        m = num(margin)
        size = num(1 + 2 * margin)
        self.defs.append(f'<filter id="{fid}" x="-{m}" y="-{m}" width="{size}" height="{size}">'
                         f'<feGaussianBlur stdDeviation="{num(deviation)}"/></filter>')
        return f"url(#{fid})"

    def shadow(self, dx, dy, deviation, opacity):
        fid = self.uid("sh")
        self.defs.append(f'<filter id="{fid}" x="-0.3" y="-0.3" width="1.6" height="1.6">'
                         f'<feGaussianBlur in="SourceAlpha" stdDeviation="{num(deviation)}"/>'
                         f'<feOffset dx="{num(dx)}" dy="{num(dy)}" result="o"/>'
                         f'<feComponentTransfer><feFuncA type="linear" slope="{num(opacity)}"/></feComponentTransfer>'
                         '<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>')
        return f"url(#{fid})"

    def noise(self, frequency, octaves, opacity, seed=3, tint="#000"):
        """A film of fractal noise tinted `tint`; fills a whole rectangle as a texture."""
        fid = self.uid("nz")
        self.defs.append(f'<filter id="{fid}" x="0" y="0" width="1" height="1">'
                         f'<feTurbulence type="fractalNoise" baseFrequency="{num(frequency)}" numOctaves="{octaves}" '
                         f'seed="{seed}" stitchTiles="stitch" result="n"/>'
                         f'<feColorMatrix in="n" type="matrix" values="0 0 0 0 0  0 0 0 0 0  0 0 0 0 0  0 0 0 '
                         f'{num(opacity * 2)} -{num(opacity * 0.5)}" result="a"/>'
                         f'<feFlood flood-color="{tint}"/><feComposite in2="a" operator="in"/></filter>')
        return f"url(#{fid})"

    def clip(self, element):
        cid = self.uid("cp")
        self.defs.append(f'<clipPath id="{cid}">{element}</clipPath>')
        return f"url(#{cid})"


def stop_list(stops):
    out = []
    for stop in stops:
        offset, colour = stop[0], stop[1]
        opacity = f' stop-opacity="{num(stop[2])}"' if len(stop) > 2 else ""
        out.append(f'<stop offset="{num(offset)}" stop-color="{colour}"{opacity}/>')
    return "".join(out)


# Element builders: each returns one SVG element as text.

def rect(x, y, w, h, r=0, **kw):
    return f"<rect {attrs(x=x, y=y, width=w, height=h, rx=r or None, **kw)}/>"


def circle(cx, cy, r, **kw):
    return f"<circle {attrs(cx=cx, cy=cy, r=r, **kw)}/>"


def ellipse(cx, cy, rx, ry, **kw):
    return f"<ellipse {attrs(cx=cx, cy=cy, rx=rx, ry=ry, **kw)}/>"


def path(d, **kw):
    return f"<path {attrs(d=d, **kw)}/>"


def line(x1, y1, x2, y2, **kw):
    return f"<line {attrs(x1=x1, y1=y1, x2=x2, y2=y2, **kw)}/>"


def polygon(points, **kw):
    return f"<polygon {attrs(points=' '.join(f'{num(x)},{num(y)}' for x, y in points), **kw)}/>"


def group(elements, **kw):
    return f"<g {attrs(**kw)}>" + "".join(elements) + "</g>"


def label(x, y, content, size, family=BOLD, weight="bold", anchor="middle", **kw):
    """Text with its visual middle at y (Hangul and digits sit about 0.36 em above the baseline)."""
    return (f"<text {attrs(x=x, y=y + size * 0.36, font_family=family, font_weight=weight, font_size=size, text_anchor=anchor, **kw)}>"
            + escape(content) + "</text>")


def star(cx, cy, outer, inner, points=5, rotation=-90):
    pts = []
    for i in range(points * 2):
        radius = outer if i % 2 == 0 else inner
        angle = math.radians(rotation + i * 180 / points)
        pts.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return pts


def burst(cx, cy, outer, inner, rays, rotation=0):
    """A sunburst outline: `rays` sharp points around the centre."""
    return star(cx, cy, outer, inner, rays, rotation)


def outlined_text(svg, x, y, content, size, fill, outline, outline_width, glow=None, glow_width=0, glow_blur=0,
                  family=BOLD, anchor="middle", spacing=None, transform=None):
    """A bold word in three layers: a blurred glow, a thick outline and the fill on top."""
    common = dict(family=family, anchor=anchor, letter_spacing=spacing)
    layers = []
    if glow:
        layers.append(group([label(x, y, content, size, stroke=glow, stroke_width=outline_width * 2 + glow_width,
                                   stroke_linejoin="round", fill=glow, **common)], filter=svg.blur(glow_blur)))
    if outline_width:
        layers.append(label(x, y, content, size, stroke=outline, stroke_width=outline_width * 2,
                            stroke_linejoin="round", fill=outline, **common))
    layers.append(label(x, y, content, size, fill=fill, **common))
    svg.add(group(layers, transform=transform) if transform else "".join(layers))


def glossy_box(svg, x, y, w, h, r, top, bottom, edge, edge_width=3, shine=0.35):
    """A raised button face: a vertical gradient, a dark rim and a soft highlight on its upper half."""
    fill = svg.linear([(0, top), (1, bottom)])
    gloss = svg.linear([(0, "#fff", shine), (1, "#fff", 0)])
    inset = edge_width
    svg.add(rect(x, y, w, h, r, fill=fill, stroke=edge, stroke_width=edge_width),
            rect(x + inset, y + inset, w - 2 * inset, (h - 2 * inset) * 0.48, max(r - inset, 0), fill=gloss))
