"""Interface pieces: panels, popup window, buttons, bars, sliders, toggles and
the in-run markers. Stretchable pieces carry a 9-slice border
[left, bottom, right, top] in pixels in their sheet entry."""
import math

from palette import (rgb, WHITE, CREAM, INK, GREEN, BLUE, RED, GREY, GREY_DARK, YELLOW, GOLD, GOLD_DARK, PURPLE,
                     WATER_LIGHT, alpha, shade, tint, outline_of)
import shapes as S
from sheet import Sheet, CENTRE

PANEL = rgb('#fff8e8')
PANEL_EDGE = rgb('#e9d3a8')
PANEL_LINE = rgb('#8c6a45')

BUTTONS = {
    'green': rgb('#5cd05a'),
    'blue': rgb('#4ea4ff'),
    'red': rgb('#ff6161'),
    'grey': rgb('#b7bec9'),
    'yellow': rgb('#ffc933'),
}


def draw_panel(ctx, w, h, r=40, fill=PANEL, edge=PANEL_EDGE, line=PANEL_LINE, lw=5):
    S.fill(ctx, lambda c: S.rounded_rect(c, lw + 2, lw + 8, w - 2 * lw - 4, h - 2 * lw - 6, r), alpha(rgb('#2a1c40'), 0.18))
    S.fill(ctx, lambda c: S.rounded_rect(c, lw, lw, w - 2 * lw, h - 2 * lw - 4, r), line)
    S.fill(ctx, lambda c: S.rounded_rect(c, lw * 2, lw * 2, w - 4 * lw, h - 4 * lw - 4, r - lw), edge)
    S.fill(ctx, lambda c: S.rounded_rect(c, lw * 2, lw * 2, w - 4 * lw, h - 4 * lw - 10, r - lw), fill)
    S.stroke(ctx, lambda c: S.rounded_rect(c, lw * 2 + 6, lw * 2 + 6, w - 4 * lw - 12, h - 4 * lw - 22, r - lw - 6), alpha(WHITE, 0.8), 3)


def draw_inset(ctx, w, h):
    S.fill(ctx, lambda c: S.rounded_rect(c, 2, 2, w - 4, h - 4, 24), rgb('#f1e2c4'))
    S.fill(ctx, lambda c: S.rounded_rect(c, 2, 8, w - 4, h - 10, 24), rgb('#fbf1dc'))
    S.stroke(ctx, lambda c: S.rounded_rect(c, 2, 2, w - 4, h - 4, 24), alpha(PANEL_LINE, 0.35), 3)


def draw_popup(ctx, w, h):
    draw_panel(ctx, w, h, r=56, fill=PANEL, edge=rgb('#f4c36a'), line=rgb('#8a5a22'), lw=6)
    # a sunny header band (the title sits in the top border area)
    S.fill(ctx, lambda c: S.rounded_rect(c, 12, 12, w - 24, 60, 46), S.linear(0, 12, 0, 72, [(0, rgb('#ffe27a')), (1, rgb('#ffc94a'))]))
    S.fill(ctx, lambda c: c.rectangle(12, 52, w - 24, 20), rgb('#ffc94a'))
    S.fill(ctx, lambda c: c.rectangle(12, 70, w - 24, 4), alpha(rgb('#8a5a22'), 0.25))
    S.stroke(ctx, lambda c: (c.move_to(40, 24), c.line_to(w - 40, 24)), alpha(WHITE, 0.6), 4)


def draw_header(ctx, w, h):
    col = rgb('#ff8a4c')
    line = outline_of(col)
    for s in (-1, 1):
        ex = w / 2 + s * (w / 2 - 4)
        ix = w / 2 + s * (w / 2 - 70)
        S.outlined(ctx, lambda c, ex=ex, ix=ix, s=s: S.polygon(c, [(ix, 30), (ex, 30), (ex - s * 22, h * 0.55), (ex, h - 14), (ix, h - 14)]), shade(col, 0.25), line)
    S.outlined(ctx, lambda c: S.rounded_rect(c, 44, 14, w - 88, h - 40, 18), S.linear(0, 14, 0, h - 26, [(0, tint(col, 0.3)), (1, col)]), line)
    S.stroke(ctx, lambda c: (c.move_to(64, 24), c.line_to(w - 64, 24)), alpha(WHITE, 0.5), 4)


