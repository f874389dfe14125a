// Finds the clicks in a recording of the audio server's output and checks them against the
// click sound itself.
//
// Usage: click_bursts REFERENCE.wav RECORDING.raw EXPECTED_COUNT
//
// The recording is raw signed 16-bit little-endian mono at the reference's rate, as parec
// writes it. A burst is a run of samples louder than a tenth of the reference's peak; quieter
// stretches shorter than 50 ms belong to the burst (the tone crosses zero all the time).
// Every burst is listed with its start, length and peak. The exit status is 0 only if there
// are exactly EXPECTED_COUNT bursts and each is as long as the reference's tone (within
// 3 ms: a click cut short by a stream closed too early is shorter) and at least 80 % as loud.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {
constexpr double MinGapMs = 50.0;
constexpr double ThresholdOfPeak = 0.1;
constexpr double LengthToleranceMs = 3.0;
constexpr double MinPeakOfReference = 0.8;

struct Burst
{
    std::size_t first = 0; // first loud sample
    std::size_t last = 0;  // last loud sample
    int peak = 0;
};

struct Sound
{
    std::vector<std::int16_t> samples;
    std::uint32_t rate = 0;
};

bool readFile(const std::string &path, std::vector<char> &bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

std::uint32_t le(const char *p, int size)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(p[i]);
    return value;
}

std::vector<std::int16_t> samplesOf(const char *data, std::size_t size)
{
    std::vector<std::int16_t> samples(size / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(le(data + 2 * i, 2));
    return samples;
}

// Reads a PCM WAV file of signed 16-bit mono samples; anything else is refused.
bool readWav(const std::string &path, Sound &sound, std::string &error)
{
    std::vector<char> bytes;
    if (!readFile(path, bytes)) {
        error = "cannot read " + path;
        return false;
    }
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = path + " is not a WAV file";
        return false;
    }
    bool haveFormat = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const char *chunk = bytes.data() + at;
        const std::size_t size = le(chunk + 4, 4);
        const char *body = chunk + 8;
        if (at + 8 + size > bytes.size())
            break;
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            if (le(body, 2) != 1 || le(body + 2, 2) != 1 || le(body + 14, 2) != 16) {
                error = path + " is not 16-bit mono PCM";
                return false;
            }
            sound.rate = le(body + 4, 4);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0 && haveFormat) {
            sound.samples = samplesOf(body, size);
            return true;
        }
        at += 8 + size + (size & 1);
    }
    error = path + " has no sound data";
    return false;
}

std::vector<Burst> findBursts(const std::vector<std::int16_t> &samples, int threshold,
                              std::size_t minGap)
{
    std::vector<Burst> bursts;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const int level = std::abs(static_cast<int>(samples[i]));
        if (level <= threshold)
            continue;
        if (bursts.empty() || i - bursts.back().last >= minGap)
            bursts.push_back(Burst{i, i, 0});
        bursts.back().last = i;
        if (level > bursts.back().peak)
            bursts.back().peak = level;
    }
    return bursts;
}

double lengthMs(const Burst &burst, std::uint32_t rate)
{
    return 1000.0 * static_cast<double>(burst.last - burst.first + 1) / rate;
}
} // namespace

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s REFERENCE.wav RECORDING.raw EXPECTED_COUNT\n", argv[0]);
        return 2;
    }
    Sound reference;
    std::string error;
    if (!readWav(argv[1], reference, error)) {
        std::fprintf(stderr, "click_bursts: %s\n", error.c_str());
        return 2;
    }
    std::vector<char> raw;
    if (!readFile(argv[2], raw)) {
        std::fprintf(stderr, "click_bursts: cannot read %s\n", argv[2]);
        return 2;
    }
    const long expected = std::strtol(argv[3], nullptr, 10);
    const auto minGap = static_cast<std::size_t>(MinGapMs * reference.rate / 1000.0);

    // The reference is one click: its loudest sample sets the threshold for both.
    int referencePeak = 0;
    for (const std::int16_t sample : reference.samples)
        referencePeak = std::max(referencePeak, std::abs(static_cast<int>(sample)));
    const int threshold = static_cast<int>(referencePeak * ThresholdOfPeak);
    const std::vector<Burst> tone = findBursts(reference.samples, threshold, minGap);
    if (tone.size() != 1) {
        std::fprintf(stderr, "click_bursts: the reference holds %zu bursts, not one\n",
                     tone.size());
        return 2;
    }
    const double toneMs = lengthMs(tone.front(), reference.rate);
    const int minPeak = static_cast<int>(referencePeak * MinPeakOfReference);
    std::printf("reference: tone %.1f ms, peak %d; threshold %d\n", toneMs, referencePeak,
                threshold);

    const std::vector<std::int16_t> recorded = samplesOf(raw.data(), raw.size());
    const std::vector<Burst> bursts = findBursts(recorded, threshold, minGap);
    int faults = 0;
    for (std::size_t i = 0; i < bursts.size(); ++i) {
        const Burst &burst = bursts[i];
        const double ms = lengthMs(burst, reference.rate);
        const bool lengthOk = ms >= toneMs - LengthToleranceMs && ms <= toneMs + LengthToleranceMs;
        const bool peakOk = burst.peak >= minPeak;
        faults += !lengthOk || !peakOk;
        std::printf("burst %2zu: at %8.3f s, %5.1f ms, peak %5d%s%s\n", i + 1,
                    static_cast<double>(burst.first) / reference.rate, ms, burst.peak,
                    lengthOk ? "" : "  WRONG LENGTH", peakOk ? "" : "  TOO QUIET");
    }
    std::printf("%zu bursts in %.2f s of recording, %ld expected, %d faulty\n", bursts.size(),
                static_cast<double>(recorded.size()) / reference.rate, expected, faults);
    return static_cast<long>(bursts.size()) == expected && faults == 0 ? 0 : 1;
}
