/*
 * Builds sound clips from raw samples, synthesised waveforms or WAV bytes, and writes them back as
 * 16-bit WAV. The synthesisers and the decoder fill a float vector and pass it through from_pcm(),
 * which bounds the values before the constructor settles the format and trims to whole frames.
 * Decoding first walks the file's chunks, then checks the format it found, and only then converts
 * samples. Once a clip is built, apply_envelope() is the one method that changes its samples.
 */
#include "engine/audio/audio_clip.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "engine/math/random.hpp"
#include "engine/platform/file_io.hpp"
#include "engine/platform/log.hpp"

namespace eng {
namespace {

constexpr float tau = 2.0f * std::numbers::pi_v<float>;

// Rounds to the nearest frame; zero, negative and NaN lengths give no frames, so the clip comes
// out empty.
std::size_t frame_count(float seconds, int rate) {
    return seconds > 0.0f
               ? static_cast<std::size_t>(std::lround(seconds * static_cast<float>(rate)))
               : 0;
}

float wave_at(Waveform w, float phase) {  // phase in cycles, 0..1
    switch (w) {
        case Waveform::sine:
            return std::sin(tau * phase);
        case Waveform::square:
            return phase < 0.5f ? 1.0f : -1.0f;
        case Waveform::triangle:
            // Rises from -1 at phase 0 to 1 at phase 0.5 and falls back; at 0.25 it gives 1 - 4 *
            // 0.25 = 0.
            return 1.0f - 4.0f * std::abs(phase - 0.5f);
        case Waveform::sawtooth:
            return 2.0f * phase - 1.0f;
    }
    return 0.0f;
}

// Lowest byte first: 0x34 0x12 gives 0x1234. The caller must make sure that `at + bytes` lies
// within `b`. The cast to unsigned char stops a byte of 0x80 or more from filling the higher bits
// with ones.
std::uint32_t read_le(std::string_view b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i])) << (8 * i);
    return v;
}

void put_le(std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sample_rate, int channels)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      sample_rate_(sample_rate > 0 ? sample_rate : 44100),
      channels_(std::max(channels, 1)) {
    // Seven samples in two channels become six. channels_ is already at least 1 here, so the
    // remainder is defined, and frames() divides evenly.
    samples_.resize(samples_.size() - samples_.size() % static_cast<std::size_t>(channels_));
}

AudioClipPtr AudioClip::from_pcm(std::string name, std::vector<float> samples, int sample_rate,
                                 int channels) {
    // NaN is tested first because clamp would let it through.
    for (float& s : samples)
        s = std::isnan(s) ? 0.0f : std::clamp(s, -1.0f, 1.0f);
    return std::make_shared<AudioClip>(std::move(name), std::move(samples), sample_rate, channels);
}

AudioClipPtr AudioClip::from_pcm16(std::string name, const std::vector<std::int16_t>& samples,
                                   int sample_rate, int channels) {
    std::vector<float> f(samples.size());
    // Dividing by 32768 maps -32768 to exactly -1 and keeps 32767 just below 1, so no clamping is
    // needed.
    std::transform(samples.begin(), samples.end(), f.begin(),
                   [](std::int16_t s) { return static_cast<float>(s) / 32768.0f; });
    return std::make_shared<AudioClip>(std::move(name), std::move(f), sample_rate, channels);
}

AudioClipPtr AudioClip::tone(std::string name, float frequency, float seconds, Waveform wave,
                             float amplitude, int sample_rate) {
    const std::size_t n = frame_count(seconds, sample_rate);
    std::vector<float> s(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The phase is worked out anew from `i` in double, so rounding does not build up over a
        // long tone. At 440 Hz and 44100 frames a second, frame 150 lies at 1.4966 cycles, phase
        // 0.4966.
        const double cycles = static_cast<double>(frequency) * static_cast<double>(i) / sample_rate;
        s[i] = amplitude * wave_at(wave, static_cast<float>(cycles - std::floor(cycles)));
    }
    return from_pcm(std::move(name), std::move(s), sample_rate);
}

AudioClipPtr AudioClip::sweep(std::string name, float from_hz, float to_hz, float seconds,
                              float amplitude, int sample_rate) {
    const std::size_t n = frame_count(seconds, sample_rate);
    std::vector<float> s(n);
    double phase = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
        s[i] = amplitude * std::sin(tau * static_cast<float>(phase));
        // Adds up each frame's share of a cycle, as the frequency keeps changing; multiplying the
        // current frequency by the elapsed time would overshoot the glide. Whole cycles are
        // dropped next to keep the float conversion precise.
        phase += (from_hz + (to_hz - from_hz) * t) / static_cast<double>(sample_rate);
        phase -= std::floor(phase);
    }
    return from_pcm(std::move(name), std::move(s), sample_rate);
}

AudioClipPtr AudioClip::noise(std::string name, float seconds, std::uint64_t seed, float amplitude,
                              int sample_rate) {
    Random rng(seed);
    std::vector<float> s(frame_count(seconds, sample_rate));
    for (float& v : s)
        v = amplitude * rng.range(-1.0f, 1.0f);
    return from_pcm(std::move(name), std::move(s), sample_rate);
}

