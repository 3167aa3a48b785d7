"""Pictures of the effects group."""
import os
import sys
sys.path.insert(0, os.path.dirname(__file__))
from pictures import read_manifest
from svg import rect, label


def placeholder(name):
    def draw(svg):
        svg.add(rect(0, 0, svg.width, svg.height, 8, fill="#468"), label(svg.width / 2, svg.height / 2, name, 12, fill="#fff"))
    return draw


PICTURES = {p: placeholder(os.path.basename(p)) for g, p, w, h in read_manifest(os.path.join(os.path.dirname(__file__), "..", "manifest.txt")) if g == "effects"}
