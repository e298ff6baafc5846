"""The home room (wall, floor, door, window) and the decorations the player
places in it. Each decoration is its own sheet, Sprites/deco_<name>, whose
first sprite deco_<name>_0 is also its store icon. Decorations stand on
their base: pivot at the bottom centre."""
import math

from palette import (rgb, WHITE, CREAM, INK, GREEN, LEAF, LEAF_DARK, GREEN_LIGHT, WOOD, WOOD_LIGHT, WOOD_DARK,
                     YELLOW, GOLD, GOLD_DARK, RED, CORAL, PINK, PINK_LIGHT, BLUE, BLUE_LIGHT, PURPLE, ORANGE,
                     WATER, WATER_LIGHT, WATER_DEEP, STONE, GREY, alpha, shade, tint, outline_of)
import shapes as S
from sheet import Sheet, CENTRE, BOTTOM


def box(ctx, x, y, w, h, col, r=8, lw=S.LINE, grad=True):
    paint = S.linear(0, y, 0, y + h, [(0, tint(col, 0.25)), (1, shade(col, 0.1))]) if grad else col
    S.outlined(ctx, lambda c: S.rounded_rect(c, x, y, w, h, r), paint, outline_of(col), lw)


def floor_shadow(ctx, w, h, rx=None):
    S.soft_shadow(ctx, w / 2, h - 8, rx or w / 2 - 10, 7, 0.25)


# ---------------------------------------------------------------- room
def draw_wall(ctx, w, h):
    S.fill(ctx, lambda c: c.rectangle(0, 0, w, h), rgb('#fde9c9'))
    for x in range(0, w, 64):
        S.fill(ctx, lambda c, x=x: c.rectangle(x, 0, 32, h), rgb('#fbe0b8'))
    for (x, y) in ((48, 48), (176, 48), (112, 176), (240, 176), (-16, 176)):
        for k in range(5):
            a = k * math.tau / 5
            S.fill(ctx, lambda c, x=x, y=y, a=a: S.circle(c, x + math.cos(a) * 6, y + math.sin(a) * 6, 5), alpha(rgb('#ffb0a0'), 0.7))
        S.fill(ctx, lambda c, x=x, y=y: S.circle(c, x, y, 3.5), alpha(rgb('#ffd23f'), 0.9))


def draw_floor(ctx, w, h):
    S.fill(ctx, lambda c: c.rectangle(0, 0, w, h), S.linear(0, 0, 0, h, [(0, rgb('#d99a5e')), (1, rgb('#c4844a'))]))
    rows = 4
    for r in range(rows):
        y = r * h / rows
        S.fill(ctx, lambda c, y=y: c.rectangle(0, y, w, 2.5), alpha(WOOD_DARK, 0.6))
        off = (r % 2) * w / 4
        for k in range(3):
            x = (off + k * w / 2) % w
            S.fill(ctx, lambda c, x=x, y=y: c.rectangle(x, y, 2.5, h / rows), alpha(WOOD_DARK, 0.5))
        S.fill(ctx, lambda c, y=y: c.rectangle(0, y + 4, w, 3), alpha(WHITE, 0.15))


def draw_baseboard(ctx, w, h):
    S.fill(ctx, lambda c: c.rectangle(0, 0, w, h), S.linear(0, 0, 0, h, [(0, WHITE), (1, rgb('#e8dccb'))]))
    S.fill(ctx, lambda c: c.rectangle(0, 0, w, 4), rgb('#c9b79d'))
    S.fill(ctx, lambda c: c.rectangle(0, h - 4, w, 4), rgb('#b59a78'))


