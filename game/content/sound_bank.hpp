#pragma once
// The game's sounds, described in assets/audio/ and synthesised by the engine's generator and
// sequencer: effects.json holds {"effects": {name: effect}}, music.json {"tracks": {name: track}}
// (docs/audio.md describes both). A file is read on first use; a malformed entry is logged as an
// error naming the file and the entry and left out, the others stay usable. A sound is made the
// first time it is asked for and kept for the process.
//
// Scenes pick their music by track name (game_music("Menu")), controllers their effects by name
// (game_sound("ButtonClick")).
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.hpp"

class SoundBank {
  public:
    // The effects (`tracks` false) or the music of a resource ("audio/effects").
    SoundBank(std::string resource, bool tracks);

    // The sound of this name; null, with an error naming the file the first time, when the file
    // has no such entry or refused it.
    eng::AudioClipPtr get(std::string_view name);
    bool has(std::string_view name) const { return makers_.contains(std::string(name)); }
    std::size_t size() const { return makers_.size(); }
    std::vector<std::string> names() const;

  private:
    std::string file_;
    std::map<std::string, std::function<eng::AudioClipPtr()>, std::less<>> makers_;
    std::map<std::string, eng::AudioClipPtr, std::less<>> made_;
    std::set<std::string, std::less<>> reported_;
};

// The process-wide banks of assets/audio/effects.json and assets/audio/music.json.
eng::AudioClipPtr game_sound(std::string_view name);
eng::AudioClipPtr game_music(std::string_view name);
