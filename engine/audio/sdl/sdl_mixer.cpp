/*
 * Plays voices on SDL_mixer channels, one voice to a channel. Two tables describe the same thing
 * and have to change together: `owner_` gives the voice id on each channel (0 for free), `voices_`
 * gives the channel and settings of each id. play() converts the clip to the device's format once,
 * finds a channel and calls apply(), which the setters that can be heard also use to send level
 * and pause. Playing time is not read from the device but added up in advance(), which also clears
 * finished voices.
 */
#include "engine/audio/sdl/sdl_mixer.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/platform/log.hpp"

namespace eng {

namespace {

void drop_alsa_message(const char*, int, const char*, int, const char*, ...) {}

// The ALSA library prints a page of configuration errors to standard error when there is no
// sound card; the reason that matters comes back through SDL. Its error handler is set through
// the library SDL loads itself (same soname, same instance), kept loaded for the process.
void quiet_alsa() {
    static const bool done = [] {
        void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (lib == nullptr)
            return false;
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        auto set = reinterpret_cast<SetHandler>(dlsym(lib, "snd_lib_error_set_handler"));
        if (set != nullptr)
            set(&drop_alsa_message);
        return set != nullptr;
    }();
    (void)done;
}

}  // namespace

// Each failure undoes the steps before it, so a null result leaves no audio started by this call.
std::unique_ptr<SdlMixer> SdlMixer::open(int channels, std::string& error) {
    quiet_alsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("SDL audio did not start: ") + SDL_GetError();
        return nullptr;
    }
    // Asks for 16-bit stereo at 44100 Hz in blocks of 1024 frames, about 23 ms each.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = std::string("no audio device: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL_mixer marks a paused channel with the tick count at the pause, so a pause in the
    // first millisecond after SDL started (ticks still 0) would not hold.
    while (SDL_GetTicks() == 0)
        SDL_Delay(1);
    auto m = std::unique_ptr<SdlMixer>(new SdlMixer(std::max(channels, 1)));
    // The device may run in another format than the one asked for. chunk_for() converts to what is
    // read here, so this has to come before the first play().
    Mix_QuerySpec(&m->rate_, &m->format_, &m->device_channels_);
    return m;
}

std::function<std::unique_ptr<AudioMixerBackend>(std::string&)> SdlMixer::opener(int channels) {
    return [channels](std::string& error) {
        std::unique_ptr<AudioMixerBackend> mixer = open(channels, error);
        // Frees what SDL keeps for the calling thread, such as its error text; the reason was
        // already copied into `error`.
        SDL_TLSCleanup();
        return mixer;
    };
}

SdlMixer::SdlMixer(int channels) : owner_(static_cast<std::size_t>(channels), 0) {
    Mix_AllocateChannels(channels);
}

