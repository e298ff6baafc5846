"""Hazards: chomper plant, arrow dispenser and arrow, leaping fish, spider,
beetle, spikes and thorns. Ground hazards pivot at their base."""
import math

from palette import (rgb, WHITE, INK, GREEN, LEAF, LEAF_DARK, GREEN_LIGHT, STONE, STONE_LIGHT, STONE_DARK,
                     WOOD, WOOD_DARK, RED, ORANGE, YELLOW, PINK, PURPLE, alpha, shade, tint, outline_of)
import shapes as S
from sheet import Sheet, CENTRE, BOTTOM, TOP


# ---------------------------------------------------------------- chomper
def _eye(ctx, x, y, r, look=(0.25, 0.1), angry=True):
    S.outlined(ctx, lambda c: S.circle(c, x, y, r), WHITE, INK, 2)
    S.fill(ctx, lambda c: S.circle(c, x + r * look[0], y + r * look[1], r * 0.5), INK)
    S.fill(ctx, lambda c: S.circle(c, x + r * look[0] + r * 0.18, y + r * look[1] - r * 0.2, r * 0.18), WHITE)
    if angry:
        S.line(ctx, [(x - r * 1.1, y - r * 1.1), (x + r * 0.9, y - r * 0.6)], INK, 3.5)


def draw_chomper(ctx, w, h, openness, lean=0.0, squash=1.0):
    """openness 1 = jaws wide, 0 = bitten shut."""
    stem = rgb('#4cbf5c')
    line = outline_of(stem)
    head = rgb('#7ad04e')
    mouth = rgb('#d6335a')
    base_x, base_y = w / 2, h - 6
    S.soft_shadow(ctx, base_x, base_y, 46, 6, 0.25)
    hx = base_x + 10 + lean * 16
    hy = h - 118 * squash - lean * 6
    # stem and leaves
    pts = [(base_x, base_y), (base_x - 10, base_y - 40), (base_x + 6, hy + 50), (hx - 8, hy + 24)]
    S.line(ctx, pts, line, 20, smooth=True)
    S.line(ctx, pts, S.linear(0, hy, 0, base_y, [(0, tint(stem, 0.2)), (1, stem)]), 12, smooth=True)
    for s, ang in ((-1, -0.5), (1, 0.45)):
        ctx.save()
        ctx.translate(base_x, base_y - 8)
        ctx.rotate(ang + s * 0.1)

        def lf(c, s=s):
            c.move_to(0, 0)
            c.curve_to(s * 20, -22, s * 46, -22, s * 60, -6)
            c.curve_to(s * 40, 8, s * 18, 8, 0, 0)
            c.close_path()
        S.outlined(ctx, lf, S.linear(0, -22, 0, 8, [(0, tint(LEAF, 0.3)), (1, LEAF)]), line, 3)
        S.line(ctx, [(s * 6, -2), (s * 50, -6)], alpha(LEAF_DARK, 0.6), 2)
        ctx.restore()
    # the head: two jaws hinged at the back
    ctx.save()
    ctx.translate(hx, hy)
    ctx.rotate(-0.1 + lean * 0.15)
    ang = 0.12 + openness * 0.62

    def jaw(c, upper):
        sgn = -1 if upper else 1
        c.save()
        c.rotate(sgn * ang)
        c.move_to(-30, 0)
        c.curve_to(-30, sgn * 40, 40, sgn * 44, 60, sgn * 4)
        c.line_to(60, 0)
        c.close_path()
        c.restore()

    def teeth(c, upper):
        sgn = -1 if upper else 1
        c.save()
        c.rotate(sgn * ang)
        for k in range(4):
            x = 2 + k * 14
            c.move_to(x - 6, sgn * 2)
            c.line_to(x, -sgn * 11)
            c.line_to(x + 6, sgn * 2)
            c.close_path()
        c.restore()
    # inside of the mouth
    if openness > 0.05:
        L = 44
        ux, uy = L * math.cos(ang), -L * math.sin(ang)

        def inside(c):
            c.move_to(-26, 0)
            c.line_to(ux, uy)
            c.curve_to(ux - 16, uy * 0.4, ux - 16, -uy * 0.4, ux, -uy)
            c.close_path()
        S.fill(ctx, inside, S.linear(-26, 0, L, 0, [(0, shade(mouth, 0.4)), (1, mouth)]))
        S.fill(ctx, lambda c: S.ellipse(c, 8, -uy * 0.45, 20, 6 + openness * 3, 0.1), rgb('#ff7fa0'))
    for upper in (False, True):
        S.fill(ctx, lambda c, u=upper: teeth(c, u), WHITE)
        S.stroke(ctx, lambda c, u=upper: teeth(c, u), alpha(INK, 0.5), 1.5)
        paint = S.linear(0, -44, 0, 44, [(0, tint(head, 0.35)), (1, shade(head, 0.15))])
        S.outlined(ctx, lambda c, u=upper: jaw(c, u), paint, line)
        # spots
        ctx.save()
        ctx.rotate((-1 if upper else 1) * ang)
        sg = -1 if upper else 1
        for (x, y, r) in ((0, 18, 5), (18, 24, 4), (-14, 12, 3.5)):
            S.fill(ctx, lambda c, x=x, y=y, r=r: S.circle(c, x, sg * y, r), alpha(rgb('#e9f98a'), 0.9))
        ctx.restore()
    # eyes on the upper jaw
    ctx.save()
    ctx.rotate(-ang)
    _eye(ctx, 4, -34, 10)
    _eye(ctx, 24, -32, 8)
    ctx.restore()
    ctx.restore()


