/*
 * Assembles a fish from stretched spheres and animates it with two independent animators. The one
 * on the root carries the "Body" child round a closed loop, while the one on the body wags the
 * "Tail" child, so the wag rides along with the swimming. Clips are generated in code, and
 * controllers, materials and the sphere are cached in statics and shared between fish. The Fish
 * component receives both animators and the direction flag.
 */
#include "game/content/fish.hpp"

#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/animation/animation_clip.hpp"
#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/math/rotation.hpp"
#include "engine/render/mesh_builder.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/primitives.hpp"
#include "game/camera/fish.hpp"
#include "game/content/animator_files.hpp"

using eng::AnimationClip;
using eng::GameObject;
using eng::Vector3;

namespace {

// Steps per loop, so 25 keys 15 degrees apart; fewer would flatten the circle into a visible
// polygon wherever the motion between keys is straight.
constexpr int loop_keys = 24;
constexpr float swim_cycle = 0.6f;  // seconds of one tail beat at normal speed

// The loop's clip: "Body" round a circle in the horizontal plane, heading along it, bobbing a
// little; reversed, round the other way.
std::shared_ptr<const AnimationClip> loop_clip(float radius, float seconds, bool reversed) {
    auto clip =
        std::make_shared<AnimationClip>(reversed ? "FishLoopReversed" : "FishLoop", seconds, true);
    const float turn = reversed ? -1.0f : 1.0f;
    for (int k = 0; k <= loop_keys; ++k) {
        const float phase = static_cast<float>(k) / loop_keys;
        // The angle starts at 0, which puts the body at +z of the loop's centre. A quarter of the
        // way round it is at +x, or at -x when reversed.
        const float a = turn * 2.0f * std::numbers::pi_v<float> * phase;
        // The height uses twice the angle, so the body rises and sinks twice per loop, by at most
        // 0.15, and is back at 0 where the loop closes.
        const Vector3 position{radius * std::sin(a), 0.15f * std::sin(2.0f * a),
                               radius * std::cos(a)};
        // Heading along the circle: the derivative of the position.
        const float yaw = glm::degrees(std::atan2(turn * std::cos(a), -turn * std::sin(a)));
        clip->add_position_key("Body", phase * seconds, position);
        clip->add_rotation_key("Body", phase * seconds, eng::euler(0.0f, yaw, 0.0f));
    }
    return clip;
}

// Both directions are always built into the controller, so the choice between them is left to the
// animator's parameter and needs no second controller.
std::shared_ptr<const eng::AnimatorController> path_controller(float radius, float seconds) {
    return load_animator(
        "animators/fish_path",
        clips_by_name({loop_clip(radius, seconds, false), loop_clip(radius, seconds, true)}),
        fish_parameters::all);
}

// Loops of the same size share one controller.
std::shared_ptr<const eng::AnimatorController> shared_path_controller(float radius, float seconds) {
    static std::map<std::pair<float, float>, std::shared_ptr<const eng::AnimatorController>> made;
    // Indexing inserts a null entry for a new pair, and the null check then fills it in place
    // through the reference. The key compares exact floats, so sizes that differ even slightly get
    // controllers of their own. Direction is not part of the key, since one controller holds both
    // clips.
    auto& c = made[{radius, seconds}];
    if (!c)
        c = path_controller(radius, seconds);
    return c;
}

std::shared_ptr<const eng::AnimatorController> swim_controller() {
    static const std::shared_ptr<const eng::AnimatorController> controller = [] {
        auto clip = std::make_shared<AnimationClip>("FishSwim", swim_cycle, true);
        // One beat swings 28 degrees to each side, with keys every 0.15 seconds; starting and
        // ending at 0 lets the beat repeat smoothly.
        const float wag[] = {0.0f, 28.0f, 0.0f, -28.0f, 0.0f};
        for (int k = 0; k < 5; ++k)
            clip->add_rotation_key("Tail", swim_cycle * static_cast<float>(k) / 4.0f,
                                   eng::euler(0.0f, wag[k], 0.0f));
        return load_animator("animators/fish_swim", clips_by_name({clip}), {});
    }();
    return controller;
}

eng::MaterialPtr fish_material(const char* name, const eng::Color& color) {
    auto m = std::make_shared<eng::Material>(name);
    m->set_color(color);
    return m;
}

// Meshes of primitives placed in the part's frame, one sub-mesh per material.
void dress(GameObject* part, const std::string& mesh_name,
           const std::vector<std::pair<eng::MaterialPtr, std::vector<glm::mat4>>>& pieces,
           const eng::MeshPtr& shape) {
    eng::MeshBuilder builder;
    std::vector<eng::MaterialPtr> slots;
    // Sub-mesh and material slot are added in the same pass, which keeps their indices matched:
    // the first entry's material paints the first sub-mesh.
    for (const auto& [material, placements] : pieces) {
        for (const glm::mat4& m : placements)
            builder.append(*shape, m);
        builder.next_submesh();
        slots.push_back(material);
    }
    part->add_component<eng::MeshFilter>()->set_mesh(builder.build(mesh_name));
    part->add_component<eng::MeshRenderer>()->set_shared_materials(std::move(slots));
}

// Scaling is applied before the move, so the offset is not stretched. With a sphere of radius 0.5,
// one unit across, `size` is the piece's full extent.
glm::mat4 placed(const Vector3& at, const Vector3& size) {
    return glm::scale(glm::translate(glm::mat4(1.0f), at), size);
}

}  // namespace