def draw_door(ctx, w, h, open_):
    frame = rgb('#9a6a44')
    door = rgb('#e08a4f')
    box(ctx, 8, 8, w - 16, h - 10, frame, 14)
    if open_:
        S.fill(ctx, lambda c: S.rounded_rect(c, 26, 26, w - 52, h - 30, 10), S.linear(0, 26, 0, h, [(0, rgb('#9fe3ff')), (0.7, rgb('#d8f6ff')), (1, rgb('#8fe07a'))]))
        S.fill(ctx, lambda c: c.rectangle(26, h * 0.72, w - 52, h * 0.28 - 4), rgb('#7fd660'))
        S.fill(ctx, lambda c: S.circle(c, w * 0.65, h * 0.3, 16), rgb('#ffe27a'))
        # the door swung inwards, seen edge-on
        S.outlined(ctx, lambda c: S.polygon(c, [(26, 26), (58, 40), (58, h - 14), (26, h - 4)]), door, outline_of(door))
    else:
        S.outlined(ctx, lambda c: S.rounded_rect(c, 26, 26, w - 52, h - 30, 10), S.linear(0, 26, 0, h, [(0, tint(door, 0.25)), (1, door)]), outline_of(door))
        for (y, hh) in ((48, h * 0.32), (h * 0.5, h * 0.36)):
            S.stroke(ctx, lambda c, y=y, hh=hh: S.rounded_rect(c, 44, y, w - 88, hh, 8), alpha(shade(door, 0.35), 0.7), 3)
        S.outlined(ctx, lambda c: S.circle(c, w - 48, h * 0.52, 8), YELLOW, GOLD_DARK, 2.5)
        S.fill(ctx, lambda c: S.heart(c, w / 2, 90, 12), alpha(WHITE, 0.6))


def draw_window(ctx, w, h):
    frame = WHITE
    S.fill(ctx, lambda c: S.rounded_rect(c, 16, 16, w - 32, h - 40, 20), S.linear(0, 16, 0, h - 24, [(0, rgb('#7fd0ff')), (1, rgb('#d8f6ff'))]))
    S.fill(ctx, lambda c: S.circle(c, w * 0.3, h * 0.3, 18), rgb('#ffe27a'))
    S.fill(ctx, lambda c: (c.move_to(16, h * 0.72), c.curve_to(w * 0.4, h * 0.55, w * 0.6, h * 0.62, w - 16, h * 0.6), c.line_to(w - 16, h - 24), c.line_to(16, h - 24), c.close_path()), rgb('#7fd660'))
    S.stroke(ctx, lambda c: S.rounded_rect(c, 16, 16, w - 32, h - 40, 20), rgb('#b5947a'), 14)
    S.stroke(ctx, lambda c: S.rounded_rect(c, 16, 16, w - 32, h - 40, 20), frame, 8)
    S.line(ctx, [(w / 2, 20), (w / 2, h - 28)], frame, 7)
    S.line(ctx, [(20, h * 0.45), (w - 20, h * 0.45)], frame, 7)
    box(ctx, 6, h - 32, w - 12, 20, rgb('#f4f0ea'), 8)
    cur = rgb('#ff8fb0')
    for s in (-1, 1):
        x = w / 2 + s * (w / 2 - 14)
        S.outlined(ctx, lambda c, x=x, s=s: (c.move_to(x, 6), c.line_to(x - s * 42, 6), c.curve_to(x - s * 20, h * 0.35, x - s * 30, h * 0.5, x - s * 6, h * 0.62), c.line_to(x, h * 0.62), c.close_path()),
                   S.linear(0, 0, 0, h * 0.6, [(0, tint(cur, 0.2)), (1, cur)]), outline_of(cur), 3)
    S.outlined(ctx, lambda c: S.rounded_rect(c, 4, 2, w - 8, 10, 5), WOOD, outline_of(WOOD), 2.5)


# ---------------------------------------------------------------- decorations
def d_pottedplant(ctx, w, h):
    floor_shadow(ctx, w, h, 40)
    pot = rgb('#ff8a5c')
    for a, l in ((-2.2, 70), (-1.8, 90), (-1.57, 100), (-1.3, 88), (-0.9, 72), (-2.6, 56), (-0.55, 56)):
        ctx.save()
        ctx.translate(w / 2, h - 70)
        ctx.rotate(a + math.pi / 2)
        S.outlined(ctx, lambda c, l=l: (c.move_to(0, 0), c.curve_to(16, -l * 0.4, 12, -l * 0.8, 0, -l), c.curve_to(-12, -l * 0.8, -16, -l * 0.4, 0, 0)),
                   S.linear(0, -l, 0, 0, [(0, GREEN_LIGHT), (1, LEAF)]), outline_of(LEAF), 2.5)
        S.line(ctx, [(0, -4), (0, -l + 10)], alpha(LEAF_DARK, 0.6), 2)
        ctx.restore()
    S.outlined(ctx, lambda c: S.polygon(c, [(w / 2 - 36, h - 78), (w / 2 + 36, h - 78), (w / 2 + 28, h - 10), (w / 2 - 28, h - 10)]),
               S.linear(0, h - 78, 0, h, [(0, tint(pot, 0.2)), (1, shade(pot, 0.1))]), outline_of(pot))
    box(ctx, w / 2 - 42, h - 86, 84, 18, pot, 6)
    S.fill(ctx, lambda c: S.heart(c, w / 2, h - 42, 10), alpha(WHITE, 0.6))


