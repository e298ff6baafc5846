"""Trails: a soft strip texture for the trail renderer (u along the trail,
u = 0 at the frog, fading towards u = 1; v across it, soft at both edges),
an optional particle sheet laid out as a grid of tiles, a small
<name>.trail.json tying them together, and a store and grid icon sheet per
trail at Sprites/Icons/trail_<key>, one per row of the game's trail table."""
import json
import math
import os

import cairo

from palette import (rgb, WHITE, YELLOW, GOLD, GOLD_DARK, ORANGE, RED, PINK, PURPLE, BLUE, WATER_LIGHT, LEAF,
                     GREEN_LIGHT, alpha, shade, tint, outline_of)
import shapes as S
from sheet import Sheet, CENTRE

FOLDER = 'Customization/Trails'
STRIP_W, STRIP_H = 128, 32
TILE = 64
RAINBOW = [rgb('#ff5a5f'), rgb('#ff9a3c'), rgb('#ffd23f'), rgb('#5cd05a'), rgb('#4ea4ff'), rgb('#a57cf7')]


def _strip(ctx, w, h, bands, end_alpha=0.15):
    """bands: colours across the strip (top to bottom)."""
    n = len(bands)
    stops = [((i + 0.5) / n, col) for i, col in enumerate(bands)]
    S.fill(ctx, lambda c: c.rectangle(0, 0, w, h), S.linear(0, 0, 0, h, [(0, bands[0])] + stops + [(1, bands[-1])]))
    # fade along the length and soften the edges by masking with alpha
    ctx.save()
    ctx.set_operator(cairo.OPERATOR_DEST_IN)  # keeps the colour, scales its alpha
    ctx.set_source(S.linear(0, 0, w, 0, [(0, (1, 1, 1, 1)), (1, (1, 1, 1, end_alpha))]))
    ctx.paint()
    ctx.set_source(S.linear(0, 0, 0, h, [(0, (1, 1, 1, 0)), (0.3, (1, 1, 1, 1)), (0.7, (1, 1, 1, 1)), (1, (1, 1, 1, 0))]))
    ctx.paint()
    ctx.restore()


def _soft_core(col, core=WHITE):
    return [tint(col, 0.2), tint(core if core else col, 0.55), tint(col, 0.2)]


CLEAR = (1, 1, 1, 0)
FLAMES = {
    'fire': [rgb('#ffd23f'), ORANGE, rgb('#ff5a3c'), rgb('#fff2b0')],
    'greenfire': [rgb('#c8ff6a'), rgb('#5cd05a'), rgb('#1f9a4a'), rgb('#eaffc0')],
    'bluefire': [rgb('#8fe3ff'), rgb('#4ea4ff'), rgb('#2f5fe0'), rgb('#e0f6ff')],
}

# (key, spec) in the order of the game's trail table (item n is TRAILS[n-1]).
# "None" is a clear strip: a trail is always worn, this one shows nothing.
TRAILS = [
    ('none', dict(bands=[CLEAR, CLEAR, CLEAR], particles=None, icon=rgb('#c8ccd8'))),
    ('noparticles', dict(bands=[rgb('#dff7ff'), WHITE, rgb('#dff7ff')], particles=None, icon=rgb('#dff7ff'))),
    ('particles', dict(bands=[rgb('#dff7ff'), WHITE, rgb('#dff7ff')], particles='stars', icon=YELLOW)),
    ('redbeam', dict(bands=[rgb('#ff5a5f'), rgb('#ffd0d0'), rgb('#ff5a5f')], particles=None, icon=rgb('#ff5a5f'))),
    ('gold', dict(bands=[GOLD_DARK, rgb('#fff2b0'), GOLD_DARK], particles='stars', icon=GOLD)),
    ('redflame', dict(bands=[rgb('#ff5a3c'), rgb('#ffd23f'), rgb('#fff2b0'), rgb('#ffd23f'), rgb('#ff5a3c')],
                      particles='fire', icon=ORANGE)),
    ('greenflame', dict(bands=[rgb('#1f9a4a'), rgb('#5cd05a'), rgb('#eaffc0'), rgb('#5cd05a'), rgb('#1f9a4a')],
                        particles='greenfire', icon=rgb('#5cd05a'))),
    ('blueflame', dict(bands=[rgb('#2f5fe0'), rgb('#4ea4ff'), rgb('#e0f6ff'), rgb('#4ea4ff'), rgb('#2f5fe0')],
                       particles='bluefire', icon=rgb('#4ea4ff'))),
    ('bubbles', dict(bands=_soft_core(rgb('#8fe3ff')), particles='bubbles', icon=rgb('#8fe3ff'))),
]


