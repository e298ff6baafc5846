"""Level pieces: platforms, walls and pillars, the water strip, reeds, rocks."""
import math
import random

from palette import (rgb, WHITE, LEAF, LEAF_DARK, GREEN, GREEN_LIGHT, WOOD, WOOD_LIGHT, WOOD_DARK, STONE,
                     STONE_LIGHT, STONE_DARK, WATER, WATER_DEEP, WATER_LIGHT, PINK, YELLOW, GOLD_DARK,
                     alpha, shade, tint, outline_of)
import shapes as S
from sheet import Sheet, CENTRE, BOTTOM


# ---------------------------------------------------------------- lily pads
def draw_lilypad(ctx, w, h, flower=False, seed=1):
    cx, rx = w / 2, w / 2 - 8
    ry = (h - 22) / 2
    cy = 8 + ry
    pad = rgb('#4fcf6a')
    line = outline_of(pad)
    S.soft_shadow(ctx, cx, cy + ry * 0.55, rx * 1.02, ry * 0.7, 0.25)
    # the rim (thickness seen from the side)
    S.outlined(ctx, lambda c: S.lilypad(c, cx, cy + 9, rx, ry, 0.4, -math.pi / 2 + 0.5), shade(pad, 0.3), line)
    top = S.radial(cx - rx * 0.3, cy - ry * 0.4, 4, rx * 1.1, [(0, tint(pad, 0.35)), (0.6, pad), (1, shade(pad, 0.12))])
    S.fill(ctx, lambda c: S.lilypad(c, cx, cy, rx, ry, 0.4, -math.pi / 2 + 0.5), top)
    S.stroke(ctx, lambda c: S.lilypad(c, cx, cy, rx, ry, 0.4, -math.pi / 2 + 0.5), alpha(line, 0.5), 2)
    # veins
    for k in range(9):
        a = -math.pi / 2 + 0.5 + 0.45 + k * (math.tau - 0.9) / 8
        S.line(ctx, [(cx, cy), (cx + math.cos(a) * rx * 0.85, cy + math.sin(a) * ry * 0.85)], alpha(tint(pad, 0.5), 0.55), 2.5)
    S.fill(ctx, lambda c: S.ellipse(c, cx, cy, 5, 3), tint(pad, 0.4))
    S.shine(ctx, cx - rx * 0.45, cy - ry * 0.35, rx * 0.22, ry * 0.18, -0.1, 0.35)
    if flower:
        _lily_flower(ctx, cx + rx * 0.45, cy - ry * 0.1, 0.8)


def _lily_flower(ctx, x, y, s):
    petal = rgb('#ffa8cf')
    for i, a in enumerate([-2.6, -2.0, -1.57, -1.1, -0.5, -3.2, 0.1]):
        S.outlined(ctx, lambda c, a=a: S.ellipse(c, x + math.cos(a) * 12 * s, y + math.sin(a) * 8 * s, 11 * s, 5.5 * s, a),
                   S.linear(x, y - 20 * s, x, y + 4, [(0, WHITE), (1, petal)]), outline_of(petal), 2)
    S.outlined(ctx, lambda c: S.circle(c, x, y - 2 * s, 5 * s), YELLOW, GOLD_DARK, 1.5)


