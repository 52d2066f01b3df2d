#pragma once
// A soft round shadow on the ground under a character, for the quality level that draws no
// shadow map (the blob shows only there). It sits on the `parent`'s ground below it each frame
// (a ray down against `mask`), shrinks and fades as the character rises, and hides when no
// ground is near.
#include "engine/core/behaviour.hpp"

namespace eng {
class GameObject;
class MeshRenderer;
}  // namespace eng

class BlobShadow : public eng::Behaviour {
    ENG_COMPONENT(BlobShadow)
    static void describe(eng::ClassDescriber& d);
    // After the character and the camera have moved.
    static constexpr int execution_order = 200;

    float radius = 0.6f;       // metres, standing on the ground
    float fade_height = 3.0f;  // metres above the ground where it is gone
    std::uint32_t mask = 0xffffffffu;

    void late_update() override;
};

// A "Blob Shadow" child under `character` with the look and the component.
BlobShadow* add_blob_shadow(eng::GameObject& character, float radius, std::uint32_t ground_mask);
