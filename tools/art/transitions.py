"""Screen transitions and shell art: the lily-pad wipe, the loading overlay,
the level-up banner and the greeting popup picture."""
import math
import random

from palette import (rgb, WHITE, YELLOW, GOLD, GOLD_DARK, PINK, CORAL, WATER, WATER_DEEP, WATER_LIGHT, LEAF,
                     alpha, shade, tint, outline_of)
import shapes as S
import text as T
from sheet import Sheet, CENTRE

WIPE_FRAMES = 10
PAD = rgb('#4fcf6a')


def draw_pad(ctx, cx, cy, r, rot=0.0, veins=True):
    line = outline_of(PAD)
    notch_dir = -math.pi / 2 + 0.6 + rot
    S.outlined(ctx, lambda c: S.lilypad(c, cx, cy, r, r, 0.42, notch_dir),
               S.radial(cx - r * 0.3, cy - r * 0.3, r * 0.05, r * 1.1, [(0, tint(PAD, 0.3)), (0.7, PAD), (1, shade(PAD, 0.12))]), line, max(2.0, r * 0.03))
    if veins and r > 20:
        for k in range(9):
            a = notch_dir + 0.45 + k * (math.tau - 0.9) / 8
            S.line(ctx, [(cx, cy), (cx + math.cos(a) * r * 0.86, cy + math.sin(a) * r * 0.86)], alpha(tint(PAD, 0.5), 0.5), max(1.5, r * 0.025))
        S.shine(ctx, cx - r * 0.45, cy - r * 0.4, r * 0.2, r * 0.1, -0.7, 0.3)


def draw_wipe(ctx, w, h, i):
    """Frame i of the wipe: the pad grows from a dot until it covers the cell
    (play forwards to cover the screen, backwards to uncover it)."""
    t = i / float(WIPE_FRAMES - 1)
    ease = t * t * (3 - 2 * t)
    r = 6 + ease * (w * 0.78 - 6)
    if i == WIPE_FRAMES - 1:
        S.fill(ctx, lambda c: c.rectangle(0, 0, w, h), PAD)
        return
    draw_pad(ctx, w / 2, h / 2, r, rot=t * 1.2)


def draw_loading_bg(ctx, w, h):
    S.fill(ctx, lambda c: c.rectangle(0, 0, w, h), S.linear(0, 0, 0, h, [(0, rgb('#7fd6ff')), (1, rgb('#2f9fd8'))]))
    rnd = random.Random(2)
    # ripples and a scatter of pads: calm pond seen from above
    for k in range(10):
        x, y = rnd.uniform(0, w), rnd.uniform(0, h)
        for rr in (24, 40):
            S.stroke(ctx, lambda c, x=x, y=y, rr=rr: S.ellipse(c, x, y, rr, rr * 0.6), alpha(WHITE, 0.18), 3)
    for k in range(14):
        x, y = rnd.uniform(-20, w + 20), rnd.uniform(-20, h + 20)
        draw_pad(ctx, x, y, rnd.uniform(30, 70), rot=rnd.uniform(0, 6.28))
    S.fill(ctx, lambda c: c.rectangle(0, 0, w, h), S.radial(w / 2, h / 2, w * 0.1, h * 0.7, [(0, alpha(WHITE, 0.0)), (1, alpha(rgb('#1a4f8a'), 0.35))]))


def _ribbon(ctx, w, h, col):
    line = outline_of(col)
    y0, y1 = h * 0.3, h * 0.82
    for s in (-1, 1):
        ex = w / 2 + s * (w / 2 - 6)
        ix = w / 2 + s * (w / 2 - 90)
        S.outlined(ctx, lambda c, ex=ex, ix=ix, s=s: S.polygon(c, [(ix, y0 + 18), (ex, y0 + 18), (ex - s * 28, (y0 + y1) / 2 + 18), (ex, y1 + 18), (ix, y1 + 18)]),
                   shade(col, 0.25), line)
    S.outlined(ctx, lambda c: (c.move_to(70, y0), c.curve_to(w * 0.35, y0 - 16, w * 0.65, y0 - 16, w - 70, y0),
                               c.line_to(w - 70, y1), c.curve_to(w * 0.65, y1 - 16, w * 0.35, y1 - 16, 70, y1), c.close_path()),
               S.linear(0, y0, 0, y1, [(0, tint(col, 0.3)), (1, col)]), line)
    S.stroke(ctx, lambda c: (c.move_to(80, y0 + 8), c.curve_to(w * 0.35, y0 - 8, w * 0.65, y0 - 8, w - 80, y0 + 8)), alpha(WHITE, 0.5), 4)


