/*
 * Plays voices through a fixed set of OpenAL sources, each owned by a slot that pairs it with a
 * voice id and that voice's settings. Opening makes a device and a current context, then the
 * constructor generates the sources; play() finds or uploads the clip's buffer, picks a slot and
 * starts its source. The setters store the new value in the slot first and then send it to the
 * source, so gain, place and pause can be worked out again from the slot at a later time.
 * advance() has to be called regularly: it returns finished slots and moves the music's duck.
 */
#include "engine/audio/openal/openal_mixer.hpp"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "engine/platform/log.hpp"

namespace eng {

namespace {

void drop_alsa_message(const char*, int, const char*, int, const char*, ...) {}

// The ALSA library prints a page of configuration errors to standard error when there is no
// sound card; the reason that matters comes back through OpenAL. Its error handler is set
// through the library OpenAL loads itself (same soname, same instance), kept loaded.
void quiet_alsa() {
    // A function-local static runs its initialiser once, and a second thread arriving meanwhile
    // waits for it, so opening several mixers sets the handler a single time.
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

// The engine's world is left-handed (z ahead), OpenAL's right-handed (-z ahead).
void al_vector(ALenum what, unsigned source, const Vector3& v) {
    // Only z changes sign: a sound 5 m ahead at (0, 0, 5) is sent as (0, 0, -5), which is ahead
    // for OpenAL too.
    alSource3f(source, what, v.x, v.y, -v.z);
}

}  // namespace

// The context must already be current, since the al calls here act on the current one. Device and
// context belong to the mixer from here on and are released by its destructor.
OpenAlMixer::OpenAlMixer(ALCdevice* device, ALCcontext* context, int voices, RenderFn render)
    : device_(device), context_(context), render_(render) {
    ALCint rate = 44100;
    alcGetIntegerv(device_, ALC_FREQUENCY, 1, &rate);
    rate_ = rate;
    float_buffers_ = alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE;
    // In this model the gain is reference / distance once past the reference, with the distance
    // clamped to the range between reference and maximum. With 4 m and 80 m, a voice at 8 m plays
    // at 4 / 8 = 0.5, and from 80 m outwards it stays at 4 / 80 = 0.05.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    // At least one slot, even for a count of zero or less. The vector is not resized later, so
    // pointers to slots stay valid.
    slots_.resize(static_cast<std::size_t>(std::max(voices, 1)));
    for (Slot& s : slots_) {
        // A failure here is not tested on the spot: OpenAL keeps the first error until it is read,
        // and finish_open() reads it after the constructor.
        alGenSources(1, &s.source);
        alSourcef(s.source, AL_REFERENCE_DISTANCE, reference_distance);
        alSourcef(s.source, AL_MAX_DISTANCE, farthest_distance);
    }
    buffers_.reserve(64);
}

// Takes over the device: it is closed here if no context comes up, and by the mixer's destructor
// once a mixer exists.
std::unique_ptr<OpenAlMixer> OpenAlMixer::finish_open(ALCdevice* device, const int* attributes,
                                                      int voices, RenderFn render,
                                                      std::string& error) {
    ALCcontext* context = alcCreateContext(device, attributes);
    if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE) {
        error = "the sound device gave no mixing context";
        // The context may exist and yet have failed to become current; it has to be destroyed
        // before its device is closed.
        if (context != nullptr)
            alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    auto mixer = std::unique_ptr<OpenAlMixer>(new OpenAlMixer(device, context, voices, render));
    // Catches errors the constructor left, such as sources that could not be generated. Returning
    // null destroys the mixer, and its destructor releases context and device, so closing them
    // here as well would do it twice.
    if (alGetError() != AL_NO_ERROR) {
        error = "the sound device has fewer voices than " + std::to_string(voices);
        return nullptr;
    }
    return mixer;
}

std::unique_ptr<OpenAlMixer> OpenAlMixer::open(int voices, std::string& error) {
    quiet_alsa();
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) {
        error = "no audio device";
        return nullptr;
    }
    // Attributes are key and value pairs ended by a single 0.
    const ALCint attributes[] = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
    // The null render function is what makes render() do nothing on a real device.
    return finish_open(device, attributes, voices, nullptr, error);
}

std::unique_ptr<OpenAlMixer> OpenAlMixer::open_loopback(int voices, int sample_rate,
                                                        std::string& error) {
    // Both loopback functions are extensions, so they are looked up at run time. Nothing is open
    // yet, and a missing one can simply return.
    auto open_device = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (open_device == nullptr || render == nullptr) {
        error = "the sound library cannot mix into memory";
        return nullptr;
    }
    ALCdevice* device = open_device(nullptr);
    if (device == nullptr) {
        error = "the sound library cannot mix into memory";
        return nullptr;
    }
    // Float stereo has to match what render() hands out through its float pointer. HRTF is off, so
    // the result is plain stereo and not filtered for headphones.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sample_rate,
                                 ALC_OUTPUT_LIMITER_SOFT,
                                 ALC_TRUE,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 0};
    return finish_open(device, attributes, voices, reinterpret_cast<RenderFn>(render), error);
}