def draw_button(ctx, w, h, col, pressed=False):
    line = shade(col, 0.55)
    depth = 4 if pressed else 12
    top = 6 + (12 - depth)
    S.fill(ctx, lambda c: S.rounded_rect(c, 4, top + 4, w - 8, h - top - 6, (h - 16) / 2), alpha(rgb('#2a1c40'), 0.2))
    S.fill(ctx, lambda c: S.rounded_rect(c, 4, top, w - 8, h - top - 8, (h - 20) / 2), line)
    S.fill(ctx, lambda c: S.rounded_rect(c, 9, top + 5, w - 18, h - top - 18, (h - 30) / 2), shade(col, 0.22))
    face_h = h - top - 18 - depth
    S.fill(ctx, lambda c: S.rounded_rect(c, 9, top + 5, w - 18, face_h, (h - 30) / 2),
           S.linear(0, top + 5, 0, top + 5 + face_h, [(0, tint(col, 0.3)), (1, col)]))
    S.fill(ctx, lambda c: S.rounded_rect(c, 22, top + 11, w - 44, face_h * 0.3, face_h * 0.15), alpha(WHITE, 0.45))


def draw_bar_frame(ctx, w, h):
    r = h / 2 - 2
    S.fill(ctx, lambda c: S.rounded_rect(c, 2, 2, w - 4, h - 4, r), rgb('#5a3d7a'))
    S.fill(ctx, lambda c: S.rounded_rect(c, 7, 7, w - 14, h - 14, r - 5), rgb('#2e2048'))
    S.fill(ctx, lambda c: S.rounded_rect(c, 7, 7, w - 14, 6, 3), alpha(rgb('#000000'), 0.25))


def draw_bar_fill(ctx, w, h, col):
    r = h / 2 - 7
    S.fill(ctx, lambda c: S.rounded_rect(c, 7, 7, w - 14, h - 14, r), S.linear(0, 7, 0, h - 7, [(0, tint(col, 0.4)), (0.5, col), (1, shade(col, 0.15))]))
    S.fill(ctx, lambda c: S.rounded_rect(c, 14, 10, w - 28, (h - 14) * 0.28, 3), alpha(WHITE, 0.5))


def draw_knob(ctx, w, h):
    S.soft_shadow(ctx, w / 2, h / 2 + 6, w / 2 - 8, h / 2 - 10, 0.3)
    S.outlined(ctx, lambda c: S.circle(c, w / 2, h / 2, w / 2 - 9), S.linear(0, 0, 0, h, [(0, WHITE), (1, rgb('#dfe6f0'))]), rgb('#5a6a86'), 4)
    S.fill(ctx, lambda c: S.circle(c, w / 2, h / 2, w / 2 - 20), rgb('#5cd05a'))
    S.shine(ctx, w / 2 - 7, h / 2 - 9, 7, 4, -0.5, 0.8)


def draw_toggle(ctx, w, h, on):
    col = rgb('#5cd05a') if on else rgb('#c3cad4')
    r = h / 2 - 4
    S.outlined(ctx, lambda c: S.rounded_rect(c, 6, 6, w - 12, h - 12, r - 2), S.linear(0, 6, 0, h - 6, [(0, shade(col, 0.15)), (1, col)]), shade(col, 0.5), 3.5)
    kx = w - h / 2 if on else h / 2
    S.outlined(ctx, lambda c: S.circle(c, kx, h / 2, r - 8), S.linear(0, 0, 0, h, [(0, WHITE), (1, rgb('#e5ebf2'))]), shade(col, 0.5), 3)
    if on:
        S.line(ctx, [(h * 0.38, h * 0.52), (h * 0.5, h * 0.64), (h * 0.7, h * 0.38)], WHITE, 6)


