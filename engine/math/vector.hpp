#pragma once
// The engine's vector, quaternion and matrix types. They are GLM's own, so every GLM function
// applies; the helpers games expect live beside them (math_util.hpp, rotation.hpp).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

// Axes of the world: +X right, +Y up, +Z forward.
inline constexpr Vector3 vec_right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 vec_up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 vec_forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 vec_zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 vec_one{1.0f, 1.0f, 1.0f};

inline Quaternion quat_identity() {
    return Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
}

}  // namespace eng
