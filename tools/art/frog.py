"""The frog: four poses (idle, jump, fall, success) shared by every skin, so a
costume drawn against the pose's head anchor overlays any skin exactly.

Frog space: origin at the frog's centre (the sprite pivot), x to the right
(the frog faces right), y down, pixels at 128 px per unit. Feet rest at
y = +64 (half a unit below the pivot); the top of the eyes is near y = -58.
The cell leaves room above the head for tall hats, so the pivot sits at
(0.5, 0.375) of the 192x240 cell rather than at its centre."""
import math

from palette import WHITE, INK, PINK, alpha, shade, tint, outline_of
import shapes as S

CELL_W, CELL_H = 192, 240
ORIGIN = (96, 150)
PIVOT = (0.5, (CELL_H - ORIGIN[1]) / CELL_H)
HEAD_RX, HEAD_RY = 50, 36

# Head anchor per frame: (x, y, rotation). Costumes are drawn in this frame.
POSES = {
    0: dict(  # idle: sitting, legs folded
        head=(6, -6, 0.0),
        body=(-4, 28, 44, 34, 0.0),
        far_leg=dict(thigh=(-30, 40, 22, 16, -0.3), limb=None, foot=(-10, 61, 20, 6, 0.0)),
        near_leg=dict(thigh=(-26, 44, 26, 19, -0.25), limb=None, foot=(-6, 62, 24, 7, 0.0)),
        far_arm=dict(limb=[(30, 36), (38, 58)], foot=(44, 61, 12, 5, 0.0)),
        near_arm=dict(limb=[(16, 38), (22, 58)], foot=(28, 61, 13, 6, 0.0)),
        eyes='open', mouth='smile'),
    1: dict(  # jump: stretched up and forward, legs trailing
        head=(12, -16, -0.28),
        body=(-4, 20, 38, 38, -0.45),
        far_leg=dict(thigh=(-26, 32, 20, 14, -0.9), limb=[(-30, 40), (-40, 54), (-50, 62)], foot=(-56, 66, 16, 6, 0.5)),
        near_leg=dict(thigh=(-22, 36, 24, 16, -0.9), limb=[(-24, 44), (-32, 58), (-42, 66)], foot=(-48, 70, 18, 6, 0.5)),
        far_arm=dict(limb=[(32, 20), (46, 8), (54, -2)], foot=(57, -6, 10, 6, -0.9)),
        near_arm=dict(limb=[(22, 26), (38, 16), (48, 8)], foot=(52, 4, 11, 6, -0.9)),
        eyes='wide', mouth='grin'),
    2: dict(  # fall: spread out, ready to land
        head=(4, -10, 0.1),
        body=(-2, 22, 46, 32, 0.05),
        far_leg=dict(thigh=(-30, 36, 20, 14, 0.5), limb=[(-36, 42), (-48, 52), (-52, 62)], foot=(-54, 64, 16, 6, -0.2)),
        near_leg=dict(thigh=(16, 40, 20, 14, -0.6), limb=[(22, 44), (32, 54), (36, 63)], foot=(40, 65, 17, 6, 0.2)),
        far_arm=dict(limb=[(-30, 20), (-46, 8), (-56, 0)], foot=(-60, -3, 10, 6, 0.7)),
        near_arm=dict(limb=[(30, 24), (46, 14), (58, 6)], foot=(62, 3, 11, 6, -0.6)),
        eyes='wide', mouth='o'),
    3: dict(  # success: happy hop, arms up
        head=(4, -14, -0.06),
        body=(-2, 24, 40, 36, 0.0),
        far_leg=dict(thigh=(-28, 42, 20, 15, -0.4), limb=[(-28, 48), (-26, 60)], foot=(-18, 63, 18, 6, 0.0)),
        near_leg=dict(thigh=(-22, 46, 24, 17, -0.3), limb=[(-20, 52), (-16, 62)], foot=(-6, 64, 21, 7, 0.0)),
        far_arm=dict(limb=[(-26, 14), (-40, -4), (-46, -20)], foot=(-47, -25, 9, 7, 1.3)),
        near_arm=dict(limb=[(28, 16), (48, 4), (62, -10)], foot=(64, -15, 10, 7, -1.1)),
        eyes='happy', mouth='open'),
}
FRAMES = (0, 1, 2, 3)