// The channels are halted before their chunks are freed, because the audio thread reads the
// samples while it mixes. The last two calls pair with those in open().
SdlMixer::~SdlMixer() {
    Mix_HaltChannel(-1);
    for (auto& [key, c] : chunks_)
        Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Returns the clip in the device's format, converting on first use, or null when it is empty or
// cannot be converted. An entry counts only while its weak pointer is alive, since a new clip may
// get a dead one's address.
Mix_Chunk* SdlMixer::chunk_for(const AudioClipPtr& clip) {
    auto it = chunks_.find(clip.get());
    if (it != chunks_.end() && !it->second.owner.expired())
        return it->second.chunk;
    // A clip not converted yet: first free the conversions of clips that are gone (no voice
    // plays them, voices hold their clip), including one whose address this clip now has.
    std::erase_if(chunks_, [](const auto& kv) {
        if (!kv.second.owner.expired())
            return false;
        Mix_FreeChunk(kv.second.chunk);
        return true;
    });
    const auto& samples = clip->samples();
    if (samples.empty())
        return nullptr;
    // One stream changes sample type, channel count and rate together: a second of mono float at
    // 22050 Hz is 88200 bytes, and about 176400 as 16-bit stereo at 44100 Hz.
    SDL_AudioStream* stream =
        SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(clip->channels()), clip->sample_rate(),
                           format_, static_cast<Uint8>(device_channels_), rate_);
    if (stream == nullptr) {
        log::errorf("Audio: clip {} cannot be converted: {}", clip->name(), SDL_GetError());
        return nullptr;
    }
    SDL_AudioStreamPut(stream, samples.data(), static_cast<int>(samples.size() * sizeof(float)));
    // The stream holds back some input for resampling; without the flush the clip's last samples
    // would be missing from the count below.
    SDL_AudioStreamFlush(stream);
    const int bytes = SDL_AudioStreamAvailable(stream);
    // Taken from SDL's allocator because Mix_FreeChunk gives it back there; at least one byte, so
    // the size is not zero.
    auto* buffer = static_cast<Uint8*>(SDL_malloc(static_cast<std::size_t>(std::max(bytes, 1))));
    const int got = SDL_AudioStreamGet(stream, buffer, bytes);
    SDL_FreeAudioStream(stream);
    // A chunk that owns its buffer: Mix_FreeChunk releases both.
    auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    chunk->allocated = 1;
    chunk->abuf = buffer;
    // A failed read returns -1, which as an unsigned length would be over four billion bytes; it
    // becomes an empty chunk.
    chunk->alen = static_cast<Uint32>(std::max(got, 0));
    chunk->volume = MIX_MAX_VOLUME;
    chunks_[clip.get()] = Chunk{clip, chunk};
    return chunk;
}

// Mix_Playing also counts paused channels, so a paused voice keeps its place.
void SdlMixer::drop_finished() {
    for (std::size_t ch = 0; ch < owner_.size(); ++ch)
        if (owner_[ch] != 0 && Mix_Playing(static_cast<int>(ch)) == 0) {
            voices_.erase(owner_[ch]);
            owner_[ch] = 0;
        }
}

const SdlMixer::Voice* SdlMixer::live(VoiceId id) const {
    auto it = voices_.find(id);
    if (it == voices_.end() || Mix_Playing(it->second.channel) == 0)
        return nullptr;
    return &it->second;
}

// Sends level and pause afresh from the stored settings, so a setter need only change a field and
// call this. SDL_mixer's scale ends at 128: a level of 0.5 becomes 64.
void SdlMixer::apply(const Voice& v) const {
    const float level = levels_.gain(v.params);
    Mix_Volume(v.channel, static_cast<int>(std::lround(level * MIX_MAX_VOLUME)));
    const bool pause = v.paused || (global_pause_ && !v.params.ignore_listener_pause);
    if (pause)
        Mix_Pause(v.channel);
    else
        Mix_Resume(v.channel);
}

VoiceId SdlMixer::play(const AudioClipPtr& clip, const VoiceParams& params) {
    if (!clip)
        return 0;
    Mix_Chunk* chunk = chunk_for(clip);
    if (chunk == nullptr)
        return 0;
    // Clears finished voices first, so that a sounding one is replaced only when every channel is
    // really in use.
    drop_finished();
    auto free_channel = std::find(owner_.begin(), owner_.end(), VoiceId{0});
    int channel = -1;
    if (free_channel != owner_.end()) {
        channel = static_cast<int>(free_channel - owner_.begin());
    } else {
        // No voice this sound may replace means it is dropped and the caller gets 0.
        const auto victim =
            replaceable_voice(voices_, params.priority,
                              [](auto& kv) -> const VoiceParams& { return kv.second.params; });
        if (victim == voices_.end())
            return 0;
        channel = victim->second.channel;
        Mix_HaltChannel(channel);
        voices_.erase(victim);
    }
    // The argument counts repeats: -1 loops without end, 0 plays once.
    if (Mix_PlayChannel(channel, chunk, params.loop ? -1 : 0) < 0) {
        log::errorf("Audio: clip {} did not start: {}", clip->name(), Mix_GetError());
        // Matters when the channel was taken from another voice: that voice has left `voices_`,
        // but `owner_` still names it.
        owner_[static_cast<std::size_t>(channel)] = 0;
        return 0;
    }
    const VoiceId id = next_id_++;
    owner_[static_cast<std::size_t>(channel)] = id;
    Voice& v = voices_[id];
    v.channel = channel;
    v.clip = clip;
    v.params = params;
    // Comes after the start because the channel still has its previous voice's volume; during a
    // global pause it also holds the new voice at once.
    apply(v);
    return id;
}

