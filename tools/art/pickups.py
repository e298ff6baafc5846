"""Coins, rubies and the score star: the shapes are shared with the UI and
store icons, so a coin looks the same everywhere."""
import math

from palette import (rgb, WHITE, GOLD, GOLD_DARK, YELLOW, RUBY, RUBY_DARK, alpha, shade, tint, outline_of)
import shapes as S
from sheet import Sheet, CENTRE

COIN_FRAMES = 8


def coin(ctx, cx, cy, r, spin=0.0):
    """A coin turned by `spin` radians about its vertical axis (0 = facing us)."""
    sx = max(0.08, abs(math.cos(spin)))
    line = shade(GOLD_DARK, 0.35)
    edge = max(2.0, r * 0.22 * math.sin(spin) if spin else 0.0)
    # rim seen edge-on gives the coin its thickness while it turns
    if sx < 0.999:
        S.outlined(ctx, lambda c: S.ellipse(c, cx + edge * 0.5, cy, r * sx + edge * 0.5, r), GOLD_DARK, line, r * 0.07)
    S.outlined(ctx, lambda c: S.ellipse(c, cx, cy, r * sx, r), S.linear(0, cy - r, 0, cy + r, [(0, tint(YELLOW, 0.3)), (0.5, GOLD), (1, GOLD_DARK)]), line, r * 0.07)
    S.stroke(ctx, lambda c: S.ellipse(c, cx, cy, r * sx * 0.76, r * 0.76), alpha(GOLD_DARK, 0.7), r * 0.07)
    S.fill(ctx, lambda c: S.ellipse(c, cx, cy, r * sx * 0.7, r * 0.7), S.linear(0, cy - r, 0, cy + r, [(0, YELLOW), (1, GOLD)]))
    if sx > 0.25:
        ctx.save()
        ctx.translate(cx, cy)
        ctx.scale(sx, 1)
        S.fill(ctx, lambda c: S.rounded_star(c, 0, r * 0.04, r * 0.42, r * 0.2), tint(YELLOW, 0.55))
        S.stroke(ctx, lambda c: S.rounded_star(c, 0, r * 0.04, r * 0.42, r * 0.2), alpha(GOLD_DARK, 0.8), r * 0.05)
        ctx.restore()
    S.shine(ctx, cx - r * 0.35 * sx, cy - r * 0.42, r * 0.22 * sx, r * 0.12, -0.6, 0.75)


def ruby(ctx, cx, cy, r):
    line = shade(RUBY_DARK, 0.35)
    top = [(cx - r, cy - r * 0.25), (cx - r * 0.55, cy - r * 0.8), (cx + r * 0.55, cy - r * 0.8), (cx + r, cy - r * 0.25)]
    outline = top + [(cx, cy + r * 0.95)]
    S.outlined(ctx, lambda c: S.polygon(c, outline), RUBY, line, r * 0.08)
    S.fill(ctx, lambda c: S.polygon(c, [top[0], top[1], top[2], top[3]]), tint(RUBY, 0.45))
    S.fill(ctx, lambda c: S.polygon(c, [(cx - r * 0.55, cy - r * 0.8), (cx - r * 0.2, cy - r * 0.25), (cx + r * 0.2, cy - r * 0.25), (cx + r * 0.55, cy - r * 0.8)]), tint(RUBY, 0.7))
    S.fill(ctx, lambda c: S.polygon(c, [(cx - r, cy - r * 0.25), (cx - r * 0.2, cy - r * 0.25), (cx, cy + r * 0.95)]), tint(RUBY, 0.15))
    S.fill(ctx, lambda c: S.polygon(c, [(cx + r, cy - r * 0.25), (cx + r * 0.2, cy - r * 0.25), (cx, cy + r * 0.95)]), shade(RUBY, 0.2))
    for a, b in ((top[0], top[3]),):
        S.line(ctx, [a, b], alpha(line, 0.5), r * 0.05)
    S.sparkle(ctx, cx - r * 0.45, cy - r * 0.5, r * 0.3)


def star(ctx, cx, cy, r, colour=YELLOW):
    line = shade(GOLD_DARK, 0.35)
    S.outlined(ctx, lambda c: S.rounded_star(c, cx, cy + r * 0.06, r, r * 0.5), S.linear(0, cy - r, 0, cy + r, [(0, tint(colour, 0.45)), (1, GOLD)]), line, r * 0.08)
    S.shine(ctx, cx - r * 0.22, cy - r * 0.22, r * 0.2, r * 0.12, -0.6, 0.7)
    # little face: the score star is a friend
    S.fill(ctx, lambda c: S.ellipse(c, cx - r * 0.18, cy + r * 0.06, r * 0.06, r * 0.1), rgb('#5a3a12'))
    S.fill(ctx, lambda c: S.ellipse(c, cx + r * 0.18, cy + r * 0.06, r * 0.06, r * 0.1), rgb('#5a3a12'))
    S.line(ctx, [(cx - r * 0.12, cy + r * 0.24), (cx, cy + r * 0.3), (cx + r * 0.12, cy + r * 0.24)], rgb('#5a3a12'), r * 0.05, smooth=True)


def build(registry):
    sh = Sheet('Sprites/Pickups/coin')
    for i in range(COIN_FRAMES):
        spin = i * math.pi / COIN_FRAMES
        sh.add('coin_%d' % i, 64, 64, lambda c, w, h, s=spin: coin(c, w / 2, h / 2, 27, s), CENTRE)
    sh.save(registry)

    sh = Sheet('Sprites/Pickups/icons')
    sh.add('coin_icon', 96, 96, lambda c, w, h: coin(c, w / 2, h / 2, 40), CENTRE)
    sh.add('ruby_icon', 96, 96, lambda c, w, h: ruby(c, w / 2, h / 2 + 2, 40), CENTRE)
    sh.add('star_icon', 96, 96, lambda c, w, h: star(c, w / 2, h / 2, 42), CENTRE)
    sh.save(registry)

    sh = Sheet('Sprites/Pickups/ruby')
    sh.add('ruby', 64, 64, lambda c, w, h: ruby(c, w / 2, h / 2 + 2, 26), CENTRE)
    sh.save(registry)

    sh = Sheet('Sprites/Pickups/score_star')
    sh.add('score_star', 80, 80, lambda c, w, h: star(c, w / 2, h / 2, 34), CENTRE)
    sh.save(registry)