EYE_FAR = (-18, -30, 16)
EYE_NEAR = (20, -32, 18)
LIMB_W = 13


def head_transform(ctx, frame):
    hx, hy, hr = POSES[frame]['head']
    ctx.translate(ORIGIN[0] + hx, ORIGIN[1] + hy)
    ctx.rotate(hr)


class Skin:
    """Colours and features of one frog skin."""

    def __init__(self, body, belly, spots=None, spot_colour=None, cheek=PINK, eye_style='normal',
                 features=(), line=None, limb=None):
        self.body = body
        self.belly = belly
        self.spots = spots or []          # (x, y, r) in frog space for frame 0, moved with the body
        self.spot_colour = spot_colour or shade(body, 0.2)
        self.cheek = cheek
        self.eye_style = eye_style
        self.features = set(features)
        self.line = line or outline_of(body)
        self.limb = limb or body


def _part_ellipse(e):
    cx, cy, rx, ry, rot = e
    return lambda c: S.ellipse(c, cx, cy, rx, ry, rot)


def _limb(ctx, pts, paint, outline, width, outline_pass):
    if outline_pass:
        S.line(ctx, pts, outline, width + S.LINE * 2, smooth=True)
    else:
        S.line(ctx, pts, paint, width, smooth=True)


def _draw_leg(ctx, leg, skin, far):
    base = shade(skin.limb, 0.16) if far else skin.limb
    line = skin.line
    paint = S.body_gradient(base, -20, 70)
    for outline_pass in (True, False):
        if leg.get('limb'):
            _limb(ctx, leg['limb'], paint, line, LIMB_W, outline_pass)
        for key in ('foot', 'thigh'):
            e = leg.get(key)
            if e is None:
                continue
            if outline_pass:
                S.stroke(ctx, _part_ellipse(e), line, S.LINE * 2)
            else:
                S.fill(ctx, _part_ellipse(e), paint)
    # toes: three little bumps on the foot's front
    fx, fy, frx, fry, frot = leg['foot']
    ctx.save()
    ctx.translate(fx, fy)
    ctx.rotate(frot)
    for i in range(3):
        S.fill(ctx, lambda c, i=i: S.circle(c, frx * (0.35 + 0.3 * i), -fry * 0.2, fry * 0.55), alpha(tint(base, 0.3), 0.8))
    ctx.restore()


def _body_paths(pose):
    bx, by, brx, bry, brot = pose['body']
    hx, hy, hr = pose['head']

    def body(c):
        S.ellipse(c, bx, by, brx, bry, brot)

    def head(c):
        S.ellipse(c, hx, hy, HEAD_RX, HEAD_RY, hr)

    def eyes(c):
        c.save()
        c.translate(hx, hy)
        c.rotate(hr)
        S.circle(c, EYE_FAR[0], EYE_FAR[1], EYE_FAR[2])
        S.circle(c, EYE_NEAR[0], EYE_NEAR[1], EYE_NEAR[2])
        c.restore()
    return body, head, eyes


