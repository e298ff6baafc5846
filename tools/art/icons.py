"""Round icon buttons, rank badges and the Daylily logo."""
import math

from palette import (rgb, WHITE, INK, GOLD, GOLD_DARK, YELLOW, RED, PINK, alpha, shade, tint, outline_of)
import shapes as S
import text as T
from sheet import Sheet, CENTRE

ICON_SIZE = 120
GLYPH = WHITE


def round_button(ctx, w, h, col):
    cx, cy, r = w / 2, h / 2 - 3, w / 2 - 8
    line = shade(col, 0.55)
    S.fill(ctx, lambda c: S.circle(c, cx, cy + 7, r), alpha(rgb('#2a1c40'), 0.25))
    S.fill(ctx, lambda c: S.circle(c, cx, cy + 4, r), line)
    S.fill(ctx, lambda c: S.circle(c, cx, cy + 3, r - 5), shade(col, 0.22))
    S.fill(ctx, lambda c: S.circle(c, cx, cy - 1, r - 5), S.linear(0, cy - r, 0, cy + r, [(0, tint(col, 0.3)), (1, col)]))
    S.fill(ctx, lambda c: S.ellipse(c, cx, cy - r * 0.52, r * 0.55, r * 0.22), alpha(WHITE, 0.4))
    return cx, cy - 1, line


def glyph(ctx, fn, line):
    """Draw a white glyph with a soft dark outline."""
    S.stroke(ctx, fn, alpha(line, 0.8), 9)
    S.fill(ctx, fn, GLYPH)


def g_gear(x, y, s):
    def p(c):
        teeth = 8
        pts = []
        for i in range(teeth * 4):
            a = i * math.tau / (teeth * 4)
            r = s if (i % 4) in (0, 1) else s * 0.76
            pts.append((x + math.cos(a) * r, y + math.sin(a) * r))
        S.polygon(c, pts)
        c.new_sub_path()
        c.arc_negative(x, y, s * 0.34, math.tau, 0)
    return p


def g_bag(x, y, s):
    def p(c):
        S.smooth_closed(c, [(x - s * 0.72, y - s * 0.45), (x + s * 0.72, y - s * 0.45), (x + s * 0.92, y + s * 0.85),
                            (x - s * 0.92, y + s * 0.85)], 0.08)
        c.new_sub_path()
        c.arc_negative(x, y - s * 0.45, s * 0.42, 0, math.pi)
        c.arc(x, y - s * 0.45, s * 0.28, math.pi, 0)
        c.close_path()
    return p


def g_close(x, y, s):
    def p(c):
        for a in (math.pi / 4, -math.pi / 4):
            c.save()
            c.translate(x, y)
            c.rotate(a)
            S.rounded_rect(c, -s, -s * 0.2, 2 * s, s * 0.4, s * 0.2)
            c.restore()
    return p


def g_speaker(x, y, s, on):
    def p(c):
        S.polygon(c, [(x - s * 0.9, y - s * 0.3), (x - s * 0.45, y - s * 0.3), (x + s * 0.1, y - s * 0.8),
                      (x + s * 0.1, y + s * 0.8), (x - s * 0.45, y + s * 0.3), (x - s * 0.9, y + s * 0.3)])
    return p


def g_note(x, y, s):
    def p(c):
        S.ellipse(c, x - s * 0.5, y + s * 0.55, s * 0.32, s * 0.24, -0.4)
        S.ellipse(c, x + s * 0.5, y + s * 0.35, s * 0.32, s * 0.24, -0.4)
        S.polygon(c, [(x - s * 0.26, y + s * 0.5), (x - s * 0.26, y - s * 0.55), (x + s * 0.76, y - s * 0.8),
                      (x + s * 0.76, y + s * 0.3), (x + s * 0.6, y + s * 0.3), (x + s * 0.6, y - s * 0.45),
                      (x - s * 0.1, y - s * 0.27), (x - s * 0.1, y + s * 0.5)])
    return p


def g_play(x, y, s):
    return lambda c: S.smooth_closed(c, [(x - s * 0.5, y - s * 0.8), (x + s * 0.85, y), (x - s * 0.5, y + s * 0.8)], 0.15)


