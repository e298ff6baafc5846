"""Costumes: drawn in the head frame of each frog pose so they overlay every
skin exactly (same cell size and pivot as the skins)."""
import math

from palette import (rgb, WHITE, INK, GOLD, GOLD_DARK, RED, RUBY, PINK, PURPLE, YELLOW, BLUE,
                     alpha, shade, tint, outline_of)
import shapes as S
from frog import CELL_W, CELL_H, PIVOT, FRAMES, head_transform
from sheet import Sheet

# Hats float a little while falling and tip back while rising: small lags that
# make the costume feel worn rather than painted on.
HAT_LAG = {0: (0, 0, 0.0), 1: (-2, 2, 0.06), 2: (0, -6, -0.05), 3: (0, -2, 0.0)}


def _hat_frame(ctx, frame, pivot=(0, -44)):
    dx, dy, rot = HAT_LAG[frame]
    ctx.translate(pivot[0] + dx, pivot[1] + dy)
    ctx.rotate(rot)
    ctx.translate(-pivot[0], -pivot[1])


def tophat(ctx, frame):
    _hat_frame(ctx, frame)
    ctx.translate(-2, -44)
    ctx.rotate(-0.12)
    black = rgb('#34304a')
    line = rgb('#15121f')

    def crown(c):
        c.move_to(-20, 0)
        c.curve_to(-22, -20, -22, -34, -19, -44)
        c.curve_to(-8, -48, 8, -48, 19, -44)
        c.curve_to(22, -34, 22, -20, 20, 0)
        c.close_path()
    S.outlined(ctx, lambda c: S.ellipse(c, 0, 0, 34, 7), S.linear(0, -7, 0, 7, [(0, tint(black, 0.2)), (1, black)]), line)
    S.outlined(ctx, crown, S.linear(-20, 0, 20, 0, [(0, tint(black, 0.15)), (0.6, black), (1, shade(black, 0.2))]), line)
    S.fill(ctx, lambda c: S.rounded_rect(c, -21, -12, 42, 9, 2), RED)
    S.fill(ctx, lambda c: S.rounded_rect(c, -21, -12, 42, 3, 1), tint(RED, 0.4))
    S.shine(ctx, -10, -30, 3, 10, 0.05, 0.3)


def crown(ctx, frame):
    _hat_frame(ctx, frame)
    ctx.translate(-2, -42)
    ctx.rotate(-0.08)

    def shape(c):
        c.move_to(-26, 0)
        c.line_to(-30, -26)
        c.line_to(-15, -14)
        c.line_to(0, -34)
        c.line_to(15, -14)
        c.line_to(30, -26)
        c.line_to(26, 0)
        c.curve_to(10, 4, -10, 4, -26, 0)
        c.close_path()
    S.outlined(ctx, shape, S.linear(0, -34, 0, 4, [(0, tint(GOLD, 0.5)), (0.6, GOLD), (1, GOLD_DARK)]), shade(GOLD_DARK, 0.3), 3.5)
    for x, y in ((-30, -26), (0, -34), (30, -26)):
        S.outlined(ctx, lambda c, x=x, y=y: S.circle(c, x, y, 4.5), tint(YELLOW, 0.5), shade(GOLD_DARK, 0.3), 2)
    S.outlined(ctx, lambda c: S.ellipse(c, 0, -9, 6, 7), RUBY, shade(RUBY, 0.5), 2)
    S.outlined(ctx, lambda c: S.circle(c, -17, -5, 4), BLUE, shade(BLUE, 0.5), 1.5)
    S.outlined(ctx, lambda c: S.circle(c, 17, -5, 4), rgb('#3ed07a'), shade(rgb('#3ed07a'), 0.5), 1.5)
    S.shine(ctx, -2, -11, 2, 3, 0, 0.8)
    S.sparkle(ctx, 22, -36, 6)


def cap(ctx, frame):
    _hat_frame(ctx, frame)
    col = rgb('#3f8cff')
    line = outline_of(col)

    def dome(c):
        c.move_to(-34, -34)
        c.curve_to(-32, -66, 26, -68, 30, -38)
        c.curve_to(10, -32, -14, -30, -34, -34)
        c.close_path()

    def visor(c):
        c.move_to(20, -40)
        c.curve_to(40, -46, 60, -42, 66, -34)
        c.curve_to(52, -30, 34, -32, 22, -34)
        c.close_path()
    S.outlined(ctx, visor, shade(col, 0.15), line, 3.5)
    S.outlined(ctx, dome, S.linear(0, -66, 0, -32, [(0, tint(col, 0.3)), (1, col)]), line, 3.5)
    S.fill(ctx, lambda c: (c.move_to(-6, -64), c.curve_to(-16, -50, -18, -40, -18, -32), c.line_to(-10, -32),
                           c.curve_to(-10, -42, -6, -54, -6, -64)), WHITE)
    S.outlined(ctx, lambda c: S.ellipse(c, -2, -64, 5, 3), tint(col, 0.3), line, 2)
    S.shine(ctx, -18, -50, 6, 3, -0.4, 0.4)


