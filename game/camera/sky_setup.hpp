#pragma once
// One of the gameplay scene's lighting and sky set-ups: switching its object on lights the
// scene with the sky preset it names (sky, sun, ambient light, fog; sky_presets.hpp).
#include <string>

#include "engine/core/behaviour.hpp"

class SkySetup : public eng::Behaviour {
    ENG_COMPONENT(SkySetup)
    static void describe(eng::ClassDescriber& d);

    std::string Preset;  // a name of assets/skies/skies.json

    void on_enable() override;
};
