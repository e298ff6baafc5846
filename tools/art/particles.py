"""Particle textures: smoke, sparkle, splash, landing dust, knockback stars."""
import math
import random

from palette import rgb, WHITE, YELLOW, GOLD, WATER, WATER_LIGHT, WATER_DEEP, CREAM, alpha, shade, tint
import shapes as S
from sheet import Sheet, CENTRE


def puff(ctx, w, h, colour, seed, n=6, a=1.0, outline=True):
    rnd = random.Random(seed)
    cx, cy, r = w / 2, h / 2, min(w, h) * 0.2
    blobs = []
    for i in range(n):
        ang = i * math.tau / n + rnd.uniform(-0.3, 0.3)
        d = r * rnd.uniform(0.6, 0.95)
        blobs.append((cx + math.cos(ang) * d, cy + math.sin(ang) * d * 0.85, r * rnd.uniform(0.75, 1.05)))
    blobs.append((cx, cy, r * 1.15))
    if outline:
        for (x, y, rr) in blobs:
            S.fill(ctx, lambda c, x=x, y=y, rr=rr: S.circle(c, x, y, rr + 3), alpha(shade(colour, 0.25), 0.5 * a))
    for (x, y, rr) in blobs:
        S.fill(ctx, lambda c, x=x, y=y, rr=rr: S.circle(c, x, y, rr), S.radial(x - rr * 0.3, y - rr * 0.4, 0, rr * 1.3, [(0, alpha(tint(colour, 0.6), a)), (1, alpha(colour, a))]))


def drop(ctx, w, h, r):
    S.outlined(ctx, lambda c: S.drop(c, w / 2, h - r - 4, r), S.linear(0, 0, 0, h, [(0, WATER_LIGHT), (1, WATER)]), shade(WATER_DEEP, 0.2), 2)
    S.shine(ctx, w / 2 - r * 0.35, h - r - 6, r * 0.25, r * 0.4, 0.3, 0.8)


def splash_crown(ctx, w, h):
    base = h - 8
    for k in range(7):
        t = k / 6.0
        x = 14 + t * (w - 28)
        hh = (h - 20) * (0.45 + 0.55 * math.sin(t * math.pi))
        S.outlined(ctx, lambda c, x=x, hh=hh: (c.move_to(x - 9, base), c.curve_to(x - 6, base - hh * 0.6, x - 2, base - hh, x, base - hh),
                                             c.curve_to(x + 2, base - hh, x + 6, base - hh * 0.6, x + 9, base), c.close_path()),
                   S.linear(0, base - hh, 0, base, [(0, WHITE), (1, WATER_LIGHT)]), shade(WATER, 0.25), 2)
    S.fill(ctx, lambda c: S.ellipse(c, w / 2, base, w / 2 - 6, 7), alpha(WHITE, 0.9))


def build(registry):
    sh = Sheet('Sprites/Particles/smoke')
    for i in range(3):
        sh.add('smoke_%d' % i, 96, 96, lambda c, w, h, i=i: puff(c, w, h, rgb('#e9eef7'), 10 + i), CENTRE)
    sh.save(registry)

    sh = Sheet('Sprites/Particles/sparkle')
    sh.add('sparkle_0', 64, 64, lambda c, w, h: (S.glow(c, w / 2, h / 2, 30, YELLOW, 0.5), S.sparkle(c, w / 2, h / 2, 26)), CENTRE)
    sh.add('sparkle_1', 64, 64, lambda c, w, h: (S.glow(c, w / 2, h / 2, 22, WHITE, 0.6), S.sparkle(c, w / 2, h / 2, 16, tint(YELLOW, 0.5))), CENTRE)
    sh.save(registry)

    sh = Sheet('Sprites/Particles/splash')
    for i, r in enumerate((9, 7, 5)):
        sh.add('splash_drop_%d' % i, 32, 48, lambda c, w, h, r=r: drop(c, w, h, r), CENTRE)
    sh.add('splash_crown', 160, 80, splash_crown, (0.5, 0.1))
    sh.save(registry)

    sh = Sheet('Sprites/Particles/dust')
    for i in range(3):
        sh.add('dust_%d' % i, 64, 64, lambda c, w, h, i=i: puff(c, w, h, rgb('#f3dfb8'), 30 + i, 5, 0.95), CENTRE)
    sh.save(registry)

    sh = Sheet('Sprites/Particles/stars')
    from pickups import star as star_shape
    sh.add('knock_star_0', 56, 56, lambda c, w, h: S.outlined(c, lambda q: S.rounded_star(q, w / 2, h / 2 + 2, 24, 11),
                                                              S.linear(0, 0, 0, h, [(0, tint(YELLOW, 0.5)), (1, GOLD)]), shade(GOLD, 0.5), 2.5), CENTRE)
    sh.add('knock_star_1', 40, 40, lambda c, w, h: S.outlined(c, lambda q: S.rounded_star(q, w / 2, h / 2 + 1, 16, 7),
                                                              S.linear(0, 0, 0, h, [(0, WHITE), (1, YELLOW)]), shade(GOLD, 0.5), 2), CENTRE)
    sh.add('knock_swirl', 64, 64, lambda c, w, h: S.line(c, [(w / 2 + 20 * math.cos(t / 6.0) * (t / 30.0), h / 2 + 20 * math.sin(t / 6.0) * (t / 30.0)) for t in range(2, 31)],
                                                         alpha(WHITE, 0.95), 5, smooth=True), CENTRE)
    sh.save(registry)