def flower(ctx, frame):
    _hat_frame(ctx, frame, (-26, -42))
    cx, cy = -28, -44
    leaf = rgb('#47c46a')
    for ang in (2.4, 3.3):
        ctx.save()
        ctx.translate(cx, cy)
        ctx.rotate(ang)
        S.outlined(ctx, lambda c: S.ellipse(c, 22, 0, 14, 6), leaf, outline_of(leaf), 2.5)
        ctx.restore()
    petal = rgb('#ff8ac0')
    for i in range(6):
        a = i * math.tau / 6 + 0.2
        S.outlined(ctx, lambda c, a=a: S.ellipse(c, cx + math.cos(a) * 12, cy + math.sin(a) * 12, 10, 7, a),
                   S.radial(cx, cy, 4, 22, [(0, WHITE), (1, petal)]), outline_of(petal), 2.5)
    S.outlined(ctx, lambda c: S.circle(c, cx, cy, 7), YELLOW, GOLD_DARK, 2)
    S.shine(ctx, cx - 2, cy - 3, 2.5, 1.5, 0, 0.8)


def pirate(ctx, frame):
    _hat_frame(ctx, frame)
    ctx.translate(-2, -40)
    ctx.rotate(-0.06)
    black = rgb('#3a3350')
    line = rgb('#15121f')

    def hat(c):
        c.move_to(-44, -2)
        c.curve_to(-36, -16, -30, -40, -10, -42)
        c.curve_to(-2, -34, 4, -34, 12, -42)
        c.curve_to(32, -40, 36, -16, 44, -2)
        c.curve_to(20, -12, -20, -12, -44, -2)
        c.close_path()
    S.outlined(ctx, hat, S.linear(0, -42, 0, 0, [(0, tint(black, 0.25)), (1, black)]), line)
    S.line(ctx, [(-40, -5), (-20, -12), (20, -12), (40, -5)], GOLD, 3.5, smooth=True)
    # skull
    S.fill(ctx, lambda c: S.circle(c, 0, -25, 8), WHITE)
    S.fill(ctx, lambda c: S.rounded_rect(c, -5, -21, 10, 7, 2), WHITE)
    S.fill(ctx, lambda c: S.circle(c, -3, -26, 2.2), black)
    S.fill(ctx, lambda c: S.circle(c, 3, -26, 2.2), black)
    S.line(ctx, [(-11, -12), (11, -4)], WHITE, 3)
    S.line(ctx, [(11, -12), (-11, -4)], WHITE, 3)


def wizard(ctx, frame):
    _hat_frame(ctx, frame)
    col = rgb('#7b5cf0')
    line = outline_of(col)
    ctx.translate(-2, -47)

    def cone(c):
        c.move_to(-26, 0)
        c.curve_to(-18, -28, -10, -54, 4, -78)
        c.curve_to(10, -82, 22, -78, 30, -72)
        c.curve_to(18, -68, 14, -62, 12, -54)
        c.curve_to(14, -40, 20, -18, 26, 0)
        c.close_path()
    S.outlined(ctx, cone, S.linear(-26, 0, 26, 0, [(0, tint(col, 0.25)), (1, shade(col, 0.15))]), line)
    S.outlined(ctx, lambda c: S.ellipse(c, 0, 0, 40, 8), S.linear(0, -8, 0, 8, [(0, tint(col, 0.2)), (1, shade(col, 0.2))]), line)
    S.fill(ctx, lambda c: S.rounded_star(c, -4, -26, 8, 3.5), YELLOW)
    S.fill(ctx, lambda c: S.rounded_star(c, 7, -48, 5, 2.2), YELLOW)
    S.fill(ctx, lambda c: S.circle(c, -10, -10, 2), tint(YELLOW, 0.3))
    S.outlined(ctx, lambda c: S.circle(c, 31, -72, 5), YELLOW, GOLD_DARK, 2)


