"""Backgrounds: sky gradient, far hills and near jungle layers. Each layer is
seamless horizontally (every shape repeats with the layer's width), so the
game can tile them side by side for an endless parallax."""
import math
import random

from palette import (rgb, WHITE, SKY_TOP, SKY_BOTTOM, LEAF, LEAF_DARK, GREEN, GREEN_LIGHT, YELLOW, PINK,
                     alpha, shade, tint, mix, outline_of)
import shapes as S
from sheet import Sheet, CENTRE, BOTTOM

VIEW_W, VIEW_H = 864, 1536   # the camera's 6.75 x 12 units


def draw_sky(ctx, w, h):
    S.fill(ctx, lambda c: c.rectangle(0, 0, w, h), S.linear(0, 0, 0, h, [(0, SKY_TOP), (0.65, rgb('#a6e3ff')), (1, SKY_BOTTOM)]))


def draw_cloud(ctx, w, h, seed):
    rnd = random.Random(seed)
    base = h * 0.72
    blobs = [(w * 0.5, base - h * 0.3, h * 0.32)]
    for i in range(5):
        x = w * (0.15 + 0.7 * i / 4.0)
        blobs.append((x, base - h * rnd.uniform(0.05, 0.22), h * rnd.uniform(0.18, 0.26)))
    for (x, y, r) in blobs:
        S.fill(ctx, lambda c, x=x, y=y, r=r: S.circle(c, x, y, r + 3), alpha(rgb('#b8dcf5'), 0.9))
    S.fill(ctx, lambda c: S.rounded_rect(c, w * 0.12 - 3, base - h * 0.2 - 3, w * 0.76 + 6, h * 0.2 + 6, h * 0.1 + 3), alpha(rgb('#b8dcf5'), 0.9))
    for (x, y, r) in blobs:
        S.fill(ctx, lambda c, x=x, y=y, r=r: S.circle(c, x, y, r), WHITE)
    S.fill(ctx, lambda c: S.rounded_rect(c, w * 0.12, base - h * 0.2, w * 0.76, h * 0.2, h * 0.1), WHITE)


def draw_sun(ctx, w, h):
    cx, cy = w / 2, h / 2
    S.glow(ctx, cx, cy, w / 2, rgb('#fff3b0'), 0.8)
    for k in range(12):
        a = k * math.tau / 12
        ctx.save()
        ctx.translate(cx, cy)
        ctx.rotate(a)
        S.fill(ctx, lambda c: S.rounded_rect(c, w * 0.28, -5, w * 0.1, 10, 5), alpha(rgb('#ffd23f'), 0.9))
        ctx.restore()
    S.outlined(ctx, lambda c: S.circle(c, cx, cy, w * 0.24), S.radial(cx - 10, cy - 10, 2, w * 0.26, [(0, rgb('#fff6c2')), (1, rgb('#ffcf3a'))]), rgb('#f3a21a'), 3)


def _periodic_ridge(w, base, amps, seed):
    rnd = random.Random(seed)
    waves = [(a, k, rnd.uniform(0, math.tau)) for a, k in amps]

    def y(x):
        return base + sum(a * math.sin(math.tau * k * x / w + p) for a, k, p in waves)
    return y


def _ridge_path(c, w, h, fy):
    c.move_to(0, h)
    for x in range(0, w + 1, 4):
        c.line_to(x, fy(x))
    c.line_to(w, h)
    c.close_path()


def _tree(ctx, x, y, s, col, kind):
    line = outline_of(col)
    trunk = mix(rgb('#8a5a3a'), col, 0.35)
    if kind == 'palm':
        S.line(ctx, [(x, y), (x + 8 * s, y - 60 * s), (x + 4 * s, y - 120 * s)], line, 14 * s, smooth=True)
        S.line(ctx, [(x, y), (x + 8 * s, y - 60 * s), (x + 4 * s, y - 120 * s)], trunk, 9 * s, smooth=True)
        tx, ty = x + 4 * s, y - 120 * s
        for a in (-2.8, -2.2, -1.57, -0.9, -0.3):
            ctx.save()
            ctx.translate(tx, ty)
            ctx.rotate(a)

            def fr(c):
                c.move_to(0, 0)
                c.curve_to(20 * s, -16 * s, 50 * s, -10 * s, 66 * s, 12 * s)
                c.curve_to(44 * s, 2 * s, 22 * s, 6 * s, 0, 0)
                c.close_path()
            S.outlined(ctx, fr, tint(col, 0.1), line, 2.5)
            ctx.restore()
    else:
        S.line(ctx, [(x, y), (x, y - 50 * s)], line, 16 * s)
        S.line(ctx, [(x, y), (x, y - 50 * s)], trunk, 10 * s)
        blobs = [(x, y - 90 * s, 42 * s), (x - 30 * s, y - 64 * s, 30 * s), (x + 30 * s, y - 64 * s, 30 * s), (x, y - 56 * s, 30 * s)]
        S.group_outlined(ctx, [(lambda c, b=b: S.circle(c, *b), S.linear(0, y - 130 * s, 0, y - 30 * s, [(0, tint(col, 0.25)), (1, col)])) for b in blobs], line, 2.5)


