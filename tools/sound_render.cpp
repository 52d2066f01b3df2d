// Renders the game's sounds, to listen to and to measure a description while writing it:
//   sound_render effect|music NAME OUT.wav [--assets DIR]   one sound as a WAV file
//   sound_render table [--assets DIR]                       every sound's length, peak, RMS, DC
//   sound_render mix OUT.wav [--plain] [--assets DIR]       six seconds of a fight, as heard
//   sound_render spectrogram IN.wav OUT.png                 a picture of a WAV file's spectrum
// The mix plays a scripted fight through the game's own mixer on a loopback device (buses,
// ducking, positions round the camera, the limiter); --plain sums the same moments as the first
// mixer did: mono, each sound at its own peak, clamped, with only the sounds it had.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/openal/openal_mixer.hpp"
#include "engine/math/random.hpp"
#include "engine/platform/log.hpp"
#include "engine/platform/resources.hpp"
#include "engine/platform/sdl/image_file.hpp"
#include "game/content/sound_bank.hpp"

namespace {

constexpr int mix_rate = 44100;

int usage() {
    std::fprintf(stderr,
                 "usage: sound_render effect|music NAME OUT.wav [--assets DIR]\n"
                 "       sound_render table [--assets DIR]\n"
                 "       sound_render mix OUT.wav [--plain] [--assets DIR]\n"
                 "       sound_render spectrogram IN.wav OUT.png\n");
    return 2;
}

bool write_wav(const std::string& path, const eng::AudioClip& clip) {
    std::ofstream out(path, std::ios::binary);
    out << clip.encode_wav();
    if (!out.flush()) {
        std::fprintf(stderr, "sound_render: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

double decibels(double level) {
    return level > 0.0 ? 20.0 * std::log10(level) : -120.0;
}

// Length, peak and RMS (dBFS) and the DC offset as a share of the peak.
void table_row(const char* kind, const std::string& name, const eng::AudioClip& clip) {
    double sum = 0.0, squares = 0.0, peak = 0.0;
    for (float v : clip.samples()) {
        sum += v;
        squares += static_cast<double>(v) * v;
        peak = std::max(peak, static_cast<double>(std::abs(v)));
    }
    const double n = static_cast<double>(std::max<std::size_t>(clip.samples().size(), 1));
    std::printf("| %s | %s | %.3f | %.1f | %.1f | %.2f%% |\n", name.c_str(), kind, clip.length(),
                decibels(peak), decibels(std::sqrt(squares / n)),
                peak > 0.0 ? 100.0 * std::abs(sum / n) / peak : 0.0);
}

int table() {
    SoundBank effects("audio/effects", false);
    SoundBank music("audio/music", true);
    std::printf("| Sound | Kind | Length s | Peak dBFS | RMS dBFS | DC of peak |\n");
    std::printf("|---|---|---|---|---|---|\n");
    for (const std::string& name : effects.names())
        if (eng::AudioClipPtr clip = effects.get(name))
            table_row("effect", name, *clip);
    for (const std::string& name : music.names())
        if (eng::AudioClipPtr clip = music.get(name))
            table_row("music", name, *clip);
    return 0;
}

// One moment of the scripted fight: what the game plays now, and what the first mixer played
// for it (nothing for the sounds it did not have).
struct Moment {
    double at;
    const char* sound;
    const char* plain;
    eng::Vector3 where;
};

std::vector<Moment> fight() {
    const eng::Vector3 robot{0.0f, 0.0f, 4.0f}, foe{1.5f, 0.0f, 6.0f}, gunner{6.0f, 0.0f, 14.0f};
    std::vector<Moment> m;
    for (int i = 0; i < 6; ++i)
        m.push_back({0.1 + 0.35 * i, i % 2 ? "FootstepRight" : "FootstepLeft",
                     i % 2 ? "FootstepRight" : "FootstepLeft", robot});
    m.push_back({0.5, "Whoosh", "Whoosh", robot});
    // Each blow is the fist, foot or blade and the foe's metal answering.
    m.push_back({0.6, "PunchHit", nullptr, foe});
    m.push_back({0.6, "MetalBlow", nullptr, foe});
    m.push_back({0.9, "Whoosh", "Whoosh", robot});
    m.push_back({1.0, "KickHit", nullptr, foe});
    m.push_back({1.0, "MetalBlow", nullptr, foe});
    m.push_back({1.3, "HeavyWhoosh", "HeavyWhoosh", robot});
    m.push_back({1.45, "SwordHit", nullptr, foe});
    m.push_back({1.45, "MetalBlow", nullptr, foe});
    // A burst at a gunner behind a parked car: the car, the wall behind it, the gunner.
    constexpr const char* bullet_hits[] = {"BulletHitCar", "BulletHitConcrete", "BulletHitMetal"};
    for (int i = 0; i < 7; ++i) {
        m.push_back({2.0 + 0.15 * i, "Gunshot", nullptr, robot});
        m.push_back({2.03 + 0.15 * i, bullet_hits[i % 3], nullptr, {-3.0f, 0.0f, 12.0f}});
    }
    m.push_back(
        {2.5, "ConcreteBlow", nullptr, {1.0f, 0.0f, 5.0f}});  // a kick that misses, on the wall
    m.push_back({2.2, "EnemyFire", nullptr, gunner});
    m.push_back({2.8, "EnemyFire", nullptr, gunner});
    for (int i = 0; i < 8; ++i)
        m.push_back({0.2 + 0.45 * i,
                     "EnemyStep",
                     nullptr,
                     {8.0f - 0.8f * static_cast<float>(i), 0.0f, 16.0f}});
    m.push_back({3.4, "EnergyBall", "EnergyBall", robot});
    m.push_back({4.4, "EnergyBallLaunch", nullptr, robot});
    m.push_back({4.9, "Explosion", nullptr, {-2.0f, 0.0f, 15.0f}});
    m.push_back({4.9, "EnemyDeath", nullptr, {-2.0f, 0.0f, 15.0f}});
    m.push_back({5.2, "Jump", "Jump", robot});
    m.push_back({5.8, "Land", "Land", robot});
    m.push_back({5.8, "Land", "Land", robot});  // the first mixer heard it twice; the game once
    return m;
}

constexpr double fight_seconds = 6.5;

// The first mixer: mono, each clip at its own peak, summed and clamped, copied to both sides.
std::vector<float> plain_mix(const eng::AudioClipPtr& music) {
    const auto frames = static_cast<std::size_t>(fight_seconds * mix_rate);
    std::vector<float> mono(frames, 0.0f);
    auto add = [&](const eng::AudioClip& clip, std::size_t start) {
        const double step = static_cast<double>(clip.sample_rate()) / mix_rate;
        for (std::size_t i = start; i < frames; ++i) {
            const double at = static_cast<double>(i - start) * step;
            const auto j = static_cast<std::size_t>(at);
            if (j + 1 >= clip.frames())
                break;
            const double f = at - static_cast<double>(j);
            mono[i] += static_cast<float>((1.0 - f) * clip.samples()[j * clip.channels()] +
                                          f * clip.samples()[(j + 1) * clip.channels()]);
        }
    };
    if (music)
        add(*music, 0);
    for (const Moment& m : fight())
        if (m.plain != nullptr)
            if (eng::AudioClipPtr clip = game_sound(m.plain))
                add(*clip, static_cast<std::size_t>(m.at * mix_rate));
    std::vector<float> stereo(frames * 2);
    for (std::size_t i = 0; i < frames; ++i)
        stereo[2 * i] = stereo[2 * i + 1] = std::clamp(mono[i], -1.0f, 1.0f);
    return stereo;
}

// The game's mix: every moment's cue played through the device mixer as the game plays it.
std::optional<std::vector<float>> game_mix(const eng::AudioClipPtr& music) {
    std::string error;
    auto mixer = eng::OpenAlMixer::open_loopback(32, mix_rate, error);
    if (!mixer) {
        std::fprintf(stderr, "sound_render: %s\n", error.c_str());
        return std::nullopt;
    }
    mixer->set_listener(eng::Vector3(0.0f), {0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f});
    if (music) {
        eng::VoiceParams p;
        p.loop = true;
        p.bus = eng::AudioBus::music;
        p.priority = 0;
        mixer->play(music, p);
    }
    eng::Random random(0x50d5);
    std::vector<Moment> script = fight();
    script.pop_back();  // one landing sound per landing
    std::sort(script.begin(), script.end(),
              [](const Moment& a, const Moment& b) { return a.at < b.at; });
    const int frame = mix_rate / 60;
    const auto frames = static_cast<std::size_t>(fight_seconds * mix_rate);
    std::vector<float> out(frames * 2, 0.0f);
    std::size_t next = 0;
    for (std::size_t done = 0; done < frames; done += static_cast<std::size_t>(frame)) {
        const double now = static_cast<double>(done) / mix_rate;
        for (; next < script.size() && script[next].at <= now; ++next) {
            const SoundCue* cue = game_cue(script[next].sound);
            if (!cue)
                continue;
            eng::VoiceParams p;
            p.priority = cue->priority;
            p.ducks_music = cue->ducks_music;
            p.positional = true;
            p.position = script[next].where;
            p.pitch = std::exp2(random.range(-cue->pitch_spread, cue->pitch_spread) / 12.0f);
            p.volume = 1.0f + random.range(-cue->volume_spread, cue->volume_spread);
            mixer->play(cue->variants[static_cast<std::size_t>(
                            random.range(0, static_cast<int>(cue->variants.size())))],
                        p);
        }
        const int n = static_cast<int>(std::min<std::size_t>(frame, frames - done));
        mixer->render(&out[done * 2], n);
        mixer->advance(1.0 / 60.0);
    }
    return out;
}

int mix(const std::string& path, bool plain) {
    const eng::AudioClipPtr music = game_music("Career");
    std::vector<float> samples;
    if (plain) {
        samples = plain_mix(music);
    } else if (auto heard = game_mix(music)) {
        samples = std::move(*heard);
    } else {
        return 1;
    }
    auto clip = eng::AudioClip::from_pcm("fight", std::move(samples), mix_rate, 2);
    return write_wav(path, *clip) ? 0 : 1;
}

// In-place radix-2 transform (size a power of two).
void fft(std::vector<std::complex<float>>& a) {
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const float angle = -2.0f * std::numbers::pi_v<float> / static_cast<float>(len);
        const std::complex<float> w(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<float> wn(1.0f, 0.0f);
            for (std::size_t k = 0; k < len / 2; ++k) {
                const std::complex<float> u = a[i + k], v = a[i + k + len / 2] * wn;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                wn *= w;
            }
        }
    }
}

// Time across, frequency up on a logarithmic scale (40 Hz to 16 kHz), level as colour from
// -90 dB (black) through blue and red to 0 dB (yellow-white); a red band along the top marks
// the moments that reach full scale (clipping, for a mix without a limiter).
int spectrogram(const std::string& in, const std::string& out) {
    const eng::AudioClipPtr clip = eng::AudioClip::load_wav(in);
    if (!clip)
        return 1;
    constexpr std::size_t size = 2048, hop = 256;
    constexpr int height = 360, band = 6;
    std::vector<float> mono(clip->frames());
    const int ch = clip->channels();
    for (std::size_t i = 0; i < mono.size(); ++i) {
        float sum = 0.0f;
        for (int c = 0; c < ch; ++c)
            sum += clip->samples()[i * static_cast<std::size_t>(ch) + static_cast<std::size_t>(c)];
        mono[i] = sum / static_cast<float>(ch);
    }
    const int width = static_cast<int>(mono.size() > size ? (mono.size() - size) / hop : 1);
    eng::RgbaImage image{width, height + band, {}};
    image.pixels.assign(static_cast<std::size_t>(width * (height + band) * 4), 0);
    const float rate = static_cast<float>(clip->sample_rate());
    std::vector<std::complex<float>> bins(size);
    for (int x = 0; x < width; ++x) {
        const std::size_t start = static_cast<std::size_t>(x) * hop;
        bool full = false;
        for (std::size_t i = 0; i < size; ++i) {
            const float hann = 0.5f - 0.5f * std::cos(2.0f * std::numbers::pi_v<float> *
                                                      static_cast<float>(i) / (size - 1));
            const float v = start + i < mono.size() ? mono[start + i] : 0.0f;
            full = full || std::abs(v) >= 0.999f;
            bins[i] = {v * hann, 0.0f};
        }
        fft(bins);
        for (int y = 0; y < height; ++y) {
            const float hz = 40.0f * std::pow(400.0f, 1.0f - static_cast<float>(y) / (height - 1));
            const auto bin =
                std::min<std::size_t>(static_cast<std::size_t>(hz / rate * size), size / 2 - 1);
            // A full-scale sine reads 0 dB: the Hann window halves the amplitude.
            const float level = std::abs(bins[bin]) / (static_cast<float>(size) / 4.0f);
            const float t =
                std::clamp((static_cast<float>(decibels(level)) + 90.0f) / 90.0f, 0.0f, 1.0f);
            std::uint8_t* p = &image.pixels[static_cast<std::size_t>(((y + band) * width + x) * 4)];
            p[0] = static_cast<std::uint8_t>(255.0f * std::clamp(2.0f * t - 0.4f, 0.0f, 1.0f));
            p[1] = static_cast<std::uint8_t>(255.0f * std::clamp(2.5f * t - 1.5f, 0.0f, 1.0f));
            p[2] = static_cast<std::uint8_t>(
                255.0f * std::clamp(t < 0.5f ? 2.0f * t : 2.0f - 2.0f * t, 0.0f, 1.0f));
            p[3] = 255;
        }
        for (int y = 0; y < band; ++y) {
            std::uint8_t* p = &image.pixels[static_cast<std::size_t>((y * width + x) * 4)];
            p[0] = full ? 255 : 40;
            p[1] = p[2] = 40;
            p[3] = 255;
        }
    }
    return eng::save_png(out, image) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string assets = "assets";
    if (auto it = std::find(args.begin(), args.end(), "--assets"); it != args.end()) {
        if (it + 1 == args.end())
            return usage();
        assets = *(it + 1);
        args.erase(it, it + 2);
    }
    const bool plain = std::erase(args, "--plain") > 0;
    eng::Resources::set_root(assets);
    if (args.empty())
        return usage();
    const std::string& kind = args[0];
    if (kind == "table" && args.size() == 1)
        return table();
    if (kind == "mix" && args.size() == 2)
        return mix(args[1], plain);
    if (kind == "spectrogram" && args.size() == 3)
        return spectrogram(args[1], args[2]);
    if ((kind == "effect" || kind == "music") && args.size() == 3) {
        const eng::AudioClipPtr clip = kind == "effect" ? game_sound(args[1]) : game_music(args[1]);
        if (!clip)
            return 1;
        if (!write_wav(args[2], *clip))
            return 1;
        eng::log::infof("{}: {:.2f} s at {} Hz", args[2], clip->length(), clip->sample_rate());
        return 0;
    }
    return usage();
}
