#pragma once
#include <string>
#include <variant>

#include "engine/core/handle.hpp"
#include "engine/math/vector.hpp"

namespace eng {

class GameObject;

// What a projectile, explosion or ray hands to whatever it hits.
struct DamageInfo {
    float amount = 0.0f;
    Vector3 point{0.0f};
    Vector3 direction{0.0f};
    Handle source;  // the object that caused it, may be empty
};

// The one optional argument of a named message, delayed call or control binding.
using MessageArg =
    std::variant<std::monostate, bool, int, float, std::string, GameObject*, DamageInfo>;

}  // namespace eng