# ---------------------------------------------------------------- log
def draw_log(ctx, w, h):
    wood = WOOD
    line = outline_of(wood)
    y0, y1 = 26, h - 10
    r = (y1 - y0) / 2
    S.soft_shadow(ctx, w / 2, y1 + 2, w / 2 - 6, 6, 0.25)

    def body(c):
        S.rounded_rect(c, 10, y0, w - 20, y1 - y0, r)
    S.outlined(ctx, body, S.linear(0, y0, 0, y1, [(0, WOOD_LIGHT), (0.45, wood), (1, WOOD_DARK)]), line)
    rnd = random.Random(7)
    ctx.save()
    ctx.new_path()
    body(ctx)
    ctx.clip()
    for i in range(5):
        y = y0 + 14 + i * (y1 - y0 - 22) / 4.0
        x = 24 + rnd.random() * 30
        while x < w - 60:
            ln = 30 + rnd.random() * 70
            S.line(ctx, [(x, y), (x + ln * 0.5, y + rnd.uniform(-2, 2)), (x + ln, y)], alpha(WOOD_DARK, 0.5), 2.5, smooth=True)
            x += ln + 14 + rnd.random() * 30
    ctx.restore()
    # moss cap along the top
    moss = rgb('#7fd660')
    pts = [(24, y0 + 4)]
    x = 24
    while x < w - 60:
        x += 18
        pts.append((x, y0 + 8 + rnd.uniform(2, 9)))
        x += 18
        pts.append((x, y0 + 3))

    def cap(c):
        c.move_to(24, y0 - 1)
        c.curve_to(w * 0.3, y0 - 5, w * 0.7, y0 - 5, pts[-1][0], y0 - 1)
        for p in reversed(pts):
            c.line_to(*p)
        c.close_path()
    S.outlined(ctx, cap, S.linear(0, y0 - 5, 0, y0 + 14, [(0, tint(moss, 0.3)), (1, moss)]), outline_of(moss), 2)
    # end rings (right end face)
    ex, ey = w - 10 - r * 0.6, (y0 + y1) / 2
    S.outlined(ctx, lambda c: S.ellipse(c, ex, ey, r * 0.6, r), S.radial(ex, ey, 1, r, [(0, rgb('#f6d7a6')), (1, rgb('#e0b27a'))]), line, 4)
    for k in (0.65, 0.35):
        S.stroke(ctx, lambda c, k=k: S.ellipse(c, ex, ey, r * 0.6 * k, r * k), alpha(WOOD_DARK, 0.6), 2)
    # a little mushroom for charm
    mx, my = 70, y0 + 2
    S.outlined(ctx, lambda c: S.rounded_rect(c, mx - 4, my - 12, 8, 14, 3), rgb('#fff3dc'), line, 2)
    S.outlined(ctx, lambda c: (c.move_to(mx - 13, my - 10), c.curve_to(mx - 12, my - 26, mx + 12, my - 26, mx + 13, my - 10), c.close_path()),
               rgb('#ff6f61'), line, 2)
    S.fill(ctx, lambda c: S.circle(c, mx - 4, my - 17, 2.5), WHITE)
    S.fill(ctx, lambda c: S.circle(c, mx + 5, my - 15, 2), WHITE)


# ---------------------------------------------------------------- stone slab
def draw_stone(ctx, w, h, seed=3):
    rnd = random.Random(seed)
    line = outline_of(STONE)
    y0, y1 = 8, h - 10
    S.soft_shadow(ctx, w / 2, y1 + 2, w / 2 - 8, 6, 0.25)
    pts = [(12, y0 + 14), (w * 0.25, y0 + 2), (w * 0.6, y0), (w - 14, y0 + 8), (w - 8, y1 - 16), (w * 0.7, y1),
           (w * 0.3, y1 - 2), (8, y1 - 14)]

    def body(c):
        S.smooth_closed(c, pts, 0.55)
    S.outlined(ctx, body, S.linear(0, y0, 0, y1, [(0, STONE_LIGHT), (0.5, STONE), (1, STONE_DARK)]), line)
    ctx.save()
    ctx.new_path()
    body(ctx)
    ctx.clip()
    S.fill(ctx, lambda c: S.ellipse(c, w / 2, y0 + 6, w * 0.48, 12), alpha(WHITE, 0.35))
    for k in range(3):
        x = w * (0.25 + 0.25 * k) + rnd.uniform(-10, 10)
        S.line(ctx, [(x, y0 + 16), (x + 6, y0 + 30), (x - 2, y0 + 44)], alpha(STONE_DARK, 0.7), 2.5)
    moss = rgb('#7fd660')
    S.fill(ctx, lambda c: S.ellipse(c, w * 0.22, y0 + 2, 30, 8), moss)
    S.fill(ctx, lambda c: S.ellipse(c, w * 0.78, y0 + 6, 22, 7), moss)
    ctx.restore()