def bow(ctx, frame):
    _hat_frame(ctx, frame)
    col = rgb('#ff5fa2')
    line = outline_of(col)
    ctx.translate(-2, -46)
    ctx.rotate(-0.15)

    def loop(c, s):
        c.move_to(0, 0)
        c.curve_to(s * 10, -20, s * 30, -20, s * 30, -2)
        c.curve_to(s * 30, 14, s * 10, 14, 0, 0)
        c.close_path()

    for s in (-1, 1):
        S.outlined(ctx, lambda c, s=s: (c.move_to(0, 0), c.line_to(s * 14, 22), c.line_to(s * 6, 24), c.close_path()),
                   shade(col, 0.1), line, 3)
    for s in (-1, 1):
        S.outlined(ctx, lambda c, s=s: loop(c, s), S.linear(0, -20, 0, 14, [(0, tint(col, 0.3)), (1, col)]), line, 3)
        S.line(ctx, [(s * 8, -4), (s * 20, -8)], alpha(shade(col, 0.3), 0.6), 2.5)
    S.outlined(ctx, lambda c: S.rounded_rect(c, -7, -8, 14, 14, 5), tint(col, 0.15), line, 3)
    S.shine(ctx, -16, -8, 5, 2.5, -0.5, 0.5)


def headphones(ctx, frame):
    _hat_frame(ctx, frame)
    band = rgb('#4a4e6a')
    cupc = rgb('#ff6f61')
    line = rgb('#1e2033')
    arc = lambda c: (c.new_sub_path(), c.arc(-1, -10, 50, math.pi * 1.03, math.pi * 1.97))
    S.stroke(ctx, arc, line, 12)
    S.stroke(ctx, arc, band, 6)
    for x, r in ((-50, 0.12), (48, -0.12)):
        S.outlined(ctx, lambda c, x=x, r=r: (c.save(), c.translate(x, -8), c.rotate(r), S.rounded_rect(c, -9, -15, 18, 30, 8), c.restore()),
                   S.linear(0, -22, 0, 8, [(0, tint(cupc, 0.3)), (1, cupc)]), line, 3)
        S.fill(ctx, lambda c, x=x: S.ellipse(c, x, -12, 3, 6), alpha(WHITE, 0.5))


def glasses(ctx, frame):
    from frog import EYE_FAR, EYE_NEAR
    frame_col = rgb('#3b2f55')
    for (x, y, r) in (EYE_FAR, EYE_NEAR):
        S.fill(ctx, lambda c, x=x, y=y, r=r: S.circle(c, x, y, r + 1), (0.7, 0.9, 1.0, 0.25))
        S.stroke(ctx, lambda c, x=x, y=y, r=r: S.circle(c, x, y, r + 1), frame_col, 4.5)
        S.line(ctx, [(x - r * 0.45, y - r * 0.1), (x - r * 0.05, y - r * 0.5)], alpha(WHITE, 0.8), 2.5)
    S.line(ctx, [(EYE_FAR[0] + EYE_FAR[2], EYE_FAR[1] - 2), (0, EYE_FAR[1] - 7), (EYE_NEAR[0] - EYE_NEAR[2], EYE_NEAR[1] - 2)], frame_col, 4, smooth=True)
    S.line(ctx, [(EYE_FAR[0] - EYE_FAR[2] - 1, EYE_FAR[1]), (-46, -16)], frame_col, 4)


def scarf(ctx, frame):
    col = rgb('#ff5a5f')
    stripe = rgb('#fff1e0')
    line = outline_of(col)
    tails = {0: [(-26, 30), (-36, 46), (-42, 62)], 1: [(-26, 30), (-44, 40), (-60, 46)],
             2: [(-26, 30), (-34, 22), (-48, 14)], 3: [(-26, 30), (-40, 42), (-50, 54)]}[frame]

    def tail(c):
        S.smooth_open(c, tails)
    S.stroke(ctx, tail, line, 16 + 7)
    S.stroke(ctx, tail, col, 16)
    ex, ey = tails[-1]
    for k in (-4, 0, 4):
        S.line(ctx, [(ex + k, ey), (ex + k - 2, ey + 7)], line, 2.5)

    ctx.translate(0, 4)

    def wrap(c):
        c.move_to(-44, 16)
        c.curve_to(-20, 30, 20, 30, 44, 12)
        c.curve_to(46, 20, 44, 28, 40, 32)
        c.curve_to(18, 44, -22, 44, -42, 30)
        c.curve_to(-46, 26, -46, 20, -44, 16)
        c.close_path()
    S.outlined(ctx, wrap, S.linear(0, 14, 0, 42, [(0, tint(col, 0.2)), (1, col)]), line, 3.5)
    ctx.save()
    ctx.new_path()
    wrap(ctx)
    ctx.clip()
    for x in range(-44, 50, 16):
        S.line(ctx, [(x, 10), (x + 6, 46)], alpha(stripe, 0.9), 5)
    ctx.restore()


