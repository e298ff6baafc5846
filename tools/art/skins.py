"""The frog skins: one sheet per skin at Sprites/frog_<name>, frames 0-3."""
from palette import rgb, PINK, GOLD, tint, shade
from frog import Skin, draw_frog, CELL_W, CELL_H, PIVOT, FRAMES
from sheet import Sheet

SPOTS = [(-30, 10, 7), (-16, -2, 5), (-40, 30, 6), (-2, -30, 4), (22, -26, 3)]

SKINS = {
    'green': Skin(rgb('#5fd35a'), rgb('#e4f9a8'), SPOTS[:3], rgb('#3fb14a')),
    'red': Skin(rgb('#ff5a5f'), rgb('#ffd9c4'), SPOTS, rgb('#ffe08a'), cheek=rgb('#ffb0a0')),
    'blue': Skin(rgb('#4aa3ff'), rgb('#d3f0ff'), SPOTS, rgb('#1c3c8a')),
    'gold': Skin(rgb('#ffc933'), rgb('#fff2b3'), [], None, cheek=rgb('#ff9f6b'), features=('gold',),
                 line=rgb('#a9650b')),
    'pink': Skin(rgb('#ff8fc8'), rgb('#ffe3f1'), [(-30, 10, 6), (-40, 30, 5)], rgb('#ffc2e0'), cheek=rgb('#ff4f9a')),
    'cool': Skin(rgb('#3dd6c6'), rgb('#d8fff6'), SPOTS[:2], rgb('#22a99f'), eye_style='cool', features=('cool',)),
    'zombie': Skin(rgb('#9bc48a'), rgb('#d9e6c3'), [(-30, 12, 8), (-6, 34, 6)], rgb('#7a9c6b'),
                   cheek=rgb('#b88a9a'), eye_style='zombie', features=('zombie',)),
    'robot': Skin(rgb('#aeb9c9'), rgb('#e3e9f2'), [], None, eye_style='robot', features=('robot',),
                  line=rgb('#4b5568')),
    'ninja': Skin(rgb('#3b3f58'), rgb('#6b7190'), [], None, cheek=rgb('#ff7f9a'), features=('ninja',),
                  line=rgb('#171a2a')),
    'dino': Skin(rgb('#58c97a'), rgb('#fff1b8'), [(-30, 8, 6), (-14, 0, 4), (-38, 26, 5)], rgb('#3aa85c'),
                 features=('dino',)),
    'purple': Skin(rgb('#a57cf7'), rgb('#efe2ff'), SPOTS, rgb('#ffd54f')),
    'tiger': Skin(rgb('#ffa63d'), rgb('#fff0d6'), [], rgb('#7a3b16'), features=('tiger',), line=rgb('#8a4514')),
}


def build(registry):
    for name, skin in SKINS.items():
        path = 'Sprites/frog_%s' % name
        sheet = Sheet(path)
        for f in FRAMES:
            sheet.add('frog_%s_%d' % (name, f), CELL_W, CELL_H, lambda ctx, w, h, s=skin, f=f: draw_frog(ctx, s, f), PIVOT)
        sheet.save(registry, 'skins')