def draw_levelup(ctx, w, h):
    _ribbon(ctx, w, h, rgb('#9b6cf0'))
    from pickups import star
    star(ctx, w / 2, h * 0.22, 46)
    T.label(ctx, 'LEVEL UP!', w / 2, h * 0.72, 64, WHITE, rgb('#4a2a8a'), 5, shadow=alpha(rgb('#2a1660'), 0.5), spacing=2)
    for (x, y, r) in ((w * 0.2, h * 0.15, 12), (w * 0.8, h * 0.12, 16), (w * 0.3, h * 0.05, 8), (w * 0.7, h * 0.25, 9)):
        S.sparkle(ctx, x, y, r, YELLOW)


def draw_greeting(ctx, w, h):
    from frog import draw_frog
    from skins import SKINS
    sky = S.linear(0, 0, 0, h, [(0, rgb('#8fdcff')), (1, rgb('#d8f6ff'))])
    S.fill(ctx, lambda c: S.rounded_rect(c, 0, 0, w, h, 36), sky)
    ctx.save()
    ctx.new_path()
    S.rounded_rect(ctx, 0, 0, w, h, 36)
    ctx.clip()
    from backgrounds import draw_sun
    ctx.save()
    ctx.translate(w - 170, 10)
    ctx.scale(0.62, 0.62)
    draw_sun(ctx, 256, 256)
    ctx.restore()
    S.fill(ctx, lambda c: c.rectangle(0, h * 0.68, w, h), S.linear(0, h * 0.68, 0, h, [(0, WATER_LIGHT), (0.2, WATER), (1, WATER_DEEP)]))
    for x in range(0, w, 60):
        S.line(ctx, [(x + 10, h * 0.8 + (x % 120) * 0.1), (x + 40, h * 0.8 + (x % 120) * 0.1)], alpha(WHITE, 0.4), 4)
    from level import draw_lilypad
    ctx.save()
    ctx.translate(w / 2 - 160, h * 0.62)
    draw_lilypad(ctx, 320, 110, flower=True)
    ctx.restore()
    ctx.save()
    ctx.translate(w / 2 - 96 * 1.25, h * 0.66 - 214 * 1.25)
    ctx.scale(1.25, 1.25)
    draw_frog(ctx, SKINS[0][1], 3)
    ctx.restore()
    for (x, y, r) in ((80, 70, 14), (150, 130, 9), (w - 90, h * 0.55, 12), (110, h * 0.5, 8)):
        S.sparkle(ctx, x, y, r, WHITE)
    ctx.restore()
    S.stroke(ctx, lambda c: S.rounded_rect(c, 3, 3, w - 6, h - 6, 34), rgb('#ffffff'), 6)


def build(registry):
    sh = Sheet('Sprites/Transitions/lilypad_wipe')
    for i in range(WIPE_FRAMES):
        sh.add('lilypad_wipe_%d' % i, 384, 384, lambda c, w, h, i=i: draw_wipe(c, w, h, i), CENTRE)
    sh.save(registry)

    sh = Sheet('Sprites/Transitions/lilypad_big')
    sh.add('lilypad_big', 512, 512, lambda c, w, h: draw_pad(c, w / 2, h / 2, w / 2 - 8), CENTRE)
    sh.save(registry)

    sh = Sheet('Sprites/Transitions/loading_bg')
    sh.add('loading_bg', 540, 960, draw_loading_bg, CENTRE)
    sh.save(registry)

    sh = Sheet('Sprites/Transitions/levelup_banner')
    sh.add('levelup_banner', 768, 240, draw_levelup, CENTRE)
    sh.save(registry)

    sh = Sheet('Sprites/Transitions/greeting_art')
    sh.add('greeting_art', 640, 400, draw_greeting, CENTRE)
    sh.save(registry)
