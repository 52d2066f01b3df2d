#pragma once
// The game's sounds, described in assets/audio/ and synthesised by the engine's generator and
// sequencer: effects.json holds {"effects": {name: effect}}, music.json {"tracks": {name: track}}
// (docs/audio.md describes both). A file is read on first use; a malformed entry is logged as an
// error naming the file and the entry and left out, the others stay usable. A sound is made the
// first time it is asked for and kept for the process.
//
// Scenes pick their music by track name (game_music("Menu")), controllers their effects by name
// (game_sound("ButtonClick")). An effect may say how it varies from play to play (its "play"
// object: variants, pitch and volume spread, priority, whether music ducks under it); that is its
// cue (game_cue("PunchHit")), which game_sounds.hpp plays.
//
// A track takes a while to synthesise, so a scene asks for it ahead (prepare_music): it is made
// on a worker thread from its description alone, and game_music() takes it from there, waiting
// only if the work is not done yet. Nothing else of the game runs off the main thread.
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.hpp"

// How a looped cue follows a quantity of play (a car's slip in m/s, a snake's speed in m/s): it
// sounds from `from` on, and from `from` to `to` its pitch and volume go from the low to the high
// end of their ranges; it comes in within about `rise` seconds and dies away within `fall`.
struct LoopFollow {
    float from = 0.0f;
    float to = 1.0f;
    float pitch_low = 1.0f, pitch_high = 1.0f;
    float volume_low = 1.0f, volume_high = 1.0f;
    float rise = 0.1f;
    float fall = 0.3f;
};

// How an effect is played: one of its variants (the same description with other noise), at a
// pitch and volume drawn within the spreads.
struct SoundCue {
    std::vector<eng::AudioClipPtr> variants;
    float pitch_spread = 0.0f;   // semitones either way
    float volume_spread = 0.0f;  // share of the volume either way
    int priority = 128;
    bool ducks_music = false;
    bool loop = false;  // made to loop (an engine): it holds to its end instead of fading
    std::optional<LoopFollow> follow;  // a loop's response to play ("follow")
};

class SoundBank {
  public:
    // The effects (`tracks` false) or the music of a resource ("audio/effects").
    SoundBank(std::string resource, bool tracks);

    // The sound of this name; null, with an error naming the file the first time, when the file
    // has no such entry or refused it.
    eng::AudioClipPtr get(std::string_view name);
    // Starts making the sound on a worker thread, unless it is made or on its way; get() takes
    // it from there.
    void prepare(std::string_view name);
    // Whether get() has handed the sound out already (so it answers at once).
    bool made(std::string_view name) const { return made_.contains(name); }
    // The cue of an effect (a track is one variant played as it is); null as get() is.
    const SoundCue* cue(std::string_view name);
    bool has(std::string_view name) const { return makers_.contains(std::string(name)); }
    std::size_t size() const { return makers_.size(); }
    std::vector<std::string> names() const;

  private:
    std::string file_;
    // By name: the clip of one variant (0 is the one get() gives).
    std::map<std::string, std::function<eng::AudioClipPtr(int variant)>, std::less<>> makers_;
    std::map<std::string, SoundCue, std::less<>> cues_;  // variants made on first use
    std::map<std::string, eng::AudioClipPtr, std::less<>> made_;
    std::map<std::string, std::future<eng::AudioClipPtr>, std::less<>> making_;
    std::set<std::string, std::less<>> reported_;
};

// The process-wide banks of assets/audio/effects.json and assets/audio/music.json.
eng::AudioClipPtr game_sound(std::string_view name);
eng::AudioClipPtr game_music(std::string_view name);
void prepare_music(std::string_view name);
// The frame of a scene on which the tracks it prepared at its start come in: the first frame
// never waits for a track.
inline constexpr int music_handover_frame = 2;
bool music_made(std::string_view name);
const SoundCue* game_cue(std::string_view name);
