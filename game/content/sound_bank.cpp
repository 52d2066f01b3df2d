/*
 * Turns authored JSON into named sounds that are synthesised only when first asked for. The
 * constructor checks each entry and keeps a maker function and a cue for every one it accepts; a
 * refused entry is logged and the rest still load. Asking for a sound runs its maker and caches
 * the clip, and asking for a cue also renders its variants. The free functions at the end serve
 * the game from two banks, one for effects and one for music, each built on first use.
 */
#include "game/content/sound_bank.hpp"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/audio/music_sequencer.hpp"
#include "engine/audio/sfx_synth.hpp"
#include "engine/audio/sound_description.hpp"
#include "engine/platform/log.hpp"
#include "game/content/authored_json.hpp"

using nlohmann::json;

namespace {

// A cue renders all its variants together on first use, so this also bounds that cost.
constexpr int most_variants = 8;

// A [low, high] pair of non-negative numbers; false when `value` is not one.
bool take_range(const json& value, float& low, float& high) {
    // The type checks come first because get throws on a value of another type. The outputs are
    // written only once both numbers have passed.
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number() ||
        value[0].get<double>() < 0.0 || value[1].get<double>() < 0.0)
        return false;
    low = value[0].get<float>();
    high = value[1].get<float>();
    return true;
}

// Fills a local LoopFollow and hands it to the cue only after every check, so a refused object
// leaves the cue's follow as it was. Fields left out keep the struct's defaults.
bool take_follow(const json& follow, SoundCue& cue, std::string& error) {
    if (!follow.is_object()) {
        error = "play.follow: expected an object";
        return false;
    }
    // Pairs a JSON name with the member it fills; another plain number of 0 or more needs only a
    // new row here.
    static constexpr std::pair<std::string_view, float LoopFollow::*> numbers[] = {
        {"from", &LoopFollow::from},
        {"to", &LoopFollow::to},
        {"rise", &LoopFollow::rise},
        {"fall", &LoopFollow::fall}};
    static constexpr std::pair<float LoopFollow::*, float LoopFollow::*> pitch = {
        &LoopFollow::pitch_low, &LoopFollow::pitch_high};
    static constexpr std::pair<float LoopFollow::*, float LoopFollow::*> volume = {
        &LoopFollow::volume_low, &LoopFollow::volume_high};
    LoopFollow f;
    for (const auto& [field_name, value] : follow.items()) {
        const std::string& field = field_name;  // a binding a lambda can capture
        const auto* number = std::find_if(std::begin(numbers), std::end(numbers),
                                          [&](const auto& n) { return n.first == field; });
        bool fits = false;
        std::string expected = "a number of 0 or more";
        if (number != std::end(numbers)) {
            fits = value.is_number() && value.get<double>() >= 0.0;
            if (fits)
                f.*(number->second) = value.get<float>();
        } else if (field == "pitch" || field == "volume") {
            const auto& [low, high] = field == "pitch" ? pitch : volume;
            expected = "[low, high], numbers of 0 or more";
            fits = take_range(value, f.*low, f.*high);
        } else {
            error = "play.follow." + field + ": not a field of a follow";
            return false;
        }
        if (!fits) {
            error = "play.follow." + field + ": expected " + expected;
            return false;
        }
    }
    // Checked after the loop because either bound may be a default. Equal bounds are refused too,
    // so the span between them is never zero.
    if (f.to <= f.from) {
        error = "play.follow.to: expected above from";
        return false;
    }
    if (f.pitch_low < 0.25f || f.pitch_high > 4.0f) {
        error = "play.follow.pitch: expected within 0.25 to 4";
        return false;
    }
    if (f.volume_high > 1.0f) {
        error = "play.follow.volume: expected within 0 to 1";
        return false;
    }
    cue.follow = f;
    return true;
}

// Reads an effect's "play" object into `cue` and takes it out of the description, which then
// holds the generator's fields alone; false with `error` naming the field.
bool take_play(json& description, SoundCue& cue, int& variants, std::string& error) {
    // Having no play object is fine: the cue keeps its defaults. A description that is not an
    // object also passes here and is left to the effect parser.
    if (!description.is_object() || !description.contains("play"))
        return true;
    // A copy, since the erase below destroys the original.
    const json play = description["play"];
    description.erase("play");
    if (!play.is_object()) {
        error = "play: expected an object";
        return false;
    }
    for (const auto& [field, value] : play.items()) {
        const bool number = value.is_number();
        const double v = number ? value.get<double>() : 0.0;
        // The number test matters because v is 0 for any other type, which would otherwise pass a
        // range starting at 0.
        auto in = [&](double low, double high) { return number && v >= low && v <= high; };
        std::string expected;
        if (field == "variants") {
            // The integer test looks at the JSON type, so 2 is accepted and 2.0 is refused.
            if (in(1, most_variants) && value.is_number_integer())
                variants = static_cast<int>(v);
            else
                expected = fmt::format("a whole number from 1 to {}", most_variants);
        } else if (field == "pitch") {
            if (in(0, 12))
                cue.pitch_spread = static_cast<float>(v);
            else
                expected = "semitones from 0 to 12";
        } else if (field == "volume") {
            if (in(0, 0.9))
                cue.volume_spread = static_cast<float>(v);
            else
                expected = "a share from 0 to 0.9";
        } else if (field == "priority") {
            if (in(0, 256) && value.is_number_integer())
                cue.priority = static_cast<int>(v);
            else
                expected = "a whole number from 0 to 256";
        } else if (field == "follow") {
            if (!take_follow(value, cue, error))
                return false;
        } else if (field == "ducks_music" || field == "loop") {
            if (value.is_boolean())
                (field == "loop" ? cue.loop : cue.ducks_music) = value.get<bool>();
            else
                expected = "true or false";
        } else {
            error = "play." + field + ": not a field of a cue";
            return false;
        }
        if (!expected.empty()) {
            error = "play." + field + ": expected " + expected;
            return false;
        }
    }
    // This has to wait for the end of the loop: the JSON library iterates keys in sorted order, so
    // follow is read before loop.
    if (cue.follow && !cue.loop) {
        error = "play.follow: only a loop follows play";
        return false;
    }
    return true;
}

}  // namespace