def d_rug(ctx, w, h):
    col = rgb('#7f9bff')
    cx, cy = w / 2, h / 2 + 4
    S.outlined(ctx, lambda c: S.ellipse(c, cx, cy, w / 2 - 10, h / 2 - 14), col, outline_of(col))
    for k, cc in enumerate((rgb('#ffd23f'), rgb('#ff8fb0'), WHITE)):
        f = 0.78 - k * 0.22
        S.stroke(ctx, lambda c, f=f: S.ellipse(c, cx, cy, (w / 2 - 10) * f, (h / 2 - 14) * f), cc, 6)
    for k in range(14):
        a = k * math.tau / 14
        x, y = cx + math.cos(a) * (w / 2 - 6), cy + math.sin(a) * (h / 2 - 10)
        S.line(ctx, [(x, y), (x + math.cos(a) * 5, y + math.sin(a) * 5)], outline_of(col), 3)


def d_lamp(ctx, w, h):
    floor_shadow(ctx, w, h, 30)
    base = rgb('#6b7bd6')
    S.line(ctx, [(w / 2, h - 20), (w / 2, 90)], outline_of(base), 10)
    S.line(ctx, [(w / 2, h - 20), (w / 2, 90)], tint(base, 0.3), 5)
    S.outlined(ctx, lambda c: S.ellipse(c, w / 2, h - 18, 30, 9), base, outline_of(base))
    S.glow(ctx, w / 2, 80, 60, rgb('#fff2a8'), 0.6)
    shade_col = rgb('#ffd23f')
    S.outlined(ctx, lambda c: S.polygon(c, [(w / 2 - 24, 20), (w / 2 + 24, 20), (w / 2 + 46, 92), (w / 2 - 46, 92)]),
               S.linear(0, 20, 0, 92, [(0, tint(shade_col, 0.4)), (1, shade_col)]), outline_of(shade_col))
    for x in (-20, 0, 20):
        S.line(ctx, [(w / 2 + x * 0.5, 24), (w / 2 + x * 1.5, 88)], alpha(WHITE, 0.35), 4)


def d_bookshelf(ctx, w, h):
    floor_shadow(ctx, w, h)
    wood = WOOD
    box(ctx, 10, 10, w - 20, h - 22, wood, 10)
    S.fill(ctx, lambda c: S.rounded_rect(c, 22, 22, w - 44, h - 46, 6), shade(wood, 0.35))
    cols = [RED, BLUE, YELLOW, rgb('#5cd05a'), PURPLE, ORANGE, PINK, rgb('#37c6c9')]
    shelf_h = (h - 46) / 3
    k = 0
    for r in range(3):
        y1 = 22 + (r + 1) * shelf_h
        x = 28
        while x < w - 40:
            bw = 12 + (k * 7) % 10
            bh = shelf_h - 14 - (k * 5) % 16
            col = cols[k % len(cols)]
            if k % 5 == 3:
                S.outlined(ctx, lambda c, x=x, y1=y1, bw=bw, bh=bh: (c.save(), c.translate(x + bw, y1 - 4), c.rotate(0.3), S.rounded_rect(c, -bw, -bh, bw, bh, 3), c.restore()), col, outline_of(col), 2)
                x += bw + 14
            else:
                S.outlined(ctx, lambda c, x=x, y1=y1, bw=bw, bh=bh: S.rounded_rect(c, x, y1 - 4 - bh, bw, bh, 3), col, outline_of(col), 2)
                S.line(ctx, [(x + 3, y1 - bh + 4), (x + bw - 3, y1 - bh + 4)], alpha(WHITE, 0.6), 2)
                x += bw + 4
            k += 1
        box(ctx, 16, y1 - 6, w - 32, 10, tint(wood, 0.1), 3, 2.5)