# ---------------------------------------------------------------- moving raft
def draw_moving(ctx, w, h):
    bamboo = rgb('#d8c46a')
    line = outline_of(bamboo)
    y0, y1 = 10, h - 10
    S.soft_shadow(ctx, w / 2, y1 + 2, w / 2 - 8, 5, 0.25)
    n = 3
    th = (y1 - y0) / n
    for i in range(n):
        y = y0 + i * th
        S.outlined(ctx, lambda c, y=y: S.rounded_rect(c, 8, y, w - 16, th, th / 2),
                   S.linear(0, y, 0, y + th, [(0, tint(bamboo, 0.4)), (1, shade(bamboo, 0.12))]), line, 3)
        for x in (w * 0.3, w * 0.7):
            S.line(ctx, [(x, y + 3), (x, y + th - 3)], alpha(line, 0.6), 2.5)
    rope = rgb('#b5653a')
    for x in (26, w - 26):
        S.outlined(ctx, lambda c, x=x: S.rounded_rect(c, x - 7, y0 - 4, 14, y1 - y0 + 8, 5), rope, outline_of(rope), 2.5)
        for k in range(3):
            S.line(ctx, [(x - 6, y0 + 4 + k * 12), (x + 6, y0 + 10 + k * 12)], alpha(shade(rope, 0.3), 0.8), 2)
    # direction arrows so players read it as a mover
    for s in (-1, 1):
        ax = w / 2 + s * 22
        S.fill(ctx, lambda c, ax=ax, s=s: S.polygon(c, [(ax + s * 10, h / 2), (ax - s * 2, h / 2 - 9), (ax - s * 2, h / 2 + 9)]),
               alpha(rgb('#ffffff'), 0.85))


# ---------------------------------------------------------------- walls and pillars
def draw_wall(ctx, w, h):
    """Mossy stone wall tile, seamless vertically (rows of blocks)."""
    line = outline_of(STONE)
    S.fill(ctx, lambda c: c.rectangle(8, 0, w - 16, h), shade(STONE, 0.35))
    rows = 4
    bh = h / rows
    for r in range(rows):
        off = 0 if r % 2 == 0 else (w - 16) / 2
        xs = [8 - off, 8 - off + (w - 16) / 2, 8 - off + (w - 16), 8 - off + 1.5 * (w - 16)]
        for x in xs:
            ctx.save()
            ctx.rectangle(8, 0, w - 16, h)
            ctx.clip()
            S.fill(ctx, lambda c, x=x, r=r: S.rounded_rect(c, x + 3, r * bh + 3, (w - 16) / 2 - 6, bh - 6, 10),
                   S.linear(0, r * bh, 0, (r + 1) * bh, [(0, STONE_LIGHT), (1, STONE)]))
            ctx.restore()
    S.fill(ctx, lambda c: c.rectangle(0, 0, 10, h), line)
    S.fill(ctx, lambda c: c.rectangle(w - 10, 0, 10, h), line)
    moss = rgb('#6fcf5a')
    for y in (bh * 0.6, bh * 2.4):
        S.fill(ctx, lambda c, y=y: S.ellipse(c, 12, y, 8, 24), moss)
    S.fill(ctx, lambda c: S.ellipse(c, w - 12, bh * 1.5, 7, 20), moss)


def draw_pillar(ctx, w, h):
    """Tree-trunk pillar, seamless vertically."""
    bark = rgb('#a86f42')
    line = outline_of(bark)
    S.fill(ctx, lambda c: c.rectangle(10, 0, w - 20, h), S.linear(10, 0, w - 10, 0, [(0, tint(bark, 0.3)), (0.5, bark), (1, shade(bark, 0.25))]))
    S.fill(ctx, lambda c: c.rectangle(2, 0, 8, h), line)
    S.fill(ctx, lambda c: c.rectangle(w - 10, 0, 8, h), line)
    rnd = random.Random(11)
    for k in range(5):
        x = 22 + k * (w - 44) / 4.0
        for j in range(3):
            y = j * h / 3 + rnd.uniform(0, h / 6)
            S.line(ctx, [(x, y), (x + 3, y + h / 8), (x, y + h / 5)], alpha(shade(bark, 0.4), 0.6), 3, smooth=True)
    vine = rgb('#55c46a')
    pts = [(w * 0.2, 0), (w * 0.8, h * 0.25), (w * 0.25, h * 0.5), (w * 0.8, h * 0.75), (w * 0.2, h)]
    S.line(ctx, pts, outline_of(vine), 9, smooth=True)
    S.line(ctx, pts, vine, 5, smooth=True)
    for (x, y, a) in [(w * 0.55, h * 0.12, 0.5), (w * 0.5, h * 0.38, 2.6), (w * 0.55, h * 0.62, 0.4), (w * 0.48, h * 0.88, 2.5)]:
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(a)
        S.outlined(ctx, lambda c: S.ellipse(c, 9, 0, 10, 5), tint(vine, 0.15), outline_of(vine), 2)
        ctx.restore()


