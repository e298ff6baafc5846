"""The frog skins, one per row of the game's skin table (item n is SKINS[n-1]):
a sheet per skin at Sprites/frog_<key> with frames 0-3, and a store and grid
icon at Sprites/Icons/skin_<key>."""
from palette import rgb, WHITE, PINK, GOLD, tint, shade
from frog import Skin, draw_frog, CELL_W, CELL_H, PIVOT, FRAMES
from sheet import Sheet, CENTRE
import shapes as S

SPOTS = [(-30, 10, 7), (-16, -2, 5), (-40, 30, 6), (-2, -30, 4), (22, -26, 3)]
BIG_SPOTS = [(-30, 10, 9), (-12, -4, 6), (-40, 30, 7), (-2, -30, 5), (22, -26, 4)]
SUGAR = [(-34, 6, 2.5), (-20, 16, 2), (-8, -2, 2.5), (-40, 28, 2), (4, -28, 2), (18, -22, 2.5), (-24, -10, 2)]
INK = rgb('#1c1c2a')

# (key, skin) in table order: the key names the sheet, the sprites and the icon.
SKINS = [
    ('green', Skin(rgb('#5fd35a'), rgb('#e4f9a8'), SPOTS[:3], rgb('#3fb14a'))),
    ('blue', Skin(rgb('#4aa3ff'), rgb('#d3f0ff'), SPOTS, rgb('#1c3c8a'))),
    ('red', Skin(rgb('#ff5a5f'), rgb('#ffd9c4'), SPOTS, rgb('#ffe08a'), cheek=rgb('#ffb0a0'))),
    ('desatgreen', Skin(rgb('#8fae8a'), rgb('#e0e8d6'), SPOTS[:3], rgb('#6f8f6c'))),
    ('desatpurple', Skin(rgb('#9b8aae'), rgb('#e6e0ee'), SPOTS, rgb('#7e6f92'))),
    ('candyapple', Skin(rgb('#e8232f'), rgb('#ffe4e0'), [], None, cheek=rgb('#ff9fb0'), features=('gold',),
                        line=rgb('#7a0e16'))),
    ('silver', Skin(rgb('#c3ccd8'), rgb('#f3f6fa'), [], None, cheek=rgb('#ffb8c8'), features=('gold',),
                    line=rgb('#5d687b'))),
    ('gold', Skin(rgb('#ffc933'), rgb('#fff2b3'), [], None, cheek=rgb('#ff9f6b'), features=('gold',),
                  line=rgb('#a9650b'))),
    ('chocolate', Skin(rgb('#7a4a2c'), rgb('#c89a6a'), SPOTS[:3], rgb('#5a3520'), line=rgb('#3d2414'))),
    ('toxicblue', Skin(rgb('#27d3ff'), rgb('#d0fbff'), BIG_SPOTS, rgb('#0a3bb6'))),
    ('toxicorange', Skin(rgb('#ff8a1c'), rgb('#fff0c0'), BIG_SPOTS, INK)),
    ('toxicpink', Skin(rgb('#ff4fb8'), rgb('#ffe0f4'), BIG_SPOTS, rgb('#3a1a5a'))),
    ('toy', Skin(rgb('#ffd23f'), WHITE, [(-30, 10, 8), (-40, 30, 6)], rgb('#ff4a4a'), line=rgb('#9a6a00'))),
    ('pomelocat', Skin(rgb('#ffb27a'), rgb('#fff1e0'), [], rgb('#e07b3a'), cheek=PINK, features=('tiger',),
                       line=rgb('#9a5020'))),
    ('tasselcat', Skin(rgb('#b8a48a'), rgb('#f3ead8'), [], rgb('#6e5a44'), cheek=PINK, features=('tiger',),
                       line=rgb('#4e3e2c'))),
    ('greenpurple', Skin(rgb('#5fd35a'), rgb('#dccbff'), SPOTS, rgb('#8a4fe0'))),
    ('orangeblue', Skin(rgb('#ff9a3c'), rgb('#d3ecff'), SPOTS, rgb('#2f6fe0'))),
    ('orange', Skin(rgb('#ff9a3c'), rgb('#fff0d6'), SPOTS[:3], rgb('#e0731a'))),
    ('purple', Skin(rgb('#a57cf7'), rgb('#efe2ff'), SPOTS, rgb('#ffd54f'))),
    ('redblue', Skin(rgb('#ff5a5f'), rgb('#d3f0ff'), SPOTS, rgb('#2f6fe0'))),
    ('blueberry', Skin(rgb('#5b63d6'), rgb('#f7efe0'), [(-30, 10, 5), (-16, -2, 4), (-40, 30, 4)], rgb('#2c2f8a'))),
    ('toxicgreen', Skin(rgb('#8cff3a'), rgb('#f0ffd0'), BIG_SPOTS, rgb('#1a3a1a'))),
    ('gummycola', Skin(rgb('#9a5428'), rgb('#e0b080'), [], None, cheek=rgb('#ffb08a'), line=rgb('#4a2410'))),
    ('gummygrape', Skin(rgb('#9b4fd6'), rgb('#e4c4ff'), [], None, line=rgb('#4a1a7a'))),
    ('gummylemonlime', Skin(rgb('#c8f03a'), rgb('#fff7a0'), [], None, line=rgb('#5a7a0a'))),
    ('gummysour', Skin(rgb('#ff6f91'), rgb('#fff0a0'), SUGAR, WHITE, line=rgb('#9a1a40'))),
    ('negative', Skin(rgb('#a02ca5'), rgb('#1b063f'), SPOTS[:3], rgb('#c04eb5'), cheek=rgb('#00b05f'),
                      line=rgb('#f0e8ff'))),
    ('bluetoy', Skin(rgb('#4ea4ff'), WHITE, [(-30, 10, 8), (-40, 30, 6)], rgb('#ffd23f'), line=rgb('#1c3c8a'))),
    ('redtoy', Skin(rgb('#ff4a4a'), WHITE, [(-30, 10, 8), (-40, 30, 6)], rgb('#4aa3ff'), line=rgb('#8a1c1c'))),
    ('twotone', Skin(rgb('#5fd35a'), rgb('#ffe9a8'), [], None, limb=rgb('#3a7bd5'))),
    ('robot', Skin(rgb('#aeb9c9'), rgb('#e3e9f2'), [], None, eye_style='robot', features=('robot',),
                   line=rgb('#4b5568'))),
    ('cool', Skin(rgb('#3dd6c6'), rgb('#d8fff6'), SPOTS[:2], rgb('#22a99f'), eye_style='cool', features=('cool',))),
]

