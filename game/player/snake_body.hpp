#pragma once
// Lays the snake's body segments along the path its head crawled, so the tail follows the
// turns the head took, with a travelling sideways wave (the slither) while the animator's
// "IsMoving" is set. The segments keep the spacing the model gave them.
#include <deque>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/vector.hpp"

namespace eng {
class Animator;
}

class Snake_Body : public eng::Behaviour {
    ENG_COMPONENT(Snake_Body)
    static void describe(eng::ClassDescriber& d);
    // After the drive has moved the head this frame.
    static constexpr int execution_order = 50;

    eng::Ref<eng::Animator> anim;
    float slither_amplitude = 0.18f;  // metres at the tail
    float slither_wavelength = 2.4f;  // metres of body per wave
    float slither_speed = 9.0f;       // radians per second

    void awake() override;
    void on_enable() override;
    void late_update() override;

    // The point of the crawled path `distance` metres behind the head.
    eng::Vector3 path_point(float distance) const;

  private:
    void reset_path();
    std::vector<eng::Ref<eng::Transform>> segments_;
    std::vector<float> offsets_;     // path distance of each segment behind the head
    std::deque<eng::Vector3> path_;  // points the head left, newest first
    float phase_ = 0.0f;
    float wave_ = 0.0f;  // 0..1: how far the slither has built up
};
