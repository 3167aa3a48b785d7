"""Writes the title logo as a square icon: the same drawing, centred on a square canvas.

usage: square_icon.py LOGO.svg OUT.svg
"""
import re
import sys


def main(source, target):
    with open(source, encoding="utf-8") as f:
        text = f.read()
    root = re.search(r'<svg\b[^>]*\bviewBox="([-\d.]+) ([-\d.]+) ([\d.]+) ([\d.]+)"[^>]*>', text)
    if not root:
        sys.exit(f"{source}: no root element with a viewBox")
    x, y, w, h = (float(v) for v in root.groups())
    side = max(w, h)
    box = f"{x - (side - w) / 2:g} {y - (side - h) / 2:g} {side:g} {side:g}"
    head = root.group(0)
    for name, value in (("width", f"{side:g}"), ("height", f"{side:g}"), ("viewBox", box)):
        head, found = re.subn(rf'\b{name}="[^"]*"', f'{name}="{value}"', head)
        if not found:
            head = head.replace("<svg", f'<svg {name}="{value}"', 1)
    with open(target, "w", encoding="utf-8") as f:
        f.write(text[: root.start()] + head + text[root.end():])


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