def draw_pillar_top(ctx, w, h):
    bark = rgb('#a86f42')
    line = outline_of(bark)
    S.outlined(ctx, lambda c: S.rounded_rect(c, 6, h * 0.35, w - 12, h * 0.65 - 4, 8), S.linear(6, 0, w - 6, 0, [(0, tint(bark, 0.3)), (1, shade(bark, 0.25))]), line)
    S.outlined(ctx, lambda c: S.ellipse(c, w / 2, h * 0.38, w / 2 - 6, h * 0.3), S.radial(w / 2, h * 0.38, 1, w / 2, [(0, rgb('#f6d7a6')), (1, rgb('#d9a56c'))]), line)
    for k in (0.7, 0.4):
        S.stroke(ctx, lambda c, k=k: S.ellipse(c, w / 2, h * 0.38, (w / 2 - 6) * k, h * 0.3 * k), alpha(WOOD_DARK, 0.5), 2)


# ---------------------------------------------------------------- water
def draw_water(ctx, w, h):
    """Water strip, seamless horizontally: every wave uses whole periods of w."""
    top = 18

    def surf(c, amp, k, phase, y):
        c.move_to(0, h)
        for x in range(0, w + 1, 4):
            c.line_to(x, y + amp * math.sin(math.tau * k * x / w + phase))
        c.line_to(w, h)
        c.close_path()
    S.fill(ctx, lambda c: surf(c, 5, 2, 0, top), S.linear(0, top - 6, 0, h, [(0, WATER_LIGHT), (0.18, WATER), (1, WATER_DEEP)]))
    S.fill(ctx, lambda c: surf(c, 4, 3, 1.3, top + 22), alpha(WATER_DEEP, 0.25))
    S.fill(ctx, lambda c: surf(c, 3, 4, 2.1, top + 56), alpha(WATER_DEEP, 0.25))
    # foam line on the crest
    pts = [(x, top + 5 * math.sin(math.tau * 2 * x / w)) for x in range(-8, w + 9, 4)]
    S.line(ctx, pts, alpha(WHITE, 0.9), 5)
    # glints (placed so they wrap: drawn twice, at x and x - w)
    for (x, y, l) in [(40, 36, 28), (150, 50, 18), (210, 30, 22), (100, 76, 16), (230, 92, 14)]:
        for ox in (0, -w, w):
            S.line(ctx, [(x + ox, y), (x + ox + l, y)], alpha(WHITE, 0.45), 4)


# ---------------------------------------------------------------- reeds, rocks, plants
def draw_reeds(ctx, w, h, variant):
    rnd = random.Random(20 + variant)
    stem = rgb('#5cc25a')
    line = outline_of(stem)
    n = 3 + variant % 2
    for i in range(n):
        x0 = w * (0.25 + 0.5 * i / max(1, n - 1)) + rnd.uniform(-6, 6)
        top = 30 + rnd.uniform(0, 40)
        bend = rnd.uniform(-14, 14)
        pts = [(x0, h - 4), (x0 + bend * 0.4, (h + top) / 2), (x0 + bend, top)]
        S.line(ctx, pts, line, 9, smooth=True)
        S.line(ctx, pts, stem, 5, smooth=True)
        if i % 2 == 0 or variant == 2:
            cat = rgb('#a8653a')
            S.outlined(ctx, lambda c, x=x0 + bend, y=top: S.rounded_rect(c, x - 6, y + 6, 12, 34, 6),
                       S.linear(0, top, 0, top + 40, [(0, tint(cat, 0.2)), (1, shade(cat, 0.1))]), outline_of(cat), 2.5)
            S.line(ctx, [(x0 + bend, top + 6), (x0 + bend, top - 8)], line, 3)
    for i in range(2):
        x0 = w * (0.2 + 0.6 * i)
        sgn = -1 if i == 0 else 1

        def leaf(c, x0=x0, sgn=sgn):
            c.move_to(x0, h - 2)
            c.curve_to(x0 + sgn * 6, h - 60, x0 + sgn * 20, h - 90, x0 + sgn * 34, h - 110)
            c.curve_to(x0 + sgn * 16, h - 70, x0 + sgn * 10, h - 40, x0 + sgn * 10, h - 2)
            c.close_path()
        S.outlined(ctx, leaf, S.linear(0, h - 110, 0, h, [(0, GREEN_LIGHT), (1, LEAF)]), line, 2.5)