def g_home(x, y, s):
    def p(c):
        S.polygon(c, [(x, y - s * 0.9), (x + s * 0.95, y - s * 0.05), (x + s * 0.65, y - s * 0.05), (x + s * 0.65, y + s * 0.8),
                      (x + s * 0.2, y + s * 0.8), (x + s * 0.2, y + s * 0.3), (x - s * 0.2, y + s * 0.3), (x - s * 0.2, y + s * 0.8),
                      (x - s * 0.65, y + s * 0.8), (x - s * 0.65, y - s * 0.05), (x - s * 0.95, y - s * 0.05)])
    return p


def g_trophy(x, y, s):
    def p(c):
        c.move_to(x - s * 0.6, y - s * 0.8)
        c.line_to(x + s * 0.6, y - s * 0.8)
        c.curve_to(x + s * 0.6, y + s * 0.1, x + s * 0.2, y + s * 0.2, x + s * 0.12, y + s * 0.3)
        c.line_to(x + s * 0.12, y + s * 0.5)
        c.line_to(x + s * 0.45, y + s * 0.6)
        c.line_to(x + s * 0.45, y + s * 0.85)
        c.line_to(x - s * 0.45, y + s * 0.85)
        c.line_to(x - s * 0.45, y + s * 0.6)
        c.line_to(x - s * 0.12, y + s * 0.5)
        c.line_to(x - s * 0.12, y + s * 0.3)
        c.curve_to(x - s * 0.2, y + s * 0.2, x - s * 0.6, y + s * 0.1, x - s * 0.6, y - s * 0.8)
        c.close_path()
        for sg in (-1, 1):
            c.new_sub_path()
            c.arc(x + sg * s * 0.6, y - s * 0.4, s * 0.3, 0, math.tau)
            c.new_sub_path()
            c.arc_negative(x + sg * s * 0.6, y - s * 0.4, s * 0.14, math.tau, 0)
    return p


def g_ad(x, y, s):
    def p(c):
        S.rounded_rect(c, x - s * 0.95, y - s * 0.6, s * 1.4, s * 1.2, s * 0.25)
        S.polygon(c, [(x + s * 0.5, y - s * 0.2), (x + s * 0.95, y - s * 0.5), (x + s * 0.95, y + s * 0.5), (x + s * 0.5, y + s * 0.2)])
    return p


def g_back(x, y, s):
    def p(c):
        S.polygon(c, [(x - s * 0.85, y), (x - s * 0.1, y - s * 0.75), (x - s * 0.1, y - s * 0.3), (x + s * 0.85, y - s * 0.3),
                      (x + s * 0.85, y + s * 0.3), (x - s * 0.1, y + s * 0.3), (x - s * 0.1, y + s * 0.75)])
    return p


def g_replay(x, y, s):
    def p(c):
        c.new_sub_path()
        c.arc(x, y, s * 0.75, -math.pi * 0.35, math.pi * 1.3)
        c.arc_negative(x, y, s * 0.42, math.pi * 1.3, -math.pi * 0.35)
        c.close_path()
        a = -math.pi * 0.35
        bx, by = x + math.cos(a) * s * 0.585, y + math.sin(a) * s * 0.585
        S.polygon(c, [(bx - s * 0.45, by - s * 0.2), (bx + s * 0.3, by - s * 0.45), (bx + s * 0.15, by + s * 0.35)])
    return p


def g_gift(x, y, s):
    def p(c):
        S.rounded_rect(c, x - s * 0.8, y - s * 0.25, s * 1.6, s * 1.05, s * 0.15)
        S.rounded_rect(c, x - s * 0.9, y - s * 0.55, s * 1.8, s * 0.4, s * 0.12)
        for sg in (-1, 1):
            S.ellipse(c, x + sg * s * 0.35, y - s * 0.75, s * 0.32, s * 0.2, sg * 0.4)
    return p


def g_list(x, y, s):
    def p(c):
        for k in range(3):
            yy = y - s * 0.6 + k * s * 0.6
            S.circle(c, x - s * 0.65, yy, s * 0.16)
            S.rounded_rect(c, x - s * 0.35, yy - s * 0.14, s * 1.15, s * 0.28, s * 0.14)
    return p


