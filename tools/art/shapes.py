"""Small cairo helpers shared by every sprite module: paths, gradients and the
'outline first, fill second' drawing that gives the soft, unified outlines."""
import math

import cairo

from palette import outline_of, tint, shade, alpha, WHITE

TAU = math.pi * 2
LINE = 5.0  # default outline width in pixels (at 128 px per unit)


# ---------------------------------------------------------------- paths
def rounded_rect(ctx, x, y, w, h, r):
    r = max(0.0, min(r, w / 2.0, h / 2.0))
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    ctx.close_path()


def ellipse(ctx, cx, cy, rx, ry, rot=0.0):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(rot)
    ctx.scale(max(rx, 0.01), max(ry, 0.01))
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, TAU)
    ctx.close_path()
    ctx.restore()


def circle(ctx, cx, cy, r):
    ctx.new_sub_path()
    ctx.arc(cx, cy, r, 0, TAU)
    ctx.close_path()


def smooth_closed(ctx, pts, tension=0.5):
    """Closed Catmull-Rom spline through pts (rounded organic blobs)."""
    n = len(pts)
    ctx.move_to(*pts[0])
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 3.0, p1[1] + (p2[1] - p0[1]) * tension / 3.0)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 3.0, p2[1] - (p3[1] - p1[1]) * tension / 3.0)
        ctx.curve_to(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])
    ctx.close_path()


def smooth_open(ctx, pts, tension=0.5):
    n = len(pts)
    ctx.move_to(*pts[0])
    for i in range(n - 1):
        p0 = pts[i - 1] if i > 0 else pts[i]
        p1, p2 = pts[i], pts[i + 1]
        p3 = pts[i + 2] if i + 2 < n else pts[i + 1]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 3.0, p1[1] + (p2[1] - p0[1]) * tension / 3.0)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 3.0, p2[1] - (p3[1] - p1[1]) * tension / 3.0)
        ctx.curve_to(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])


def polygon(ctx, pts):
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.close_path()


def star(ctx, cx, cy, r_out, r_in, points=5, rot=-math.pi / 2, round_=0.0):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rot + i * math.pi / points
        pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    if round_ > 0:
        smooth_closed(ctx, pts, round_)
    else:
        polygon(ctx, pts)


def rounded_star(ctx, cx, cy, r_out, r_in, points=5, rot=-math.pi / 2):
    """A star with softened tips, built from arcs between the points."""
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rot + i * math.pi / points
        pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    n = len(pts)
    mids = [((pts[i][0] + pts[(i + 1) % n][0]) / 2, (pts[i][1] + pts[(i + 1) % n][1]) / 2) for i in range(n)]
    ctx.move_to(*mids[-1])
    for i in range(n):
        ctx.curve_to(pts[i][0], pts[i][1], pts[i][0], pts[i][1], mids[i][0], mids[i][1])
    ctx.close_path()


def heart(ctx, cx, cy, s):
    """Heart of about 2s wide, centred on (cx, cy)."""
    ctx.move_to(cx, cy + s * 0.95)
    ctx.curve_to(cx - s * 0.2, cy + s * 0.75, cx - s * 1.05, cy + s * 0.25, cx - s * 1.0, cy - s * 0.3)
    ctx.curve_to(cx - s * 0.95, cy - s * 0.95, cx - s * 0.15, cy - s * 1.0, cx, cy - s * 0.45)
    ctx.curve_to(cx + s * 0.15, cy - s * 1.0, cx + s * 0.95, cy - s * 0.95, cx + s * 1.0, cy - s * 0.3)
    ctx.curve_to(cx + s * 1.05, cy + s * 0.25, cx + s * 0.2, cy + s * 0.75, cx, cy + s * 0.95)
    ctx.close_path()


def drop(ctx, cx, cy, r):
    """Water drop pointing up, round part centred on (cx, cy)."""
    ctx.move_to(cx, cy - r * 2.1)
    ctx.curve_to(cx + r * 0.3, cy - r * 1.3, cx + r, cy - r * 0.7, cx + r, cy)
    ctx.arc(cx, cy, r, 0, math.pi)
    ctx.curve_to(cx - r, cy - r * 0.7, cx - r * 0.3, cy - r * 1.3, cx, cy - r * 2.1)
    ctx.close_path()


def lilypad(ctx, cx, cy, rx, ry, notch=0.42, notch_dir=-math.pi / 2 + 0.35):
    """An ellipse with a wedge cut towards its centre (the lily pad notch)."""
    half = notch / 2
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(rx, ry)
    ctx.move_to(0.12 * math.cos(notch_dir), 0.12 * math.sin(notch_dir))
    ctx.arc(0, 0, 1, notch_dir + half, notch_dir - half + TAU)
    ctx.close_path()
    ctx.restore()