SoundBank::SoundBank(std::string resource, bool tracks) : file_(resource + ".json") {
    const char* key = tracks ? "tracks" : "effects";
    std::string damage;
    const std::optional<json> j = read_authored_json(resource, key, false, damage);
    if (!j) {
        eng::log::errorf("Sound data {} refused ({}): the game has none of its sounds", file_,
                         damage);
        return;
    }
    for (const auto& [name, authored] : (*j)[key].items()) {
        std::string error;
        // A working copy, because take_play removes the play object from it.
        json description = authored;
        SoundCue cue;
        int variants = 1;
        if (tracks) {
            // Tracks never go through take_play, so their cue keeps its defaults and a single
            // variant.
            if (auto track = eng::parse_music(description, error))
                makers_[name] = [name = name, t = std::move(*track)](int) {
                    return eng::render_music(name, t);
                };
        } else if (!take_play(description, cue, variants, error)) {
            // refused below
        } else if (auto effect = eng::parse_sfx(description, error)) {
            // The maker holds its own copies of the name and the parameters because it outlives
            // the JSON read here.
            makers_[name] = [name = name, e = *effect](int variant) {
                eng::SfxParams p = e;
                // Variant 0 keeps the authored seed, variant 2 adds 15838. The stored parameters
                // stay unchanged, so the same variant number gives the same seed each time.
                p.seed += static_cast<std::uint64_t>(variant) * 7919u;
                return eng::synthesize_sfx(name, p);  // a variant is the same sound by name
            };
        }
        if (error.empty() && makers_.contains(name)) {
            // The slots start out null, which cue() reads as not rendered yet.
            cue.variants.resize(static_cast<std::size_t>(variants));
            cues_[name] = std::move(cue);
        }
        if (!error.empty())
            eng::log::errorf("Sound data {} entry '{}' refused: {}", file_, name, error);
    }
}

// Looks in the cache first, then renders variant 0 and keeps it. An unknown name gives null.
eng::AudioClipPtr SoundBank::get(std::string_view name) {
    if (auto it = made_.find(name); it != made_.end())
        return it->second;
    auto maker = makers_.find(name);
    if (maker == makers_.end()) {
        // Each missing name is logged once, so a sound requested over and over does not flood the
        // log.
        if (!reported_.contains(name)) {
            reported_.emplace(name);
            eng::log::errorf("Sound data {} has no sound '{}'", file_, name);
        }
        return nullptr;
    }
    eng::AudioClipPtr clip = maker->second(0);
    made_[std::string(name)] = clip;
    return clip;
}

// Goes through get so that an unknown name is logged and the first variant is the very clip get
// returns. The pointer refers to the bank's own entry, so the caller must not free it.
const SoundCue* SoundBank::cue(std::string_view name) {
    eng::AudioClipPtr first = get(name);
    auto it = cues_.find(name);
    if (!first || it == cues_.end())
        return nullptr;
    SoundCue& cue = it->second;
    // An empty first slot means this cue has not been asked for before. With three variants, slot
    // 0 takes the clip from get and slots 1 and 2 are rendered now, so the first request costs the
    // most.
    if (!cue.variants.front()) {
        cue.variants.front() = first;
        for (std::size_t i = 1; i < cue.variants.size(); ++i)
            cue.variants[i] = makers_.find(name)->second(static_cast<int>(i));
    }
    return &cue;
}

// Lists the accepted entries, rendered or not; refused ones have no maker and do not appear.
std::vector<std::string> SoundBank::names() const {
    std::vector<std::string> out;
    for (const auto& [name, maker] : makers_)
        out.push_back(name);
    return out;
}

namespace {

// Shared by game_sound and game_cue, so both use one cache and a clip rendered for one serves the
// other.
SoundBank& effects_bank() {
    static SoundBank bank("audio/effects", false);
    return bank;
}

}  // namespace

eng::AudioClipPtr game_sound(std::string_view name) {
    return effects_bank().get(name);
}

const SoundCue* game_cue(std::string_view name) {
    return effects_bank().cue(name);
}

eng::AudioClipPtr game_music(std::string_view name) {
    static SoundBank bank("audio/music", true);
    return bank.get(name);
}
