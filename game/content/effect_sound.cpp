#include "game/content/effect_sound.hpp"

#include <utility>

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "game/content/game_sounds.hpp"

void EffectSound::describe(eng::ClassDescriber& d) {
    d.field("cue", &EffectSound::cue);
}

void EffectSound::on_enable() {
    if (!cue.empty())
        play_effect_at(cue, transform().position());
}

std::string_view effect_sound_for(std::string_view effect) {
    // Every blast (energy ball, missile, rocket, an enemy's or the player's death) is the
    // explosion effect, so they sound alike; the launches have their own calls.
    static constexpr std::pair<std::string_view, std::string_view> sounds[] = {
        {"Explosion", "Explosion"},
    };
    for (const auto& [name, cue] : sounds)
        if (name == effect)
            return cue;
    return {};
}

void add_effect_sound(eng::GameObject& effect, std::string_view name) {
    const std::string_view cue = effect_sound_for(name);
    if (!cue.empty())
        effect.add_component<EffectSound>()->cue = std::string(cue);
}
