"""Three songs of our own: cheerful marimba / chiptune loops with melody,
bass and light drums, each 30-45 s with a proper ending (a last chord that
rings out), so the playlist can move on to the next song when one ends.

Melodies are composed by rule from each song's chord chart: chord tones on
the strong beats, steps between, phrases in an A A' B A form ending on the
tonic. A seeded generator makes them repeatable."""
import math
import os
import random

import synth as Y
from synth import SR

MAJOR = [0, 2, 4, 5, 7, 9, 11]


class Song:
    def __init__(self, name, bpm, root, chords, seed, lead, rhythm, drums, swing=0.0, bass_style='walk', arp='up',
                 form='long', melody_shift=0):
        self.name = name
        self.melody_shift = melody_shift  # semitones: keeps brighter leads out of the shrill register
        self.form = form          # 'long': A A' B A, 'short': A B A
        self.bpm = bpm
        self.root = root          # MIDI note of the key's tonic
        self.chords = chords      # scale degrees (0 = I) of the bars of one phrase group
        self.seed = seed
        self.lead = lead          # instrument name
        self.rhythm = rhythm      # list of 8-step onset patterns for melody bars
        self.drums = drums        # 'full', 'light', 'soft'
        self.swing = swing
        self.bass_style = bass_style
        self.arp = arp


SONGS = [
    Song('song_01_meadow', 116, 60, [0, 4, 5, 3, 0, 3, 4, 0], 11, 'marimba',
         [[1, 0, 1, 0, 1, 0, 1, 1], [1, 0, 1, 1, 0, 1, 1, 0], [1, 1, 1, 0, 1, 0, 1, 0], [1, 0, 0, 1, 1, 0, 1, 0]], 'full'),
    Song('song_02_pond', 104, 65, [0, 5, 3, 4, 0, 2, 3, 4], 23, 'chip',
         [[1, 0, 1, 1, 1, 0, 1, 0], [1, 1, 0, 1, 0, 1, 1, 0], [1, 0, 1, 0, 1, 1, 1, 1], [1, 0, 1, 0, 1, 0, 0, 0]], 'light',
         swing=0.12, bass_style='bounce', arp='updown', form='short', melody_shift=-12),
    Song('song_03_sunset', 92, 67, [5, 3, 0, 4, 5, 3, 1, 4], 37, 'bell',
         [[1, 0, 0, 1, 1, 0, 1, 0], [1, 0, 1, 0, 1, 0, 0, 0], [1, 1, 1, 0, 1, 0, 1, 0], [1, 0, 0, 0, 1, 0, 1, 0]], 'soft',
         bass_style='long', arp='broken', form='short', melody_shift=-12),
]


def degree_to_midi(root, degree):
    octave, step = divmod(degree, 7)
    return root + 12 * octave + MAJOR[step]


def chord_tones(chord):
    return [chord, chord + 2, chord + 4]


# ---------------------------------------------------------------- composition
def compose_phrase(song, rnd, chords, start_degree, end_on_tonic):
    """One phrase: a list of (step index, scale degree, length in steps)."""
    notes = []
    prev = start_degree
    lo, hi = 7, 16   # melody range in scale degrees above the root octave
    for bar, ch in enumerate(chords):
        pattern = song.rhythm[rnd.randrange(len(song.rhythm))] if bar < len(chords) - 1 else [1, 0, 1, 0, 1, 0, 0, 0]
        onsets = [i for i, on in enumerate(pattern) if on]
        for j, step in enumerate(onsets):
            length = (onsets[j + 1] if j + 1 < len(onsets) else 8) - step
            strong = step in (0, 4)
            if strong:
                cands = [d + 7 * o for d in chord_tones(ch) for o in (0, 1, 2)]
                cands = [d for d in cands if lo <= d <= hi]
                # nearest chord tone, but rarely the same note again: lines should move
                cands.sort(key=lambda d: abs(d - prev) + (2.0 if d == prev else 0.0) + rnd.random() * 2.5)
                deg = cands[0]
            else:
                move = rnd.choice([-2, -1, -1, 1, 1, 2])
                deg = prev + move
                if not lo <= deg <= hi:
                    deg = prev - move   # turn back at the edge of the range
            notes.append((bar * 8 + step, deg, length))
            prev = deg
    if end_on_tonic:
        # the last note lands on the tonic nearest the line
        s, d, l = notes[-1]
        tonic = min((7, 14), key=lambda t: abs(t - d))
        notes[-1] = (s, tonic, 8 - (s % 8) if s % 8 else 8)
    return notes, prev