ICON = 192


def badge(ctx, w, h, colour):
    """The round backing every cosmetics icon shares."""
    S.fill(ctx, lambda c: S.circle(c, w / 2, h / 2, w / 2 - 8),
           S.radial(w / 2, h / 2, 8, w / 2, [(0, tint(colour, 0.55)), (1, tint(colour, 0.15))]))
    S.stroke(ctx, lambda c: S.circle(c, w / 2, h / 2, w / 2 - 8), shade(colour, 0.25), 5)


def frog_in_icon(ctx, w, h, skin, extra=None):
    """The idle frog scaled into an icon, with an optional drawing in its frame (a costume)."""
    scale = 0.78
    ctx.save()
    ctx.translate((w - CELL_W * scale) / 2, (h - CELL_H * scale) / 2 + 10)
    ctx.scale(scale, scale)
    ctx.save()
    draw_frog(ctx, skin, 0)
    ctx.restore()
    if extra:
        ctx.save()
        extra(ctx)
        ctx.restore()
    ctx.restore()


def draw_icon(ctx, w, h, skin):
    badge(ctx, w, h, skin.body)
    frog_in_icon(ctx, w, h, skin)


def build(registry):
    for key, skin in SKINS:
        sheet = Sheet('Sprites/frog_%s' % key)
        for f in FRAMES:
            sheet.add('frog_%s_%d' % (key, f), CELL_W, CELL_H, lambda ctx, w, h, s=skin, f=f: draw_frog(ctx, s, f), PIVOT)
        sheet.save(registry, 'skins')
        Sheet('Sprites/Icons/skin_%s' % key).add('skin_%s_icon' % key, ICON, ICON,
                                                 lambda c, w, h, s=skin: draw_icon(c, w, h, s), CENTRE).save(registry)