def particle(ctx, kind, i, cx, cy, s):
    """Tile i of a particle sheet, centred on (cx, cy), about 2s across."""
    if kind == 'stars':
        col = [YELLOW, rgb('#fff2a8'), rgb('#ffb36b'), WHITE][i]
        S.glow(ctx, cx, cy, s * 1.1, col, 0.35)
        S.outlined(ctx, lambda c: S.rounded_star(c, cx, cy + 1, s * (0.85 - 0.1 * (i % 2)), s * 0.4), tint(col, 0.2), shade(GOLD, 0.4), 2)
    elif kind == 'rainbow':
        col = RAINBOW[(i * 2) % 6]
        S.glow(ctx, cx, cy, s, col, 0.4)
        S.sparkle(ctx, cx, cy, s * 0.8, tint(col, 0.4))
    elif kind == 'bubbles':
        r = s * (0.85 - i * 0.12)
        S.fill(ctx, lambda c: S.circle(c, cx, cy, r), S.radial(cx, cy, r * 0.5, r, [(0, alpha(WATER_LIGHT, 0.1)), (1, alpha(WATER_LIGHT, 0.6))]))
        S.stroke(ctx, lambda c: S.circle(c, cx, cy, r), alpha(WHITE, 0.9), 2.5)
        S.fill(ctx, lambda c: S.ellipse(c, cx - r * 0.4, cy - r * 0.4, r * 0.22, r * 0.14, -0.7), alpha(WHITE, 0.9))
    elif kind in FLAMES:
        col = FLAMES[kind][i]
        S.glow(ctx, cx, cy, s, col, 0.4)
        S.outlined(ctx, lambda c: S.drop(c, cx, cy + s * 0.3, s * 0.45), S.linear(0, cy - s, 0, cy + s, [(0, tint(col, 0.5)), (1, col)]), alpha(shade(col, 0.3), 0.6), 1.5)
    elif kind == 'hearts':
        col = [rgb('#ff8fc0'), rgb('#ff5f8f'), rgb('#ffc8e0'), rgb('#ff6fa8')][i]
        S.outlined(ctx, lambda c: S.heart(c, cx, cy, s * (0.75 - 0.08 * (i % 2))), S.linear(0, cy - s, 0, cy + s, [(0, tint(col, 0.4)), (1, col)]), shade(col, 0.45), 2)
        S.shine(ctx, cx - s * 0.3, cy - s * 0.25, s * 0.15, s * 0.1, -0.6, 0.7)
    elif kind == 'leaves':
        col = [LEAF, rgb('#a8ef7c'), rgb('#ffc933'), rgb('#ff9a3c')][i]
        ctx.save()
        ctx.translate(cx, cy)
        ctx.rotate(0.6 + i * 0.8)
        S.outlined(ctx, lambda c: (c.move_to(-s * 0.8, 0), c.curve_to(-s * 0.3, -s * 0.6, s * 0.4, -s * 0.5, s * 0.8, 0),
                                   c.curve_to(s * 0.4, s * 0.5, -s * 0.3, s * 0.6, -s * 0.8, 0)), col, outline_of(col), 2)
        S.line(ctx, [(-s * 0.7, 0), (s * 0.6, 0)], alpha(shade(col, 0.3), 0.7), 1.5)
        ctx.restore()
    elif kind == 'notes':
        col = [rgb('#b38cff'), rgb('#ff8fc0'), rgb('#4ea4ff'), rgb('#5cd05a')][i]
        from icons import g_note
        S.outlined(ctx, g_note(cx, cy, s * 0.75), col, shade(col, 0.45), 2)