def draw_jump_indicator(ctx, w, h, full):
    cx, cy = w / 2, h / 2
    if full:
        from transitions import draw_pad
        S.glow(ctx, cx, cy, w / 2, rgb('#c6f26b'), 0.5)
        draw_pad(ctx, cx, cy, w * 0.36, rot=0.3, veins=False)
        S.shine(ctx, cx - 6, cy - 8, 6, 3, -0.6, 0.7)
    else:
        S.fill(ctx, lambda c: S.lilypad(c, cx, cy, w * 0.36, w * 0.36, 0.42, -0.97), alpha(rgb('#2e2048'), 0.35))
        S.stroke(ctx, lambda c: S.lilypad(c, cx, cy, w * 0.36, w * 0.36, 0.42, -0.97), alpha(WHITE, 0.85), 3.5)


def draw_aim_arrow(ctx, w, h):
    """Points right; pivot at its left end so it turns about the frog."""
    col = rgb('#fff27a')
    line = rgb('#b36b12')

    def arrow(c):
        c.move_to(8, h / 2 - 9)
        c.line_to(w - 46, h / 2 - 9)
        c.line_to(w - 50, h / 2 - 24)
        c.line_to(w - 8, h / 2)
        c.line_to(w - 50, h / 2 + 24)
        c.line_to(w - 46, h / 2 + 9)
        c.line_to(8, h / 2 + 9)
        c.close_path()
    S.outlined(ctx, arrow, S.linear(0, h / 2 - 24, 0, h / 2 + 24, [(0, WHITE), (0.5, col), (1, rgb('#ffc933'))]), line, 3.5)


def draw_ring(ctx, w, h):
    S.stroke(ctx, lambda c: S.circle(c, w / 2, h / 2, w / 2 - 10), alpha(rgb('#2e2048'), 0.4), 14)
    S.stroke(ctx, lambda c: S.circle(c, w / 2, h / 2, w / 2 - 10), alpha(WHITE, 0.95), 7)
    S.fill(ctx, lambda c: S.circle(c, w / 2, h / 2, 6), alpha(WHITE, 0.9))


def draw_bubble(ctx, w, h):
    cx, cy, r = w / 2, h / 2, w / 2 - 6
    S.fill(ctx, lambda c: S.circle(c, cx, cy, r), S.radial(cx, cy, r * 0.55, r, [(0, alpha(rgb('#bff4ff'), 0.05)), (0.85, alpha(rgb('#8fe3ff'), 0.35)), (1, alpha(rgb('#e8fbff'), 0.8))]))
    S.stroke(ctx, lambda c: S.circle(c, cx, cy, r - 2), alpha(WHITE, 0.85), 4)
    S.stroke(ctx, lambda c: (c.new_sub_path(), c.arc(cx, cy, r * 0.8, math.pi * 1.1, math.pi * 1.45)), alpha(WHITE, 0.9), 8)
    S.fill(ctx, lambda c: S.circle(c, cx + r * 0.55, cy + r * 0.5, 7), alpha(WHITE, 0.7))
    S.stroke(ctx, lambda c: (c.new_sub_path(), c.arc(cx, cy, r * 0.86, math.pi * 0.15, math.pi * 0.35)), alpha(rgb('#ffc8ff'), 0.6), 5)


def draw_dot(ctx, w, h):
    S.outlined(ctx, lambda c: S.circle(c, w / 2, h / 2, w / 2 - 5), WHITE, alpha(rgb('#2e2048'), 0.5), 2.5)


def draw_nametag(ctx, w, h):
    S.fill(ctx, lambda c: S.rounded_rect(c, 3, 3, w - 6, h - 6, (h - 6) / 2), alpha(rgb('#2e2048'), 0.7))
    S.stroke(ctx, lambda c: S.rounded_rect(c, 5, 5, w - 10, h - 10, (h - 10) / 2), alpha(WHITE, 0.5), 2.5)


def draw_row(ctx, w, h, me=False):
    fill = rgb('#fff2c2') if me else rgb('#ffffff')
    edge = rgb('#f0b93a') if me else rgb('#d9cdb8')
    S.fill(ctx, lambda c: S.rounded_rect(c, 4, 8, w - 8, h - 10, 26), alpha(edge, 0.9))
    S.fill(ctx, lambda c: S.rounded_rect(c, 4, 4, w - 8, h - 12, 26), fill)
    S.stroke(ctx, lambda c: S.rounded_rect(c, 4, 4, w - 8, h - 8, 26), edge, 3)


