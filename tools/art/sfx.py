"""Sound effects: short (under a second), soft-edged, each normalised below
full scale so none clips."""
import math
import os

import synth as Y
from synth import SR

PEAK = 0.8


def jump():
    f = lambda t: 320 + 700 * (t / 0.22) ** 0.7
    a = Y.tone(f, 0.24, lambda p: Y.soft_square(p, 1.6), Y.perc(0.24, 0.006))
    b = Y.tone(lambda t: f(t) * 2, 0.24, Y.sine, Y.perc(0.15, 0.006))
    out = Y.buffer(0.26)
    Y.mix(out, a, 0, 0.7)
    Y.mix(out, b, 0, 0.25)
    return Y.lowpass(out, 5000)


def landing():
    thud = Y.tone(lambda t: 150 * math.exp(-t * 9) + 55, 0.2, Y.sine, Y.perc(0.18, 0.002))
    pat = Y.lowpass(Y.noise(0.08, 2, Y.perc(0.06, 0.001)), 1800)
    out = Y.buffer(0.22)
    Y.mix(out, thud, 0, 1.0)
    Y.mix(out, pat, 0, 0.5)
    return out


def hit_wall():
    out = Y.buffer(0.3)
    for ratio, g, d in ((1.0, 1.0, 0.25), (2.76, 0.45, 0.12), (5.4, 0.2, 0.06)):
        Y.mix(out, Y.tone(lambda t, r=ratio: 200 * r * (1 + 0.3 * math.exp(-t * 40)), 0.3, Y.sine, Y.perc(d, 0.001)), 0, g)
    Y.mix(out, Y.lowpass(Y.noise(0.03, 3, Y.perc(0.02, 0.0005)), 3000), 0, 0.4)
    return out


def death():
    f = lambda t: 620 * math.exp(-t * 2.0) + 90
    a = Y.tone(f, 0.9, lambda p: Y.soft_square(p, 1.8), Y.adsr(0.01, 0.1, 0.7, 0.35, 0.5), vibrato=(7.0, 0.04))
    return Y.lowpass(a, 3000)


def coin():
    out = Y.buffer(0.45)
    for k, (m, start) in enumerate(((83, 0.0), (88, 0.07))):
        f = Y.midi_hz(m)
        Y.mix(out, Y.tone(f, 0.38, lambda p: Y.soft_square(p, 1.2), Y.perc(0.35, 0.002)), start, 0.5)
        Y.mix(out, Y.tone(f * 2, 0.3, Y.sine, Y.perc(0.2, 0.002)), start, 0.25)
    return out


def combo():
    out = Y.buffer(0.7)
    for k, m in enumerate((84, 88, 91, 96)):
        f = Y.midi_hz(m)
        Y.mix(out, Y.tone(f, 0.45, Y.sine, Y.perc(0.4, 0.002)), k * 0.06, 0.5)
        Y.mix(out, Y.tone(f * 3, 0.2, Y.sine, Y.perc(0.12, 0.002)), k * 0.06, 0.12)
    return Y.echo(out, 0.09, 0.3, 0.3)


def button_click():
    a = Y.tone(lambda t: 1400 - 3000 * t, 0.07, Y.sine, Y.perc(0.05, 0.001))
    b = Y.lowpass(Y.noise(0.02, 5, Y.perc(0.012, 0.0005)), 4000)
    out = Y.buffer(0.08)
    Y.mix(out, a, 0, 0.8)
    Y.mix(out, b, 0, 0.3)
    return out


def purchase():
    out = Y.buffer(0.85)
    Y.mix(out, Y.highpass(Y.noise(0.08, 7, Y.perc(0.07, 0.001)), 2500), 0, 0.35)
    Y.mix(out, Y.tone(lambda t: 900 - 400 * t, 0.05, Y.sine, Y.perc(0.04, 0.001)), 0.0, 0.3)
    for m in (88, 92, 95, 100):
        f = Y.midi_hz(m)
        Y.mix(out, Y.tone(f, 0.7, Y.sine, Y.perc(0.65, 0.003)), 0.08, 0.3)
        Y.mix(out, Y.tone(f * 2.01, 0.4, Y.sine, Y.perc(0.3, 0.003)), 0.08, 0.08)
    return out