std::function<std::unique_ptr<AudioMixerBackend>(std::string&)> OpenAlMixer::opener(int voices) {
    // Set here, on the main thread, before the opening thread's first call reads them: the
    // library's own log stays off the console unless asked for, and SDL's "no speaker" choice
    // (SDL_AUDIODRIVER=dummy, as tests and card-less machines run) picks the library's silent
    // output, which mixes as a card would.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    // The final 0 of each setenv call leaves a value that is already in the environment alone, so
    // a user's own choice wins.
    if (const char* sdl = std::getenv("SDL_AUDIODRIVER"); sdl && std::string_view(sdl) == "dummy")
        setenv("ALSOFT_DRIVERS", "null", 0);
    // The count is captured by value because the function runs after opener() has returned,
    // possibly on another thread.
    return [voices](std::string& error) -> std::unique_ptr<AudioMixerBackend> {
        return open(voices, error);
    };
}

// The order matters: OpenAL refuses to delete a buffer still attached to a source, so the sources
// let go first, then the buffers go, then the context and last the device.
OpenAlMixer::~OpenAlMixer() {
    for (Slot& s : slots_) {
        alSourceStop(s.source);
        alSourcei(s.source, AL_BUFFER, 0);
        alDeleteSources(1, &s.source);
    }
    for (auto& [key, b] : buffers_)
        alDeleteBuffers(1, &b.buffer);
    // Another mixer may have made its own context current since; only this mixer's is taken down.
    if (alcGetCurrentContext() == context_)
        alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

// Returns the clip's OpenAL buffer, uploading it on first use, or 0 when it cannot be played. The
// map is keyed by the clip's address, which a later clip may get again, so an entry counts only
// while its weak pointer is alive.
unsigned OpenAlMixer::buffer_for(const AudioClipPtr& clip) {
    auto it = buffers_.find(clip.get());
    if (it != buffers_.end() && !it->second.owner.expired())
        return it->second.buffer;
    // A clip not uploaded yet: first free the uploads of clips that are gone (no voice plays
    // them, voices hold their clip), including one whose address this clip now has.
    std::erase_if(buffers_, [](const auto& kv) {
        // The buffer is deleted inside the predicate so that it and its map entry go together.
        if (!kv.second.owner.expired())
            return false;
        alDeleteBuffers(1, &kv.second.buffer);
        return true;
    });
    const auto& samples = clip->samples();
    // Only mono and stereo formats are chosen below, so a clip with more channels is turned down.
    if (samples.empty() || clip->channels() > 2)
        return 0;
    const bool stereo = clip->channels() == 2;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (float_buffers_) {
        // The size is in bytes over both channels: one second of stereo at 44100 Hz is 88200
        // floats, 352800 bytes.
        alBufferData(buffer, stereo ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32,
                     samples.data(), static_cast<ALsizei>(samples.size() * sizeof(float)),
                     clip->sample_rate());
    } else {
        std::vector<std::int16_t> pcm(samples.size());
        // Clamping comes before scaling because a sample of 1.5 would otherwise become 49151, too
        // large for 16 bits; clamped, it gives 32767.
        std::transform(samples.begin(), samples.end(), pcm.begin(), [](float v) {
            return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
        });
        alBufferData(buffer, stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                     static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip->sample_rate());
    }
    // Nothing is stored for a failed upload, so the next play() of the clip tries again.
    if (alGetError() != AL_NO_ERROR) {
        log::errorf("Audio: clip {} cannot be uploaded to the sound device", clip->name());
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    // The entry holds the clip weakly: an upload does not keep its clip alive.
    buffers_[clip.get()] = Buffer{clip, buffer};
    return buffer;
}

// Id 0 is rejected first because free slots carry it, and a search would return one of them.
OpenAlMixer::Slot* OpenAlMixer::slot_of(VoiceId id) {
    if (id == 0)
        return nullptr;
    auto it =
        std::find_if(slots_.begin(), slots_.end(), [id](const Slot& s) { return s.id == id; });
    return it == slots_.end() ? nullptr : &*it;
}

// The cast is sound because the other overload changes nothing in the mixer.
const OpenAlMixer::Slot* OpenAlMixer::slot_of(VoiceId id) const {
    return const_cast<OpenAlMixer*>(this)->slot_of(id);
}

// A paused source counts as sounding, so a paused voice keeps its slot.
bool OpenAlMixer::sounding(const Slot& s) const {
    if (s.id == 0)
        return false;
    ALint state = AL_STOPPED;
    alGetSourcei(s.source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_PAUSED;
}

// slot_of() still finds a voice that has played to its end until free_finished() clears its slot;
// this one does not.
const OpenAlMixer::Slot* OpenAlMixer::live(VoiceId id) const {
    const Slot* s = slot_of(id);
    return s != nullptr && sounding(*s) ? s : nullptr;
}

// The buffer is detached before the clip is let go: dropping the last reference makes the upload
// ready for deletion, which fails while a source still uses it. The old params stay behind until
// play() overwrites them.
void OpenAlMixer::free_slot(Slot& s) {
    alSourceStop(s.source);
    alSourcei(s.source, AL_BUFFER, 0);
    s.id = 0;
    s.clip.reset();
    s.paused = false;
}

void OpenAlMixer::free_finished() {
    for (Slot& s : slots_)
        if (s.id != 0 && !sounding(s))
            free_slot(s);
}

// Worked out from the stored params each time and not by scaling the current gain, so repeated
// volume changes do not add up errors.
void OpenAlMixer::apply_gain(const Slot& s) const {
    alSourcef(s.source, AL_GAIN, levels_.gain(s.params));
}

void OpenAlMixer::apply_place(const Slot& s) const {
    // Both branches set the same three properties because a source is reused, and a flat voice may
    // follow a positional one. Flat means position zero relative to the listener with no rolloff,
    // so moving the listener changes nothing.
    if (s.params.positional) {
        alSourcei(s.source, AL_SOURCE_RELATIVE, AL_FALSE);
        alSourcef(s.source, AL_ROLLOFF_FACTOR, 1.0f);
        al_vector(AL_POSITION, s.source, s.params.position);
    } else {
        alSourcei(s.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(s.source, AL_ROLLOFF_FACTOR, 0.0f);
        alSource3f(s.source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    }
}

// A voice is held by its own pause or by the global one, so lifting one keeps it paused while the
// other lasts. A stopped source is left alone, since playing it would start the finished sound
// again.
void OpenAlMixer::apply_pause(const Slot& s) const {
    const bool hold = s.paused || (global_pause_ && !s.params.ignore_listener_pause);
    ALint state = AL_STOPPED;
    alGetSourcei(s.source, AL_SOURCE_STATE, &state);
    if (hold && state == AL_PLAYING)
        alSourcePause(s.source);
    else if (!hold && state == AL_PAUSED)
        alSourcePlay(s.source);
}

// Returns 0 when nothing was started: no clip, no usable buffer, or no slot this priority may
// take.
VoiceId OpenAlMixer::play(const AudioClipPtr& clip, const VoiceParams& params) {
    if (!clip)
        return 0;
    const ALuint buffer = buffer_for(clip);
    if (buffer == 0)
        return 0;
    // Done before the search, so that no sounding voice is replaced while a finished one still
    // occupies a slot.
    free_finished();
    auto slot = std::find_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.id == 0; });
    if (slot == slots_.end()) {
        // For a sound of priority 50, a voice at 100 can be taken but one at 0 cannot; if no voice
        // qualifies the sound is dropped. The replaced voice's id then matches no slot, and later
        // calls with it do nothing.
        slot = replaceable_voice(
            slots_, params.priority, [](const Slot& s) -> const VoiceParams& { return s.params; },
            [](const Slot& s) { return s.id; });
        if (slot == slots_.end())
            return 0;
        free_slot(*slot);
    }
    Slot& s = *slot;
    s.id = next_id_++;
    s.clip = clip;
    s.params = params;
    alSourcei(s.source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(s.source, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
    // OpenAL accepts only a positive pitch; a rejected 0 would leave the source at the pitch of
    // its previous voice.
    alSourcef(s.source, AL_PITCH, std::max(params.pitch, 0.01f));
    apply_gain(s);
    apply_place(s);
    alSourcePlay(s.source);
    // The source is started and then paused because apply_pause() resumes only sources in the
    // paused state, which one that was never started cannot reach.
    if (global_pause_ && !params.ignore_listener_pause)
        alSourcePause(s.source);
    return s.id;
}

void OpenAlMixer::stop(VoiceId voice) {
    if (Slot* s = slot_of(voice))
        free_slot(*s);
}

// An ended voice is ignored. Otherwise the flag is kept in the slot, so unpausing during a global
// pause takes effect when that pause lifts.
void OpenAlMixer::set_paused(VoiceId voice, bool paused) {
    if (Slot* s = slot_of(voice); s && sounding(*s)) {
        s->paused = paused;
        apply_pause(*s);
    }
}

void OpenAlMixer::set_volume(VoiceId voice, float volume) {
    if (Slot* s = slot_of(voice)) {
        s->params.volume = volume;
        apply_gain(*s);
    }
}

void OpenAlMixer::set_pitch(VoiceId voice, float pitch) {
    if (Slot* s = slot_of(voice)) {
        s->params.pitch = pitch;
        alSourcef(s->source, AL_PITCH, std::max(pitch, 0.01f));
    }
}

// Flat voices ignore this: their source is relative to the listener, so a world position would be
// taken as an offset from it.
void OpenAlMixer::set_position(VoiceId voice, const Vector3& position) {
    if (Slot* s = slot_of(voice); s && s->params.positional) {
        s->params.position = position;
        al_vector(AL_POSITION, s->source, position);
    }
}

bool OpenAlMixer::is_playing(VoiceId voice) const {
    return live(voice) != nullptr;
}

float OpenAlMixer::source_value(VoiceId voice, int what) const {
    const Slot* s = live(voice);
    ALfloat value = 0.0f;
    if (s != nullptr)
        alGetSourcef(s->source, what, &value);
    return value;
}

// The offset is within the buffer, so for a looping voice it starts over with each pass.
float OpenAlMixer::voice_time(VoiceId voice) const {
    return source_value(voice, AL_SEC_OFFSET);
}

float OpenAlMixer::voice_gain(VoiceId voice) const {
    return source_value(voice, AL_GAIN);
}

bool OpenAlMixer::voice_paused(VoiceId voice) const {
    const Slot* s = live(voice);
    ALint state = AL_STOPPED;
    if (s != nullptr)
        alGetSourcei(s->source, AL_SOURCE_STATE, &state);
    return state == AL_PAUSED;
}

void OpenAlMixer::set_global_pause(bool paused) {
    global_pause_ = paused;
    for (const Slot& s : slots_)
        if (sounding(s))
            apply_pause(s);
}

void OpenAlMixer::set_master_volume(float volume) {
    levels_.set_master_volume(volume);
    for (const Slot& s : slots_)
        if (s.id != 0)
            apply_gain(s);
}

void OpenAlMixer::set_bus_volume(AudioBus bus, float volume) {
    levels_.set_bus_volume(bus, volume);
    for (const Slot& s : slots_)
        if (s.id != 0 && s.params.bus == bus)
            apply_gain(s);
}

// The same z flip as for the sources, or left and right would no longer agree with the world. The
// orientation is six floats, forward then up: looking along (0, 0, 1) is sent as (0, 0, -1).
void OpenAlMixer::set_listener(const Vector3& position, const Vector3& forward, const Vector3& up) {
    alListener3f(AL_POSITION, position.x, position.y, -position.z);
    const ALfloat orientation[] = {forward.x, forward.y, -forward.z, up.x, up.y, -up.z};
    alListenerfv(AL_ORIENTATION, orientation);
}

// Finished voices go first so that an effect that has ended no longer holds the music down; nor
// does one that is paused.
void OpenAlMixer::advance(double unscaled_dt) {
    free_finished();
    bool big_effect = false;
    for (const Slot& s : slots_)
        big_effect = big_effect || (s.id != 0 && s.params.ducks_music && !s.paused &&
                                    !(global_pause_ && !s.params.ignore_listener_pause));
    // Only music voices are sent a new gain, and only when the duck reports a change.
    if (levels_.advance_duck(unscaled_dt, big_effect))
        for (const Slot& s : slots_)
            if (s.id != 0 && s.params.bus == AudioBus::music)
                apply_gain(s);
}

int OpenAlMixer::voice_count() const {
    return static_cast<int>(
        std::count_if(slots_.begin(), slots_.end(), [this](const Slot& s) { return sounding(s); }));
}

// `out` needs room for two floats a frame: 512 frames fill 1024 floats.
void OpenAlMixer::render(float* out, int frames) {
    if (render_ != nullptr && frames > 0)
        render_(device_, out, frames);
}

}  // namespace eng
