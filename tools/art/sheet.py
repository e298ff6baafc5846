"""Sprite sheets: draw each sprite into its own cell, pack the cells into one
PNG and write the matching <path>.sheet.json. Also keeps the list of every
asset written so the manifest can be produced at the end."""
import json
import os

import cairo

PPU = 128
PAD = 2          # transparent pixels around each cell so filtering never bleeds
MAX_ROW = 2048   # widest sheet row before wrapping

# Pivots (fractions of the rect, from its bottom-left).
CENTRE = (0.5, 0.5)
BOTTOM = (0.5, 0.0)
TOP = (0.5, 1.0)


class Registry:
    """Everything the generator wrote, by kind, for assets/manifest.json."""

    def __init__(self, root):
        self.root = root
        self.groups = {}

    def add(self, kind, path):
        self.groups.setdefault(kind, [])
        if path not in self.groups[kind]:
            self.groups[kind].append(path)

    def write_manifest(self):
        data = {'pixelsPerUnit': PPU}
        for kind in ('sheets', 'trails', 'sounds', 'music', 'skins', 'costumes', 'decorations'):
            data[kind] = sorted(self.groups.get(kind, []))
        with open(os.path.join(self.root, 'manifest.json'), 'w') as f:
            json.dump(data, f, indent=2)
            f.write('\n')


class Sheet:
    """One sprite sheet. add() sprites in their final order, then save()."""

    def __init__(self, path, pad=PAD):
        self.path = path          # relative to assets/, no extension
        self.pad = pad
        self.sprites = []         # (name, w, h, draw, pivot, border)

    def add(self, name, w, h, draw, pivot=CENTRE, border=None):
        """draw(ctx, w, h) paints the sprite in cell pixels (origin top-left)."""
        self.sprites.append((name, int(w), int(h), draw, pivot, border))
        return self

    def _layout(self):
        pad = self.pad
        x, y, row_h = pad, pad, 0
        places = []
        width = 0
        for _, w, h, _, _, _ in self.sprites:
            if x + w + pad > MAX_ROW and x > pad:
                x, y = pad, y + row_h + pad
                row_h = 0
            places.append((x, y))
            x += w + pad
            row_h = max(row_h, h)
            width = max(width, x)
        return places, width, y + row_h + pad

    def save(self, registry, kind='sheets'):
        places, sw, sh = self._layout()
        surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, sw, sh)
        entries = []
        for (name, w, h, draw, pivot, border), (x, y) in zip(self.sprites, places):
            cell = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
            cctx = cairo.Context(cell)
            cctx.set_antialias(cairo.ANTIALIAS_BEST)
            draw(cctx, w, h)
            cell.flush()
            ctx = cairo.Context(surf)
            if self.pad:
                # extrude the edge pixels into the padding so stretched or tiled
                # sprites never sample the transparent gap at their border
                pat = cairo.SurfacePattern(cell)
                pat.set_extend(cairo.EXTEND_PAD)
                pat.set_filter(cairo.FILTER_NEAREST)
                pat.set_matrix(cairo.Matrix(x0=-x, y0=-y))
                ctx.set_source(pat)
                ctx.rectangle(x - self.pad, y - self.pad, w + 2 * self.pad, h + 2 * self.pad)
                ctx.fill()
            else:
                ctx.set_source_surface(cell, x, y)
                ctx.paint()
            entry = {'name': name, 'rect': [x, y, w, h], 'pivot': [pivot[0], pivot[1]]}
            if border is not None:
                entry['border'] = list(border)
            entries.append(entry)
        out = os.path.join(registry.root, self.path)
        os.makedirs(os.path.dirname(out), exist_ok=True)
        surf.write_to_png(out + '.png')
        with open(out + '.sheet.json', 'w') as f:
            # one sprite per line: readable, and diffs show which sprite moved
            f.write('{"pixelsPerUnit": %d, "sprites": [\n' % PPU)
            f.write(',\n'.join('  ' + json.dumps(e) for e in entries))
            f.write('\n]}\n')
        registry.add('sheets', self.path)
        if kind != 'sheets':
            registry.add(kind, self.path)
        return self


def single(registry, path, w, h, draw, pivot=CENTRE, border=None, kind='sheets'):
    """A one-sprite sheet whose sprite is named after the file stem."""
    stem = os.path.basename(path)
    return Sheet(path).add(stem, w, h, draw, pivot, border).save(registry, kind)
