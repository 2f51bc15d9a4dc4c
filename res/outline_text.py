#!/usr/bin/python3
"""Print an SVG path that draws TEXT in a TrueType font, so the banner does
not depend on installed fonts when it is rendered.

usage: outline_text.py FONT.ttf SIZE X BASELINE "TEXT" [EXTRA_SPACING]

Uses the font's classic 'kern' table for pair kerning. Needs python3-fonttools
(Debian package). Coordinates are rounded to 0.01 px.
"""
import sys
from fontTools.ttLib import TTFont
from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen


def main():
    font_path, size, x, baseline, text = sys.argv[1:6]
    spacing = float(sys.argv[6]) if len(sys.argv) > 6 else 0.0
    size, x, baseline = float(size), float(x), float(baseline)
    font = TTFont(font_path)
    scale = size / font['head'].unitsPerEm
    glyphs = font.getGlyphSet()
    cmap = font.getBestCmap()
    kern = {}
    if 'kern' in font:
        for table in font['kern'].kernTables:
            kern.update(table.kernTable)
    pen = SVGPathPen(glyphs, ntos=lambda v: ('%.2f' % v).rstrip('0').rstrip('.'))
    previous = None
    for ch in text:
        name = cmap[ord(ch)]
        if previous is not None:
            x += kern.get((previous, name), 0) * scale
        glyphs[name].draw(TransformPen(pen, (scale, 0, 0, -scale, x, baseline)))
        x += glyphs[name].width * scale + spacing
        previous = name
    sys.stderr.write('text ends at x = %.1f\n' % x)
    print(pen.getCommands())


if __name__ == '__main__':
    main()
