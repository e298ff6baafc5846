"""Store art: item card, rarity borders, the owned tick, and one icon sheet per
product (currency packs, bundles, tickets, power-ups) so an item's
iconSpritesheet can name it and take its first sprite."""
import math
import random

from palette import (rgb, WHITE, CREAM, INK, GOLD, GOLD_DARK, YELLOW, RUBY, RUBY_DARK, PINK, PURPLE, BLUE, ORANGE,
                     RARITY, WOOD, LEAF, alpha, shade, tint, outline_of)
import shapes as S
import text as T
from sheet import Sheet, CENTRE
from pickups import coin, ruby

ICON = 192


def draw_card(ctx, w, h, selected=False):
    S.fill(ctx, lambda c: S.rounded_rect(c, 6, 12, w - 12, h - 16, 28), alpha(rgb('#2a1c40'), 0.2))
    S.fill(ctx, lambda c: S.rounded_rect(c, 6, 6, w - 12, h - 16, 28), rgb('#e9dcc4'))
    S.fill(ctx, lambda c: S.rounded_rect(c, 6, 6, w - 12, h - 22, 28), S.linear(0, 0, 0, h, [(0, WHITE), (1, rgb('#fbf3e2'))]))
    S.fill(ctx, lambda c: S.rounded_rect(c, 18, 18, w - 36, h * 0.62, 20), S.radial(w / 2, h * 0.35, 10, w * 0.6, [(0, rgb('#e9f8ff')), (1, rgb('#cfeeff'))]))
    if selected:
        S.stroke(ctx, lambda c: S.rounded_rect(c, 6, 6, w - 12, h - 18, 28), rgb('#5cd05a'), 8)


def draw_rarity(ctx, w, h, col):
    S.stroke(ctx, lambda c: S.rounded_rect(c, 10, 10, w - 20, h - 26, 26), shade(col, 0.45), 14)
    S.stroke(ctx, lambda c: S.rounded_rect(c, 10, 10, w - 20, h - 26, 26), S.linear(0, 0, 0, h, [(0, tint(col, 0.4)), (1, col)]), 8)
    S.stroke(ctx, lambda c: (c.move_to(38, 9), c.line_to(w - 38, 9)), alpha(WHITE, 0.6), 3)
    for (x, y) in ((w / 2, 10),):
        S.outlined(ctx, lambda c, x=x, y=y: S.polygon(c, [(x, y - 10), (x + 10, y), (x, y + 10), (x - 10, y)]), tint(col, 0.3), shade(col, 0.5), 2.5)


def draw_tick(ctx, w, h):
    col = rgb('#5cd05a')
    S.outlined(ctx, lambda c: S.circle(c, w / 2, h / 2, w / 2 - 8), S.linear(0, 0, 0, h, [(0, tint(col, 0.3)), (1, col)]), shade(col, 0.5), 4)
    tick = lambda c: (c.move_to(w * 0.3, h * 0.52), c.line_to(w * 0.45, h * 0.67), c.line_to(w * 0.72, h * 0.36))
    S.stroke(ctx, tick, shade(col, 0.5), 16)
    S.stroke(ctx, tick, WHITE, 9)


def _plate(ctx, w, h, col):
    S.fill(ctx, lambda c: S.circle(c, w / 2, h / 2, w / 2 - 6), S.radial(w / 2, h / 2, 4, w / 2, [(0, alpha(tint(col, 0.6), 0.9)), (1, alpha(col, 0.0))]))


def draw_coinpack(ctx, w, h, n):
    rnd = random.Random(n)
    _plate(ctx, w, h, YELLOW)
    counts = [1, 3, 6, 10, 15][n - 1]
    if n >= 4:
        # a sack behind the pile for the big packs
        sack = rgb('#c98a4b')
        S.outlined(ctx, lambda c: S.smooth_closed(c, [(w * 0.3, h * 0.8), (w * 0.22, h * 0.5), (w * 0.38, h * 0.3), (w * 0.62, h * 0.3), (w * 0.78, h * 0.5), (w * 0.7, h * 0.8)], 0.5),
                   S.linear(0, h * 0.3, 0, h * 0.8, [(0, tint(sack, 0.3)), (1, sack)]), outline_of(sack))
        S.outlined(ctx, lambda c: S.rounded_rect(c, w * 0.4, h * 0.24, w * 0.2, h * 0.08, 6), shade(sack, 0.2), outline_of(sack), 3)
        coin(ctx, w / 2, h * 0.52, w * 0.12)
    # a pyramid pile: rows of 5, 4, 3... from the bottom, as many as the pack holds
    layers = {1: [1], 3: [2, 1], 6: [3, 2, 1], 10: [4, 3, 2, 1], 15: [5, 4, 3, 2, 1]}[counts]
    pile = []
    for layer, per in enumerate(layers):
        for i in range(per):
            x = w / 2 + (i - (per - 1) / 2) * w * 0.135 + rnd.uniform(-3, 3)
            y = h * 0.76 - layer * h * 0.085 + rnd.uniform(-2, 2)
            pile.append((x, y))
    r = w * (0.2 if counts == 1 else 0.095)
    for (x, y) in pile:
        coin(ctx, x, y if counts > 1 else h / 2, r, 0.0)
    if n >= 3:
        S.sparkle(ctx, w * 0.78, h * 0.2, 14)