def level_up():
    out = Y.buffer(1.0)
    notes = (72, 76, 79, 84)
    for k, m in enumerate(notes):
        f = Y.midi_hz(m)
        Y.mix(out, Y.tone(f, 0.25, lambda p: Y.soft_square(p, 1.4), Y.perc(0.22, 0.004)), k * 0.09, 0.4)
    for m in (72, 76, 79, 84):
        Y.mix(out, Y.tone(Y.midi_hz(m), 0.62, Y.triangle, Y.adsr(0.02, 0.1, 0.6, 0.3, 0.3), vibrato=(5.5, 0.006)), 0.36, 0.22)
    return Y.lowpass(Y.echo(out, 0.11, 0.25, 0.25), 6000)


def chomp():
    out = Y.buffer(0.32)
    for start in (0.0, 0.13):
        n = Y.lowpass(Y.noise(0.09, int(start * 100) + 11, Y.perc(0.07, 0.001)), 1600)
        Y.mix(out, n, start, 0.8)
        Y.mix(out, Y.tone(lambda t: 180 * math.exp(-t * 20) + 70, 0.1, Y.sine, Y.perc(0.08, 0.001)), start, 0.7)
    return out


def arrow_shoot():
    out = Y.buffer(0.35)
    swish = Y.noise(0.22, 13, Y.adsr(0.01, 0.05, 0.6, 0.15, 0.05))
    swish = Y.lowpass(swish, lambda t: 5000 * math.exp(-t * 8) + 400)
    Y.mix(out, swish, 0, 0.7)
    Y.mix(out, Y.tone(lambda t: 260 + 40 * math.exp(-t * 30), 0.3, Y.triangle, Y.perc(0.25, 0.001), vibrato=(24, 0.01)), 0, 0.35)
    return out


def splash():
    out = Y.buffer(0.7)
    body = Y.noise(0.55, 17, Y.adsr(0.01, 0.15, 0.4, 0.35, 0.1))
    body = Y.lowpass(body, lambda t: 3500 * math.exp(-t * 4) + 300)
    Y.mix(out, body, 0, 0.9)
    for k, (st, f0) in enumerate(((0.08, 600), (0.17, 800), (0.26, 520), (0.33, 950))):
        Y.mix(out, Y.tone(lambda t, f0=f0: f0 * (1 + 2.5 * t / 0.06), 0.06, Y.sine, Y.perc(0.06, 0.002)), st, 0.25)
    return out


def revive():
    out = Y.buffer(1.0)
    for k, m in enumerate((67, 71, 74, 79, 83, 86)):
        f = Y.midi_hz(m)
        env = Y.adsr(0.02, 0.15, 0.5, 0.4, 0.35 - k * 0.03)
        Y.mix(out, Y.tone(f, 0.8, Y.sine, lambda t, e=env: e(t) * (0.75 + 0.25 * math.sin(Y.TAU * 9 * t))), k * 0.07, 0.3)
    Y.mix(out, Y.highpass(Y.noise(0.9, 19, Y.adsr(0.3, 0.2, 0.3, 0.3, 0.3)), 5000), 0, 0.08)
    return Y.echo(out, 0.13, 0.3, 0.3)


def popup_open():
    a = Y.tone(lambda t: 380 + 900 * (t / 0.12), 0.14, Y.sine, Y.perc(0.13, 0.004))
    return a


SOUNDS = [jump, landing, hit_wall, death, coin, combo, button_click, purchase, level_up, chomp, arrow_shoot, splash,
          revive, popup_open]


def build(registry):
    for fn in SOUNDS:
        path = 'Sounds/' + fn.__name__
        buf = Y.fade(fn(), 0.002, 0.015)
        if len(buf) > SR:
            buf = buf[:SR]
        Y.write_wav(os.path.join(registry.root, path + '.wav'), buf, PEAK)
        registry.add('sounds', path)