def make_icon(kind, col):
    def draw(ctx, w, h):
        cx, cy, line = round_button(ctx, w, h, col)
        s = w * 0.26
        if kind == 'settings':
            glyph(ctx, g_gear(cx, cy, s), line)
        elif kind == 'store':
            glyph(ctx, g_bag(cx, cy + s * 0.05, s), line)
            S.fill(ctx, lambda c: S.heart(c, cx, cy + s * 0.38, s * 0.3), col)
        elif kind == 'close':
            glyph(ctx, g_close(cx, cy, s), line)
        elif kind in ('sound_on', 'sound_off'):
            glyph(ctx, g_speaker(cx - s * 0.2, cy, s, True), line)
            if kind == 'sound_on':
                for k, rr in enumerate((0.45, 0.8)):
                    arc = lambda c, rr=rr: (c.new_sub_path(), c.arc(cx - s * 0.1, cy, s * rr + s * 0.2, -0.7, 0.7))
                    S.stroke(ctx, arc, alpha(line, 0.8), 12)
                    S.stroke(ctx, arc, GLYPH, 6)
        elif kind in ('music_on', 'music_off'):
            glyph(ctx, g_note(cx, cy, s), line)
        elif kind == 'play':
            glyph(ctx, g_play(cx + s * 0.1, cy, s), line)
        elif kind == 'home':
            glyph(ctx, g_home(cx, cy, s), line)
        elif kind == 'trophy':
            glyph(ctx, g_trophy(cx, cy, s), line)
        elif kind == 'ad':
            glyph(ctx, g_ad(cx, cy, s), line)
            S.fill(ctx, g_play(cx - s * 0.3, cy, s * 0.35), col)
        elif kind == 'back':
            glyph(ctx, g_back(cx, cy, s), line)
        elif kind == 'replay':
            glyph(ctx, g_replay(cx, cy, s), line)
        elif kind == 'gift':
            glyph(ctx, g_gift(cx, cy + s * 0.1, s), line)
            S.fill(ctx, lambda c: c.rectangle(cx - s * 0.12, cy - s * 0.45, s * 0.24, s * 1.35), col)
        elif kind == 'missions':
            glyph(ctx, g_list(cx, cy, s), line)
        if kind.endswith('_off'):
            bar = lambda c: (c.move_to(cx - s * 0.9, cy - s * 0.9), c.line_to(cx + s * 0.9, cy + s * 0.9))
            S.stroke(ctx, bar, alpha(line, 0.9), 16)
            S.stroke(ctx, bar, rgb('#ff5a5f'), 9)
    return draw


ICONS = [
    ('settings', rgb('#8a9bb8')), ('store', rgb('#ff9a3c')), ('close', rgb('#ff6161')),
    ('sound_on', rgb('#4ea4ff')), ('sound_off', rgb('#9aa6b8')), ('music_on', rgb('#a57cf7')),
    ('music_off', rgb('#9aa6b8')), ('play', rgb('#5cd05a')), ('home', rgb('#37c6b0')),
    ('trophy', rgb('#ffc933')), ('ad', rgb('#b56cf0')), ('back', rgb('#4ea4ff')),
    ('replay', rgb('#5cd05a')), ('gift', rgb('#ff6fa8')), ('missions', rgb('#37c6b0')),
]

RANKS = [(1, rgb('#ffc933')), (2, rgb('#c8d2de')), (3, rgb('#e09a5c')), (4, rgb('#8fc7ff')), (5, rgb('#8fc7ff'))]


def draw_badge(ctx, w, h, n, col):
    cx, cy = w / 2, h * 0.42
    r = w * 0.34
    line = shade(col, 0.6)
    if n <= 3:
        for sg in (-1, 1):
            rib = rgb('#ff6161') if n == 1 else (rgb('#4ea4ff') if n == 2 else rgb('#5cd05a'))
            S.outlined(ctx, lambda c, sg=sg: S.polygon(c, [(cx + sg * r * 0.2, cy), (cx + sg * r * 0.95, cy + r * 0.7), (cx + sg * r * 0.75, h - 8),
                                                         (cx + sg * r * 0.45, h - 22), (cx + sg * r * 0.1, h - 12)]), rib, outline_of(rib), 2.5)
        pts = []
        for i in range(16):
            a = i * math.tau / 16
            rr = r * (1.0 if i % 2 == 0 else 0.9)
            pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
        S.outlined(ctx, lambda c: S.smooth_closed(c, pts, 0.25), S.linear(0, cy - r, 0, cy + r, [(0, tint(col, 0.45)), (1, shade(col, 0.15))]), line, 3.5)
    else:
        S.outlined(ctx, lambda c: S.circle(c, cx, cy, r), S.linear(0, cy - r, 0, cy + r, [(0, tint(col, 0.45)), (1, shade(col, 0.1))]), line, 3.5)
    S.stroke(ctx, lambda c: S.circle(c, cx, cy, r * 0.72), alpha(WHITE, 0.7), 3)
    T.label(ctx, str(n), cx, cy + r * 0.36, r * 1.05, WHITE, line, 3.5)
    S.shine(ctx, cx - r * 0.45, cy - r * 0.5, r * 0.18, r * 0.1, -0.7, 0.6)


