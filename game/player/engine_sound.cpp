/*
 * Sets the engine's pitch from the car's speed, and its volume from the speed or the throttle,
 * whichever is greater. add_engine_sound creates the source and links it and the vehicle to the
 * component; update leaves the sound alone while either is absent.
 */
#include "game/player/engine_sound.hpp"

#include <algorithm>
#include <cmath>

#include "engine/addons/vehicle_controller.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/math/math_util.hpp"
#include "game/content/sound_bank.hpp"

void EngineSound::describe(eng::ClassDescriber& d) {
    d.field("engine", &EngineSound::engine);
    d.field("drive", &EngineSound::drive);
    d.field("idle_pitch", &EngineSound::idle_pitch);
    d.field("top_pitch", &EngineSound::top_pitch);
    d.field("idle_volume", &EngineSound::idle_volume);
}

void EngineSound::update() {
    eng::AudioSource* source = engine.get();
    const eng::VehicleController* car = drive.get();
    if (!source || !car)
        return;
    // Reversing counts like driving forward, and the floor of 1 avoids dividing by a zero top
    // speed. At half the top speed the default pitch is 0.7 + 0.5 * 1.5 = 1.45.
    const float speed = std::abs(car->speed_kmh()) / std::max(car->top_speed_kmh, 1.0f);
    source->set_pitch(eng::lerp(idle_pitch, top_pitch, std::clamp(speed, 0.0f, 1.0f)));
    const float throttle = std::abs(eng::Input::current().get_axis("Vertical"));
    // Full throttle at a standstill is already at full volume, while the pitch stays at idle.
    source->set_volume(eng::lerp(idle_volume, 1.0f, std::max(throttle, speed)));
}

void add_engine_sound(eng::GameObject& car, eng::VehicleController& drive) {
    auto* source = car.add_component<eng::AudioSource>();
    source->clip = game_sound("CarEngine");
    source->set_loop(true);
    source->spatial = true;
    source->set_priority(150);
    auto* sound = car.add_component<EngineSound>();
    sound->engine = source;
    sound->drive = &drive;
}
