// Short synthesised sound effects (44.1 kHz mono), named as in content::kSounds.
#include "Sound.h"

#include "Core.h"

namespace gen {

std::vector<float> soundEffect(int index, int rate) {
    // Seeding from the index alone gives each sound its own noise and makes repeated runs
    // identical.
    Rng rng(500 + index);
    // Seconds to samples, rounded down: 0.05 s at 44100 is 2205.
    auto len = [&](float s) { return static_cast<size_t>(s * rate); };
    std::vector<float> out;
    // Rises linearly to 1 during a, then decays, falling to about 0.37 after a further d seconds.
    // A negative t would give a negative level, so callers with a delayed start check for it.
    auto env = [](float t, float a, float d) { return t < a ? t / a : std::exp(-(t - a) / d); };
    // One-pole low-pass state for the noise sounds.
    float lp = 0.0f;
    // Any index outside 0 to 4 produces the last sound.
    switch (index) {
    case 0: // Click: a short soft tick
        out.resize(len(0.05f));
        for (size_t i = 0; i < out.size(); ++i) {
            float t = float(i) / rate;
            out[i] = 0.55f * env(t, 0.001f, 0.008f) * std::sin(2 * kPi * 1800.0f * t) +
                     0.15f * env(t, 0.0005f, 0.003f) * (rng.uni() * 2 - 1);
        }
        break;
    case 1: // Shutter: two clicks of filtered noise
        out.resize(len(0.28f));
        for (size_t i = 0; i < out.size(); ++i) {
            float t = float(i) / rate;
            float n = rng.uni() * 2 - 1;
            // Moves 35 percent of the way to each new noise value, which dulls the hiss; the paint
            // sound uses 8 percent and is darker still.
            lp += 0.35f * (n - lp);
            float e =
                env(t, 0.002f, 0.018f) + 0.8f * (t > 0.11f ? env(t - 0.11f, 0.002f, 0.03f) : 0.0f);
            out[i] = 0.7f * lp * e + 0.2f * e * std::sin(2 * kPi * 950.0f * t);
        }
        break;
    case 2: { // Buy: a bright two-note chime
        out.resize(len(0.6f));
        const float notes[2] = {1046.5f, 1568.0f};
        for (size_t i = 0; i < out.size(); ++i) {
            float t = float(i) / rate, s = 0;
            for (int k = 0; k < 2; ++k) {
                // The second note starts 0.11 s after the first and has its own clock, so its
                // envelope and phase begin at zero.
                float tk = t - 0.11f * k;
                if (tk < 0) continue;
                float e = env(tk, 0.004f, 0.16f);
                s += e * (std::sin(2 * kPi * notes[k] * tk) +
                          0.3f * std::sin(2 * kPi * notes[k] * 2.0f * tk));
            }
            out[i] = 0.32f * s;
        }
        break;
    }
    case 3: // Popout: a soft pop sweeping down
        out.resize(len(0.16f));
        {
            float ph = 0;
            for (size_t i = 0; i < out.size(); ++i) {
                float t = float(i) / rate;
                float f = 900.0f * std::exp(-t * 22.0f) + 180.0f;
                // The phase is accumulated because the pitch changes with every sample, from 1080
                // Hz towards 180 Hz; multiplying time by the current pitch would bend the sweep.
                ph += 2 * kPi * f / rate;
                out[i] = 0.6f * env(t, 0.002f, 0.04f) * std::sin(ph);
            }
        }
        break;
    case 4: // Paint: a soft brush swish
        out.resize(len(0.35f));
        for (size_t i = 0; i < out.size(); ++i) {
            float t = float(i) / rate;
            float n = rng.uni() * 2 - 1;
            lp += 0.08f * (n - lp);
            // Half a sine over the whole length, squared below, so the swish starts and ends at
            // silence.
            float e = std::sin(kPi * std::min(t / 0.35f, 1.0f));
            out[i] = 1.4f * lp * e * e;
        }
        break;
    default: // Spray: airy hiss
        out.resize(len(0.55f));
        {
            float hp = 0, prev = 0;
            for (size_t i = 0; i < out.size(); ++i) {
                float t = float(i) / rate;
                float n = rng.uni() * 2 - 1;
                // High-pass filter: it feeds on the change between noise values, so any constant
                // part dies away.
                hp = 0.9f * (hp + n - prev);
                prev = n;
                float e = smooth(0.0f, 0.04f, t) * (1.0f - smooth(0.35f, 0.55f, t));
                out[i] = 0.3f * hp * e;
            }
        }
        break;
    }
    return out;
}

} // namespace gen