void SdlMixer::stop(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end())
        return;
    Mix_HaltChannel(it->second.channel);
    owner_[static_cast<std::size_t>(it->second.channel)] = 0;
    voices_.erase(it);
}

void SdlMixer::set_paused(VoiceId voice, bool paused) {
    auto it = voices_.find(voice);
    if (it == voices_.end())
        return;
    it->second.paused = paused;
    apply(it->second);
}

void SdlMixer::set_volume(VoiceId voice, float volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end())
        return;
    it->second.params.volume = volume;
    apply(it->second);
}

bool SdlMixer::is_playing(VoiceId voice) const {
    return live(voice) != nullptr;
}

float SdlMixer::voice_time(VoiceId voice) const {
    const Voice* v = live(voice);
    if (v == nullptr)
        return 0.0f;
    // A looping voice wraps: 5 s into a 2 s clip reads 1 s. A voice that plays once is capped at
    // the clip's length, since the time added in advance() can run past it. The length test keeps
    // fmod from dividing by zero.
    const double len = v->clip->length();
    const double t = v->params.loop && len > 0.0 ? std::fmod(v->time, len) : v->time;
    return static_cast<float>(std::min(t, len));
}

void SdlMixer::set_global_pause(bool paused) {
    global_pause_ = paused;
    for (const auto& [id, v] : voices_)
        apply(v);
}

void SdlMixer::set_master_volume(float volume) {
    levels_.set_master_volume(volume);
    for (const auto& [id, v] : voices_)
        apply(v);
}

void SdlMixer::set_bus_volume(AudioBus bus, float volume) {
    levels_.set_bus_volume(bus, volume);
    for (const auto& [id, v] : voices_)
        apply(v);
}

// The channels play at the clip's own rate and flat: pitch and place are kept for the state only.
void SdlMixer::set_pitch(VoiceId voice, float pitch) {
    if (auto it = voices_.find(voice); it != voices_.end())
        it->second.params.pitch = pitch;
}

void SdlMixer::set_position(VoiceId voice, const Vector3& position) {
    if (auto it = voices_.find(voice); it != voices_.end())
        it->second.params.position = position;
}

void SdlMixer::set_listener(const Vector3&, const Vector3&, const Vector3&) {}

// A voice that is held, by its own pause or the global one, gathers no time and does not duck the
// music.
void SdlMixer::advance(double dt) {
    drop_finished();
    bool big_effect = false;
    for (auto& [id, v] : voices_)
        if (!v.paused && !(global_pause_ && !v.params.ignore_listener_pause)) {
            v.time += dt;
            big_effect = big_effect || v.params.ducks_music;
        }
    // Other buses are not touched by the duck, so only music voices are sent a new level.
    if (levels_.advance_duck(dt, big_effect))
        for (const auto& [id, v] : voices_)
            if (v.params.bus == AudioBus::music)
                apply(v);
}

// Asks the channels, as `voices_` may still hold voices that ended since the last drop_finished().
int SdlMixer::voice_count() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const auto& kv) {
        return Mix_Playing(kv.second.channel) != 0;
    }));
}

// A volume of -1 only queries. The result is on the 0 to 128 scale, and 0 also stands for a voice
// that has ended.
int SdlMixer::channel_volume(VoiceId voice) const {
    const Voice* v = live(voice);
    return v ? Mix_Volume(v->channel, -1) : 0;
}

bool SdlMixer::channel_paused(VoiceId voice) const {
    const Voice* v = live(voice);
    return v != nullptr && Mix_Paused(v->channel) != 0;
}

}  // namespace eng
