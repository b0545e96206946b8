"""Loudness after ITU-R BS.1770 (EBU R128) for the sound generators and
tools/check-loudness: K-weighting, gated integrated loudness, the loudest
short window, true peak (4x oversampled) and a true-peak limiter.

Signals are float arrays, shape (n,) for mono or (n, channels). A mono
signal is measured as one channel, as ffmpeg's ebur128 filter does, unless
dual_mono is set: then as the same signal on two channels (ebur128's
dualmono), which is how a mono effect sounds played on both speakers.
"""
import numpy as np

SILENCE = -70.0


def _db(power):
    return -0.691 + 10 * np.log10(np.maximum(power, 1e-20))


def _channels(x):
    x = np.asarray(x, dtype=np.float64)
    return x[:, None] if x.ndim == 1 else x


def k_filters(rate):
    """The two K-weighting biquads (b, a) for a sample rate, as libebur128
    derives them from the 48 kHz prototypes."""
    f0, gain, q = 1681.974450955533, 3.999843853973347, 0.7071752369554196
    k = np.tan(np.pi * f0 / rate)
    vh = 10 ** (gain / 20)
    vb = vh ** 0.4996667741545416
    a0 = 1 + k / q + k * k
    shelf = ((vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0), \
            (1.0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0)
    f0, q = 38.13547087602444, 0.5003270373238773
    k = np.tan(np.pi * f0 / rate)
    a0 = 1 + k / q + k * k
    high = (1.0, -2.0, 1.0), (1.0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0)
    return shelf, high


def k_weight(x, rate):
    """K-weighted copy of x, filtered in the frequency domain with a second
    of zero padding so the filters' ringing does not wrap round."""
    x = _channels(x)
    n = len(x)
    m = 1 << int(np.ceil(np.log2(n + rate)))
    z = np.exp(-1j * np.pi * np.arange(m // 2 + 1) / (m // 2))
    h = np.ones_like(z)
    for b, a in k_filters(rate):
        h *= (b[0] + b[1] * z + b[2] * z * z) / (a[0] + a[1] * z + a[2] * z * z)
    out = np.empty_like(x)
    for c in range(x.shape[1]):
        out[:, c] = np.fft.irfft(np.fft.rfft(x[:, c], m) * h, m)[:n]
    return out


def _power(x, rate, dual_mono=False):
    p = (k_weight(x, rate) ** 2).sum(axis=1)
    return 2 * p if dual_mono and _channels(x).shape[1] == 1 else p


def integrated(x, rate, dual_mono=False):
    """Gated integrated loudness in LUFS: 400 ms blocks every 100 ms, the
    absolute gate at -70 LUFS and the relative gate 10 LU below."""
    p = _power(x, rate, dual_mono)
    n, hop = int(round(0.4 * rate)), int(round(0.1 * rate))
    if len(p) < n:
        return SILENCE
    c = np.concatenate([[0.0], np.cumsum(p)])
    st = np.arange(0, len(p) - n + 1, hop)
    block = (c[st + n] - c[st]) / n
    block = block[_db(block) > SILENCE]
    if not len(block):
        return SILENCE
    block = block[_db(block) > _db(block.mean()) - 10]
    return float(_db(block.mean()))


def loudest(x, rate, window=0.1, dual_mono=False):
    """Loudness in LUFS of the loudest window of the given length (a signal
    shorter than the window counts as padded with silence)."""
    p = _power(x, rate, dual_mono)
    n = int(round(window * rate))
    if len(p) < n:
        return float(_db(p.sum() / n))
    c = np.concatenate([[0.0], np.cumsum(p)])
    return float(_db(np.max(c[n:] - c[:-n]) / n))


def momentary(x, rate, window=0.4, dual_mono=False):
    """Loudness of the window ending at each 10 ms step: (times, LUFS)."""
    p = _power(x, rate, dual_mono)
    n, hop = int(round(window * rate)), int(round(0.01 * rate))
    c = np.concatenate([[0.0], np.cumsum(p)])
    ends = np.arange(n, len(p) + 1, hop)
    return ends / rate, _db((c[ends] - c[ends - n]) / n)


def _phase_taps(frac, half=16, beta=8.0):
    """Windowed-sinc taps giving the value at frac (0..1) past a sample from
    the half samples on either side."""
    u = np.arange(-half + 1, half + 1) - frac
    w = np.i0(beta * np.sqrt(np.clip(1 - (u / (half + 1)) ** 2, 0, 1))) / np.i0(beta)
    return np.sinc(u) * w


def oversampled_peaks(x, circular=False, factor=4, half=16):
    """Per input sample, the largest magnitude over every channel at it and
    at the factor-1 band-limited points between it and the next sample
    (a loop wraps round, anything else is padded with silence)."""
    x = _channels(x)
    n = len(x)
    out = np.abs(x).max(axis=1)
    for c in range(x.shape[1]):
        y = x[:, c]
        if circular:
            y = np.concatenate([y[n - half + 1:], y, y[:half]])
        else:
            y = np.concatenate([np.zeros(half - 1), y, np.zeros(half)])
        for p in range(1, factor):
            out = np.maximum(out, np.abs(np.correlate(y, _phase_taps(p / factor, half), "valid")))
    return out


def true_peak(x, circular=False):
    """True peak in dBTP."""
    return float(20 * np.log10(max(oversampled_peaks(x, circular).max(), 1e-12)))


def limit(x, rate, ceiling_db, circular=False, attack=0.005, release=0.2):
    """Brings every true peak of x to at most ceiling_db with a smooth gain:
    the reduction (in dB, per 64-sample block) is held a block either side,
    ramps in over about attack seconds and out at 6 dB per release seconds.
    A loop is treated as circular, so the gain is continuous across its
    seam. Returns the limited signal and the largest reduction in dB."""
    x = _channels(x)
    n = len(x)
    over = 20 * np.log10(np.maximum(oversampled_peaks(x, circular), 1e-12)) - ceiling_db
    need = np.maximum(over, 0.0)
    if not need.any():
        return x, 0.0
    blk = 64
    nb = -(-n // blk)
    r = np.zeros(nb * blk)
    r[:n] = need
    r = r.reshape(nb, blk).max(axis=1)
    laps = 2 if circular else 1
    if circular:
        r = np.concatenate([r, r, r])
    held = r.copy()
    for s in (-2, -1, 1, 2):
        held = np.maximum(held, np.roll(r, s))
    down = blk / rate * 6.0 / release          # dB a block while releasing
    up = max(held.max() * blk / rate / attack, 1e-9)
    vals = held.tolist()
    for _ in range(laps):
        for i in range(1, len(vals)):
            if vals[i - 1] - down > vals[i]:
                vals[i] = vals[i - 1] - down
        for i in range(len(vals) - 2, -1, -1):
            if vals[i + 1] - up > vals[i]:
                vals[i] = vals[i + 1] - up
    r = np.array(vals)
    if circular:
        r = r[nb:2 * nb]
        centres = (np.arange(-1, nb + 1) + 0.5) * blk
        r = np.concatenate([[r[-1]], r, [r[0]]])
    else:
        centres = (np.arange(nb) + 0.5) * blk
    gain = 10 ** (-np.interp(np.arange(n), centres, r) / 20)
    return x * gain[:, None], float(need.max())
