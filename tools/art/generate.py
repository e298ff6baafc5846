#!/usr/bin/python3
"""Regenerates every sprite, sound and song under assets/.

    /usr/bin/python3 tools/art/generate.py [--out DIR] [--only MODULE ...]

Debian's python3-cairo is needed (it lives in the system interpreter, hence
/usr/bin/python3). Output is deterministic: the same sources give the same
files, so the committed assets only change when the drawing code does."""
import argparse
import importlib
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from sheet import Registry  # noqa: E402

# In build order; each module has build(registry).
MODULES = ['skins', 'costumes', 'level', 'hazards', 'pickups', 'particles', 'backgrounds', 'transitions',
           'ui', 'icons', 'home', 'store', 'trails', 'sfx', 'music']


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument('--out', default=os.path.normpath(os.path.join(HERE, '..', '..', 'assets')))
    ap.add_argument('--only', nargs='*', help='build just these modules (the manifest is then not rewritten)')
    args = ap.parse_args()
    reg = Registry(args.out)
    todo = args.only or MODULES
    for name in todo:
        if name not in MODULES:
            sys.exit('unknown module: %s (known: %s)' % (name, ', '.join(MODULES)))
    tty = sys.stdout.isatty()
    for name in todo:
        t0 = time.time()
        importlib.import_module(name).build(reg)
        if tty:
            print('%-12s %5.1f s' % (name, time.time() - t0))
    if not args.only:
        reg.write_manifest()
    if tty:
        n = sum(len(v) for k, v in reg.groups.items() if k in ('sheets', 'sounds', 'music', 'trails'))
        print('wrote %d assets to %s' % (n, args.out))


if __name__ == '__main__':
    main()