# ---------------------------------------------------------------- arrow dispenser
def draw_dispenser(ctx, w, h, state):
    stone = rgb('#9aa7b8')
    line = outline_of(stone)
    glow_col = {'ready': rgb('#ffd23f'), 'activated': rgb('#ff6f3c'), 'reset': rgb('#9aa7b8')}[state]
    bx, by, bw, bh = 8, 12, w - 40, h - 24
    # the barrel on the right side: arrows leave to the right (flip for left)
    ry = h * 0.62
    S.outlined(ctx, lambda c: S.rounded_rect(c, bx + bw - 10, ry - 15, w - bx - bw + 2, 30, 9),
               S.linear(0, ry - 15, 0, ry + 15, [(0, tint(stone, 0.3)), (1, shade(stone, 0.25))]), line, 4)
    S.outlined(ctx, lambda c: S.ellipse(c, w - 10, ry, 5, 11), rgb('#2a2440'), shade(stone, 0.45), 2.5)
    if state == 'activated':
        S.glow(ctx, w - 8, ry, 22, rgb('#ffb36b'), 0.6)
    S.outlined(ctx, lambda c: S.rounded_rect(c, bx, by, bw, bh, 18), S.linear(0, by, 0, by + bh, [(0, tint(stone, 0.35)), (1, shade(stone, 0.2))]), line)
    S.fill(ctx, lambda c: S.rounded_rect(c, bx + 8, by + 6, bw - 16, 12, 6), alpha(WHITE, 0.3))
    moss = rgb('#7fd660')
    S.fill(ctx, lambda c: S.ellipse(c, bx + 24, by + 4, 20, 7), moss)
    # carved face looking towards the barrel
    cx = bx + bw / 2
    for ex in (cx - 16, cx + 14):
        if state == 'reset':
            S.line(ctx, [(ex - 9, h * 0.42), (ex + 9, h * 0.42)], shade(stone, 0.5), 5)
        else:
            S.fill(ctx, lambda c, ex=ex: S.ellipse(c, ex, h * 0.42, 10, 8), shade(stone, 0.55))
            S.glow(ctx, ex + 2, h * 0.42, 16, glow_col, 0.7 if state == 'activated' else 0.45)
            S.fill(ctx, lambda c, ex=ex: S.circle(c, ex + 3, h * 0.42, 4.5), tint(glow_col, 0.3))
    S.line(ctx, [(cx - 14, h * 0.66), (cx, h * 0.7), (cx + 14, h * 0.66)], shade(stone, 0.5), 4, smooth=True)
    if state == 'activated':
        for k in range(3):
            S.fill(ctx, lambda c, k=k: S.circle(c, w - 14 + k * 4, ry - 18 - k * 9, 5 - k), alpha(WHITE, 0.75))
    for cx2 in (bx + 10, bx + bw - 10):
        S.outlined(ctx, lambda c, cx2=cx2: S.circle(c, cx2, by + bh - 10, 4), tint(stone, 0.3), line, 1.5)