def draw_coin_counter(ctx, w, h, flash=False):
    from pickups import coin
    if flash:
        S.fill(ctx, lambda c: S.rounded_rect(c, 4, 4, w - 8, h - 8, (h - 8) / 2), WHITE)
        return
    S.fill(ctx, lambda c: S.rounded_rect(c, 24, 10, w - 30, h - 20, (h - 20) / 2), alpha(rgb('#2e2048'), 0.65))
    S.stroke(ctx, lambda c: S.rounded_rect(c, 24, 10, w - 30, h - 20, (h - 20) / 2), alpha(WHITE, 0.6), 3)
    coin(ctx, h / 2, h / 2, h / 2 - 6)


def draw_level_badge(ctx, w, h):
    # Drawn at the size the menu shows it, with a field wide enough for the
    # longest level text ("Rank: 50"), so the label sits inside it.
    cx, cy = w / 2, h / 2
    col = rgb('#4ea4ff')
    pts = []
    for i in range(12):
        a = -math.pi / 2 + i * math.tau / 12
        k = 1.0 if i % 2 == 0 else 0.86
        pts.append((cx + math.cos(a) * (w / 2 - 6) * k, cy + math.sin(a) * (h / 2 - 6) * k))
    S.outlined(ctx, lambda c: S.smooth_closed(c, pts, 0.3), S.linear(0, 0, 0, h, [(0, tint(col, 0.35)), (1, shade(col, 0.15))]), shade(col, 0.55), 4)
    fx, fy, fw, fh = w * 0.12, h * 0.2, w * 0.76, h * 0.6
    S.outlined(ctx, lambda c: S.rounded_rect(c, fx, fy, fw, fh, fh / 2), S.linear(0, fy, 0, fy + fh, [(0, rgb('#2d5fb8')), (1, rgb('#1f4290'))]), alpha(WHITE, 0.8), 2)
    S.shine(ctx, fx + fh * 0.6, fy + fh * 0.25, 10, 5, -0.3, 0.5)


def draw_grave(ctx, w, h):
    """The death screen's gravestone: an arched stone on a mossy mound, with
    room on its face for the frog's portrait and the score."""
    stone = rgb('#a9b3bb')
    line = outline_of(stone)
    top, base = 24, h - 70
    def arch(c, x0, x1, y0, y1):
        r = (x1 - x0) / 2
        c.move_to(x0, y1)
        c.line_to(x0, y0 + r)
        c.arc(x0 + r, y0 + r, r, math.pi, 2 * math.pi)
        c.line_to(x1, y1)
        c.close_path()
    S.soft_shadow(ctx, w / 2, h - 34, w * 0.46, 26)
    S.outlined(ctx, lambda c: arch(c, 30, w - 30, top, base), S.body_gradient(stone, top, base), line)
    S.fill(ctx, lambda c: arch(c, 58, w - 58, top + 28, base - 30), alpha(WHITE, 0.28))
    S.stroke(ctx, lambda c: arch(c, 58, w - 58, top + 28, base - 30), alpha(line, 0.35), 4)
    # a small crack and a few specks
    S.line(ctx, [(w * 0.78, top + 120), (w * 0.73, top + 160), (w * 0.76, top + 190), (w * 0.71, top + 225)], alpha(line, 0.55), 5)
    for x, y, r in ((0.22, 0.55, 5), (0.3, 0.72, 4), (0.7, 0.62, 6), (0.62, 0.8, 4)):
        S.fill(ctx, lambda c, x=x, y=y, r=r: S.circle(c, w * x, h * y, r), alpha(shade(stone, 0.3), 0.5))
    # the mound of grass at its foot
    moss = rgb('#5fbf55')
    S.outlined(ctx, lambda c: S.smooth_closed(c, [(8, h - 20), (w * 0.2, base - 22), (w * 0.5, base - 8), (w * 0.8, base - 24),
                                                   (w - 8, h - 20), (w * 0.5, h - 6)]),
               S.linear(0, base - 24, 0, h - 6, [(0, tint(moss, 0.25)), (1, shade(moss, 0.2))]), outline_of(moss))
    for x in (0.14, 0.3, 0.7, 0.86):
        S.fill(ctx, lambda c, x=x: S.polygon(c, [(w * x - 10, base - 8), (w * x, base - 40), (w * x + 10, base - 8)]), tint(moss, 0.15))