def draw_logo(ctx, w, h):
    word = 'Daylily'
    size = 200
    base = h * 0.74
    ctx.select_font_face(T.family(), 0, 1)
    ctx.set_font_size(size)
    adv = [ctx.text_extents(ch).x_advance for ch in word]
    spacing = -2
    total = sum(adv) + spacing * (len(word) - 1)
    x = (w - total) / 2
    places = []
    for i, ch in enumerate(word):
        rot = (-0.06 if i % 2 == 0 else 0.06)
        dy = -10 if i % 2 else 0
        places.append((ch, x, base + dy, rot, adv[i]))
        x += adv[i] + spacing
    cols = [rgb('#5cd05a'), rgb('#ffc933'), rgb('#ff8a4c'), rgb('#ff6fa8'), rgb('#4ea4ff'), rgb('#a57cf7'), rgb('#5cd05a')]

    def glyph_path(c, ch, gx, gy, rot, a):
        c.save()
        c.translate(gx + a / 2, gy)
        c.rotate(rot)
        c.move_to(-a / 2, 0)
        c.text_path(ch)
        c.restore()
    ink = rgb('#2e5a2a')
    # deep shadow, thick outline, then the colour with a glossy top
    for (ch, gx, gy, rot, a) in places:
        S.stroke(ctx, lambda c, ch=ch, gx=gx, gy=gy, rot=rot, a=a: glyph_path(c, ch, gx, gy + 10, rot, a), alpha(rgb('#1b2a3a'), 0.35), 30)
    for (ch, gx, gy, rot, a) in places:
        S.stroke(ctx, lambda c, ch=ch, gx=gx, gy=gy, rot=rot, a=a: glyph_path(c, ch, gx, gy, rot, a), WHITE, 30)
    for (ch, gx, gy, rot, a) in places:
        S.stroke(ctx, lambda c, ch=ch, gx=gx, gy=gy, rot=rot, a=a: glyph_path(c, ch, gx, gy, rot, a), ink, 16)
    for i, (ch, gx, gy, rot, a) in enumerate(places):
        col = cols[i]
        S.fill(ctx, lambda c, ch=ch, gx=gx, gy=gy, rot=rot, a=a: glyph_path(c, ch, gx, gy, rot, a),
               S.linear(0, gy - size * 0.75, 0, gy, [(0, tint(col, 0.5)), (0.5, col), (1, shade(col, 0.15))]))
    # a daylily bloom on the dot of the 'i'
    ch, gx, gy, rot, a = places[4]
    fx, fy = gx + a / 2 + 2, gy - size * 0.74
    petal = rgb('#ff9a3c')
    for k in range(6):
        ang = k * math.tau / 6 - math.pi / 2
        S.outlined(ctx, lambda c, ang=ang: S.ellipse(c, fx + math.cos(ang) * 16, fy + math.sin(ang) * 16, 17, 9, ang),
                   S.linear(fx, fy - 30, fx, fy + 30, [(0, rgb('#ffd23f')), (1, petal)]), shade(petal, 0.5), 3)
    S.outlined(ctx, lambda c: S.circle(c, fx, fy, 8), rgb('#fff1a0'), shade(petal, 0.5), 2.5)
    S.sparkle(ctx, w * 0.08, h * 0.2, 16)
    S.sparkle(ctx, w * 0.93, h * 0.3, 12)


def build(registry):
    sh = Sheet('Sprites/UI/icons')
    for kind, col in ICONS:
        sh.add('icon_' + kind, ICON_SIZE, ICON_SIZE, make_icon(kind, col), CENTRE)
    sh.save(registry)

    sh = Sheet('Sprites/UI/rank_badges')
    for n, col in RANKS:
        sh.add('rank_%d' % n, 96, 112, lambda c, w, h, n=n, col=col: draw_badge(c, w, h, n, col), CENTRE)
    sh.save(registry)

    sh = Sheet('Sprites/UI/logo')
    sh.add('logo', 800, 320, draw_logo, CENTRE)
    sh.save(registry)
