#!/usr/bin/python3
"""Builds the bundled fonts under assets/fonts/ from the npm font packages. Run once by hand;
the results are committed and nothing here runs in the build or in CI.

    mkdir /tmp/fonts && cd /tmp/fonts
    npm pack @fontsource/nunito@5.3.0 @fontsource/roboto-mono@5.3.0 @phosphor-icons/web@2.1.2
    for f in *.tgz; do mkdir -p "${f%.tgz}" && tar xzf "$f" -C "${f%.tgz}"; done
    /usr/bin/python3 scripts/fonts/build_fonts.py /tmp/fonts assets/fonts

Needs python3-fonttools and python3-brotli (woff2). The text faces ship as per-subset woff2 files
whose family names are unusable; the latin and latin-ext subsets of each weight are merged into
one TTF (so Czech letters come from the face itself) and named properly. The icon fonts are
copied whole (stored icon codes may name any glyph) with family names of their own.
"""
import io
import os
import shutil
import sys

from fontTools.merge import Merger
from fontTools.ttLib import TTFont

TEXT_FACES = [
    # package folder, file stem, family, [(weight, style name)]
    ("fontsource-nunito-5.3.0", "nunito", "Nunito", [(400, "Regular"), (700, "Bold"), (900, "Black")]),
    ("fontsource-roboto-mono-5.3.0", "roboto-mono", "Roboto Mono", [(400, "Regular")]),
]
CONTENT = 'content: "\\'
ICON_FACES = [
    ("regular/Phosphor.ttf", "PhosphorRegular"),
    ("bold/Phosphor-Bold.ttf", "PhosphorBold"),
    ("fill/Phosphor-Fill.ttf", "PhosphorFill"),
    ("duotone/Phosphor-Duotone.ttf", "PhosphorDuotone"),
]


def set_names(font, family, style):
    name = font["name"]
    full = family if style == "Regular" else f"{family} {style}"
    postscript = f"{family.replace(' ', '')}-{style}"
    ribbi = style if style in ("Regular", "Bold") else "Regular"
    legacy_family = family if style in ("Regular", "Bold") else full
    for rec in list(name.names):
        if rec.nameID in (1, 2, 3, 4, 6, 16, 17):
            name.removeNames(nameID=rec.nameID)
    for nid, text in ((1, legacy_family), (2, ribbi), (3, f"{postscript};ordova"), (4, full),
                      (6, postscript), (16, family), (17, style)):
        name.setName(text, nid, 3, 1, 0x409)
        name.setName(text, nid, 1, 0, 0)


def to_ttf(path):
    font = TTFont(path)
    font.flavor = None
    buf = io.BytesIO()
    font.save(buf)
    buf.seek(0)
    return buf


def build_text_face(src, out, package, stem, family, weights):
    files = os.path.join(src, package, "package", "files")
    for weight, style in weights:
        parts = [to_ttf(os.path.join(files, f"{stem}-{subset}-{weight}-normal.woff2"))
                 for subset in ("latin", "latin-ext")]
        merged = Merger().merge(parts)
        set_names(merged, family, style)
        merged["OS/2"].usWeightClass = weight
        target = os.path.join(out, f"{family.replace(' ', '')}-{style}.ttf")
        merged.save(target)
        print("wrote", target)
    shutil.copy(os.path.join(src, package, "package", "LICENSE"),
                os.path.join(out, f"{family.replace(' ', '')}-OFL.txt"))


def build_icon_faces(src, out):
    root = os.path.join(src, "phosphor-icons-web-2.1.2", "package")
    for rel, family in ICON_FACES:
        font = TTFont(os.path.join(root, "src", rel))
        set_names(font, family, "Regular")
        target = os.path.join(out, f"{family}.ttf")
        font.save(target)
        print("wrote", target)
    shutil.copy(os.path.join(root, "LICENSE"), os.path.join(out, "Phosphor-LICENSE.txt"))
    # The package's own name-to-code-point table, kept for the icon tests: each icon's name, its
    # code point in the regular, bold and fill styles, and the code point of the upper layer that
    # the duotone style draws over the (faded) glyph at the icon's own code point.
    regular = read_css(os.path.join(root, "src", "regular", "style.css"), ".ph.ph-", ":before")
    upper = read_css(os.path.join(root, "src", "duotone", "style.css"), ".ph-duotone.ph-", ":after")
    with open(os.path.join(out, "phosphor-codepoints.txt"), "w") as table:
        table.write("# name, code point (hex), duotone upper-layer code point (hex); from the package's style sheets\n")
        for name, code in regular:
            table.write(f"{name} {code} {dict(upper).get(name, '-')}\n")


def read_css(path, prefix, pseudo):
    entries, name = [], None
    with open(path) as css:
        for line in css:
            line = line.strip()
            if line.startswith(prefix) and line.endswith(pseudo + " {"):
                name = line[len(prefix):-len(pseudo + " {")]
            elif name and line.startswith(CONTENT):
                entries.append((name, line[len(CONTENT):-2]))
                name = None
    return entries


def main():
    src, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    for package, stem, family, weights in TEXT_FACES:
        build_text_face(src, out, package, stem, family, weights)
    build_icon_faces(src, out)


if __name__ == "__main__":
    main()
