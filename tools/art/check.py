#!/usr/bin/python3
"""Checks the generated assets against the conventions the game relies on.
Prints one line per problem and exits 1 if there is any.

    /usr/bin/python3 tools/art/check.py [--assets DIR]"""
import argparse
import json
import os
import re
import struct
import sys
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
ITEM = re.compile(r'^[a-z]+_[a-z]+$')


def png_size(path):
    with open(path, 'rb') as f:
        head = f.read(24)
    if head[:8] != b'\x89PNG\r\n\x1a\n':
        raise ValueError('not a PNG')
    return struct.unpack('>II', head[16:24])


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--assets', default=os.path.normpath(os.path.join(HERE, '..', '..', 'assets')))
    args = ap.parse_args()
    root = args.assets
    problems = []
    man = json.load(open(os.path.join(root, 'manifest.json')))
    sheets = {}
    for path in man['sheets']:
        png, js = os.path.join(root, path + '.png'), os.path.join(root, path + '.sheet.json')
        if not (os.path.exists(png) and os.path.exists(js)):
            problems.append('%s: missing png or sheet.json' % path)
            continue
        w, h = png_size(png)
        data = json.load(open(js))
        if data.get('pixelsPerUnit') != 128:
            problems.append('%s: pixelsPerUnit is not 128' % path)
        if not data.get('sprites'):
            problems.append('%s: no sprites' % path)
        for s in data.get('sprites', []):
            x, y, sw, sh = s['rect']
            if x < 0 or y < 0 or x + sw > w or y + sh > h:
                problems.append('%s: %s rect outside the image' % (path, s['name']))
            if not all(0.0 <= p <= 1.0 for p in s['pivot']):
                problems.append('%s: %s pivot outside the rect' % (path, s['name']))
        sheets[path] = data['sprites']
    # skins and costumes: four frames named <a>_<b>_<n>, all in one shared cell
    cell = None
    for kind in ('skins', 'costumes'):
        for path in man[kind]:
            stem = os.path.basename(path)
            if not path.startswith('Sprites/') or not ITEM.match(stem):
                problems.append('%s: not at Sprites/<a>_<b>' % path)
            names = [s['name'] for s in sheets.get(path, [])]
            if names != ['%s_%d' % (stem, n) for n in range(4)]:
                problems.append('%s: frames are %s' % (path, names))
            for s in sheets.get(path, []):
                this = (s['rect'][2], s['rect'][3], tuple(s['pivot']))
                cell = cell or this
                if this != cell:
                    problems.append('%s: %s cell %s differs from %s' % (path, s['name'], this, cell))
    for path in man['decorations']:
        names = [s['name'] for s in sheets.get(path, [])]
        if not names or names[0] != os.path.basename(path) + '_0':
            problems.append('%s: first sprite is not %s_0' % (path, os.path.basename(path)))
    for path in man['trails']:
        meta = json.load(open(os.path.join(root, path + '.trail.json')))
        if meta['texture'] not in sheets:
            problems.append('%s: texture %s not in the manifest' % (path, meta['texture']))
        if meta['particles'] is not None:
            if meta['particles'] not in sheets:
                problems.append('%s: particles %s not in the manifest' % (path, meta['particles']))
            else:
                tiles = sheets[meta['particles']]
                w, h = png_size(os.path.join(root, meta['particles'] + '.png'))
                tw, th = tiles[0]['rect'][2], tiles[0]['rect'][3]
                if (w, h) != (tw * meta['xSize'], th * meta['ySize']) or len(tiles) != meta['xSize'] * meta['ySize']:
                    problems.append('%s: particle sheet is not a %dx%d grid' % (path, meta['xSize'], meta['ySize']))
    for kind, lo, hi in (('sounds', 0.01, 1.0), ('music', 30.0, 45.0)):
        for path in man[kind]:
            with wave.open(os.path.join(root, path + '.wav')) as w:
                secs = w.getnframes() / float(w.getframerate())
                fmt = (w.getnchannels(), w.getsampwidth(), w.getframerate())
                frames = w.readframes(w.getnframes())
            if fmt != (1, 2, 22050):
                problems.append('%s: format %s, want mono 16-bit 22050 Hz' % (path, fmt))
            if not lo <= secs <= hi:
                problems.append('%s: %.2f s, want %.0f-%.0f s' % (path, secs, lo, hi))
            peak = max(abs(v) for v in struct.unpack('<%dh' % (len(frames) // 2), frames))
            if peak >= 32767:
                problems.append('%s: clips' % path)
    total = sum(os.path.getsize(os.path.join(d, f)) for d, _, fs in os.walk(root) for f in fs)
    if total > 15 * 1024 * 1024:
        problems.append('assets total %.1f MB, over 15 MB' % (total / 1048576.0))
    for p in problems:
        print(p)
    print('%d sheets, %d sounds, %d songs, %.1f MB: %s' % (len(sheets), len(man['sounds']), len(man['music']), total / 1048576.0,
                                                         'ok' if not problems else '%d problems' % len(problems)))
    sys.exit(1 if problems else 0)


if __name__ == '__main__':
    main()