def draw_arrow(ctx, w, h):
    y = h / 2
    shaft = WOOD
    S.line(ctx, [(18, y), (w - 30, y)], outline_of(shaft), 9)
    S.line(ctx, [(18, y), (w - 30, y)], shaft, 5)
    S.outlined(ctx, lambda c: S.polygon(c, [(w - 6, y), (w - 32, y - 11), (w - 28, y), (w - 32, y + 11)]),
               S.linear(0, y - 11, 0, y + 11, [(0, STONE_LIGHT), (1, STONE_DARK)]), rgb('#3d4556'), 2.5)
    feather = rgb('#ff6f61')
    for sgn in (-1, 1):
        S.outlined(ctx, lambda c, s=sgn: S.polygon(c, [(8, y + s * 12), (30, y + s * 2), (38, y + s * 2), (22, y + s * 12)]),
                   feather, outline_of(feather), 2)


# ---------------------------------------------------------------- fish
def draw_fish(ctx, w, h, bend):
    body = rgb('#ff8a3d')
    belly = rgb('#ffe0a8')
    line = outline_of(body)
    cx, cy = w / 2, h / 2
    ctx.translate(cx, cy)
    ctx.rotate(-bend * 0.5)

    def spine(t):
        # t in [-1, 1] from tail to head; bend curves the body
        return t * 54, -bend * 18 * (t * t - 0.3)

    def outline_path(c):
        top, bot = [], []
        for i in range(13):
            t = -1 + i / 6.0
            x, y = spine(t)
            th = 26 * math.sqrt(max(0.0, 1 - ((t - 0.15) / 1.15) ** 2)) + 2
            top.append((x, y - th))
            bot.append((x, y + th * 0.9))
        S.smooth_closed(c, top + list(reversed(bot)), 0.5)
    tx, ty = spine(-1)
    tail = lambda c: S.smooth_closed(c, [(tx + 6, ty), (tx - 22, ty - 26 - bend * 6), (tx - 14, ty), (tx - 22, ty + 24 - bend * 6)], 0.3)
    S.outlined(ctx, tail, tint(body, 0.1), line)
    fin = lambda c: S.smooth_closed(c, [(-16, -22 + bend * 4), (2, -40 + bend * 6), (16, -22)], 0.4)
    S.outlined(ctx, fin, shade(body, 0.05), line)
    S.outlined(ctx, outline_path, S.linear(0, -30, 0, 30, [(0, tint(body, 0.25)), (0.6, body), (1, shade(body, 0.1))]), line)
    ctx.save()
    ctx.new_path()
    outline_path(ctx)
    ctx.clip()
    S.fill(ctx, lambda c: S.ellipse(c, 6, 22, 52, 14), belly)
    for x in (-30, -10):
        S.line(ctx, [(x, -24), (x - 4, 0), (x, 24)], alpha(rgb('#ffffff'), 0.7), 6, smooth=True)
    ctx.restore()
    hx, hy = spine(0.72)
    _eye(ctx, hx, hy - 6, 8, (0.3, 0.0), angry=False)
    S.line(ctx, [(hx + 12, hy + 8), (hx + 20, hy + 6)], line, 3)
    S.outlined(ctx, lambda c: S.smooth_closed(c, [(-4, 8), (10, 16), (0, 20)], 0.4), tint(body, 0.2), line, 2)


