// Costs of the sound of a fight: a frame's audio update with 32 voices (the frame's mixer
// advance, 32 moving sources and the listener), the device's mixing of that frame (on a real
// device this runs on the library's own thread), and the heap allocations of a played sound.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/openal/openal_mixer.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/log.hpp"

namespace {
std::atomic<long> allocations{0};
}  // namespace

// Counted replacements of the global allocator (out of line, so the compiler does not pair an
// inlined malloc with a free it cannot see through).
[[gnu::noinline]] void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

using namespace eng;

namespace {

constexpr int frame_samples = 44100 / 60;

// A world with a loopback device mixer, 32 spatial sources round a listener, each playing a loop.
struct Fight {
    World world;
    OpenAlMixer* mixer = nullptr;
    std::vector<AudioSource*> sources;
    AudioClipPtr roar = AudioClip::noise("roar", 1.0f, 7, 0.8f);
    AudioClipPtr hit = AudioClip::noise("hit", 0.08f, 9, 0.8f);
    bool ok = false;

    Fight() {
        log::set_console(false);
        std::string error;
        auto device = OpenAlMixer::open_loopback(32, 44100, error);
        if (!device)
            return;
        mixer = device.get();
        AudioSystem::current().set_mixer(std::move(device));
        GameObject::create("Camera")->add_component<AudioListener>();
        for (int i = 0; i < 32; ++i) {
            GameObject* o = GameObject::create("Enemy");
            o->transform().set_position({static_cast<float>(i % 8) * 3.0f - 12.0f, 0.0f,
                                         static_cast<float>(i / 8) * 4.0f + 2.0f});
            auto* s = o->add_component<AudioSource>();
            s->play_on_awake = false;
            s->spatial = true;
            s->set_loop(true);
            s->clip = roar;
            s->play();
            sources.push_back(s);
        }
        world.frame(1.0 / 60.0);
        ok = mixer->voice_count() == 32;
    }
    void move(int frame) {
        for (std::size_t i = 0; i < sources.size(); ++i) {
            Transform& t = sources[i]->transform();
            t.set_position(t.position() +
                           Vector3(0.01f * static_cast<float>((frame + i) % 3), 0.0f, 0.0f));
        }
    }
};

// One frame of the world with 32 sounding, moving sources: what the game thread pays for sound.
void BM_AudioUpdate32Voices(benchmark::State& state) {
    Fight f;
    if (!f.ok) {
        state.SkipWithError("no loopback mixer");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        f.move(++frame);
        AudioSystem::current().poll_input();
        for (AudioSource* s : f.sources)
            s->late_update();
    }
    state.counters["voices"] = f.mixer->voice_count();
}
BENCHMARK(BM_AudioUpdate32Voices);

// The device mixing one frame (1/60 s) of those 32 positional voices, limiter included.
void BM_MixFrame32Voices(benchmark::State& state) {
    Fight f;
    if (!f.ok) {
        state.SkipWithError("no loopback mixer");
        return;
    }
    std::vector<float> out(frame_samples * 2);
    for (auto _ : state) {
        f.mixer->render(out.data(), frame_samples);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixFrame32Voices);

// Hits played as one-shots over a full set of voices (each takes the oldest one's place):
// heap allocations per played sound, after the first has uploaded its clip.
void BM_PlayOneShot(benchmark::State& state) {
    Fight f;
    if (!f.ok) {
        state.SkipWithError("no loopback mixer");
        return;
    }
    AudioSource* s = f.sources.front();
    for (int i = 0; i < 64; ++i)
        s->play_one_shot(f.hit);
    const long before = allocations.load();
    long played = 0;
    for (auto _ : state) {
        s->play_one_shot(f.hit);
        ++played;
    }
    state.counters["allocations_per_sound"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(played);
}
BENCHMARK(BM_PlayOneShot);

}  // namespace
