/*
 * Turns the car's motion into one slip speed per frame and hands it to a looped sound that follows
 * it. add_skid_sound puts the source and the component on the car and links them, start() looks up
 * the vehicle if it is unset and sets the cue, and update() then feeds slip() to the loop. slip()
 * and skidding() only read state.
 */
#include "game/player/skid_sound.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/addons/vehicle_controller.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/raycast_vehicle.hpp"
#include "engine/physics/rigidbody.hpp"

void SkidSound::describe(eng::ClassDescriber& d) {
    d.field("tyres", &SkidSound::tyres);
    d.field("drive", &SkidSound::drive);
    d.field("body", &SkidSound::body);
    d.field("wheels", &SkidSound::wheels);
    d.field("cue", &SkidSound::cue);
    d.field("brake_slip", &SkidSound::brake_slip);
    d.readonly("slip", &SkidSound::slip);
    d.readonly("skidding", &SkidSound::skidding);
}

void SkidSound::start() {
    // The controller adds the vehicle when it first wakes, after the car was put together.
    if (!wheels)
        wheels = game_object().get_component<eng::RaycastVehicle>();
    loop_.set_cue(cue, "SkidSound on " + game_object().path() + ": cue");
}

float SkidSound::slip() const {
    const eng::Rigidbody* b = body.get();
    const eng::RaycastVehicle* v = wheels.get();
    if (!b || !v)
        return 0.0f;
    // One wheel on the ground is enough; with none, sideways speed in flight counts as 0.
    bool grounded = false;
    for (int i = 0; i < v->wheel_count(); ++i)
        grounded = grounded || v->grounded(i);
    if (!grounded)
        return 0.0f;
    const eng::Vector3 velocity = b->velocity();
    const float sideways = std::abs(glm::dot(velocity, transform().right()));
    const eng::VehicleController* car = drive.get();
    // The larger of the two counts, not their sum: at 20 m/s forward, 3 m/s sideways, braking 1
    // and brake_slip 0.6, the result is max(3, 12) = 12.
    const float braked =
        car ? car->braking() * brake_slip * std::abs(glm::dot(velocity, transform().forward()))
            : 0.0f;
    return std::max(sideways, braked);
}

bool SkidSound::skidding() const {
    const eng::AudioSource* source = tyres.get();
    return source && source->is_playing();
}

void SkidSound::update() {
    if (eng::AudioSource* source = tyres.get())
        loop_.update(*source, slip(), eng::Time::delta_time());
}

void add_skid_sound(eng::GameObject& car, eng::VehicleController& drive) {
    auto* source = car.add_component<eng::AudioSource>();
    source->spatial = true;
    source->play_on_awake = false;
    auto* sound = car.add_component<SkidSound>();
    sound->tyres = source;
    sound->drive = &drive;
    // The body must already be on the car to be found; `wheels` is left for start().
    sound->body = car.get_component<eng::Rigidbody>();
}