def draw_rubypack(ctx, w, h, n):
    rnd = random.Random(10 + n)
    _plate(ctx, w, h, PINK)
    counts = [1, 3, 5, 8, 12][n - 1]
    if n >= 4:
        chest = rgb('#a86f42')
        S.outlined(ctx, lambda c: S.rounded_rect(c, w * 0.2, h * 0.5, w * 0.6, h * 0.32, 12), S.linear(0, h * 0.5, 0, h * 0.82, [(0, tint(chest, 0.2)), (1, chest)]), outline_of(chest))
        S.fill(ctx, lambda c: c.rectangle(w * 0.2, h * 0.58, w * 0.6, 8), GOLD)
        S.outlined(ctx, lambda c: S.rounded_rect(c, w * 0.45, h * 0.55, w * 0.1, h * 0.1, 4), YELLOW, GOLD_DARK, 2)
    pts = []
    for i in range(counts):
        a = i * 2.4
        d = 0 if counts == 1 else (w * 0.06 + w * 0.2 * math.sqrt(i / counts))
        pts.append((w / 2 + math.cos(a) * d, (h * 0.45 if n >= 4 else h / 2) + math.sin(a) * d * 0.6))
    r = w * (0.24 if counts == 1 else 0.11)
    for (x, y) in sorted(pts, key=lambda p: p[1]):
        ruby(ctx, x, y, r)
    if n >= 3:
        S.sparkle(ctx, w * 0.8, h * 0.18, 14)


def draw_gift_box(ctx, w, h, col, ribbon, label_text=None):
    cx = w / 2
    S.outlined(ctx, lambda c: S.rounded_rect(c, w * 0.2, h * 0.42, w * 0.6, h * 0.44, 14), S.linear(0, h * 0.42, 0, h * 0.86, [(0, tint(col, 0.25)), (1, col)]), outline_of(col))
    S.outlined(ctx, lambda c: S.rounded_rect(c, w * 0.15, h * 0.32, w * 0.7, h * 0.14, 10), tint(col, 0.15), outline_of(col))
    S.fill(ctx, lambda c: c.rectangle(cx - 10, h * 0.32, 20, h * 0.54), ribbon)
    for s in (-1, 1):
        S.outlined(ctx, lambda c, s=s: (c.move_to(cx, h * 0.32), c.curve_to(cx + s * 10, h * 0.12, cx + s * 46, h * 0.14, cx + s * 8, h * 0.32), c.close_path()), ribbon, outline_of(ribbon), 3)
    if label_text:
        T.label(ctx, label_text, cx, h * 0.72, 30, WHITE, outline_of(col), 3)


def draw_bundle(ctx, w, h, kind):
    if kind == 'welcome':
        _plate(ctx, w, h, rgb('#8fe07a'))
        draw_gift_box(ctx, w, h, rgb('#5cd05a'), rgb('#ffd23f'))
        coin(ctx, w * 0.22, h * 0.78, 20)
        ruby(ctx, w * 0.8, h * 0.78, 18)
        S.sparkle(ctx, w * 0.2, h * 0.2, 12)
    elif kind == 'seasonal':
        _plate(ctx, w, h, rgb('#ffb36b'))
        draw_gift_box(ctx, w, h, rgb('#ff8a4c'), rgb('#ff5fa2'))
        for (x, y, a) in ((w * 0.18, h * 0.3, 0.4), (w * 0.84, h * 0.4, -0.5)):
            ctx.save()
            ctx.translate(x, y)
            ctx.rotate(a)
            S.outlined(ctx, lambda c: S.ellipse(c, 0, 0, 16, 8), rgb('#ffc933'), GOLD_DARK, 2)
            ctx.restore()
        S.sparkle(ctx, w * 0.8, h * 0.15, 12)
    else:
        _plate(ctx, w, h, rgb('#9cc6ff'))
        from home import d_armchair, d_lamp
        ctx.save()
        ctx.translate(w * 0.12, h * 0.36)
        ctx.scale(0.5, 0.5)
        d_armchair(ctx, 224, 200)
        ctx.restore()
        ctx.save()
        ctx.translate(w * 0.62, h * 0.2)
        ctx.scale(0.42, 0.42)
        d_lamp(ctx, 128, 256)
        ctx.restore()
        S.outlined(ctx, lambda c: S.rounded_rect(c, w * 0.2, h * 0.78, w * 0.6, h * 0.12, 10), rgb('#ff6f61'), outline_of(rgb('#ff6f61')), 3)
        T.label(ctx, 'SET', w / 2, h * 0.875, 20, WHITE)


