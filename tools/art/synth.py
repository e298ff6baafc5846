"""A tiny synthesiser: oscillators, envelopes, a few filters and mixing into
float buffers, written as 16-bit mono WAV. Pure Python (math + wave)."""
import math
import os
import random
import struct
import wave
from array import array

SR = 22050
TAU = math.pi * 2


def buffer(seconds):
    return array('d', bytes(8 * int(seconds * SR)))


def midi_hz(m):
    return 440.0 * 2 ** ((m - 69) / 12.0)


def mix(dst, src, start=0.0, gain=1.0):
    """Add src into dst from start (seconds); clips nothing, just stops at the end."""
    i0 = int(start * SR)
    n = min(len(src), len(dst) - i0)
    for i in range(max(0, -i0), n):
        dst[i0 + i] += src[i] * gain


# ---------------------------------------------------------------- oscillators
def tone(freq, seconds, wave_fn, env, vibrato=(0.0, 0.0), sweep=None):
    """freq: Hz or a function of t; env(t) gives the amplitude."""
    n = int(seconds * SR)
    out = array('d', bytes(8 * n))
    phase = 0.0
    vib_rate, vib_depth = vibrato
    for i in range(n):
        t = i / SR
        f = freq(t) if callable(freq) else freq
        if vib_depth:
            f *= 1.0 + vib_depth * math.sin(TAU * vib_rate * t)
        phase += f / SR
        out[i] = wave_fn(phase) * env(t)
    return out


def sine(p):
    return math.sin(TAU * p)


def triangle(p):
    x = p % 1.0
    return 4 * x - 1 if x < 0.5 else 3 - 4 * x


def soft_square(p, k=2.2):
    # a rounded square: chiptune colour without the harsh edges
    return math.tanh(k * math.sin(TAU * p)) / math.tanh(k)


def pulse25(p):
    return math.tanh(2.0 * (math.sin(TAU * p) + 0.7 * math.sin(TAU * 2 * p + 0.5))) * 0.8


def noise(seconds, seed, env):
    rnd = random.Random(seed)
    n = int(seconds * SR)
    out = array('d', bytes(8 * n))
    for i in range(n):
        out[i] = (rnd.random() * 2 - 1) * env(i / SR)
    return out


# ---------------------------------------------------------------- envelopes
def adsr(a, d, s, r, length):
    """Attack, decay, sustain level, release; the note is held for `length` s."""
    def env(t):
        if t < a:
            return t / a if a > 0 else 1.0
        if t < a + d:
            return 1.0 - (1.0 - s) * (t - a) / d
        if t < length:
            return s
        if t < length + r:
            return s * (1.0 - (t - length) / r)
        return 0.0
    return env


def perc(decay, attack=0.004):
    """Percussive: quick rise, exponential fall (decay = time to about -60 dB)."""
    k = 6.9 / decay

    def env(t):
        if t < attack:
            return t / attack
        return math.exp(-k * (t - attack))
    return env


# ---------------------------------------------------------------- filters
def lowpass(buf, cutoff):
    """One-pole low-pass; cutoff in Hz or a function of t."""
    out = array('d', bytes(8 * len(buf)))
    y = 0.0
    for i, x in enumerate(buf):
        fc = cutoff(i / SR) if callable(cutoff) else cutoff
        a = 1.0 - math.exp(-TAU * fc / SR)
        y += a * (x - y)
        out[i] = y
    return out


def highpass(buf, cutoff):
    low = lowpass(buf, cutoff)
    return array('d', (x - l for x, l in zip(buf, low)))


def echo(buf, delay, feedback, wet):
    d = int(delay * SR)
    out = array('d', buf)
    for i in range(d, len(out)):
        out[i] += out[i - d] * feedback
    return array('d', (b * (1 - wet) + o * wet for b, o in zip(buf, out)))


def fade(buf, fade_in=0.004, fade_out=0.02):
    n = len(buf)
    fi, fo = int(fade_in * SR), int(fade_out * SR)
    for i in range(min(fi, n)):
        buf[i] *= i / fi
    for i in range(min(fo, n)):
        buf[n - 1 - i] *= i / fo
    return buf


# ---------------------------------------------------------------- output
def normalise(buf, peak=0.85):
    m = max(1e-9, max(abs(x) for x in buf))
    g = peak / m
    return array('d', (x * g for x in buf))


def write_wav(path, buf, peak=0.85):
    buf = normalise(buf, peak)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    data = array('h', (int(max(-32767, min(32767, round(x * 32767)))) for x in buf))
    if data.itemsize != 2:
        raise RuntimeError('unexpected sample width')
    if struct.pack('=h', 1) != struct.pack('<h', 1):
        data.byteswap()
    with wave.open(path, 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(data.tobytes())
