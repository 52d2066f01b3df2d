#pragma once
// Playing the game's effects as cues (sound_bank.hpp): each play draws a variant, a pitch and a
// volume within the cue's spreads from a random source of its own, so sounds never shift the
// game's own random draws (a seeded game replays the same). A cue the bank lacks is an error
// logged once by the bank, and nothing plays.
#include <string_view>

#include "engine/math/vector.hpp"

namespace eng {
class AudioSource;
}

// Once over whatever `source` plays (its bus, place and priority).
void play_effect(eng::AudioSource& source, std::string_view name, float volume = 1.0f);
// Once at a place in the world, on the effects bus (a hit, a shot, a blast).
void play_effect_at(std::string_view name, const eng::Vector3& at, float volume = 1.0f);
// Once, flat, on the effects bus (what the player's own body makes: a grunt, a heartbeat).
void play_effect_flat(std::string_view name);
// Once, flat, on the interface bus at the effects slider's volume (store, rewards, menus).
void play_interface_sound(std::string_view name);
