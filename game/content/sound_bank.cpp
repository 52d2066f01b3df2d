#include "game/content/sound_bank.hpp"

#include <nlohmann/json.hpp>

#include "engine/audio/music_sequencer.hpp"
#include "engine/audio/sfx_synth.hpp"
#include "engine/audio/sound_description.hpp"
#include "engine/platform/log.hpp"
#include "game/content/authored_json.hpp"

using nlohmann::json;

SoundBank::SoundBank(std::string resource, bool tracks) : file_(resource + ".json") {
    const char* key = tracks ? "tracks" : "effects";
    std::string damage;
    const std::optional<json> j = read_authored_json(resource, key, false, damage);
    if (!j) {
        eng::log::errorf("Sound data {} refused ({}): the game has none of its sounds", file_,
                         damage);
        return;
    }
    for (const auto& [name, description] : (*j)[key].items()) {
        std::string error;
        if (tracks) {
            if (auto track = eng::parse_music(description, error))
                makers_[name] = [name = name, t = std::move(*track)] {
                    return eng::render_music(name, t);
                };
        } else if (auto effect = eng::parse_sfx(description, error)) {
            makers_[name] = [name = name, e = *effect] { return eng::synthesize_sfx(name, e); };
        }
        if (!error.empty())
            eng::log::errorf("Sound data {} entry '{}' refused: {}", file_, name, error);
    }
}

eng::AudioClipPtr SoundBank::get(std::string_view name) {
    if (auto it = made_.find(name); it != made_.end())
        return it->second;
    auto maker = makers_.find(name);
    if (maker == makers_.end()) {
        if (!reported_.contains(name)) {
            reported_.emplace(name);
            eng::log::errorf("Sound data {} has no sound '{}'", file_, name);
        }
        return nullptr;
    }
    eng::AudioClipPtr clip = maker->second();
    made_[std::string(name)] = clip;
    return clip;
}

std::vector<std::string> SoundBank::names() const {
    std::vector<std::string> out;
    for (const auto& [name, maker] : makers_)
        out.push_back(name);
    return out;
}

eng::AudioClipPtr game_sound(std::string_view name) {
    static SoundBank bank("audio/effects", false);
    return bank.get(name);
}

eng::AudioClipPtr game_music(std::string_view name) {
    static SoundBank bank("audio/music", true);
    return bank.get(name);
}
