#pragma once
// The car's engine: a looped note on the car's own spatial source whose pitch follows the speed
// (idle at `idle_pitch`, `top_pitch` at the car's top speed) and which swells with the throttle.
#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"

namespace eng {
class AudioSource;
class VehicleController;
}  // namespace eng

class EngineSound : public eng::Behaviour {
    ENG_COMPONENT(EngineSound)
    static void describe(eng::ClassDescriber& d);

    eng::Ref<eng::AudioSource> engine;
    eng::Ref<eng::VehicleController> drive;
    float idle_pitch = 0.7f;
    float top_pitch = 2.2f;
    float idle_volume = 0.35f;

    void update() override;
};

// The engine on `car`: its looped source and the component that revs it.
void add_engine_sound(eng::GameObject& car, eng::VehicleController& drive);
