/*
 * Builds the health pickup: a white case with a red cross on a common pickup base, turning about
 * its vertical axis. Mesh, materials and sound are prepared on the first build and shared by later
 * ones.
 */
#include "game/content/health_pickup.hpp"

#include "engine/core/game_object.hpp"
#include "engine/render/mesh_builder.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/primitives.hpp"
#include "game/camera/object_rotator.hpp"
#include "game/content/pickup_prefab.hpp"
#include "game/content/sound_bank.hpp"

#include <glm/gtc/matrix_transform.hpp>

eng::GameObject* build_health_pickup() {
    static const auto tone = game_sound("HealthPickup");
    // The case, then the cross standing out of both faces and the sides.
    static const eng::MeshPtr mesh = [] {
        eng::MeshBuilder b;
        b.append(*eng::make_box({0.6f, 0.6f, 0.6f}), glm::mat4(1.0f));
        b.next_submesh();
        // Each slab is 0.02 wider than the case in two directions, so it stands out 0.01 on each
        // side and does not flicker against the case's faces. Any face is crossed by two of the
        // slabs, which together draw the cross there.
        for (const eng::Vector3& size :
             {eng::Vector3(0.62f, 0.18f, 0.62f), eng::Vector3(0.18f, 0.62f, 0.62f),
              eng::Vector3(0.62f, 0.62f, 0.18f)})
            b.append(*eng::make_box(size), glm::mat4(1.0f));
        b.next_submesh();
        return b.build("Health_pack");
    }();
    static const std::vector<eng::MaterialPtr> looks = [] {
        auto white = std::make_shared<eng::Material>("Health_case");
        white->set_color({0.95f, 0.95f, 0.95f, 1.0f});
        auto red = std::make_shared<eng::Material>("Health_cross");
        red->set_color({0.9f, 0.08f, 0.1f, 1.0f});
        // Same order as the sub-meshes, case first and cross second; swapping one without the
        // other swaps the colours.
        return std::vector<eng::MaterialPtr>{white, red};
    }();
    eng::GameObject* pack = build_pickup("health", "Health", tone, {0.95f, 0.2f, 0.2f, 1.0f});
    // The visible case is a child of its own, so the spin turns it without turning the pickup's
    // root. At height 0.8 its underside is 0.5 above the root.
    eng::GameObject* body = eng::GameObject::create("Case", pack);
    body->transform().set_local_position({0.0f, 0.8f, 0.0f});
    body->add_component<eng::MeshFilter>()->set_mesh(mesh);
    body->add_component<eng::MeshRenderer>()->set_shared_materials(looks);
    auto* spin = body->add_component<ObjectRotator>();
    spin->RotateAxis = Axis::Y;
    spin->RotarSpeed = 120.0f;
    return pack;
}