def partyhat(ctx, frame):
    _hat_frame(ctx, frame)
    ctx.translate(0, -44)
    ctx.rotate(0.18)
    col = rgb('#3fd0c9')
    line = outline_of(col)

    def cone(c):
        c.move_to(-20, 0)
        c.line_to(0, -56)
        c.line_to(20, 0)
        c.curve_to(8, 5, -8, 5, -20, 0)
        c.close_path()
    S.outlined(ctx, cone, col, line, 3.5)
    ctx.save()
    ctx.new_path()
    cone(ctx)
    ctx.clip()
    for k, c2 in enumerate((YELLOW, PINK, YELLOW, PINK)):
        y = -8 - k * 13
        S.line(ctx, [(-30, y + 8), (30, y - 4)], c2, 5)
    ctx.restore()
    for i in range(5):
        a = i * math.tau / 5
        S.fill(ctx, lambda c, a=a: S.ellipse(c, math.cos(a) * 6, -58 + math.sin(a) * 6, 5, 3, a), PINK)
    S.outlined(ctx, lambda c: S.circle(c, 0, -58, 4), YELLOW, GOLD_DARK, 1.5)


def viking(ctx, frame):
    _hat_frame(ctx, frame)
    metal = rgb('#b7c3d3')
    horn = rgb('#fff1d2')
    line = rgb('#4b5568')
    ctx.translate(-2, -40)
    for s in (-1, 1):
        def h(c, s=s):
            c.move_to(s * 26, -10)
            c.curve_to(s * 44, -14, s * 52, -30, s * 46, -52)
            c.curve_to(s * 40, -36, s * 34, -26, s * 22, -22)
            c.close_path()
        S.outlined(ctx, h, S.linear(0, -52, 0, -10, [(0, WHITE), (1, horn)]), rgb('#9b7a4a'), 3)

    def dome(c):
        c.move_to(-32, 2)
        c.curve_to(-32, -40, 32, -40, 32, 2)
        c.close_path()
    S.outlined(ctx, dome, S.linear(0, -30, 0, 2, [(0, tint(metal, 0.4)), (1, metal)]), line, 3.5)
    S.outlined(ctx, lambda c: S.rounded_rect(c, -34, -6, 68, 10, 5), shade(metal, 0.1), line, 3)
    for x in (-24, -8, 8, 24):
        S.fill(ctx, lambda c, x=x: S.circle(c, x, -1, 2), WHITE)
    S.shine(ctx, -12, -20, 6, 4, -0.5, 0.5)


def chefhat(ctx, frame):
    _hat_frame(ctx, frame)
    line = rgb('#8a93a6')
    ctx.translate(-2, -44)

    def puff(c):
        c.move_to(-22, 0)
        c.line_to(-22, -22)
        c.curve_to(-40, -26, -36, -52, -18, -48)
        c.curve_to(-16, -66, 10, -68, 14, -50)
        c.curve_to(34, -56, 40, -28, 22, -22)
        c.line_to(22, 0)
        c.close_path()
    S.outlined(ctx, puff, S.linear(0, -66, 0, 0, [(0, WHITE), (1, rgb('#e8ecf4'))]), line, 3.5)
    S.line(ctx, [(-22, -8), (22, -8)], alpha(line, 0.7), 2)
    S.line(ctx, [(-6, -44), (-4, -24)], alpha(line, 0.5), 2)
    S.line(ctx, [(8, -40), (8, -24)], alpha(line, 0.5), 2)


COSTUMES = {
    'tophat': tophat, 'crown': crown, 'cap': cap, 'flower': flower, 'pirate': pirate, 'wizard': wizard,
    'bow': bow, 'headphones': headphones, 'glasses': glasses, 'scarf': scarf, 'partyhat': partyhat,
    'viking': viking, 'chefhat': chefhat,
}


def draw_costume(ctx, fn, frame):
    head_transform(ctx, frame)
    fn(ctx, frame)


def build(registry):
    for name, fn in COSTUMES.items():
        sheet = Sheet('Sprites/costume_%s' % name)
        for f in FRAMES:
            sheet.add('costume_%s_%d' % (name, f), CELL_W, CELL_H,
                      lambda ctx, w, h, fn=fn, f=f: draw_costume(ctx, fn, f), PIVOT)
        sheet.save(registry, 'costumes')
