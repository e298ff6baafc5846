"""Costumes, one per row of the game's costume table (item n is COSTUMES[n-1];
item 1, "None", has no sheet): drawn in the head frame of each frog pose so
they overlay every skin exactly (same cell size and pivot as the skins), with
a store and grid icon at Sprites/Icons/costume_<key> showing it on a frog."""
import math

from palette import (rgb, WHITE, INK, GOLD, GOLD_DARK, RED, RUBY, PINK, PURPLE, YELLOW, BLUE,
                     alpha, shade, tint, outline_of)
import shapes as S
from frog import CELL_W, CELL_H, PIVOT, FRAMES, head_transform
from sheet import Sheet, CENTRE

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



def cowboy(ctx, frame):
    _hat_frame(ctx, frame)
    ctx.translate(-2, -44)
    ctx.rotate(-0.08)
    col = rgb('#b57a3c')
    line = shade(col, 0.55)

    def brim(c):
        c.move_to(-54, -2)
        c.curve_to(-40, 10, 40, 10, 54, -2)
        c.curve_to(58, -10, 48, -14, 40, -6)
        c.curve_to(20, 0, -20, 0, -40, -6)
        c.curve_to(-48, -14, -58, -10, -54, -2)
        c.close_path()

    def crown(c):
        c.move_to(-24, -4)
        c.curve_to(-28, -22, -22, -36, -10, -34)
        c.curve_to(-4, -28, 4, -28, 10, -34)
        c.curve_to(22, -36, 28, -22, 24, -4)
        c.close_path()
    S.outlined(ctx, crown, S.linear(0, -36, 0, -4, [(0, tint(col, 0.3)), (1, col)]), line)
    S.fill(ctx, lambda c: S.rounded_rect(c, -24, -12, 48, 7, 2), shade(col, 0.4))
    S.outlined(ctx, brim, S.linear(0, -14, 0, 8, [(0, tint(col, 0.2)), (1, shade(col, 0.1))]), line)
    S.fill(ctx, lambda c: S.rounded_star(c, 0, -9, 4, 1.8), GOLD)


def clown(ctx, frame):
    _hat_frame(ctx, frame)
    wig = [rgb('#ff5a5f'), rgb('#ffd23f'), rgb('#4ea4ff'), rgb('#5cd05a'), rgb('#a57cf7')]
    for i, (x, y) in enumerate(((-50, -22), (-38, -44), (-14, -54), (12, -54), (36, -44))):
        col = wig[i % len(wig)]
        S.outlined(ctx, lambda c, x=x, y=y: S.circle(c, x, y, 15), S.radial(x - 4, y - 4, 2, 16, [(0, tint(col, 0.4)), (1, col)]),
                   outline_of(col), 3)
    # the red nose at the front of the head
    S.outlined(ctx, lambda c: S.circle(c, 50, 0, 10), S.radial(47, -3, 1, 11, [(0, tint(RED, 0.5)), (1, RED)]), shade(RED, 0.5), 2.5)
    S.shine(ctx, 46, -4, 3, 2, -0.5, 0.8)


def astronaut(ctx, frame):
    glass = (0.75, 0.9, 1.0, 0.28)
    rim = rgb('#e8ecf4')
    S.fill(ctx, lambda c: S.ellipse(c, 2, -12, 66, 60), glass)
    S.stroke(ctx, lambda c: S.ellipse(c, 2, -12, 66, 60), rim, 7)
    S.stroke(ctx, lambda c: S.ellipse(c, 2, -12, 66, 60), rgb('#8a94a8'), 2)
    S.shine(ctx, -30, -46, 16, 8, -0.6, 0.6)
    S.outlined(ctx, lambda c: S.rounded_rect(c, -40, 40, 84, 14, 6), rim, rgb('#8a94a8'), 2.5)
    S.fill(ctx, lambda c: S.circle(c, 30, 47, 3), RED)


def knight(ctx, frame):
    _hat_frame(ctx, frame)
    steel = rgb('#b8c2d0')
    line = rgb('#4b5568')

    def helm(c):
        c.move_to(-52, -6)
        c.curve_to(-54, -50, -20, -72, 4, -72)
        c.curve_to(30, -72, 56, -50, 54, -6)
        c.close_path()
    S.outlined(ctx, helm, S.linear(-52, 0, 54, 0, [(0, tint(steel, 0.3)), (0.6, steel), (1, shade(steel, 0.25))]), line)
    S.fill(ctx, lambda c: S.rounded_rect(c, -40, -30, 84, 8, 3), rgb('#2e2545'))
    S.line(ctx, [(2, -72), (2, -34)], shade(steel, 0.3), 3)
    for x in (-30, -10, 12, 32):
        S.fill(ctx, lambda c, x=x: S.circle(c, x, -12, 2.2), tint(steel, 0.5))
    # the plume
    S.outlined(ctx, lambda c: (c.move_to(0, -72), c.curve_to(-20, -96, -50, -90, -60, -70), c.curve_to(-40, -80, -18, -80, 0, -72)),
               rgb('#ff5a5f'), shade(rgb('#ff5a5f'), 0.5), 2.5)


