#!/usr/bin/env python3
"""Writes data/whoosh.wav, the copy sound: a short swell of filtered noise
(0.35 s, 11025 Hz, 8-bit mono). Deterministic, so the file only changes when
this script does."""
import math
import random
import struct
import sys
from pathlib import Path

RATE = 11025
SECONDS = 0.35


def samples():
    rnd = random.Random(1899)
    n = int(RATE * SECONDS)
    low = band = 0.0
    for i in range(n):
        t = i / n
        # A state-variable filter whose centre sweeps up and back down.
        centre = 300 + 2500 * math.sin(math.pi * t) ** 2
        f = 2 * math.sin(math.pi * centre / RATE)
        x = rnd.uniform(-1, 1)
        high = x - low - 0.6 * band
        band += f * high
        low += f * band
        envelope = math.sin(math.pi * t) ** 1.5
        yield max(-1.0, min(1.0, 1.4 * band * envelope))


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "data" / "whoosh.wav")
    data = bytes(int(round(128 + 110 * s)) for s in samples())
    header = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE"
    fmt = b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE, 1, 8)
    out.write_bytes(header + fmt + b"data" + struct.pack("<I", len(data)) + data)


if __name__ == "__main__":
    main()
