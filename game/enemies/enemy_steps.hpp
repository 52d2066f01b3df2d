#pragma once
// An enemy's footfalls: a step sound every `stride` metres it travels over the ground, where it
// is, so a robot closing in is heard before it is seen; a snake enemy slithers instead.
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/math/vector.hpp"

class EnemySteps : public eng::Behaviour {
    ENG_COMPONENT(EnemySteps)
    static void describe(eng::ClassDescriber& d);

    float stride = 1.6f;  // metres between steps
    std::string cue = "EnemyStep";

    void start() override;
    void update() override;

  private:
    eng::Vector3 last_{0.0f};
    float travelled_ = 0.0f;
};