def _eye(ctx, x, y, r, style, mood, skin, far):
    """One eye bulb's inside (the bulb itself is part of the head silhouette)."""
    if style == 'robot':
        S.fill(ctx, lambda c: S.rounded_rect(c, x - r * 0.7, y - r * 0.55, r * 1.4, r * 1.1, r * 0.3), (0.15, 0.2, 0.3, 1))
        if mood == 'happy':
            S.line(ctx, [(x - r * 0.4, y + r * 0.1), (x, y - r * 0.3), (x + r * 0.4, y + r * 0.1)], (0.4, 1, 0.9, 1), 4)
        else:
            S.fill(ctx, lambda c: S.rounded_rect(c, x - r * 0.2, y - r * 0.35, r * 0.55, r * 0.7, 3), (0.45, 1.0, 0.9, 1))
            S.glow(ctx, x + r * 0.05, y, r * 0.9, (0.45, 1, 0.9, 1), 0.35)
        return
    if style == 'cool':
        # dark lens-shaped markings: the frog's own 'sunglasses'
        lens = S.linear(0, y - r, 0, y + r, [(0, (0.2, 0.22, 0.35, 1)), (1, (0.08, 0.08, 0.16, 1))])
        if mood == 'happy':
            S.fill(ctx, lambda c: (c.move_to(x - r * 0.85, y + r * 0.2), c.curve_to(x - r * 0.5, y - r * 0.6, x + r * 0.5, y - r * 0.6, x + r * 0.85, y + r * 0.2),
                                   c.curve_to(x + r * 0.5, y + r * 0.5, x - r * 0.5, y + r * 0.5, x - r * 0.85, y + r * 0.2)), lens)
        else:
            S.fill(ctx, lambda c: S.ellipse(c, x, y + r * 0.05, r * 0.86, r * 0.74), lens)
        S.line(ctx, [(x - r * 0.45, y - r * 0.05), (x - r * 0.05, y - r * 0.4)], alpha(WHITE, 0.75), 3)
        S.line(ctx, [(x + r * 0.05, y + r * 0.1), (x + r * 0.3, y - r * 0.15)], alpha(WHITE, 0.45), 2.5)
        return
    if mood == 'happy':
        S.fill(ctx, lambda c: S.circle(c, x, y, r * 0.78), tint(skin.body, 0.15))
        S.line(ctx, [(x - r * 0.5, y + r * 0.15), (x, y - r * 0.35), (x + r * 0.5, y + r * 0.15)], INK, 4.5, smooth=True)
        return
    white = WHITE if style != 'zombie' else (0.93, 0.96, 0.82, 1)
    S.fill(ctx, lambda c: S.circle(c, x, y, r * 0.78), white)
    pr = r * (0.42 if mood == 'open' else 0.36)
    px = x + r * 0.2
    py = y + (r * 0.05 if mood == 'open' else -r * 0.05)
    if style == 'zombie' and far:
        pr *= 0.6
        px, py = x - r * 0.1, y + r * 0.2
    S.fill(ctx, lambda c: S.circle(c, px, py, pr), INK)
    S.fill(ctx, lambda c: S.circle(c, px + pr * 0.35, py - pr * 0.4, pr * 0.38), WHITE)
    S.fill(ctx, lambda c: S.circle(c, px - pr * 0.4, py + pr * 0.4, pr * 0.15), alpha(WHITE, 0.8))
    if style == 'zombie' and not far:
        # droopy lid
        S.fill(ctx, lambda c: (c.arc(x, y, r * 0.8, math.pi * 1.05, math.pi * 1.95), c.close_path()), shade(skin.body, 0.1))


def _mouth(ctx, mood, skin):
    if mood == 'smile':
        S.line(ctx, [(4, 6), (22, 15), (42, 4)], skin.line, 4, smooth=True)
    elif mood == 'grin':
        S.line(ctx, [(8, 4), (26, 12), (44, 0)], skin.line, 4, smooth=True)
    elif mood == 'o':
        S.outlined(ctx, lambda c: S.ellipse(c, 30, 10, 6, 7), (0.55, 0.15, 0.25, 1), skin.line, 2)
    elif mood == 'open':
        def m(c):
            c.move_to(4, 4)
            c.curve_to(14, 6, 34, 6, 44, 0)
            c.curve_to(40, 22, 12, 26, 4, 4)
            c.close_path()
        S.outlined(ctx, m, (0.6, 0.15, 0.25, 1), skin.line, 2)
        S.fill(ctx, lambda c: S.ellipse(c, 22, 15, 9, 5), (1, 0.5, 0.6, 1))


def _spot_offset(pose):
    bx, by = pose['body'][0], pose['body'][1]
    return bx - POSES[0]['body'][0], by - POSES[0]['body'][1]