GameObject* build_fish(const std::string& name, GameObject* parent, const FishLoop& loop) {
    static const auto scales = fish_material("Scales_fish", {0.95f, 0.45f, 0.12f, 1.0f});
    static const auto belly = fish_material("Belly_fish", {0.98f, 0.9f, 0.8f, 1.0f});
    static const auto eye = fish_material("Eye_fish", {0.05f, 0.05f, 0.06f, 1.0f});
    static const auto sphere = eng::make_sphere(0.5f, 16, 10);

    GameObject* fish = GameObject::create(name, parent);
    GameObject* body = GameObject::create("Body", fish);
    dress(body, "Body_fish",
          {{scales, {placed({0.0f, 0.02f, 0.0f}, {0.26f, 0.3f, 0.8f})}},
           {belly, {placed({0.0f, -0.06f, 0.05f}, {0.2f, 0.18f, 0.6f})}},
           {eye,
            {placed({-0.1f, 0.06f, 0.26f}, {0.06f, 0.06f, 0.06f}),
             placed({0.1f, 0.06f, 0.26f}, {0.06f, 0.06f, 0.06f})}}},
          sphere);
    GameObject* tail = GameObject::create("Tail", body);
    // The pivot lies inside the rear of the body, which ends at z = -0.4. The fin, 0.28 long and
    // centred at -0.14, starts right at the pivot, so it swings from its root without opening a
    // gap.
    tail->transform().set_local_position({0.0f, 0.02f, -0.34f});
    dress(tail, "Tail_fish", {{scales, {placed({0.0f, 0.0f, -0.14f}, {0.04f, 0.34f, 0.28f})}}},
          sphere);

    auto* path = fish->add_component<eng::Animator>();
    path->set_controller(shared_path_controller(loop.radius, loop.seconds));
    auto* swim = body->add_component<eng::Animator>();
    swim->set_controller(swim_controller());
    auto* f = fish->add_component<Fish>();
    f->reverse = loop.reverse;
    f->pathAnimator = path;
    f->fishAnimator = swim;
    return fish;
}

void register_fish_prefab(eng::World& world) {
    // The lambda supplies the remaining arguments' defaults, which a plain pointer to build_fish
    // would not carry.
    world.register_prefab("Fish", [] { return build_fish("Fish"); });
}
