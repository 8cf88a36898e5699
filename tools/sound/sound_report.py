#!/usr/bin/env python3
"""Prints the loudness and the strongest low frequency of a WAV file written by
`groundworks --headless --audio-out FILE.wav`, segment by segment (standard library only).

    tools/sound/sound_report.py FILE.wav [SEGMENT_SECONDS] [LOW_HZ HIGH_HZ]

Each line: the segment's start, its RMS and peak (full scale = 1), and the frequency with the
most energy between LOW_HZ and HIGH_HZ (default 30..1000), found on a decimated copy.
"""
import math
import struct
import sys
import wave


def mono(path):
    with wave.open(path) as w:
        if w.getsampwidth() != 2:
            sys.exit(f"{path}: expected 16-bit samples")
        channels, rate, n = w.getnchannels(), w.getframerate(), w.getnframes()
        raw = w.readframes(n)
    values = struct.unpack(f"<{n * channels}h", raw)
    return [sum(values[i:i + channels]) / (channels * 32768.0)
            for i in range(0, len(values), channels)], rate


def dominant(seg, rate, low, high, step):
    best, best_power = 0.0, -1.0
    f = low
    while f <= high:
        c = 2 * math.cos(2 * math.pi * f / rate)
        s1 = s2 = 0.0
        for x in seg:
            s1, s2 = x + c * s1 - s2, s1
        power = s1 * s1 + s2 * s2 - c * s1 * s2
        if power > best_power:
            best, best_power = f, power
        f += step
    return best


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    samples, rate = mono(sys.argv[1])
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 0.5
    low = float(sys.argv[3]) if len(sys.argv) > 3 else 30.0
    high = float(sys.argv[4]) if len(sys.argv) > 4 else 1000.0
    decimate = max(1, int(rate // (4 * high)))
    size = int(rate * seconds)
    for start in range(0, len(samples) - size + 1, size):
        seg = samples[start:start + size]
        rms = math.sqrt(sum(x * x for x in seg) / len(seg))
        peak = max(abs(x) for x in seg)
        # Average each run of `decimate` samples: a crude low-pass before thinning.
        thin = [sum(seg[i:i + decimate]) / decimate for i in range(0, len(seg), decimate)]
        coarse = dominant(thin, rate / decimate, low, high, 5)
        fine = dominant(thin, rate / decimate, max(low, coarse - 5), coarse + 5, 0.5)
        print(f"{start / rate:7.2f} s  rms {rms:.4f}  peak {peak:.3f}  strongest {fine:7.1f} Hz")


if __name__ == "__main__":
    main()