def pumpkin(ctx, frame):
    _hat_frame(ctx, frame)
    col = rgb('#ff8a1c')
    line = shade(col, 0.55)
    ctx.translate(0, -46)
    for x, rx in ((-22, 20), (22, 20), (0, 22)):
        S.outlined(ctx, lambda c, x=x, rx=rx: S.ellipse(c, x, 0, rx, 24), S.linear(0, -24, 0, 24, [(0, tint(col, 0.3)), (1, shade(col, 0.1))]), line, 3)
    S.outlined(ctx, lambda c: S.rounded_rect(c, -4, -34, 8, 12, 3), rgb('#5a8a2a'), shade(rgb('#5a8a2a'), 0.5), 2.5)
    S.fill(ctx, lambda c: S.polygon(c, [(-16, -4), (-8, -12), (-4, -2)]), rgb('#3a1a08'))
    S.fill(ctx, lambda c: S.polygon(c, [(16, -4), (8, -12), (4, -2)]), rgb('#3a1a08'))
    S.fill(ctx, lambda c: (c.move_to(-14, 6), c.line_to(-6, 12), c.line_to(0, 6), c.line_to(6, 12), c.line_to(14, 6),
                           c.curve_to(6, 16, -6, 16, -14, 6)), rgb('#3a1a08'))


def bunny(ctx, frame):
    _hat_frame(ctx, frame, (0, -40))
    fur = rgb('#f4f0f8')
    inner = rgb('#ffb8d0')
    line = rgb('#8a8098')
    for x, rot in ((-16, -0.25), (14, 0.18)):
        ctx.save()
        ctx.translate(x, -48)
        ctx.rotate(rot)
        S.outlined(ctx, lambda c: S.ellipse(c, 0, -30, 12, 34), fur, line, 3)
        S.fill(ctx, lambda c: S.ellipse(c, 0, -28, 6, 24), inner)
        ctx.restore()
    S.outlined(ctx, lambda c: S.rounded_rect(c, -34, -52, 68, 10, 5), rgb('#ff8fc8'), shade(rgb('#ff8fc8'), 0.5), 2.5)


def scuba(ctx, frame):
    band = rgb('#2f3a5a')
    S.line(ctx, [(-52, -26), (0, -40), (56, -30)], band, 8, smooth=True)
    mask = (0.7, 0.92, 1.0, 0.45)
    S.outlined(ctx, lambda c: S.rounded_rect(c, -34, -52, 74, 34, 14), mask, rgb('#ffd23f'), 5)
    S.shine(ctx, -20, -44, 8, 4, -0.4, 0.7)
    # the snorkel up the side of the head
    S.line(ctx, [(-44, -20), (-52, -40), (-50, -80)], rgb('#ffd23f'), 9, smooth=True)
    S.outlined(ctx, lambda c: S.rounded_rect(c, -56, -92, 12, 14, 4), rgb('#ff5a5f'), shade(rgb('#ff5a5f'), 0.5), 2.5)


def football(ctx, frame):
    _hat_frame(ctx, frame)
    col = rgb('#d63a3a')
    line = shade(col, 0.55)

    def shell(c):
        c.move_to(-54, -4)
        c.curve_to(-58, -52, -20, -74, 6, -72)
        c.curve_to(38, -70, 60, -46, 56, -8)
        c.curve_to(40, -14, 20, -14, 10, -10)
        c.curve_to(-10, -16, -36, -12, -54, -4)
        c.close_path()
    S.outlined(ctx, shell, S.linear(0, -74, 0, -4, [(0, tint(col, 0.3)), (1, col)]), line)
    S.line(ctx, [(-6, -72), (-10, -10)], WHITE, 6, smooth=True)
    # the face mask in front of the mouth
    for y in (-2, 10):
        S.line(ctx, [(36, y - 6), (58, y), (62, y + 4)], rgb('#c8ccd8'), 4, smooth=True)
    S.line(ctx, [(50, -10), (54, 18)], rgb('#c8ccd8'), 4)


def draw_costume(ctx, fn, frame):
    head_transform(ctx, frame)
    fn(ctx, frame)


# (key, drawing) in table order; "None" draws nothing and has no sheet.
COSTUMES = [
    ('none', None), ('cowboy', cowboy), ('clown', clown), ('astronaut', astronaut), ('knight', knight),
    ('pumpkin', pumpkin), ('bunny', bunny), ('scuba', scuba), ('wizard', wizard), ('football', football),
    ('bluecap', cap), ('tophat', tophat),
]


def draw_icon(ctx, w, h, fn):
    from skins import SKINS, badge, frog_in_icon
    green = SKINS[0][1]
    badge(ctx, w, h, rgb('#ffd9a0'))
    frog_in_icon(ctx, w, h, green, (lambda c: draw_costume(c, fn, 0)) if fn else None)
    if fn is None:
        # no costume: a crossed-out ring over the plain frog
        S.stroke(ctx, lambda c: S.circle(c, w * 0.72, h * 0.3, 20), rgb('#d63a3a'), 6)
        S.line(ctx, [(w * 0.72 - 14, h * 0.3 + 14), (w * 0.72 + 14, h * 0.3 - 14)], rgb('#d63a3a'), 6)


def build(registry):
    for key, fn in COSTUMES:
        if fn is not None:
            sheet = Sheet('Sprites/costume_%s' % key)
            for f in FRAMES:
                sheet.add('costume_%s_%d' % (key, f), CELL_W, CELL_H,
                          lambda ctx, w, h, fn=fn, f=f: draw_costume(ctx, fn, f), PIVOT)
            sheet.save(registry, 'costumes')
        Sheet('Sprites/Icons/costume_%s' % key).add('costume_%s_icon' % key, 192, 192,
                                                    lambda c, w, h, fn=fn: draw_icon(c, w, h, fn), CENTRE).save(registry)