def draw_icon(ctx, w, h, name, spec):
    col = spec['icon']
    S.fill(ctx, lambda c: S.circle(c, w / 2, h / 2, w / 2 - 8), S.radial(w / 2, h / 2, 8, w / 2, [(0, rgb('#3a3560')), (1, rgb('#25203f'))]))
    S.stroke(ctx, lambda c: S.circle(c, w / 2, h / 2, w / 2 - 8), alpha(tint(col, 0.3), 0.9), 5)
    # a swoosh of the strip along an arc, drawn as thin slices of the texture
    bands = spec['bands']
    n = len(bands)
    width = 30
    for i, bc in enumerate(bands):
        off = (i - (n - 1) / 2) * width / n
        pts = [(w * 0.2 + t * w * 0.55, h * 0.72 - math.sin(t * 2.4) * h * 0.34 + off) for t in [k / 20.0 for k in range(21)]]
        a = 0.95 if 0 < i < n - 1 or n == 1 else 0.7
        S.line(ctx, pts, S.linear(w * 0.2, 0, w * 0.75, 0, [(0, alpha(bc, 0.0)), (1, alpha(bc, a))]), width / n + 0.8, smooth=True)
    if spec['particles']:
        for j, (x, y, s) in enumerate(((w * 0.3, h * 0.33, 14), (w * 0.55, h * 0.8, 11), (w * 0.78, h * 0.28, 16))):
            particle(ctx, spec['particles'], j % 4, x, y, s)
    if name == 'none':
        S.line(ctx, [(w * 0.3, h * 0.7), (w * 0.7, h * 0.3)], rgb('#d63a3a'), 8)
    # the frog's position at the head of the trail
    S.outlined(ctx, lambda c: S.circle(c, w * 0.76, h * 0.36, 14), rgb('#5fd35a'), outline_of(rgb('#5fd35a')), 3)
    S.fill(ctx, lambda c: S.circle(c, w * 0.78, h * 0.33, 5), WHITE)
    S.fill(ctx, lambda c: S.circle(c, w * 0.785, h * 0.33, 2.5), rgb('#2e2545'))


def build(registry):
    for name, spec in TRAILS:
        tname = 'trail_' + name
        base = '%s/%s' % (FOLDER, tname)
        Sheet(base).add(tname, STRIP_W, STRIP_H, lambda c, w, h, b=spec['bands']: _strip(c, w, h, b), CENTRE).save(registry)
        pbase = None
        cols, rows = 0, 0
        if spec['particles']:
            pbase = base + '_particles'
            cols, rows = 4, 1
            sh = Sheet(pbase, pad=0)  # a true grid: tiles edge to edge
            for i in range(cols * rows):
                sh.add('%s_particles_%d' % (tname, i), TILE, TILE, lambda c, w, h, k=spec['particles'], i=i: particle(c, k, i, w / 2, h / 2, w * 0.36), CENTRE)
            sh.save(registry)
        meta = {'texture': base, 'particles': pbase, 'xSize': cols if pbase else 1, 'ySize': rows if pbase else 1}
        with open(os.path.join(registry.root, base + '.trail.json'), 'w') as f:
            json.dump(meta, f, indent=2)
            f.write('\n')
        registry.add('trails', base)
        Sheet('Sprites/Icons/' + tname).add(tname + '_icon', 192, 192, lambda c, w, h, n=name, s=spec: draw_icon(c, w, h, n, s), CENTRE).save(registry)
