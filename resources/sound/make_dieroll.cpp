// SPDX-License-Identifier: MIT

// Writes dieroll.wav: dice rattling to a stop on a table. Each hit is a short burst of noise rung
// through a band-pass filter (the click of the die) over a damped low tone (the table), and the
// hits come closer together and quieter as the dice settle. A fixed seed makes every build write
// the same bytes.
//
// Usage: make_dieroll <output.wav>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

constexpr int sampleRate = 44100;
constexpr double durationSeconds = 0.45;
constexpr double peakLevel = 0.7; // about -3 dBFS
constexpr double fadeInSeconds = 0.001;
constexpr double fadeOutSeconds = 0.04;
constexpr double pi = 3.14159265358979323846;

struct Hit
{
    double startSeconds;
    double amplitude;
    double clickHz; // centre of the click's band
    double decayMs; // time constant of the click's envelope
    double thudHz;  // the table's low tone
};

// Two dice: the first impact, bounces, then a short roll of small ticks.
constexpr Hit hits[] = {
    {0.000, 1.00, 3100.0, 9.0, 190.0}, {0.021, 0.70, 3900.0, 7.0, 230.0},
    {0.083, 0.78, 2600.0, 8.0, 200.0}, {0.139, 0.55, 3500.0, 7.0, 210.0},
    {0.154, 0.42, 4300.0, 5.0, 250.0}, {0.203, 0.40, 2900.0, 6.0, 195.0},
    {0.251, 0.28, 3700.0, 5.0, 220.0}, {0.292, 0.19, 3200.0, 5.0, 205.0},
    {0.326, 0.12, 4100.0, 4.0, 240.0}, {0.352, 0.07, 3400.0, 4.0, 215.0},
};

// xorshift32: tiny, and the same on every compiler, unlike the standard distributions.
class NoiseSource
{
public:
    double next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return static_cast<double>(m_state) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t m_state = 0x6d2b79f5u;
};

// Band-pass biquad with 0 dB gain at its centre (R. Bristow-Johnson's cookbook).
class BandPass
{
public:
    BandPass(double centreHz, double q)
    {
        const double w = 2.0 * pi * centreHz / sampleRate;
        const double alpha = std::sin(w) / (2.0 * q);
        const double a0 = 1.0 + alpha;
        m_b0 = alpha / a0;
        m_a1 = -2.0 * std::cos(w) / a0;
        m_a2 = (1.0 - alpha) / a0;
    }

    double process(double x)
    {
        const double y = m_b0 * (x - m_x2) - m_a1 * m_y1 - m_a2 * m_y2;
        m_x2 = m_x1;
        m_x1 = x;
        m_y2 = m_y1;
        m_y1 = y;
        return y;
    }

private:
    double m_b0 = 0.0, m_a1 = 0.0, m_a2 = 0.0;
    double m_x1 = 0.0, m_x2 = 0.0, m_y1 = 0.0, m_y2 = 0.0;
};

void addHit(std::vector<double>& signal, const Hit& hit, NoiseSource& noise)
{
    const double clickDecay = hit.decayMs / 1000.0;
    const double thudDecay = 0.012;
    const auto first = static_cast<std::size_t>(hit.startSeconds * sampleRate);
    const auto length =
        static_cast<std::size_t>(6.0 * std::max(clickDecay, thudDecay) * sampleRate);
    BandPass click(hit.clickHz, 3.0);
    for (std::size_t i = 0; i < length && first + i < signal.size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        const double clickPart = 4.0 * click.process(noise.next() * std::exp(-t / clickDecay));
        const double thudPart =
            0.35 * std::sin(2.0 * pi * hit.thudHz * t) * std::exp(-t / thudDecay);
        signal[first + i] += hit.amplitude * (clickPart + thudPart);
    }
}

std::vector<double> renderRattle()
{
    std::vector<double> signal(static_cast<std::size_t>(durationSeconds * sampleRate), 0.0);
    NoiseSource noise;
    for (const Hit& hit : hits) {
        addHit(signal, hit, noise);
    }

    double peak = 0.0;
    for (double sample : signal) {
        peak = std::max(peak, std::abs(sample));
    }
    const auto fadeIn = static_cast<std::size_t>(fadeInSeconds * sampleRate);
    const auto fadeOut = static_cast<std::size_t>(fadeOutSeconds * sampleRate);
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const std::size_t fromEnd = signal.size() - 1 - i;
        const double gain = std::min(
            {1.0, static_cast<double>(i) / fadeIn, static_cast<double>(fromEnd) / fadeOut});
        signal[i] *= gain * peakLevel / peak;
    }
    return signal;
}

// WAV fields are little-endian whatever the host is.
void putLittleEndian(std::vector<unsigned char>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<unsigned char>((value >> (8 * i)) & 0xffu));
    }
}

void putTag(std::vector<unsigned char>& out, const char* tag)
{
    out.insert(out.end(), tag, tag + 4);
}

std::vector<unsigned char> encodeWave(const std::vector<double>& signal)
{
    constexpr std::uint32_t channels = 1;
    constexpr std::uint32_t bitsPerSample = 16;
    constexpr std::uint32_t blockAlign = channels * bitsPerSample / 8;
    const auto dataBytes = static_cast<std::uint32_t>(signal.size() * blockAlign);

    std::vector<unsigned char> out;
    putTag(out, "RIFF");
    putLittleEndian(out, 36 + dataBytes, 4);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putLittleEndian(out, 16, 4);
    putLittleEndian(out, 1, 2); // PCM
    putLittleEndian(out, channels, 2);
    putLittleEndian(out, sampleRate, 4);
    putLittleEndian(out, sampleRate * blockAlign, 4);
    putLittleEndian(out, blockAlign, 2);
    putLittleEndian(out, bitsPerSample, 2);
    putTag(out, "data");
    putLittleEndian(out, dataBytes, 4);
    for (double sample : signal) {
        const auto value =
            static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0, 1.0) * 32767.0));
        putLittleEndian(out, static_cast<std::uint16_t>(value), 2);
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.wav>\n", argv[0]);
        return 2;
    }
    const std::vector<unsigned char> wave = encodeWave(renderRattle());
    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(wave.data()),
               static_cast<std::streamsize>(wave.size()));
    file.close();
    if (!file) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