def d_armchair(ctx, w, h):
    floor_shadow(ctx, w, h)
    col = rgb('#ff7f7f')
    for x in (30, w - 42):
        box(ctx, x, h - 34, 12, 26, WOOD_DARK, 4, 3)
    box(ctx, 40, 20, w - 80, h - 80, col, 34)
    box(ctx, 34, h - 96, w - 68, 56, tint(col, 0.1), 20)
    box(ctx, 8, h - 130, 50, 96, col, 24)
    box(ctx, w - 58, h - 130, 50, 96, col, 24)
    for x in (w * 0.38, w * 0.62):
        S.fill(ctx, lambda c, x=x: S.circle(c, x, 70, 4), shade(col, 0.3))
    S.shine(ctx, w / 2 - 20, 44, 26, 8, -0.1, 0.35)


def d_table(ctx, w, h):
    floor_shadow(ctx, w, h)
    wood = WOOD_LIGHT
    for x in (32, w - 48):
        box(ctx, x, 60, 16, h - 70, shade(wood, 0.1), 6)
    box(ctx, 8, 44, w - 16, 26, wood, 12)
    S.fill(ctx, lambda c: S.rounded_rect(c, 20, 48, w - 40, 6, 3), alpha(WHITE, 0.4))
    # a little vase on top
    S.outlined(ctx, lambda c: S.smooth_closed(c, [(w / 2 - 10, 44), (w / 2 - 14, 26), (w / 2 - 6, 12), (w / 2 + 6, 12), (w / 2 + 14, 26), (w / 2 + 10, 44)], 0.4),
               rgb('#8fc7ff'), outline_of(rgb('#8fc7ff')), 3)
    for dx, col in ((-8, PINK), (8, YELLOW), (0, CORAL)):
        S.line(ctx, [(w / 2, 14), (w / 2 + dx, 4)], LEAF_DARK, 2.5)
        S.outlined(ctx, lambda c, dx=dx: S.circle(c, w / 2 + dx, 4 + 2, 5), col, outline_of(col), 1.5)


def d_painting(ctx, w, h):
    frame = rgb('#e0a040')
    box(ctx, 8, 8, w - 16, h - 16, frame, 10)
    S.fill(ctx, lambda c: S.rounded_rect(c, 24, 24, w - 48, h - 48, 4), S.linear(0, 24, 0, h - 24, [(0, rgb('#9fe3ff')), (1, rgb('#e0f8ff'))]))
    ctx.save()
    ctx.new_path()
    S.rounded_rect(ctx, 24, 24, w - 48, h - 48, 4)
    ctx.clip()
    S.fill(ctx, lambda c: S.circle(c, w * 0.7, h * 0.36, 14), rgb('#ffd23f'))
    S.fill(ctx, lambda c: (c.move_to(0, h * 0.68), c.curve_to(w * 0.3, h * 0.45, w * 0.5, h * 0.5, w, h * 0.62), c.line_to(w, h), c.line_to(0, h)), rgb('#5cd05a'))
    S.fill(ctx, lambda c: S.ellipse(c, w * 0.35, h * 0.78, w * 0.22, 8), rgb('#3fb6e8'))
    S.fill(ctx, lambda c: S.ellipse(c, w * 0.35, h * 0.76, 16, 5), rgb('#4fcf6a'))
    ctx.restore()
    S.stroke(ctx, lambda c: S.rounded_rect(c, 24, 24, w - 48, h - 48, 4), shade(frame, 0.4), 3)


def d_clock(ctx, w, h):
    col = rgb('#4ea4ff')
    cx, cy, r = w / 2, h / 2 + 4, w / 2 - 12
    for s in (-1, 1):
        S.outlined(ctx, lambda c, s=s: S.circle(c, cx + s * r * 0.7, cy - r * 0.85, 12), YELLOW, GOLD_DARK, 3)
    S.outlined(ctx, lambda c: S.circle(c, cx, cy, r), col, outline_of(col))
    S.fill(ctx, lambda c: S.circle(c, cx, cy, r - 10), CREAM)
    for k in range(12):
        a = k * math.tau / 12
        S.fill(ctx, lambda c, a=a: S.circle(c, cx + math.cos(a) * (r - 20), cy + math.sin(a) * (r - 20), 3 if k % 3 else 4.5), INK)
    S.line(ctx, [(cx, cy), (cx, cy - r * 0.55)], INK, 5)
    S.line(ctx, [(cx, cy), (cx + r * 0.4, cy + r * 0.15)], INK, 5)
    S.fill(ctx, lambda c: S.circle(c, cx, cy, 5), RED)


