#pragma once
// A fish swimming along an animated path: smooth two-dimensional noise, different for each
// fish, varies how fast it follows the path (0.25 to 0.5 of normal) and how fast its body
// swims (1.5 to 3 times normal). A reversed fish follows its path backwards for its whole life.
#include "engine/animation/animator.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "game/core/inspector_checks.hpp"

class Fish : public eng::Behaviour {
    ENG_COMPONENT(Fish)
    static void describe(eng::ClassDescriber& d);

    bool reverse = false;
    eng::Ref<eng::Animator> pathAnimator;  // moves the fish along its path; bool "Reversed"
    eng::Ref<eng::Animator> fishAnimator;  // the body's swimming
    float _rand1 = 0.0f;
    float _rand2 = 0.0f;

    void awake() override;
    void update() override;

  private:
    InspectorChecks checks_;
};
