/*
 * Builds a flat textured disc as a child of a character and lays it on the ground each frame.
 * add_blob_shadow() creates the child with its mesh, material and component; late_update() then
 * casts a ray down from the parent and sets the child's position, tilt, size and opacity from the
 * hit. The disc mesh and texture are made once and shared by all blobs.
 */
#include "game/camera/blob_shadow.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/math/rotation.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/quality_settings.hpp"

namespace {

// Dark in the middle, fading smoothly to nothing at the rim.
eng::TexturePtr blob_texture() {
    static const eng::TexturePtr tex = [] {
        constexpr int n = 64;
        auto t = std::make_shared<eng::Texture>("Blob Shadow", n, n, eng::colors::clear);
        t->wrap = eng::WrapMode::clamp;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Pixel centres mapped to -1..1: x = 0 gives about -0.984 and x = 63 about 0.984.
                const float dx = (static_cast<float>(x) + 0.5f) / n * 2.0f - 1.0f;
                const float dy = (static_cast<float>(y) + 0.5f) / n * 2.0f - 1.0f;
                // Corners lie outside the circle; capping at 1 makes them transparent and keeps
                // the square root below from going negative.
                const float d2 = std::min(dx * dx + dy * dy, 1.0f);
                t->set_pixel(x, y, {0.0f, 0.0f, 0.0f, std::sqrt(1.0f - d2) * (1.0f - d2)});
            }
        return t;
    }();
    return tex;
}

}  // namespace

void BlobShadow::describe(eng::ClassDescriber& d) {
    d.field("radius", &BlobShadow::radius);
    d.field("fade_height", &BlobShadow::fade_height);
}

void BlobShadow::late_update() {
    auto* look = game_object().get_component<eng::MeshRenderer>();
    const eng::Transform* owner = transform().parent();
    if (look == nullptr || owner == nullptr)
        return;
    bool show = eng::QualitySettings::current().blob_shadows;
    std::optional<eng::RaycastHit> ground;
    if (show) {
        // Starts half a metre above the parent's position, so ground level with it or slightly
        // higher is still hit. The ray is longer by the same amount, and the height below takes it
        // off again.
        const eng::Vector3 from = owner->position() + eng::Vector3{0.0f, 0.5f, 0.0f};
        ground = eng::Physics::raycast(from, {0.0f, -1.0f, 0.0f}, fade_height + 0.5f, mask,
                                       eng::QueryTriggerInteraction::ignore);
        show = ground.has_value();
    }
    // Only the renderer is switched, so this component keeps running and can show the blob again.
    if (look->enabled() != show)
        look->set_enabled(show);
    if (!show)
        return;
    const float height = std::max(ground->distance - 0.5f, 0.0f);
    // With fade_height 3 and a hit at distance 2, height is 1.5 and left 0.5; radius 0.6 then
    // gives a size of 0.96 and an opacity of 0.4. The small floor prevents division by zero.
    const float left = std::clamp(1.0f - height / std::max(fade_height, 1e-3f), 0.0f, 1.0f);
    // Just above the ground so it never fights with it for depth.
    transform().set_position(ground->point + ground->normal * 0.03f);
    // The rotation that turns the up axis onto the ground's normal, laying the disc along slopes.
    transform().set_rotation(eng::Quaternion(eng::Vector3{0.0f, 1.0f, 0.0f}, ground->normal));
    const float size = 2.0f * radius * (0.6f + 0.4f * left);
    const eng::Vector3 parent_scale = owner->lossy_scale();
    // Cancels the parent's scale: a size of 0.96 under a parent scaled by 2 needs 0.48 locally.
    transform().set_local_scale({size / parent_scale.x, 1.0f, size / parent_scale.z});
    look->material()->set_color({1.0f, 1.0f, 1.0f, 0.8f * left});
}

BlobShadow* add_blob_shadow(eng::GameObject& character, float radius, std::uint32_t ground_mask) {
    eng::GameObject* blob = eng::GameObject::create("Blob Shadow", &character);
    static const eng::MeshPtr disc = eng::make_plane(eng::Vector2{1.0f}, 1);
    blob->add_component<eng::MeshFilter>()->set_mesh(disc);
    auto* look = blob->add_component<eng::MeshRenderer>();
    // One material per blob, because late_update() writes each blob's own opacity into its colour.
    auto m = std::make_shared<eng::Material>("Blob Shadow", "Unlit/Transparent");
    m->set_main_texture(blob_texture());
    m->set_transparent(true);
    look->set_material(m);
    look->cast_shadows = false;
    auto* shadow = blob->add_component<BlobShadow>();
    shadow->radius = radius;
    shadow->mask = ground_mask;
    return shadow;
}