def d_fishbowl(ctx, w, h):
    floor_shadow(ctx, w, h, 40)
    cx, cy, r = w / 2, h - 58, 48
    S.fill(ctx, lambda c: S.circle(c, cx, cy, r), alpha(rgb('#bff0ff'), 0.6))
    ctx.save()
    ctx.new_path()
    S.circle(ctx, cx, cy, r)
    ctx.clip()
    S.fill(ctx, lambda c: c.rectangle(0, cy - r * 0.35, w, h), alpha(WATER, 0.75))
    S.fill(ctx, lambda c: S.ellipse(c, cx, cy + r, r, 14), rgb('#ffd9a0'))
    ctx.restore()
    fish = rgb('#ff8a3d')
    S.outlined(ctx, lambda c: S.polygon(c, [(cx - 8, cy + 6), (cx - 22, cy - 4), (cx - 22, cy + 16)]), fish, outline_of(fish), 2)
    S.outlined(ctx, lambda c: S.ellipse(c, cx + 4, cy + 6, 16, 11), fish, outline_of(fish), 2)
    S.fill(ctx, lambda c: S.circle(c, cx + 12, cy + 3, 2.5), INK)
    for (x, y, rr) in ((cx + 18, cy - 18, 4), (cx + 24, cy - 30, 3)):
        S.stroke(ctx, lambda c, x=x, y=y, rr=rr: S.circle(c, x, y, rr), alpha(WHITE, 0.9), 2)
    S.stroke(ctx, lambda c: S.circle(c, cx, cy, r), rgb('#5aa8d8'), 4)
    S.outlined(ctx, lambda c: S.ellipse(c, cx, cy - r + 4, 26, 6), alpha(rgb('#e8fbff'), 0.8), rgb('#5aa8d8'), 2)
    S.stroke(ctx, lambda c: (c.new_sub_path(), c.arc(cx, cy, r - 8, math.pi * 1.1, math.pi * 1.4)), alpha(WHITE, 0.8), 5)


def d_radio(ctx, w, h):
    floor_shadow(ctx, w, h)
    col = rgb('#ff9a3c')
    S.line(ctx, [(w * 0.7, 46), (w * 0.82, 12)], INK, 4)
    S.outlined(ctx, lambda c: S.circle(c, w * 0.82, 12, 5), RED, INK, 1.5)
    box(ctx, 12, 40, w - 24, h - 52, col, 20)
    S.outlined(ctx, lambda c: S.circle(c, w * 0.36, h * 0.6, 28), shade(col, 0.4), outline_of(col), 3)
    for k in (0.7, 0.4):
        S.stroke(ctx, lambda c, k=k: S.circle(c, w * 0.36, h * 0.6, 28 * k), alpha(WHITE, 0.3), 3)
    box(ctx, w * 0.6, h * 0.42, w * 0.26, 18, CREAM, 4, 2.5)
    for x in (w * 0.64, w * 0.8):
        S.outlined(ctx, lambda c, x=x: S.circle(c, x, h * 0.76, 8), rgb('#fff1d2'), outline_of(col), 2.5)


