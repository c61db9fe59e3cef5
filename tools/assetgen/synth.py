"""Small numpy synthesiser for the pack's sound effects and music loops.

Every random source is seeded by the caller, so a sound comes out bit-identical on every run.
"""

import wave

import numpy as np

RATE = 22050


def seconds(n):
    return np.arange(int(round(n * RATE))) / RATE


def silence(duration):
    return np.zeros(int(round(duration * RATE)))


def rng(seed):
    return np.random.default_rng(seed)


def tone(freq, duration, harmonics=(1.0,), phase=0.0):
    """A sum of harmonics; freq may be a number or an array (a glide) as long as the tone."""
    t = seconds(duration)
    freq = np.broadcast_to(np.asarray(freq, dtype=float), t.shape)
    cycles = np.cumsum(freq) / RATE + phase
    out = np.zeros_like(t)
    for k, amp in enumerate(harmonics, start=1):
        out += amp * np.sin(2 * np.pi * k * cycles)
    return out


def glide(f0, f1, duration):
    """An exponential frequency sweep, which sounds even to the ear."""
    t = seconds(duration)
    return f0 * (f1 / f0) ** (t / max(duration, 1e-9))


def noise(duration, seed):
    return rng(seed).uniform(-1.0, 1.0, len(seconds(duration)))


def band(signal, low, high):
    """Keep the frequencies between low and high (Hz); FFT masking with soft edges."""
    if len(signal) == 0:
        return signal
    spectrum = np.fft.rfft(signal)
    freqs = np.fft.rfftfreq(len(signal), 1.0 / RATE)
    width = max((high - low) * 0.15, 20.0)
    mask = np.clip((freqs - (low - width)) / width, 0, 1) * np.clip(((high + width) - freqs) / width, 0, 1)
    return np.fft.irfft(spectrum * mask, len(signal))


def decay(duration, rate):
    """Exponential fall from 1; rate is in 1/s."""
    return np.exp(-rate * seconds(duration))


def adsr(duration, attack=0.005, release=0.05):
    n = len(seconds(duration))
    env = np.ones(n)
    a = min(n, int(attack * RATE))
    r = min(n - a, int(release * RATE))
    if a:
        env[:a] = np.linspace(0, 1, a, endpoint=False)
    if r:
        env[n - r:] = np.linspace(1, 0, r)
    return env


def swell(duration, peak=0.5):
    """A soft hump (raised sine) peaking at the given fraction of the duration."""
    t = seconds(duration) / max(duration, 1e-9)
    rise = np.sin(np.clip(t / peak, 0, 1) * np.pi / 2) ** 2
    fall = np.cos(np.clip((t - peak) / (1 - peak), 0, 1) * np.pi / 2) ** 2
    return np.where(t < peak, rise, fall)


def place(track, clip, at):
    """Mix clip into track starting at `at` seconds, growing the track if needed."""
    start = int(round(at * RATE))
    end = start + len(clip)
    if end > len(track):
        track = np.concatenate([track, np.zeros(end - len(track))])
    track[start:end] += clip
    return track


def fade_edges(signal, seconds_in=0.003, seconds_out=0.01):
    out = signal.copy()
    a = min(len(out), int(seconds_in * RATE))
    b = min(len(out), int(seconds_out * RATE))
    if a:
        out[:a] *= np.linspace(0, 1, a)
    if b:
        out[-b:] *= np.linspace(1, 0, b)
    return out


def normalise(signal, peak_db=-1.0):
    top = np.max(np.abs(signal)) if len(signal) else 0.0
    if top == 0:
        return signal
    return signal * (10 ** (peak_db / 20.0) / top)


def loudness(signal, frame=0.05, gate_db=-40.0):
    """Gated RMS in dBFS: the mean power of the 50 ms frames within gate_db of the loudest one,
    so that pauses and fades do not make a clip count as quieter than it sounds."""
    n = int(frame * RATE)
    frames = len(signal) // n
    if frames == 0:
        return -120.0
    power = (signal[: frames * n].reshape(frames, n) ** 2).mean(axis=1)
    loud = power[power >= power.max() * 10 ** (gate_db / 10)]
    return 10 * np.log10(max(loud.mean(), 1e-12))


def limit(signal, ceiling_db=-1.0, knee=0.8):
    """Rounds off the peaks above knee x ceiling so that none passes the ceiling."""
    ceiling = 10 ** (ceiling_db / 20)
    start = knee * ceiling
    size = np.abs(signal)
    over = size > start
    out = signal.copy()
    out[over] = np.sign(signal[over]) * (start + (ceiling - start) * np.tanh((size[over] - start) / (ceiling - start)))
    return out


def set_loudness(signal, target_db, ceiling_db=-1.0):
    """Scales to a gated loudness (see loudness), rounding off the few peaks that would clip."""
    out = signal
    for _ in range(4):
        out = limit(out * 10 ** ((target_db - loudness(out)) / 20), ceiling_db)
    return out


def write_wav(path, signal):
    pcm = np.clip(np.round(signal * 32767), -32768, 32767).astype("<i2")
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def read_wav(path):
    with wave.open(str(path), "rb") as w:
        if w.getsampwidth() != 2:
            raise ValueError(f"{path}: expected 16-bit samples")
        rate = w.getframerate()
        channels = w.getnchannels()
        data = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(float) / 32768.0
    if channels > 1:
        data = data.reshape(-1, channels).mean(axis=1)
    return data, rate


NOTE_INDEX = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def note_freq(name):
    """'A4' -> 440 Hz; accepts sharps and flats ('F#4', 'Bb3')."""
    letter, rest = name[0], name[1:]
    shift = 0
    while rest and rest[0] in "#b":
        shift += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    semis = NOTE_INDEX[letter] + shift + (int(rest) - 4) * 12
    return 440.0 * 2 ** (semis / 12.0)
