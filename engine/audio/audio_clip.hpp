#pragma once
// A sound in main memory: interleaved float samples in -1..1 at a sample rate. Clips come from
// PCM, from the synthesisers below (the game's sounds are generated) or from WAV files.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class AudioClip;
using AudioClipPtr = std::shared_ptr<AudioClip>;

enum class Waveform { sine, square, triangle, sawtooth };

class AudioClip {
  public:
    // Channels below 1 become 1, a rate below 1 becomes 44100; a trailing partial frame is dropped.
    AudioClip(std::string name, std::vector<float> samples, int sample_rate, int channels = 1);

    static AudioClipPtr from_pcm(std::string name, std::vector<float> samples, int sample_rate,
                                 int channels = 1);
    static AudioClipPtr from_pcm16(std::string name, const std::vector<std::int16_t>& samples,
                                   int sample_rate, int channels = 1);
    static AudioClipPtr tone(std::string name, float frequency, float seconds,
                             Waveform wave = Waveform::sine, float amplitude = 0.5f,
                             int sample_rate = 44100);
    // Frequency glides linearly from `from_hz` to `to_hz` (engine whines, lasers).
    static AudioClipPtr sweep(std::string name, float from_hz, float to_hz, float seconds,
                              float amplitude = 0.5f, int sample_rate = 44100);
    // Seeded white noise (explosions, impacts); the same seed gives the same clip.
    static AudioClipPtr noise(std::string name, float seconds, std::uint64_t seed = 1,
                              float amplitude = 0.5f, int sample_rate = 44100);
    // A WAV file (PCM 8, 16, 24 or 32 bit, or 32-bit float); null with an error log naming the
    // file and the fault when it cannot be read or decoded.
    static AudioClipPtr load_wav(const std::filesystem::path& path);
    // The same from bytes in memory; `name` names the clip and the errors.
    static AudioClipPtr decode_wav(std::string name, std::string_view bytes);
    // 16-bit PCM WAV bytes of this clip.
    std::string encode_wav() const;

    // Linear fade in over `attack` and out over `release` seconds.
    void apply_envelope(float attack, float release);

    const std::string& name() const { return name_; }
    int sample_rate() const { return sample_rate_; }
    int channels() const { return channels_; }
    std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    // Seconds.
    float length() const { return static_cast<float>(frames()) / static_cast<float>(sample_rate_); }
    const std::vector<float>& samples() const { return samples_; }

  private:
    std::string name_;
    std::vector<float> samples_;
    int sample_rate_;
    int channels_;
};

}  // namespace eng
