"""Text for the few sprites that carry words (logo, banners). Uses Debian's
Quicksand Bold when installed, else DejaVu Sans Bold, through cairo's toy API
(fontconfig resolves the family name)."""
import os

import cairo

import shapes as S

QUICKSAND = '/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf'


def family():
    return 'Quicksand' if os.path.exists(QUICKSAND) else 'DejaVu Sans'


def text_path(ctx, s, x, y, size, anchor='center', spacing=0.0):
    """Adds the glyph outlines of s to the path, centred on x and with the
    baseline at y (anchor 'center'), or starting at x ('left')."""
    ctx.select_font_face(family(), cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(size)
    widths = [ctx.text_extents(ch).x_advance for ch in s]
    total = sum(widths) + spacing * (len(s) - 1)
    cx = x - total / 2 if anchor == 'center' else x
    for ch, wd in zip(s, widths):
        ctx.move_to(cx, y)
        ctx.text_path(ch)
        cx += wd + spacing
    return total


def label(ctx, s, x, y, size, paint, outline=None, width=0.0, shadow=None, spacing=0.0):
    """Filled text with an optional outside outline and drop shadow."""
    if shadow is not None:
        ctx.new_path()
        text_path(ctx, s, x, y + size * 0.07, size, spacing=spacing)
        S.set_paint(ctx, shadow)
        if width:
            ctx.set_line_width(width * 2)
            ctx.set_line_join(cairo.LINE_JOIN_ROUND)
            ctx.stroke_preserve()
        ctx.fill()
    if outline is not None and width:
        ctx.new_path()
        text_path(ctx, s, x, y, size, spacing=spacing)
        ctx.set_line_width(width * 2)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        S.set_paint(ctx, outline)
        ctx.stroke()
    ctx.new_path()
    text_path(ctx, s, x, y, size, spacing=spacing)
    S.set_paint(ctx, paint)
    ctx.fill()
