#pragma once
// On a shot in flight: when it strikes something, the bullet's impact on that surface sounds
// where it struck (impact_sounds.hpp).
#include "engine/core/behaviour.hpp"

class BulletImpactSound : public eng::Behaviour {
    ENG_COMPONENT(BulletImpactSound)
    static void describe(eng::ClassDescriber& d);

    void ProjectileHit(eng::GameObject* struck);
};