def draw_rock(ctx, w, h, seed):
    rnd = random.Random(seed)
    line = outline_of(STONE)
    n = 9
    pts = []
    for i in range(n):
        a = math.pi + i * math.pi / (n - 1)
        rr = 1 + rnd.uniform(-0.08, 0.08)
        pts.append((w / 2 + math.cos(a) * (w / 2 - 8) * rr, h - 8 + math.sin(a) * (h - 16) * rr))
    pts.append((w * 0.8, h - 6))
    pts.append((w * 0.2, h - 6))
    S.soft_shadow(ctx, w / 2, h - 6, w / 2 - 4, 5, 0.25)
    S.outlined(ctx, lambda c: S.smooth_closed(c, pts, 0.4), S.linear(0, 8, 0, h, [(0, STONE_LIGHT), (1, STONE_DARK)]), line)
    S.shine(ctx, w * 0.35, h * 0.35, w * 0.14, h * 0.08, -0.4, 0.45)
    S.fill(ctx, lambda c: S.ellipse(c, w * 0.6, 14, w * 0.2, 6), alpha(rgb('#7fd660'), 0.9))


def draw_fern(ctx, w, h):
    leaf = LEAF
    line = outline_of(leaf)
    for a in (-2.4, -1.9, -1.57, -1.2, -0.75):
        ctx.save()
        ctx.translate(w / 2, h - 6)
        ctx.rotate(a + math.pi / 2)
        ln = h * 0.85 * (1 - abs(a + 1.57) * 0.25)

        def fr(c, ln=ln):
            c.move_to(0, 0)
            c.curve_to(14, -ln * 0.3, 12, -ln * 0.7, 0, -ln)
            c.curve_to(-12, -ln * 0.7, -14, -ln * 0.3, 0, 0)
            c.close_path()
        S.outlined(ctx, fr, S.linear(0, -ln, 0, 0, [(0, GREEN_LIGHT), (1, leaf)]), line, 2.5)
        S.line(ctx, [(0, -4), (0, -ln + 8)], alpha(LEAF_DARK, 0.7), 2)
        ctx.restore()


def build(registry):
    sh = Sheet('Sprites/Level/platforms')
    sh.add('lilypad_small', 192, 84, lambda c, w, h: draw_lilypad(c, w, h), CENTRE)
    sh.add('lilypad_large', 320, 110, lambda c, w, h: draw_lilypad(c, w, h), CENTRE)
    sh.add('lilypad_flower', 320, 110, lambda c, w, h: draw_lilypad(c, w, h, flower=True), CENTRE)
    sh.add('log', 384, 104, draw_log, (0.5, round(44 / 104, 4)))  # pivot on the log's axis, below the mushroom
    sh.add('stone', 256, 88, draw_stone, CENTRE)
    sh.add('platform_moving', 256, 72, draw_moving, CENTRE)
    sh.save(registry)

    sh = Sheet('Sprites/Level/walls')
    sh.add('wall_stone', 128, 256, draw_wall, CENTRE)
    sh.add('pillar_trunk', 112, 256, draw_pillar, CENTRE)
    sh.add('pillar_top', 128, 64, draw_pillar_top, CENTRE)
    sh.save(registry)

    sh = Sheet('Sprites/Level/water')
    sh.add('water_tile', 256, 128, draw_water, (0.5, 1.0))
    sh.save(registry)

    sh = Sheet('Sprites/Level/scenery')
    for v in range(3):
        sh.add('reeds_%d' % v, 112, 200, lambda c, w, h, v=v: draw_reeds(c, w, h, v), BOTTOM)
    sh.add('rock_small', 112, 72, lambda c, w, h: draw_rock(c, w, h, 5), BOTTOM)
    sh.add('rock_large', 192, 120, lambda c, w, h: draw_rock(c, w, h, 9), BOTTOM)
    sh.add('fern', 160, 128, draw_fern, BOTTOM)
    sh.add('lily_flower', 64, 48, lambda c, w, h: _lily_flower(c, w / 2, h * 0.6, 1.3), CENTRE)
    sh.save(registry)
