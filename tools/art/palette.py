"""The shared colour palette: every sprite picks its colours from here so the
whole game reads as one family (bright, warm, slightly pastel)."""


def rgb(hexstr, alpha=1.0):
    """'#rrggbb' -> (r, g, b, a) floats for cairo."""
    h = hexstr.lstrip('#')
    return (int(h[0:2], 16) / 255.0, int(h[2:4], 16) / 255.0, int(h[4:6], 16) / 255.0, alpha)


def mix(a, b, t):
    """Linear blend of two colours (t=0 -> a, t=1 -> b)."""
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(4))


def shade(c, t=0.35):
    """Darker version, pulled slightly toward a cool ink so outlines stay soft."""
    ink = (0.16, 0.13, 0.26, c[3])
    return mix(c, ink, t)


def tint(c, t=0.35):
    """Lighter version, toward warm white."""
    return mix(c, (1.0, 0.99, 0.94, c[3]), t)


def alpha(c, a):
    return (c[0], c[1], c[2], a)


def outline_of(c):
    """The outline colour used for a fill: a deep shade of the same hue."""
    return shade(c, 0.62)


# Core hues.
WHITE = rgb('#ffffff')
CREAM = rgb('#fff6df')
INK = rgb('#2e2545')          # darkest line colour (eyes, text outline)
SHADOW = rgb('#1b2440', 0.22)  # soft ground shadows

GREEN = rgb('#5fd35a')
GREEN_LIGHT = rgb('#a8ef7c')
GREEN_DARK = rgb('#2f9a4a')
LEAF = rgb('#49c06a')
LEAF_DARK = rgb('#2a8a56')
LIME = rgb('#c6f26b')

TEAL = rgb('#37c6c9')
WATER = rgb('#3fb6e8')
WATER_DEEP = rgb('#2b7fcf')
WATER_LIGHT = rgb('#a9ecff')

SKY_TOP = rgb('#6cc8ff')
SKY_BOTTOM = rgb('#d9f6ff')
SUNSET = rgb('#ffb36b')

YELLOW = rgb('#ffd23f')
GOLD = rgb('#f7b81f')
GOLD_DARK = rgb('#c8820e')
ORANGE = rgb('#ff9a3c')
CORAL = rgb('#ff6f61')
RED = rgb('#f0484e')
PINK = rgb('#ff8fc0')
PINK_LIGHT = rgb('#ffc8e0')
PURPLE = rgb('#9b6cf0')
PURPLE_LIGHT = rgb('#c9b1ff')
BLUE = rgb('#4d8df5')
BLUE_LIGHT = rgb('#9cc6ff')
RUBY = rgb('#ff3b6b')
RUBY_DARK = rgb('#b3124a')

WOOD = rgb('#c98a4b')
WOOD_LIGHT = rgb('#e6b077')
WOOD_DARK = rgb('#8a5530')
STONE = rgb('#a9b4c2')
STONE_LIGHT = rgb('#d5dde6')
STONE_DARK = rgb('#6f7b8c')
GREY = rgb('#b8bfc9')
GREY_DARK = rgb('#7d8593')

# Rarity colours used by the store borders.
RARITY = {
    'common': rgb('#9aa6b5'),
    'rare': rgb('#3f9bff'),
    'epic': rgb('#a45cf4'),
    'legendary': rgb('#ffb21e'),
}