def build(registry):
    sh = Sheet('Sprites/UI/panels')
    sh.add('panel', 192, 192, lambda c, w, h: draw_panel(c, w, h), CENTRE, border=(56, 56, 56, 56))
    sh.add('panel_inset', 128, 128, draw_inset, CENTRE, border=(36, 36, 36, 36))
    sh.add('popup_window', 320, 320, draw_popup, CENTRE, border=(72, 72, 72, 96))
    sh.add('popup_header', 512, 120, draw_header, CENTRE, border=(96, 40, 96, 40))
    sh.add('nametag', 192, 56, draw_nametag, CENTRE, border=(28, 28, 28, 28))
    sh.add('leaderboard_row', 512, 104, lambda c, w, h: draw_row(c, w, h), CENTRE, border=(40, 40, 40, 40))
    sh.add('leaderboard_row_self', 512, 104, lambda c, w, h: draw_row(c, w, h, True), CENTRE, border=(40, 40, 40, 40))
    sh.add('coin_counter', 288, 88, draw_coin_counter, CENTRE, border=(96, 40, 48, 40))
    sh.add('coin_counter_flash', 288, 88, lambda c, w, h: draw_coin_counter(c, w, h, True), CENTRE, border=(44, 44, 44, 44))
    sh.add('level_badge', 300, 110, draw_level_badge, CENTRE)
    sh.save(registry)

    sh = Sheet('Sprites/UI/grave')
    sh.add('grave', 448, 480, draw_grave, CENTRE)
    sh.save(registry)

    sh = Sheet('Sprites/UI/buttons')
    for name, col in BUTTONS.items():
        sh.add('button_' + name, 256, 120, lambda c, w, h, col=col: draw_button(c, w, h, col), CENTRE, border=(56, 40, 56, 40))
        sh.add('button_%s_pressed' % name, 256, 120, lambda c, w, h, col=col: draw_button(c, w, h, col, True), CENTRE, border=(56, 40, 56, 40))
    sh.save(registry)

    sh = Sheet('Sprites/UI/bars')
    sh.add('xp_bar_frame', 384, 56, draw_bar_frame, CENTRE, border=(28, 28, 28, 28))
    sh.add('xp_bar_fill', 384, 56, lambda c, w, h: draw_bar_fill(c, w, h, rgb('#ffc933')), CENTRE, border=(28, 28, 28, 28))
    sh.add('slider_track', 384, 40, draw_bar_frame, CENTRE, border=(20, 20, 20, 20))
    sh.add('slider_fill', 384, 40, lambda c, w, h: draw_bar_fill(c, w, h, rgb('#5cd05a')), CENTRE, border=(20, 20, 20, 20))
    sh.add('slider_knob', 80, 80, draw_knob, CENTRE)
    sh.add('toggle_off', 144, 72, lambda c, w, h: draw_toggle(c, w, h, False), CENTRE)
    sh.add('toggle_on', 144, 72, lambda c, w, h: draw_toggle(c, w, h, True), CENTRE)
    sh.save(registry)

    sh = Sheet('Sprites/UI/run')
    sh.add('jump_indicator_fill', 72, 72, lambda c, w, h: draw_jump_indicator(c, w, h, True), CENTRE)
    sh.add('jump_indicator_empty', 72, 72, lambda c, w, h: draw_jump_indicator(c, w, h, False), CENTRE)
    sh.add('aim_arrow', 160, 64, draw_aim_arrow, (0.0, 0.5))
    sh.add('cancel_marker', 112, 112, draw_ring, CENTRE)
    sh.add('invincibility_bubble', 224, 224, draw_bubble, CENTRE)
    sh.add('prediction_dot', 28, 28, draw_dot, CENTRE)
    sh.save(registry)