def _features_back(ctx, skin, pose):
    """Features behind the silhouette: dino plates, headband tails."""
    hx, hy, hr = pose['head']
    bx, by, brx, bry, brot = pose['body']
    if 'dino' in skin.features:
        ctx.save()
        ctx.translate(bx, by)
        ctx.rotate(brot)
        plate = tint((1.0, 0.6, 0.2, 1), 0.1)
        for i, (a, s) in enumerate([(-2.3, 13), (-2.75, 14), (-3.2, 13), (-3.6, 10)]):
            px, py = math.cos(a) * brx, math.sin(a) * bry
            ang = a
            pts = [(px + math.cos(ang + 1.0) * s * 0.8, py + math.sin(ang + 1.0) * s * 0.8),
                   (px + math.cos(ang) * s * 1.7, py + math.sin(ang) * s * 1.7),
                   (px + math.cos(ang - 1.0) * s * 0.8, py + math.sin(ang - 1.0) * s * 0.8)]
            S.outlined(ctx, lambda c, pts=pts: S.smooth_closed(c, pts, 0.3), plate, outline_of(plate), 2.5)
        ctx.restore()
        ctx.save()
        ctx.translate(hx, hy)
        ctx.rotate(hr)
        for (x, y, s) in [(-44, -14, 10), (-36, -30, 9)]:
            pts = [(x + 8, y + 4), (x - s, y - s * 0.6), (x + 2, y - 6)]
            S.outlined(ctx, lambda c, pts=pts: S.smooth_closed(c, pts, 0.3), plate, outline_of(plate), 2.5)
        ctx.restore()
    if 'ninja' in skin.features:
        ctx.save()
        ctx.translate(hx, hy)
        ctx.rotate(hr)
        band = (0.86, 0.18, 0.24, 1)
        for (pts) in ([(-46, -6), (-62, -2), (-70, 8)], [(-46, -4), (-60, 6), (-62, 18)]):
            S.line(ctx, pts, outline_of(band), 10 + 4, smooth=True)
            S.line(ctx, pts, band, 8, smooth=True)
        ctx.restore()


def _features_front(ctx, skin, pose, frame):
    hx, hy, hr = pose['head']
    ctx.save()
    ctx.translate(hx, hy)
    ctx.rotate(hr)
    if 'cool' in skin.features:
        # shade-like dark markings joining the eyes
        dark = (0.12, 0.12, 0.2, 0.95)
        S.line(ctx, [(EYE_FAR[0] + 12, EYE_FAR[1] + 1), (0, EYE_FAR[1] - 3), (EYE_NEAR[0] - 13, EYE_NEAR[1] + 1)], dark, 5, smooth=True)
        S.line(ctx, [(EYE_FAR[0] - 14, EYE_FAR[1] + 1), (-46, -14)], dark, 4)
    if 'ninja' in skin.features:
        band = (0.86, 0.18, 0.24, 1)

        def b(c):
            c.move_to(-50, -14)
            c.curve_to(-20, -22, 20, -24, 50, -14)
            c.line_to(49, -4)
            c.curve_to(20, -14, -20, -12, -50, -4)
            c.close_path()
        S.outlined(ctx, b, band, outline_of(band), 2)
        S.fill(ctx, lambda c: S.circle(c, -44, -8, 5), shade(band, 0.2))
    if 'robot' in skin.features:
        for (x, y) in [(-36, 4), (-28, 18), (38, -10)]:
            S.outlined(ctx, lambda c, x=x, y=y: S.circle(c, x, y, 3), tint(skin.body, 0.4), skin.line, 1)
        # antenna
        S.line(ctx, [(-2, -36), (-4, -52)], skin.line, 7)
        S.line(ctx, [(-2, -36), (-4, -52)], tint(skin.body, 0.2), 3)
        S.outlined(ctx, lambda c: S.circle(c, -4, -55, 6), (1.0, 0.35, 0.4, 1), skin.line, 2)
        S.shine(ctx, -6, -57, 2, 1.5, 0, 0.8)
    if 'zombie' in skin.features:
        S.line(ctx, [(-30, -2), (-12, -10)], skin.line, 2.5)
        for t in (0.2, 0.5, 0.8):
            x, y = -30 + 18 * t, -2 - 8 * t
            S.line(ctx, [(x - 2, y - 5), (x + 2, y + 5)], skin.line, 2)
    if 'gold' in skin.features:
        S.sparkle(ctx, -30, -8, 8, WHITE, 0.9)
        S.sparkle(ctx, 40, -20, 5, WHITE, 0.8)
    ctx.restore()
    if 'gold' in skin.features:
        bx, by = pose['body'][0], pose['body'][1]
        S.sparkle(ctx, bx - 20, by + 4, 6, WHITE, 0.85)