def draw_hills_far(ctx, w, h):
    far = rgb('#9fdcc6')
    mid = rgb('#7fcfa8')
    f1 = _periodic_ridge(w, h * 0.42, [(40, 1), (22, 3), (10, 5)], 1)
    rnd = random.Random(4)
    for i in range(7):
        x = i * w / 7 + rnd.uniform(0, 40)
        for ox in (-w, 0, w):
            _tree(ctx, x + ox, f1(x % w) + 30, 0.8, mix(mid, far, 0.3), 'round' if i % 2 else 'palm')
    S.fill(ctx, lambda c: _ridge_path(c, w, h, f1), S.linear(0, h * 0.3, 0, h, [(0, tint(far, 0.2)), (1, far)]))
    f2 = _periodic_ridge(w, h * 0.62, [(30, 2), (14, 4), (6, 7)], 2)
    S.fill(ctx, lambda c: _ridge_path(c, w, h, f2), S.linear(0, h * 0.5, 0, h, [(0, tint(mid, 0.15)), (1, mid)]))
    S.stroke(ctx, lambda c: [c.move_to(0, f2(0))] + [c.line_to(x, f2(x)) for x in range(0, w + 1, 4)], alpha(WHITE, 0.35), 3)


def draw_jungle_near(ctx, w, h):
    col = rgb('#43b565')
    dark = rgb('#2f9a57')
    rnd = random.Random(8)
    f1 = _periodic_ridge(w, h * 0.6, [(26, 2), (12, 5)], 3)
    for i in range(5):
        x = i * w / 5 + rnd.uniform(20, 80)
        for ox in (-w, 0, w):
            _tree(ctx, x + ox, f1(x % w) + 60, 1.6, col, 'palm' if i % 2 == 0 else 'round')
    S.fill(ctx, lambda c: _ridge_path(c, w, h, f1), S.linear(0, h * 0.5, 0, h, [(0, tint(col, 0.15)), (1, dark)]))
    S.stroke(ctx, lambda c: [c.move_to(0, f1(0))] + [c.line_to(x, f1(x)) for x in range(0, w + 1, 4)], outline_of(col), 4)
    # bushes and flowers on the bank
    f2 = _periodic_ridge(w, h * 0.8, [(14, 3), (8, 6)], 5)
    for i in range(10):
        x = i * w / 10 + rnd.uniform(0, 30)
        r = rnd.uniform(30, 50)
        for ox in (-w, 0, w):
            S.outlined(ctx, lambda c, x=x + ox, r=r: S.circle(c, x, f2(x % w), r), S.linear(0, f2(x % w) - r, 0, f2(x % w) + r, [(0, tint(LEAF, 0.3)), (1, LEAF)]), outline_of(LEAF), 2.5)
    S.fill(ctx, lambda c: _ridge_path(c, w, h, lambda x: f2(x) + 20), S.linear(0, h * 0.8, 0, h, [(0, LEAF), (1, LEAF_DARK)]))
    for i in range(14):
        x = rnd.uniform(0, w)
        y = f2(x) + rnd.uniform(10, 50)
        colf = PINK if i % 3 else YELLOW
        for ox in (-w, 0, w):
            for k in range(5):
                a = k * math.tau / 5
                S.fill(ctx, lambda c, x=x + ox, y=y, a=a: S.circle(c, x + math.cos(a) * 6, y + math.sin(a) * 6, 5), colf)
            S.fill(ctx, lambda c, x=x + ox, y=y: S.circle(c, x, y, 4), WHITE)


def build(registry):
    sh = Sheet('Sprites/Backgrounds/sky')
    sh.add('sky', 64, VIEW_H, draw_sky, CENTRE)
    sh.add('sun', 256, 256, draw_sun, CENTRE)
    for i in range(3):
        sh.add('cloud_%d' % i, 320 - i * 60, 140 - i * 20, lambda c, w, h, i=i: draw_cloud(c, w, h, i + 3), CENTRE)
    sh.save(registry)

    sh = Sheet('Sprites/Backgrounds/hills_far')
    sh.add('hills_far', 1024, 640, draw_hills_far, BOTTOM)
    sh.save(registry)

    sh = Sheet('Sprites/Backgrounds/jungle_near')
    sh.add('jungle_near', 1024, 640, draw_jungle_near, BOTTOM)
    sh.save(registry)
