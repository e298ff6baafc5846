"""Writes the home room's decoration templates (content/templates/decorations)
and the home page (content/templates/metagame/HomePage) from one table, so
every decoration of the catalogue has a template whose id, footprint and look
match its bar button.

A decoration stands on a grid of CELL-unit cells, anchored at its lower-left
cell. Its sprite is scaled to its footprint's width and stands on the
footprint's bottom edge, centred on it; a flip shows the mirrored variant, so a
wide item turns in place. Run from the repository root: python3 tools/content/home.py"""
import json
import os

CELL = 0.5
# The home camera's half-height in world units: a dragged copy under the page's
# canvas is scaled back to its size in the room.
HOME_CAMERA_SIZE = 9
PPU = 128
ROOT = os.path.join(os.path.dirname(__file__), '..', '..')

# id (catalogue order), file name, display name, width in cells, type, category, description
DECORATIONS = [
    (1, 'rug', 'Rug', 2, 'Platform', 'Misc', 'A soft rug. Chairs and tables stand on it.'),
    (2, 'lamp', 'Lamp', 1, 'Solid', 'Misc', 'A warm light for long evenings.'),
    (3, 'bookshelf', 'Bookshelf', 2, 'Solid', 'Misc', 'Full of stories about flies.'),
    (4, 'armchair', 'Armchair', 2, 'Solid', 'Chair', 'The comfiest seat in the pond.'),
    (5, 'table', 'Table', 2, 'Solid', 'Table', 'Put something nice on top.'),
    (6, 'painting', 'Painting', 2, 'Floating', 'Misc', 'Hangs on the wall.'),
    (7, 'clock', 'Clock', 1, 'Floating', 'Misc', 'Tells the time until the next map.'),
    (8, 'fishbowl', 'Fishbowl', 1, 'Solid', 'Misc', 'A fish that never leaps.'),
    (9, 'radio', 'Radio', 1, 'Solid', 'Misc', 'Plays pond tunes.'),
    (10, 'cactus', 'Cactus', 1, 'Solid', 'Misc', 'Needs no water at all.'),
    (11, 'bed', 'Bed', 2, 'Solid', 'Misc', 'Sweet dreams after a long run.'),
    (12, 'aquarium', 'Aquarium', 2, 'Solid', 'Misc', 'A little pond inside the room.'),
    (13, 'pottedplant', 'Potted Plant', 1, 'Solid', 'Misc', 'A gift to every new frog.'),
    (14, 'trophyshelf', 'Trophy Shelf', 2, 'Platform', 'Misc', 'A wall shelf for your trophies.'),
    (15, 'sofa', 'Sofa', 2, 'Solid', 'Chair', 'Room for the whole family.'),
    (16, 'globe', 'Globe', 1, 'Solid', 'Misc', 'Every pond of the world.'),
    (17, 'beanbag', 'Beanbag', 1, 'Solid', 'Chair', 'Sinks in just right.'),
    (18, 'guitar', 'Guitar', 1, 'Floating', 'Misc', 'Hangs on the wall, ready to play.'),
]


def sprite_size(name):
    with open(os.path.join(ROOT, 'assets', 'Sprites', 'deco_%s.sheet.json' % name)) as f:
        rect = json.load(f)['sprites'][0]['rect']
    return rect[2], rect[3]


def footprint(name, width):
    pw, ph = sprite_size(name)
    scale = round(width * CELL * 0.95 / (pw / PPU), 4)
    height = max(1, round(ph / PPU * scale / CELL))
    return scale, height


def template(entry):
    did, name, title, width, kind, category, description = entry
    scale, height = footprint(name, width)
    sprite = 'Sprites/deco_%s/deco_%s_0' % (name, name)
    order = -12 if kind == 'Platform' and name == 'rug' else -10
    offset = [round((width - 1) * CELL / 2, 4), -CELL / 2]

    def variant(index, flip):
        v = {'name': 'Variant%d' % index, 'position': offset, 'scale': [scale, scale, 1],
             'components': [{'type': 'SpriteRenderer', 'sprite': sprite, 'sortingOrder': order, 'flipX': flip}]}
        if index > 0:
            v['active'] = False
        return v

    return {
        'name': 'Decoration_%s' % title.replace(' ', ''),
        'components': [
            {'type': 'SpriteRenderer', 'sortingOrder': order},
            {'type': 'Iteminfo', 'width': width, 'height': height, 'item_name': title, 'item_description': description,
             'itemId': did, 'itemType': kind, 'itemCategory': category, 'SetCustomFlip': True},
        ],
        'children': [variant(0, False), variant(1, True)],
    }


