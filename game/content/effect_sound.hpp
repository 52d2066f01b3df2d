#pragma once
// The sound of a spawned effect: when the effect's object comes alive, its cue plays once where
// it is (a blast where the explosion shows). Effects name their sound in effect_sound_for().
#include <string>
#include <string_view>

#include "engine/core/behaviour.hpp"

class EffectSound : public eng::Behaviour {
    ENG_COMPONENT(EffectSound)
    static void describe(eng::ClassDescriber& d);

    std::string cue;
    void on_enable() override;
};

// The cue of an effect prefab by its name ("Explosion" -> "Explosion"); empty when it is silent.
std::string_view effect_sound_for(std::string_view effect);
// Gives `effect` its sound, if its kind has one.
void add_effect_sound(eng::GameObject& effect, std::string_view name);
