#pragma once
// One live particle of a particle system, in the system's simulation space.
#include "engine/math/color.hpp"
#include "engine/math/vector.hpp"

namespace eng {

struct Particle {
    Vector3 position{0.0f};
    Vector3 velocity{0.0f};
    Color color = colors::white;  // now
    Color birth_color = colors::white;
    float size = 1.0f;  // now
    float birth_size = 1.0f;
    float lifetime = 1.0f;   // at birth
    float remaining = 1.0f;  // seconds left
};

}  // namespace eng