def arrange(song):
    """Bars: intro (2), A (4), [A' (4),] B (4), A (4), then one closing bar."""
    rnd = random.Random(song.seed)
    c = song.chords
    a_chords, b_chords = c[:4], c[4:]
    a, last = compose_phrase(song, rnd, a_chords, 9, False)
    a2, last = compose_phrase(song, random.Random(song.seed + 1), a_chords, last, True)
    b, last = compose_phrase(song, random.Random(song.seed + 2), b_chords, last, False)
    a3, _ = compose_phrase(song, random.Random(song.seed + 3), a_chords, last, True)
    # A' keeps A's first two bars so the tune is recognisable
    a2 = [n for n in a if n[0] < 16] + [n for n in a2 if n[0] >= 16]
    a3 = [n for n in a if n[0] < 24] + [n for n in a3 if n[0] >= 24]
    if song.form == 'long':
        sections = [(a, a_chords), (a2, a_chords), (b, b_chords), (a3, a_chords)]
    else:
        sections = [(a, a_chords), (b, b_chords), (a3, a_chords)]
    melody = []
    chart = [c[0], c[0]]
    for phrase, chords in sections:
        start = len(chart)
        for (s, d, l) in phrase:
            melody.append((start * 8 + s, d, l))
        chart += chords
    melody.append((len(chart) * 8, 14, 8))   # the closing tonic
    chart += [0]
    return chart, melody


# ---------------------------------------------------------------- instruments
def marimba(f, dur):
    env = Y.perc(min(0.9, 0.35 + 120.0 / f))
    out = Y.tone(f, dur, Y.sine, env)
    Y.mix(out, Y.tone(f * 4.0, dur, Y.sine, Y.perc(0.08)), 0, 0.18)
    if f * 10.0 < 0.45 * SR:   # a partial above Nyquist would alias into a whistle
        Y.mix(out, Y.tone(f * 10.0, min(dur, 0.05), Y.sine, Y.perc(0.02)), 0, 0.05)
    return out


def chip(f, dur):
    return Y.lowpass(Y.tone(f, dur + 0.08, lambda p: Y.soft_square(p, 1.8), Y.adsr(0.01, 0.08, 0.55, 0.08, dur), vibrato=(5.5, 0.005)), 4200)


def bell(f, dur):
    out = Y.tone(f, dur + 0.6, Y.sine, Y.perc(1.1, 0.003))
    Y.mix(out, Y.tone(f * 2.0, dur + 0.3, Y.sine, Y.perc(0.5, 0.003)), 0, 0.3)
    Y.mix(out, Y.tone(f * 3.01, 0.3, Y.sine, Y.perc(0.2, 0.002)), 0, 0.12)
    return out


def bass_note(f, dur, style):
    if style == 'long':
        env = Y.adsr(0.02, 0.2, 0.7, 0.15, dur)
        return Y.lowpass(Y.tone(f, dur + 0.15, Y.triangle, env), 900)
    env = Y.adsr(0.005, 0.12, 0.45, 0.06, dur * 0.85)
    out = Y.tone(f, dur + 0.06, Y.triangle, env)
    Y.mix(out, Y.tone(f, dur + 0.06, Y.sine, env), 0, 0.6)
    return Y.lowpass(out, 1200)


def kick():
    return Y.tone(lambda t: 50 + 90 * math.exp(-t * 30), 0.25, Y.sine, Y.perc(0.22, 0.002))


def snare(seed, soft=False):
    n = Y.noise(0.18, seed, Y.perc(0.14 if not soft else 0.09, 0.001))
    n = Y.lowpass(Y.highpass(n, 900), 6000)
    out = Y.buffer(0.18)
    Y.mix(out, n, 0, 0.7)
    Y.mix(out, Y.tone(190, 0.1, Y.sine, Y.perc(0.07, 0.001)), 0, 0.4)
    return out


def hat(seed):
    return Y.highpass(Y.noise(0.05, seed, Y.perc(0.035, 0.0005)), 6000)


LEADS = {'marimba': marimba, 'chip': chip, 'bell': bell}