def draw_ticket(ctx, w, h, kind):
    col = rgb('#a57cf7') if kind == 'adskip' else rgb('#37c6c9')
    line = outline_of(col)
    ctx.save()
    ctx.translate(w / 2, h / 2)
    ctx.rotate(-0.2)
    tw, th = w * 0.78, h * 0.46

    def tk(c):
        x0, y0 = -tw / 2, -th / 2
        c.move_to(x0 + 12, y0)
        c.line_to(-x0 - 12, y0)
        c.arc(-x0, y0, 12, math.pi / 2 + math.pi / 2, math.pi / 2 * 0 + math.pi / 2 * 0)
        c.arc_negative(-x0, 0, 14, -math.pi / 2, math.pi / 2) if False else c.line_to(-x0, -10)
        c.arc_negative(-x0, 0, 10, -math.pi / 2, math.pi / 2)
        c.line_to(-x0, -y0 - 12)
        c.line_to(-x0 - 12, -y0)
        c.line_to(x0 + 12, -y0)
        c.line_to(x0, -y0 - 12)
        c.line_to(x0, 10)
        c.arc_negative(x0, 0, 10, math.pi / 2, -math.pi / 2)
        c.line_to(x0, y0 + 12)
        c.close_path()
    S.outlined(ctx, tk, S.linear(0, -th / 2, 0, th / 2, [(0, tint(col, 0.35)), (1, col)]), line)
    for y in range(int(-th / 2) + 10, int(th / 2) - 6, 12):
        S.fill(ctx, lambda c, y=y: S.circle(c, tw * 0.22, y, 2.5), alpha(WHITE, 0.7))
    if kind == 'adskip':
        from icons import g_ad
        S.fill(ctx, g_ad(-tw * 0.12, 0, th * 0.3), WHITE)
        S.line(ctx, [(-tw * 0.35, -th * 0.34), (tw * 0.1, th * 0.34)], rgb('#ff5a5f'), 7)
    else:
        S.fill(ctx, lambda c: S.rounded_star(c, -tw * 0.1, 0, th * 0.32, th * 0.14), YELLOW)
        for k in range(3):
            S.line(ctx, [(-tw * 0.42 + k * 8, -th * 0.18 + k * 12), (-tw * 0.3 + k * 8, -th * 0.18 + k * 12)], alpha(WHITE, 0.8), 4)
    ctx.restore()


def draw_powerup(ctx, w, h, kind):
    if kind == 'doublejump':
        _plate(ctx, w, h, rgb('#8fe07a'))
        from transitions import draw_pad
        draw_pad(ctx, w * 0.36, h * 0.58, w * 0.2, veins=False)
        draw_pad(ctx, w * 0.64, h * 0.4, w * 0.2, veins=False)
        T.label(ctx, 'x2', w * 0.7, h * 0.85, 44, WHITE, rgb('#2a8a56'), 4)
    else:
        _plate(ctx, w, h, rgb('#9cc6ff'))
        pts = [(w * 0.18 + t * w * 0.64, h * 0.7 - math.sin(t * math.pi) * h * 0.45) for t in [k / 6.0 for k in range(7)]]
        for i, (x, y) in enumerate(pts):
            S.outlined(ctx, lambda c, x=x, y=y, i=i: S.circle(c, x, y, 10 - i * 0.6), WHITE, rgb('#3f6fb8'), 2.5)
        S.outlined(ctx, lambda c: S.rounded_star(c, pts[-1][0], pts[-1][1] - 4, 20, 9), YELLOW, GOLD_DARK, 3)


def build(registry):
    sh = Sheet('Sprites/Store/store_ui')
    sh.add('item_card', 208, 256, draw_card, CENTRE, border=(48, 48, 48, 48))
    sh.add('item_card_selected', 208, 256, lambda c, w, h: draw_card(c, w, h, True), CENTRE, border=(48, 48, 48, 48))
    for name in ('common', 'rare', 'epic', 'legendary'):
        sh.add('rarity_' + name, 208, 256, lambda c, w, h, n=name: draw_rarity(c, w, h, RARITY[n]), CENTRE, border=(48, 48, 48, 48))
    sh.add('owned_tick', 80, 80, draw_tick, CENTRE)
    sh.save(registry)

    for n in range(1, 6):
        Sheet('Sprites/Store/coinpack_%d' % n).add('coinpack_%d' % n, ICON, ICON, lambda c, w, h, n=n: draw_coinpack(c, w, h, n)).save(registry)
        Sheet('Sprites/Store/rubypack_%d' % n).add('rubypack_%d' % n, ICON, ICON, lambda c, w, h, n=n: draw_rubypack(c, w, h, n)).save(registry)
    for kind in ('welcome', 'seasonal', 'furniture'):
        Sheet('Sprites/Store/bundle_' + kind).add('bundle_' + kind, ICON, ICON, lambda c, w, h, k=kind: draw_bundle(c, w, h, k)).save(registry)
    for kind in ('adskip', 'warp'):
        Sheet('Sprites/Store/ticket_' + kind).add('ticket_' + kind, ICON, ICON, lambda c, w, h, k=kind: draw_ticket(c, w, h, k)).save(registry)
    for kind in ('doublejump', 'prediction'):
        Sheet('Sprites/Store/powerup_' + kind).add('powerup_' + kind, ICON, ICON, lambda c, w, h, k=kind: draw_powerup(c, w, h, k)).save(registry)