def d_cactus(ctx, w, h):
    floor_shadow(ctx, w, h, 34)
    cac = rgb('#59c97a')
    line = outline_of(cac)
    parts = [(lambda c: S.rounded_rect(c, w / 2 - 20, 30, 40, h - 90, 20), cac),
             (lambda c: S.rounded_rect(c, w / 2 - 44, 66, 22, 46, 11), cac),
             (lambda c: S.rounded_rect(c, w / 2 - 44, 98, 36, 18, 9), cac),
             (lambda c: S.rounded_rect(c, w / 2 + 22, 50, 22, 40, 11), cac),
             (lambda c: S.rounded_rect(c, w / 2 + 8, 78, 36, 18, 9), cac)]
    S.group_outlined(ctx, [(p, S.linear(w / 2 - 44, 0, w / 2 + 44, 0, [(0, tint(cac, 0.3)), (1, shade(cac, 0.1))])) for p, _ in parts], line)
    for (x, y) in ((w / 2 - 6, 60), (w / 2 + 8, 90), (w / 2 - 8, 120), (w / 2 + 6, 150), (w / 2 - 34, 80), (w / 2 + 32, 64)):
        S.line(ctx, [(x - 3, y), (x + 3, y)], alpha(WHITE, 0.8), 2)
    S.outlined(ctx, lambda c: S.circle(c, w / 2, 28, 9), PINK, outline_of(PINK), 2.5)
    pot = rgb('#e0804a')
    S.outlined(ctx, lambda c: S.polygon(c, [(w / 2 - 38, h - 62), (w / 2 + 38, h - 62), (w / 2 + 30, h - 10), (w / 2 - 30, h - 10)]), pot, outline_of(pot))
    box(ctx, w / 2 - 44, h - 70, 88, 16, pot, 6)


def d_bed(ctx, w, h):
    floor_shadow(ctx, w, h)
    wood = rgb('#b97a4a')
    box(ctx, 10, 20, 40, h - 30, wood, 14)
    box(ctx, w - 44, 70, 34, h - 80, wood, 12)
    box(ctx, 40, h * 0.45, w - 80, h * 0.32, WHITE, 14)
    blanket = rgb('#6fb6ff')
    box(ctx, 96, h * 0.4, w - 130, h * 0.4, blanket, 16)
    for k in range(3):
        S.line(ctx, [(110 + k * 50, h * 0.48), (110 + k * 50, h * 0.74)], alpha(WHITE, 0.4), 6)
    box(ctx, 52, h * 0.36, 56, 30, rgb('#fff2c2'), 14)
    for x in (24, w - 30):
        box(ctx, x, h - 20, 14, 14, shade(wood, 0.2), 4, 2.5)


def d_aquarium(ctx, w, h):
    floor_shadow(ctx, w, h)
    box(ctx, 20, h - 54, w - 40, 44, WOOD, 8)
    gx, gy, gw, gh = 14, 16, w - 28, h - 74
    S.fill(ctx, lambda c: S.rounded_rect(c, gx, gy, gw, gh, 10), S.linear(0, gy, 0, gy + gh, [(0, rgb('#8fe3ff')), (1, WATER_DEEP)]))
    ctx.save()
    ctx.new_path()
    S.rounded_rect(ctx, gx, gy, gw, gh, 10)
    ctx.clip()
    S.fill(ctx, lambda c: (c.move_to(gx, gy + gh - 20), c.curve_to(w * 0.4, gy + gh - 34, w * 0.6, gy + gh - 10, gx + gw, gy + gh - 24), c.line_to(gx + gw, gy + gh), c.line_to(gx, gy + gh)), rgb('#ffd9a0'))
    for x in (40, 60, w - 50):
        S.line(ctx, [(x, gy + gh), (x - 8, gy + gh - 40), (x + 4, gy + gh - 70)], LEAF, 6, smooth=True)
    for (x, y, col, s) in ((w * 0.35, gy + 40, rgb('#ff8a3d'), 1), (w * 0.65, gy + 70, rgb('#ffd23f'), -1), (w * 0.5, gy + 100, rgb('#ff6fa8'), 1)):
        S.outlined(ctx, lambda c, x=x, y=y, s=s: S.polygon(c, [(x - s * 10, y), (x - s * 22, y - 9), (x - s * 22, y + 9)]), col, outline_of(col), 2)
        S.outlined(ctx, lambda c, x=x, y=y: S.ellipse(c, x, y, 14, 9), col, outline_of(col), 2)
        S.fill(ctx, lambda c, x=x, y=y, s=s: S.circle(c, x + s * 7, y - 2, 2), INK)
    for (x, y, r) in ((w * 0.75, gy + 20, 4), (w * 0.78, gy + 40, 3), (w * 0.72, gy + 56, 5)):
        S.stroke(ctx, lambda c, x=x, y=y, r=r: S.circle(c, x, y, r), alpha(WHITE, 0.85), 2)
    S.fill(ctx, lambda c: c.rectangle(gx, gy, gw, 14), alpha(WHITE, 0.3))
    ctx.restore()
    S.stroke(ctx, lambda c: S.rounded_rect(c, gx, gy, gw, gh, 10), rgb('#3d6f9a'), 6)
    S.line(ctx, [(gx + 16, gy + 20), (gx + 16, gy + gh - 30)], alpha(WHITE, 0.5), 5)
    box(ctx, gx - 4, gy - 8, gw + 8, 14, rgb('#4b5568'), 6, 3)