def draw_frog(ctx, skin, frame):
    pose = POSES[frame]
    ctx.translate(*ORIGIN)
    ground = 64
    if frame in (0, 3):
        S.soft_shadow(ctx, -4, ground + 2, 50, 6, 0.18)

    _features_back(ctx, skin, pose)
    # far limbs first, a touch darker
    _draw_leg(ctx, pose['far_leg'], skin, True)
    _draw_leg(ctx, dict(pose['far_arm'], thigh=None), skin, True)

    body, head, eyes = _body_paths(pose)
    bodypaint = S.body_gradient(skin.body, -60, 70)
    S.group_outlined(ctx, [(body, bodypaint), (head, bodypaint), (eyes, bodypaint)], skin.line)

    # belly and pattern, clipped to the silhouette
    ctx.save()
    ctx.new_path()
    body(ctx)
    head(ctx)
    ctx.clip()
    bx, by, brx, bry, brot = pose['body']
    hx, hy, hr = pose['head']
    ctx.save()
    ctx.translate(bx, by)
    ctx.rotate(brot)
    S.fill(ctx, lambda c: S.ellipse(c, brx * 0.35, bry * 0.25, brx * 0.7, bry * 0.8), skin.belly)
    ctx.restore()
    ctx.save()
    ctx.translate(hx, hy)
    ctx.rotate(hr)
    S.fill(ctx, lambda c: S.ellipse(c, 18, 22, 34, 18), skin.belly)
    ctx.restore()
    ox, oy = _spot_offset(pose)
    for (x, y, r) in skin.spots:
        S.fill(ctx, lambda c, x=x, y=y, r=r: S.circle(c, x + ox, y + oy, r), skin.spot_colour)
    if 'tiger' in skin.features:
        for i in range(3):
            x = -44 + i * 11 + ox
            S.line(ctx, [(x - 8, 4 + oy + i * 3), (x, 14 + oy + i * 2), (x - 6, 26 + oy + i)], skin.spot_colour, 5, smooth=True)
        for i in range(3):
            x = -16 + i * 12 + hx - 6
            S.line(ctx, [(x - 4, hy - 40), (x, hy - 30), (x - 2, hy - 22)], skin.spot_colour, 4, smooth=True)
    ctx.restore()
    S.shine(ctx, hx - 18, hy - 4, 12, 6, -0.4, 0.35)

    # near limbs over the body
    _draw_leg(ctx, pose['near_leg'], skin, False)
    _draw_leg(ctx, dict(pose['near_arm'], thigh=None), skin, False)

    # face
    ctx.save()
    ctx.translate(hx, hy)
    ctx.rotate(hr)
    for (x, y, r), far in ((EYE_FAR, True), (EYE_NEAR, False)):
        _eye(ctx, x, y, r, skin.eye_style, pose['eyes'], skin, far)
    _mouth(ctx, pose['mouth'], skin)
    if skin.eye_style != 'robot':
        S.fill(ctx, lambda c: S.ellipse(c, 30, 14, 8, 4.5), alpha(skin.cheek, 0.55))
    S.fill(ctx, lambda c: S.circle(c, 40, -8, 1.8), alpha(skin.line, 0.8))
    S.fill(ctx, lambda c: S.circle(c, 46, -9, 1.8), alpha(skin.line, 0.8))
    ctx.restore()
    _features_front(ctx, skin, pose, frame)