# ---------------------------------------------------------------- spider
def draw_spider(ctx, w, h, frame):
    body = rgb('#6b4fd8')
    line = outline_of(body)
    cx, cy = w / 2, 50
    # short stub of thread so the join with the line renderer is hidden
    S.line(ctx, [(cx, 0), (cx, cy - 20)], alpha(WHITE, 0.9), 2.5)
    wig = 0.18 if frame == 0 else -0.18
    for s in (-1, 1):
        for k in range(4):
            a0 = (-0.6 + k * 0.4 + wig * (1 if k % 2 else -1))
            ang = a0 if s > 0 else math.pi - a0
            kx, ky = cx + math.cos(ang) * 34, cy + math.sin(ang) * 24 - 10
            fx, fy = cx + math.cos(ang) * 50, cy + math.sin(ang) * 30 + 16
            S.line(ctx, [(cx, cy), (kx, ky), (fx, fy)], line, 9)
            S.line(ctx, [(cx, cy), (kx, ky), (fx, fy)], tint(body, 0.1), 4.5)
    S.outlined(ctx, lambda c: S.ellipse(c, cx, cy + 4, 28, 26), S.radial(cx - 8, cy - 8, 2, 34, [(0, tint(body, 0.4)), (1, body)]), line)
    S.outlined(ctx, lambda c: S.ellipse(c, cx, cy - 18, 16, 12), tint(body, 0.15), line)
    S.fill(ctx, lambda c: S.heart(c, cx, cy + 10, 7), alpha(rgb('#ffd23f'), 0.9))
    _eye(ctx, cx - 8, cy - 4, 7, (0.0, 0.3), angry=False)
    _eye(ctx, cx + 8, cy - 4, 7, (0.0, 0.3), angry=False)
    S.fill(ctx, lambda c: S.ellipse(c, cx - 16, cy + 6, 4, 2.5), alpha(PINK, 0.6))
    S.fill(ctx, lambda c: S.ellipse(c, cx + 16, cy + 6, 4, 2.5), alpha(PINK, 0.6))
    fang = 4 if frame == 0 else 6
    for s in (-1, 1):
        S.fill(ctx, lambda c, s=s: S.polygon(c, [(cx + s * 5 - 2.5, cy + 14), (cx + s * 5 + 2.5, cy + 14), (cx + s * 5, cy + 14 + fang)]), WHITE)


# ---------------------------------------------------------------- beetle
def draw_beetle(ctx, w, h, frame):
    shell = rgb('#3fbf9b')
    line = rgb('#1d3b45')
    gy = h - 6
    S.soft_shadow(ctx, w / 2, gy, 56, 6, 0.25)
    phase = frame * math.tau / 3
    for k in range(3):
        x = w / 2 - 30 + k * 28
        off = math.sin(phase + k * 2.1) * 9
        lift = max(0.0, math.cos(phase + k * 2.1)) * 5
        S.line(ctx, [(x, gy - 28), (x + off - 5, gy - 14 - lift), (x + off, gy - 2 - lift)], line, 6)
    cx, cy = w / 2 - 6, gy - 44
    S.outlined(ctx, lambda c: S.ellipse(c, cx + 44, cy + 10, 20, 17), rgb('#2e3a58'), line)
    shellpath = lambda c: (c.move_to(cx - 52, cy + 22), c.curve_to(cx - 52, cy - 34, cx + 44, cy - 36, cx + 40, cy + 22), c.close_path())
    S.outlined(ctx, shellpath, S.linear(0, cy - 34, 0, cy + 22, [(0, tint(shell, 0.45)), (0.6, shell), (1, shade(shell, 0.2))]), line)
    S.line(ctx, [(cx - 6, cy - 24), (cx - 4, cy + 20)], alpha(line, 0.7), 3)
    for (x, y, r) in ((cx - 28, cy - 2, 7), (cx + 18, cy - 6, 6), (cx - 16, cy + 12, 4.5), (cx + 26, cy + 10, 4)):
        S.fill(ctx, lambda c, x=x, y=y, r=r: S.circle(c, x, y, r), alpha(rgb('#e6ff8a'), 0.95))
    S.shine(ctx, cx - 22, cy - 18, 14, 5, -0.3, 0.55)
    _eye(ctx, cx + 50, cy + 6, 6.5, (0.3, 0.1), angry=True)
    ant = 4 * math.sin(phase)
    S.line(ctx, [(cx + 52, cy - 4), (cx + 60, cy - 22 + ant), (cx + 68, cy - 26 + ant)], line, 3.5, smooth=True)
    S.outlined(ctx, lambda c: S.circle(c, cx + 68, cy - 26 + ant, 3.5), rgb('#ffd23f'), line, 1.5)


