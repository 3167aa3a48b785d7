"""Writes the SVG sources of one picture group: pictures.py MANIFEST GROUP OUTDIR.

The manifest names every picture of the group with its size; the group's module (gen/<group>.py) draws each one
into an `Svg` of that size. A file whose text is unchanged is left alone, so only the pictures whose drawing changed
are rendered again.
"""

import importlib
import os
import sys

from svg import Svg


def read_manifest(manifest_path):
    """(group, path, width, height) for every picture line; sounds and the font carry no size."""
    entries = []
    with open(manifest_path, encoding="utf-8") as manifest:
        for line in manifest:
            fields = line.split()
            if not fields or fields[0].startswith("#"):
                continue
            if len(fields) == 4:
                entries.append((fields[0], fields[1], int(fields[2]), int(fields[3])))
    return entries


def write_if_changed(file_path, content):
    if os.path.exists(file_path):
        with open(file_path, encoding="utf-8") as existing:
            if existing.read() == content:
                return
    os.makedirs(os.path.dirname(file_path), exist_ok=True)
    temporary = file_path + ".tmp"
    with open(temporary, "w", encoding="utf-8") as out:
        out.write(content)
    os.replace(temporary, file_path)


def main(argv):
    if len(argv) != 4:
        sys.stderr.write("usage: pictures.py MANIFEST GROUP OUTDIR\n")
        return 2
    manifest_path, group_name, out_dir = argv[1:]
    drawings = importlib.import_module(group_name).PICTURES
    wanted = [(p, w, h) for g, p, w, h in read_manifest(manifest_path) if g == group_name]
    missing = sorted({p for p, _, _ in wanted} - set(drawings))
    extra = sorted(set(drawings) - {p for p, _, _ in wanted})
    if missing or extra:
        sys.stderr.write(f"{group_name}: no drawing for {missing}, not in the manifest: {extra}\n")
        return 1
    for picture_path, width, height in wanted:
        canvas = Svg(width, height)
        drawings[picture_path](canvas)
        write_if_changed(os.path.join(out_dir, picture_path + ".svg"), canvas.text())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