void AudioClip::apply_envelope(float attack, float release) {
    const std::size_t n = frames();
    const auto a = static_cast<std::size_t>(std::max(attack, 0.0f) * sample_rate_);
    const auto r = static_cast<std::size_t>(std::max(release, 0.0f) * sample_rate_);
    for (std::size_t i = 0; i < n; ++i) {
        float g = 1.0f;
        if (a > 0 && i < a)
            g = static_cast<float>(i) / static_cast<float>(a);
        // The last frame reaches exactly 0: with 10 frames and a release of 4, frames 6 to 9 get
        // 3/4, 2/4, 1/4 and 0. Where the fades overlap, the smaller gain wins.
        if (r > 0 && i + r >= n)
            g = std::min(g, static_cast<float>(n - 1 - i) / static_cast<float>(r));
        for (int c = 0; c < channels_; ++c)
            samples_[i * channels_ + c] *= g;
    }
}

AudioClipPtr AudioClip::load_wav(const std::filesystem::path& path) {
    std::optional<std::string> bytes = read_text(path);
    if (!bytes) {
        log::errorf("AudioClip: cannot read {}", path.string());
        return nullptr;
    }
    return decode_wav(path.string(), *bytes);
}

AudioClipPtr AudioClip::decode_wav(std::string name, std::string_view b) {
    const auto fail = [&](std::string_view why) -> AudioClipPtr {
        log::errorf("AudioClip {}: {}", name, why);
        return nullptr;
    };
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE")
        return fail("not a WAV file");
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::string_view data;
    bool have_fmt = false, have_data = false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string_view id = b.substr(at, 4);
        const std::size_t size = read_le(b, at + 4, 4);
        const std::size_t body = at + 8;
        // Compared by subtraction, which cannot wrap since the loop condition keeps `body` within
        // the data, whereas `body + size` could overflow where size_t has 32 bits.
        if (size > b.size() - body)
            return fail("chunk runs past the end of the file");
        if (id == "fmt ") {
            if (size < 16)
                return fail("format chunk too short");
            format = static_cast<int>(read_le(b, body, 2));
            channels = static_cast<int>(read_le(b, body + 2, 2));
            // Capped so the cast cannot turn negative; such a rate is rejected by the range check
            // further down.
            rate = static_cast<int>(std::min<std::size_t>(read_le(b, body + 4, 4), INT32_MAX));
            bits = static_cast<int>(read_le(b, body + 14, 2));
            if (format == 0xFFFE && size >= 26)  // extensible: the sub-format carries the kind
                format = static_cast<int>(read_le(b, body + 24, 2));
            have_fmt = true;
        } else if (id == "data") {
            data = b.substr(body, size);
            have_data = true;
        }
        // A 5-byte chunk advances by 6; a missing last pad byte merely ends the loop.
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    if (!have_fmt || !have_data)
        return fail("missing format or data chunk");
    // Rates beyond any device's keep the writer's byte-rate arithmetic within 32 bits.
    constexpr int max_rate = 768000;
    if (channels < 1 || channels > 8 || rate < 1 || rate > max_rate)
        return fail("bad channel count or sample rate");
    const bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool flt = format == 3 && bits == 32;
    if (!pcm && !flt)
        return fail("unsupported sample format (PCM 8/16/24/32 or float 32 only)");
    const int width = bits / 8;
    std::vector<float> s(data.size() / static_cast<std::size_t>(width));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const std::uint32_t raw = read_le(data, i * width, width);
        if (flt) {
            float f;
            std::memcpy(&f, &raw, sizeof f);
            s[i] = f;
        } else if (bits == 8) {
            s[i] = (static_cast<float>(raw) - 128.0f) / 128.0f;  // 8-bit WAV is unsigned
        } else {
            // Sign-extend from the sample width.
            const int shift = 32 - bits;
            // For 24 bits, 0xFFFFFF moves up to 0xFFFFFF00 and the signed shift back copies the
            // sign, giving -1.
            const auto v = static_cast<std::int32_t>(raw << shift) >> shift;
            s[i] = static_cast<float>(v) / static_cast<float>(1u << (bits - 1));
        }
    }
    return from_pcm(std::move(name), std::move(s), rate, channels);
}

std::string AudioClip::encode_wav() const {
    const auto data_bytes = static_cast<std::uint32_t>(samples_.size() * 2);
    std::string out = "RIFF";
    // 36 counts what follows this field besides the samples: 4 for WAVE, 24 for the format chunk,
    // 8 for the data chunk's header.
    put_le(out, 36 + data_bytes, 4);
    out += "WAVEfmt ";
    put_le(out, 16, 4);
    put_le(out, 1, 2);
    put_le(out, static_cast<std::uint32_t>(channels_), 2);
    put_le(out, static_cast<std::uint32_t>(sample_rate_), 4);
    put_le(out, static_cast<std::uint32_t>(sample_rate_ * channels_ * 2), 4);
    put_le(out, static_cast<std::uint32_t>(channels_ * 2), 2);
    put_le(out, 16, 2);
    out += "data";
    put_le(out, data_bytes, 4);
    for (float s : samples_) {
        // Scaling by 32767 lets +1 fit in 16 bits; -1 becomes -32767.
        const auto v =
            static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        put_le(out, static_cast<std::uint16_t>(v), 2);
    }
    return out;
}

}  // namespace eng