# ---------------------------------------------------------------- spikes and thorns
def draw_spikes(ctx, w, h):
    """Strip of spikes, seamless horizontally (four per 128 px)."""
    metal = rgb('#c3cbd8')
    line = rgb('#3d4556')
    n = 4
    sw = w / n
    for i in range(n):
        x0 = i * sw
        S.outlined(ctx, lambda c, x0=x0: S.polygon(c, [(x0 + 3, h - 10), (x0 + sw / 2, 8), (x0 + sw - 3, h - 10)]),
                   S.linear(x0, 0, x0 + sw, 0, [(0, WHITE), (0.5, metal), (1, shade(metal, 0.3))]), line, 2.5)
    S.fill(ctx, lambda c: c.rectangle(0, h - 14, w, 12), rgb('#7d6a8c'))
    S.fill(ctx, lambda c: c.rectangle(0, h - 14, w, 3), rgb('#a893b8'))
    S.fill(ctx, lambda c: c.rectangle(0, h - 4, w, 3), line)


def draw_thorns(ctx, w, h):
    """A bramble vine with thorns, seamless horizontally."""
    vine = rgb('#8a5a9e')
    line = outline_of(vine)
    pts = [(x, h / 2 + 10 * math.sin(math.tau * x / w * 2)) for x in range(-10, w + 11, 8)]
    for x0 in range(8, w, 32):
        y0 = h / 2 + 10 * math.sin(math.tau * x0 / w * 2)
        up = (x0 // 32) % 2 == 0
        s = -1 if up else 1
        S.outlined(ctx, lambda c, x0=x0, y0=y0, s=s: S.polygon(c, [(x0 - 7, y0), (x0 + 2, y0 + s * 24), (x0 + 7, y0)]),
                   tint(rgb('#f2d6ff'), 0.1), line, 2)
    S.line(ctx, pts, line, 16)
    S.line(ctx, pts, S.linear(0, h / 2 - 12, 0, h / 2 + 12, [(0, tint(vine, 0.35)), (1, vine)]), 10)
    for x0 in (24, 88):
        y0 = h / 2 + 10 * math.sin(math.tau * x0 / w * 2)
        ctx.save()
        ctx.translate(x0, y0)
        ctx.rotate(-0.6)
        S.outlined(ctx, lambda c: S.ellipse(c, 10, -6, 10, 5), rgb('#5cc25a'), outline_of(rgb('#5cc25a')), 2)
        ctx.restore()


def build(registry):
    sh = Sheet('Sprites/Hazards/chomper')
    sh.add('chomper_open', 192, 224, lambda c, w, h: draw_chomper(c, w, h, 1.0), BOTTOM)
    sh.add('chomper_anticipate_0', 192, 224, lambda c, w, h: draw_chomper(c, w, h, 0.85, -0.5, 0.92), BOTTOM)
    sh.add('chomper_anticipate_1', 192, 224, lambda c, w, h: draw_chomper(c, w, h, 1.1, -1.0, 0.85), BOTTOM)
    sh.add('chomper_bite', 192, 224, lambda c, w, h: draw_chomper(c, w, h, 0.0, 1.0, 1.08), BOTTOM)
    sh.save(registry)

    sh = Sheet('Sprites/Hazards/arrow_dispenser')
    for st in ('ready', 'activated', 'reset'):
        sh.add('dispenser_' + st, 128, 128, lambda c, w, h, st=st: draw_dispenser(c, w, h, st), CENTRE)
    sh.save(registry)

    sh = Sheet('Sprites/Hazards/arrow')
    sh.add('arrow', 128, 32, draw_arrow, CENTRE)
    sh.save(registry)

    sh = Sheet('Sprites/Hazards/fish')
    for i, b in enumerate((1.0, 0.0, -1.0)):
        sh.add('fish_%d' % i, 176, 128, lambda c, w, h, b=b: draw_fish(c, w, h, b), CENTRE)
    sh.save(registry)

    sh = Sheet('Sprites/Hazards/spider')
    for i in range(2):
        sh.add('spider_%d' % i, 128, 112, lambda c, w, h, i=i: draw_spider(c, w, h, i), TOP)
    sh.save(registry)

    sh = Sheet('Sprites/Hazards/beetle')
    for i in range(3):
        sh.add('beetle_%d' % i, 160, 104, lambda c, w, h, i=i: draw_beetle(c, w, h, i), BOTTOM)
    sh.save(registry)

    sh = Sheet('Sprites/Hazards/spikes')
    sh.add('spikes', 128, 56, draw_spikes, BOTTOM)
    sh.add('thorns', 128, 64, draw_thorns, CENTRE)
    sh.save(registry)
