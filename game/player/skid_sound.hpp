#pragma once
// The car's tyres: a looped squeal on the car's own spatial source that starts when the car
// slides (its body moving sideways over the ground) or brakes hard at speed, and stops once the
// tyres grip again. The slip is in metres a second: the sideways speed, or under the brakes the
// share `brake_slip` of the speed for each unit of braking; how loud and high the squeal is at
// each slip is the cue's "follow" in effects.json.
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "game/player/followed_loop.hpp"

namespace eng {
class AudioSource;
class RaycastVehicle;
class Rigidbody;
class VehicleController;
}  // namespace eng

class SkidSound : public eng::Behaviour {
    ENG_COMPONENT(SkidSound)
    static void describe(eng::ClassDescriber& d);

    eng::Ref<eng::AudioSource> tyres;
    eng::Ref<eng::VehicleController> drive;
    eng::Ref<eng::Rigidbody> body;
    eng::Ref<eng::RaycastVehicle> wheels;
    std::string cue = "CarSkid";
    float brake_slip = 0.6f;

    void start() override;
    void update() override;
    // Metres a second the tyres slide over the ground now (0 in the air).
    float slip() const;
    bool skidding() const;

  private:
    FollowedLoop loop_;
};

// The squeal on `car`: its source and the component that drives it.
void add_skid_sound(eng::GameObject& car, eng::VehicleController& drive);