# ---------------------------------------------------------------- paint
def linear(x0, y0, x1, y1, stops):
    g = cairo.LinearGradient(x0, y0, x1, y1)
    for off, c in stops:
        g.add_color_stop_rgba(off, *c)
    return g


def radial(cx, cy, r0, r1, stops, fx=None, fy=None):
    g = cairo.RadialGradient(cx if fx is None else fx, cy if fy is None else fy, r0, cx, cy, r1)
    for off, c in stops:
        g.add_color_stop_rgba(off, *c)
    return g


def set_paint(ctx, paint):
    if isinstance(paint, cairo.Pattern):
        ctx.set_source(paint)
    else:
        ctx.set_source_rgba(*paint)


def fill(ctx, path_fn, paint, preserve=False):
    ctx.new_path()
    path_fn(ctx)
    set_paint(ctx, paint)
    if preserve:
        ctx.fill_preserve()
    else:
        ctx.fill()


def stroke(ctx, path_fn, colour, width=LINE, cap=cairo.LINE_CAP_ROUND):
    ctx.new_path()
    path_fn(ctx)
    ctx.set_line_width(width)
    ctx.set_line_cap(cap)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    set_paint(ctx, colour)
    ctx.stroke()


def outlined(ctx, path_fn, paint, outline=None, width=LINE, base=None):
    """Fill a shape and draw its outline outside it (stroke at double width first,
    then the fill on top) so the line never eats into the shape."""
    if outline is None:
        outline = outline_of(base if base is not None else (paint if not isinstance(paint, cairo.Pattern) else (0.5, 0.5, 0.5, 1)))
    stroke(ctx, path_fn, outline, width * 2)
    fill(ctx, path_fn, paint)


def group_outlined(ctx, parts, outline, width=LINE):
    """Several shapes sharing one silhouette outline: outline every part first,
    then fill them all, so inner joins are seamless."""
    for path_fn, _ in parts:
        stroke(ctx, path_fn, outline, width * 2)
    for path_fn, paint in parts:
        fill(ctx, path_fn, paint)


def body_gradient(base, y0, y1, light=0.28, dark=0.18):
    """The standard soft top-lit body shading."""
    return linear(0, y0, 0, y1, [(0.0, tint(base, light)), (0.55, base), (1.0, shade(base, dark))])


def shine(ctx, cx, cy, rx, ry, rot=-0.5, a=0.55):
    """A glossy highlight blob."""
    fill(ctx, lambda c: ellipse(c, cx, cy, rx, ry, rot), alpha(WHITE, a))


def soft_shadow(ctx, cx, cy, rx, ry, a=0.22):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(rx, ry)
    g = radial(0, 0, 0, 1, [(0.0, (0.1, 0.12, 0.25, a)), (0.7, (0.1, 0.12, 0.25, a * 0.6)), (1.0, (0.1, 0.12, 0.25, 0))])
    ctx.set_source(g)
    ctx.arc(0, 0, 1, 0, TAU)
    ctx.fill()
    ctx.restore()


def glow(ctx, cx, cy, r, colour, a=0.6):
    g = radial(cx, cy, 0, r, [(0.0, alpha(colour, a)), (1.0, alpha(colour, 0.0))])
    ctx.set_source(g)
    ctx.new_path()
    ctx.arc(cx, cy, r, 0, TAU)
    ctx.fill()


def sparkle(ctx, cx, cy, r, colour=WHITE, a=1.0):
    """Four-pointed twinkle."""
    ctx.new_path()
    ctx.move_to(cx, cy - r)
    for k in range(4):
        ang = -math.pi / 2 + k * math.pi / 2
        nx, ny = cx + math.cos(ang + math.pi / 2) * r, cy + math.sin(ang + math.pi / 2) * r
        ctx.curve_to(cx + math.cos(ang) * r * 0.12, cy + math.sin(ang) * r * 0.12,
                     cx + math.cos(ang + math.pi / 2) * r * 0.12, cy + math.sin(ang + math.pi / 2) * r * 0.12, nx, ny)
    ctx.close_path()
    ctx.set_source_rgba(colour[0], colour[1], colour[2], a)
    ctx.fill()


def line(ctx, pts, colour, width, smooth=False):
    def p(c):
        if smooth:
            smooth_open(c, pts)
        else:
            c.move_to(*pts[0])
            for q in pts[1:]:
                c.line_to(*q)
    stroke(ctx, p, colour, width)