def d_trophyshelf(ctx, w, h):
    wood = WOOD
    box(ctx, 8, h - 40, w - 16, 24, wood, 8)
    for x in (30, w - 44):
        box(ctx, x, h - 20, 14, 14, shade(wood, 0.2), 4, 2.5)
    from icons import g_trophy
    for (x, s, col) in ((w * 0.25, 28, rgb('#c8d2de')), (w * 0.5, 40, GOLD), (w * 0.75, 26, rgb('#e09a5c'))):
        y = h - 40 - s * 0.9
        S.outlined(ctx, g_trophy(x, y, s), S.linear(0, y - s, 0, y + s, [(0, tint(col, 0.5)), (1, shade(col, 0.1))]), outline_of(col), 3)
        S.fill(ctx, lambda c, x=x, y=y, s=s: S.rounded_star(c, x, y - s * 0.35, s * 0.3, s * 0.14), alpha(WHITE, 0.8))


def d_sofa(ctx, w, h):
    floor_shadow(ctx, w, h)
    col = rgb('#37c6b0')
    for x in (30, w - 44):
        box(ctx, x, h - 30, 14, 22, WOOD_DARK, 4, 3)
    box(ctx, 34, 24, w - 68, h - 90, col, 30)
    for k in range(2):
        box(ctx, 44 + k * (w - 88) / 2, h - 94, (w - 88) / 2, 52, tint(col, 0.1), 18)
    box(ctx, 6, h - 122, 52, 92, col, 24)
    box(ctx, w - 58, h - 122, 52, 92, col, 24)
    box(ctx, 70, 50, 50, 40, rgb('#ffd23f'), 14)
    S.fill(ctx, lambda c: S.heart(c, 95, 70, 9), alpha(WHITE, 0.7))


def d_globe(ctx, w, h):
    floor_shadow(ctx, w, h, 36)
    cx, cy, r = w / 2, 70, 48
    S.outlined(ctx, lambda c: S.polygon(c, [(cx - 30, h - 12), (cx + 30, h - 12), (cx + 12, h - 30), (cx - 12, h - 30)]), WOOD, outline_of(WOOD))
    S.line(ctx, [(cx, h - 30), (cx, cy + r)], outline_of(WOOD), 10)
    S.line(ctx, [(cx, h - 30), (cx, cy + r)], WOOD, 5)
    S.outlined(ctx, lambda c: S.circle(c, cx, cy, r), S.radial(cx - 14, cy - 14, 4, r * 1.2, [(0, rgb('#9fe3ff')), (1, rgb('#3f8ccf'))]), rgb('#2a5a8a'))
    ctx.save()
    ctx.new_path()
    S.circle(ctx, cx, cy, r)
    ctx.clip()
    land = rgb('#6fcf5a')
    S.fill(ctx, lambda c: S.smooth_closed(c, [(cx - 30, cy - 30), (cx - 4, cy - 36), (cx + 4, cy - 14), (cx - 16, cy + 4), (cx - 34, cy - 6)], 0.5), land)
    S.fill(ctx, lambda c: S.smooth_closed(c, [(cx + 10, cy + 6), (cx + 36, cy - 4), (cx + 40, cy + 24), (cx + 16, cy + 36)], 0.5), land)
    ctx.restore()
    S.stroke(ctx, lambda c: (c.new_sub_path(), c.arc(cx, cy, r + 9, math.pi * 0.55, math.pi * 1.6)), rgb('#e0a040'), 6)
    S.shine(ctx, cx - 18, cy - 20, 10, 6, -0.6, 0.5)


def d_beanbag(ctx, w, h):
    floor_shadow(ctx, w, h)
    col = rgb('#a57cf7')
    S.outlined(ctx, lambda c: S.smooth_closed(c, [(20, h - 14), (12, h - 60), (40, 30), (w / 2 + 20, 20), (w - 16, 60), (w - 14, h - 16)], 0.5),
               S.linear(0, 20, 0, h, [(0, tint(col, 0.35)), (1, shade(col, 0.1))]), outline_of(col))
    S.line(ctx, [(50, 60), (w / 2, 78), (w - 40, 64)], alpha(shade(col, 0.35), 0.6), 4, smooth=True)
    S.shine(ctx, 56, 44, 18, 8, -0.4, 0.45)