# ---------------------------------------------------------------- rendering
def render(song):
    chart, melody = arrange(song)
    step = 60.0 / song.bpm / 2          # an eighth note
    bars = len(chart)
    total = bars * 8 * step + 1.5      # room for the last chord to ring out
    lead_bus = Y.buffer(total)
    back = Y.buffer(total)
    drums = Y.buffer(total)
    lead = LEADS[song.lead]
    cache = {}

    def at(s):
        # swing delays the off-beat eighths a little
        return s * step + (song.swing * step if s % 2 == 1 else 0.0)

    def note(fn, f, dur):
        key = (fn.__name__, round(f, 3), round(dur, 3))
        if key not in cache:
            cache[key] = fn(f, dur)
        return cache[key]

    # melody (from the end of the intro)
    for (s, d, l) in melody:
        f = Y.midi_hz(degree_to_midi(song.root, d) + song.melody_shift)
        Y.mix(lead_bus, note(lead, f, l * step), at(s), 0.55)
    # accompaniment: chord arpeggios on marimba, bass
    for bar, ch in enumerate(chart):
        tones = [degree_to_midi(song.root - 12, t) for t in chord_tones(ch)]
        if bar == bars - 1:
            # the closing bar: one rolled chord, a last kick, and let it ring
            for k, m in enumerate(tones + [tones[0] + 12]):
                Y.mix(back, bell(Y.midi_hz(m), 2.0), at(bar * 8) + k * 0.03, 0.22)
            broot = Y.midi_hz(degree_to_midi(song.root - 24, ch))
            Y.mix(back, Y.lowpass(Y.tone(broot, 2.4, Y.triangle, Y.perc(2.2, 0.01)), 900), at(bar * 8), 0.5)
            Y.mix(drums, kick(), at(bar * 8), 0.6)
            continue
        if song.arp == 'up':
            seq = [0, 1, 2, 3, 0, 1, 2, 3]
        elif song.arp == 'updown':
            seq = [0, 1, 2, 3, 2, 1, 0, 1]
        else:
            seq = [0, 2, 1, 3, 0, 2, 1, 2]
        pitches = tones + [tones[0] + 12]
        for k, idx in enumerate(seq):
            if song.arp == 'broken' and k % 2 == 1:
                continue
            Y.mix(back, note(marimba, Y.midi_hz(pitches[idx]), step * 1.5), at(bar * 8 + k), 0.16)
        broot = degree_to_midi(song.root - 24, ch)
        fifth = degree_to_midi(song.root - 24, ch + 4)
        if song.bass_style == 'walk':
            pattern = [(0, broot, 2), (2, broot + 12, 1), (3, broot, 1), (4, fifth, 2), (6, broot + 12, 1), (7, fifth, 1)]
        elif song.bass_style == 'bounce':
            pattern = [(0, broot, 1.5), (3, fifth, 1), (4, broot + 12, 1.5), (6, fifth, 1), (7, broot, 1)]
        else:
            pattern = [(0, broot, 4), (4, fifth, 3), (7, broot, 1)]
        for (s, m, l) in pattern:
            Y.mix(back, note(lambda f, d: bass_note(f, d, song.bass_style), Y.midi_hz(m), l * step), at(bar * 8 + s), 0.5)
        # drums (the first intro bar is lighter so the song eases in)
        intro = bar == 0
        for s in range(8):
            t = at(bar * 8 + s)
            if song.drums == 'full':
                if s in (0, 4) or (s == 7 and bar % 4 == 3):
                    Y.mix(drums, kick(), t, 0.7)
                if s in (2, 6) and not intro:
                    Y.mix(drums, snare(bar * 8 + s), t, 0.32)
                Y.mix(drums, hat(bar * 8 + s), t, 0.16 if s % 2 == 0 else 0.09)
            elif song.drums == 'light':
                if s in (0, 5):
                    Y.mix(drums, kick(), t, 0.6)
                if s in (4,) and not intro:
                    Y.mix(drums, snare(bar * 8 + s, True), t, 0.25)
                if s % 2 == 1:
                    Y.mix(drums, hat(bar * 8 + s), t, 0.12)
            else:
                if s == 0:
                    Y.mix(drums, kick(), t, 0.5)
                if s == 4 and not intro:
                    Y.mix(drums, snare(bar * 8 + s, True), t, 0.16)
                if s in (2, 6):
                    Y.mix(drums, hat(bar * 8 + s), t, 0.08)
    lead_bus = Y.echo(lead_bus, step * 3, 0.28, 0.3)
    out = Y.buffer(total)
    Y.mix(out, lead_bus, 0, 1.0)
    Y.mix(out, back, 0, 1.0)
    Y.mix(out, drums, 0, 0.8)
    # a gentle fade over the last second so the ring-out ends in silence
    n = len(out)
    fl = int(1.2 * SR)
    for i in range(fl):
        out[n - fl + i] *= (1 - i / fl) ** 2
    return Y.fade(out, 0.01, 0.05)


def build(registry):
    for song in SONGS:
        path = 'Music/' + song.name
        Y.write_wav(os.path.join(registry.root, path + '.wav'), render(song), 0.82)
        registry.add('music', path)
