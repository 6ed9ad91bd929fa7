#pragma once
// Signals for the voice tests: a sine at 8000 Hz, its RMS, the power of one
// frequency (Goertzel) and the strongest of a set of frequencies.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace quv::test {

inline std::vector<int16_t> sineSamples(double hz, double seconds, double amplitude = 8000, int rate = 8000) {
    std::vector<int16_t> out(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<int16_t>(std::lround(amplitude * std::sin(2 * std::numbers::pi * hz * i / rate)));
    return out;
}

inline double rms(const std::vector<int16_t>& samples) {
    double sum = 0;
    for (int16_t s : samples) sum += static_cast<double>(s) * s;
    return samples.empty() ? 0 : std::sqrt(sum / samples.size());
}

inline double goertzelPower(const std::vector<int16_t>& samples, double hz, int rate = 8000) {
    const double coefficient = 2 * std::cos(2 * std::numbers::pi * hz / rate);
    double s1 = 0, s2 = 0;
    for (int16_t x : samples) {
        const double s0 = x + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return s1 * s1 + s2 * s2 - coefficient * s1 * s2;
}

// The frequency of 100 to 1000 Hz (in 10 Hz steps) with the most power.
inline double dominantFrequency(const std::vector<int16_t>& samples) {
    double best = 0, bestPower = -1;
    for (double hz = 100; hz <= 1000; hz += 10) {
        const double power = goertzelPower(samples, hz);
        if (power > bestPower) {
            bestPower = power;
            best = hz;
        }
    }
    return best;
}

}  // namespace quv::test