def rect(size, pos, anchor=(0.5, 0.5)):
    return {'type': 'RectTransform', 'anchorMin': list(anchor), 'anchorMax': list(anchor), 'sizeDelta': list(size),
            'anchoredPosition': list(pos)}


def text(name, size, pos, value, font_size=48, colour='#5a3a1e'):
    return {'name': name, 'components': [rect(size, pos), {'type': 'Text', 'text': value, 'fontSize': font_size,
                                                           'color': colour, 'alignment': 'MiddleCenter',
                                                           'raycastTarget': False}]}


def button(name, size, pos, label, sprite='Sprites/UI/buttons/button_green'):
    return {'name': name, 'components': [rect(size, pos), {'type': 'Image', 'sprite': sprite, 'imageType': 'Sliced'},
                                         {'type': 'Button'}],
            'children': [text('Text', size, (0, 0), label, 52, '#ffffff')]}


def bar_button(entry, index):
    did, name = entry[0], entry[1]
    return {
        'name': 'Decoration%d' % did,
        'components': [rect((150, 150), (0, 0)),
                       {'type': 'Image', 'sprite': 'Sprites/UI/panels/panel_inset', 'imageType': 'Sliced'},
                       {'type': 'DragItemUI', 'itemPrefab': 'templates/decorations/%s' % template(entry)['name'],
                        'decorationItemId': did, 'scaleMultiplier': round(1920 / (2 * HOME_CAMERA_SIZE), 2)}],
        'children': [
            {'name': 'Icon', 'components': [rect((120, 120), (0, 0)),
                                            {'type': 'Image', 'sprite': 'Sprites/deco_%s/deco_%s_0' % (name, name),
                                             'raycastTarget': False}]},
            {'name': 'Image_Amount', 'components': [rect((56, 56), (52, -52)),
                                                    {'type': 'Image', 'sprite': 'Sprites/UI/panels/panel',
                                                     'imageType': 'Sliced', 'raycastTarget': False}],
             'children': [text('Text_Amount', (56, 56), (0, 0), '0', 34)]},
        ],
    }


def home_page():
    return {
        'name': 'HomePage',
        'components': [{'type': 'Canvas', 'sortingOrder': 15}, {'type': 'RectTransform'}],
        'children': [
            {'name': 'MainLayout', 'components': [rect((1080, 1920), (0, 0))], 'children': [
                button('DecorateButton', (420, 130), (-230, -760), 'Decorate'),
                button('SaveButton', (420, 130), (230, -760), 'Save'),
            ]},
            {'name': 'DecorateLayout', 'active': False, 'components': [rect((1080, 1920), (0, 0))], 'children': [
                {'name': 'InfoPanel', 'components': [rect((900, 170), (0, 700)),
                                                     {'type': 'Image', 'sprite': 'Sprites/UI/panels/panel',
                                                      'imageType': 'Sliced', 'raycastTarget': False}],
                 'children': [text('ItemInfo', (860, 150), (0, 0), '', 40)]},
                button('DoneButton', (420, 130), (0, -620), 'Done'),
                {'name': 'DecorationBar', 'components': [rect((1040, 330), (0, -820)),
                                                         {'type': 'GridLayoutGroup', 'cellSize': [150, 150],
                                                          'spacing': [8, 8], 'constraintCount': 6,
                                                          'childAlignment': 'MiddleCenter'}],
                 'children': [bar_button(e, i) for i, e in enumerate(DECORATIONS)]},
            ]},
        ],
    }


def write(path, doc):
    full = os.path.join(ROOT, 'content', path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, 'w') as f:
        json.dump(doc, f, indent=4)
        f.write('\n')


def main():
    for entry in DECORATIONS:
        t = template(entry)
        write('templates/decorations/%s.template.json' % t['name'], t)
    write('templates/metagame/HomePage.template.json', home_page())


if __name__ == '__main__':
    main()