def d_guitar(ctx, w, h):
    floor_shadow(ctx, w, h, 30)
    body = rgb('#ff8a4c')
    ctx.save()
    ctx.translate(w / 2, h / 2 + 6)
    ctx.rotate(0.12)
    S.outlined(ctx, lambda c: S.rounded_rect(c, -7, -h / 2 + 10, 14, h * 0.55, 4), WOOD_DARK, outline_of(WOOD_DARK))
    S.outlined(ctx, lambda c: S.rounded_rect(c, -12, -h / 2 + 2, 24, 26, 6), WOOD_DARK, outline_of(WOOD_DARK))
    parts = [(lambda c: S.circle(c, 0, 22, 26), body), (lambda c: S.circle(c, 0, 58, 34), body)]
    S.group_outlined(ctx, [(p, S.linear(-34, 0, 34, 0, [(0, tint(body, 0.3)), (1, shade(body, 0.1))])) for p, _ in parts], outline_of(body))
    S.fill(ctx, lambda c: S.circle(c, 0, 34, 10), shade(body, 0.6))
    S.outlined(ctx, lambda c: S.rounded_rect(c, -14, 66, 28, 8, 3), WOOD_DARK, outline_of(WOOD_DARK), 2)
    for k in (-3, 0, 3):
        S.line(ctx, [(k, -h / 2 + 14), (k, 70)], alpha(WHITE, 0.8), 1)
    ctx.restore()


DECORATIONS = [
    ('pottedplant', 144, 208, d_pottedplant), ('rug', 320, 120, d_rug), ('lamp', 128, 256, d_lamp),
    ('bookshelf', 224, 288, d_bookshelf), ('armchair', 224, 200, d_armchair), ('table', 224, 160, d_table),
    ('painting', 192, 160, d_painting), ('clock', 128, 140, d_clock), ('fishbowl', 128, 128, d_fishbowl),
    ('radio', 160, 144, d_radio), ('cactus', 128, 192, d_cactus), ('bed', 320, 208, d_bed),
    ('aquarium', 256, 224, d_aquarium), ('trophyshelf', 224, 160, d_trophyshelf), ('sofa', 320, 192, d_sofa),
    ('globe', 128, 192, d_globe), ('beanbag', 176, 144, d_beanbag), ('guitar', 112, 224, d_guitar),
]


def draw_preview(ctx, w, h):
    """The decoration grid's placement preview, tinted green or red by the game."""
    S.outlined(ctx, lambda c: S.rounded_rect(c, 1.5, 1.5, w - 3, h - 3, 8), alpha(WHITE, 0.47), alpha(WHITE, 0.9), 3)


def build(registry):
    sh = Sheet('Sprites/Home/preview')
    # Pivots on the anchor cell's centre: wider and taller shapes reach right and up.
    sh.add('preview_1x1', 64, 64, draw_preview, CENTRE)
    sh.add('preview_1x2', 64, 128, draw_preview, (0.5, 0.25))
    sh.add('preview_2x1', 128, 64, draw_preview, (0.25, 0.5))
    sh.save(registry)
    sh = Sheet('Sprites/Home/room')
    sh.add('room_wall', 256, 256, draw_wall, CENTRE)
    sh.add('room_floor', 256, 128, draw_floor, CENTRE)
    sh.add('room_baseboard', 256, 32, draw_baseboard, CENTRE)
    sh.add('door_closed', 192, 320, lambda c, w, h: draw_door(c, w, h, False), BOTTOM)
    sh.add('door_open', 192, 320, lambda c, w, h: draw_door(c, w, h, True), BOTTOM)
    sh.add('window', 224, 224, draw_window, CENTRE)
    sh.save(registry)
    for name, w, h, fn in DECORATIONS:
        sh = Sheet('Sprites/deco_%s' % name)
        sh.add('deco_%s_0' % name, w, h, fn, BOTTOM)
        sh.save(registry, 'decorations')
