#!/usr/bin/python3
"""Renders every sprite listed in assets/manifest.json onto one contact sheet
(default /tmp/contact.png) with its name, to eyeball the whole set at once.

    /usr/bin/python3 tools/art/contact.py [--assets DIR] [--out FILE] [--only PREFIX]"""
import argparse
import json
import os

import cairo

HERE = os.path.dirname(os.path.abspath(__file__))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--assets', default=os.path.normpath(os.path.join(HERE, '..', '..', 'assets')))
    ap.add_argument('--out', default='/tmp/contact.png')
    ap.add_argument('--only', default='', help='only sheets whose path starts with this')
    ap.add_argument('--width', type=int, default=2400)
    ap.add_argument('--max-cell', type=int, default=256, help='sprites larger than this are scaled down')
    args = ap.parse_args()
    with open(os.path.join(args.assets, 'manifest.json')) as f:
        manifest = json.load(f)
    cells = []
    for path in manifest['sheets']:
        if not path.startswith(args.only):
            continue
        img = cairo.ImageSurface.create_from_png(os.path.join(args.assets, path + '.png'))
        with open(os.path.join(args.assets, path + '.sheet.json')) as f:
            sheet = json.load(f)
        for s in sheet['sprites']:
            cells.append((s['name'], img, s['rect'], s['pivot']))
    # shelf layout
    label_h, gap = 16, 10
    x, y, row_h = gap, gap, 0
    places = []
    for name, img, (rx, ry, rw, rh), pivot in cells:
        k = min(1.0, args.max_cell / float(max(rw, rh)))
        w, h = int(rw * k), int(rh * k)
        cw = max(w, 8 * len(name) * 0.75)
        if x + cw > args.width - gap:
            x, y, row_h = gap, y + row_h + label_h + gap, 0
        places.append((x, y, k, w, h))
        x += cw + gap
        row_h = max(row_h, h)
    H = y + row_h + label_h + gap
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, args.width, int(H))
    ctx = cairo.Context(surf)
    ctx.set_source_rgb(0.82, 0.84, 0.88)
    ctx.paint()
    for (name, img, (rx, ry, rw, rh), pivot), (px, py, k, w, h) in zip(cells, places):
        # checker behind each sprite so transparency reads
        ctx.save()
        ctx.rectangle(px, py, w, h)
        ctx.clip()
        ctx.set_source_rgb(0.74, 0.77, 0.82)
        for cy in range(0, h, 16):
            for cx in range((cy // 16) % 2 * 16, w, 32):
                ctx.rectangle(px + cx, py + cy, 16, 16)
        ctx.fill()
        ctx.translate(px, py)
        ctx.scale(k, k)
        ctx.set_source_surface(img, -rx, -ry)
        ctx.rectangle(0, 0, rw, rh)
        ctx.fill()
        ctx.restore()
        # pivot marker
        ctx.set_source_rgba(1, 0, 0.4, 0.9)
        ctx.arc(px + pivot[0] * w, py + (1 - pivot[1]) * h, 3, 0, 6.3)
        ctx.fill()
        ctx.set_source_rgb(0.1, 0.1, 0.2)
        ctx.select_font_face('DejaVu Sans')
        ctx.set_font_size(11)
        ctx.move_to(px, py + h + 12)
        ctx.show_text(name)
    surf.write_to_png(args.out)
    print('%d sprites -> %s (%dx%d)' % (len(cells), args.out, args.width, H))


if __name__ == '__main__':
    main()
