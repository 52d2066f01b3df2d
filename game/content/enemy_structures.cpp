/*
 * Builds two stationary enemies, a gun turret and a generator, from lists of primitive shapes
 * dressed in three finishes each. Both start as a root with an animator, get their visible parts
 * as children, then the enemy parts and last the tuning of their kind. They share one controller,
 * whose single clip turns a direct child named "Spinner", so both builders must create a child of
 * that name. The turret alone is also given a cannon here.
 */
#include "game/content/enemy_structures.hpp"

#include <array>
#include <memory>
#include <vector>

#include "engine/animation/animator.hpp"
#include "engine/core/game_object.hpp"
#include "engine/math/rotation.hpp"
#include "game/content/animator_files.hpp"
#include "game/content/enemy_kinds.hpp"
#include "game/content/enemy_parts.hpp"
#include "game/content/enemy_robot_body.hpp"
#include "game/content/part_mesh.hpp"
#include "game/core/animator_parameters.hpp"

namespace {

using S = ShapePart::Shape;
// Must spell out the child names used in build_enemy_turret, from below the root down to the
// muzzle; renaming one of those parts means changing this path too.
constexpr const char* turret_muzzle = "Spinner/Barrel/Muzzle";

// Makes one full turn from five keys a quarter turn apart. Keys at 0 and 360 degrees alone would
// describe the same orientation twice and give no motion between them. With 3 seconds a turn the
// keys fall at 0, 0.75, 1.5, 2.25 and 3, and the last matches the first, so the loop has no seam.
std::shared_ptr<eng::AnimationClip> spin_clip(float seconds_a_turn) {
    auto clip = std::make_shared<eng::AnimationClip>("Hum", seconds_a_turn, true);
    for (int i = 0; i <= 4; ++i)
        clip->add_rotation_key("Spinner", seconds_a_turn * static_cast<float>(i) / 4.0f,
                               eng::euler(0.0f, 90.0f * static_cast<float>(i), 0.0f));
    return clip;
}

std::shared_ptr<const eng::AnimatorController> structure_controller() {
    // The AI and the gun set Run and Shoot on every robot-type enemy; a structure only hums.
    static constexpr std::array parameters{enemy_robot_parameters::Run,
                                           enemy_robot_parameters::Shoot};
    // Built on the first call and shared by every turret and generator, so a change to it reaches
    // both.
    static const std::shared_ptr<const eng::AnimatorController> controller =
        load_animator("animators/enemy_structure", clips_by_name({spin_clip(3.0f)}), parameters);
    return controller;
}

std::vector<Finish> finishes(const char* name, const eng::Color& body, const eng::Color& trim,
                             const eng::Color& glow) {
    const std::string n = name;
    // The order matters: the shape lists below pick a finish by its index, 0 for body, 1 for trim
    // and 2 for glow.
    std::vector<Finish> f = {
        {skin_material("Body_" + n, nullptr, body), SkinZone::armour},
        {skin_material("Trim_" + n, nullptr, trim), SkinZone::frame},
        {skin_material("Glow_" + n, nullptr, glow), SkinZone::glow},
    };
    f[2].material->set_color("_EmissionColor", glow);
    return f;
}

eng::GameObject* part(const char* name, eng::GameObject* parent, const eng::Vector3& at,
                      const std::vector<ShapePart>& parts, const std::vector<Finish>& looks,
                      const char* mesh) {
    eng::GameObject* obj = eng::GameObject::create(name, parent);
    obj->transform().set_local_position(at);
    // An empty shape list leaves a bare transform with nothing drawn, which is how the muzzle
    // point is made.
    if (!parts.empty())
        dress_parts(*obj, parts, looks, mesh);
    return obj;
}

// The structure's object with its animator; the body is dressed on it next.
eng::GameObject* structure(const char* prefab) {
    eng::GameObject* obj = eng::GameObject::create(prefab);
    obj->add_component<eng::Animator>()->set_controller(structure_controller());
    return obj;
}

}  // namespace

eng::GameObject* build_enemy_turret() {
    static const std::vector<Finish> looks =
        finishes("turret", {0.36f, 0.4f, 0.24f, 1.0f}, {0.14f, 0.15f, 0.12f, 1.0f},
                 {1.0f, 0.2f, 0.1f, 1.0f});
    eng::GameObject* turret = structure(enemy_turret_prefab);
    // The foot spans heights 0 to 0.3 and the column 0.3 to 1.2, which is why the head below is
    // placed at 1.2.
    part("Base", turret, {},
         {{S::cylinder, 1, {0.0f, 0.15f, 0.0f}, {1.8f, 0.3f, 1.8f}},
          {S::cylinder, 0, {0.0f, 0.75f, 0.0f}, {1.2f, 0.9f, 1.2f}},
          {S::box, 1, {0.0f, 0.75f, 0.62f}, {0.5f, 0.5f, 0.06f}}},
         looks, "TurretBase");
    eng::GameObject* head = part("Spinner", turret, {0.0f, 1.2f, 0.0f},
                                 {{S::cylinder, 1, {0.0f, 0.05f, 0.0f}, {0.9f, 0.1f, 0.9f}},
                                  {S::box, 0, {0.0f, 0.35f, 0.0f}, {0.9f, 0.5f, 0.9f}},
                                  {S::box, 2, {0.0f, 0.42f, 0.46f}, {0.5f, 0.08f, 0.03f}}},
                                 looks, "TurretHead");
    // The cylinder is modelled upright, so 90 degrees about x lays it along z. Centred at 0.45 and
    // 0.9 long, it reaches from 0 to 0.9, and the muzzle at 0.95 sits just beyond its mouth.
    eng::GameObject* barrel =
        part("Barrel", head, {0.0f, 0.35f, 0.45f},
             {{S::cylinder, 1, {0.0f, 0.0f, 0.45f}, {0.16f, 0.9f, 0.16f}, {90.0f, 0.0f, 0.0f}}},
             looks, "TurretBarrel");
    part("Muzzle", barrel, {0.0f, 0.0f, 0.95f}, {}, looks, "");
    add_enemy_parts(*turret, {.prefab = enemy_turret_prefab,
                              .is_snake = false,
                              .radius = 0.8f,
                              .height = 2.0f,
                              .bar_height = 2.6f});
    // Needs the muzzle child to exist already, since the launcher goes on the child found at this
    // path.
    add_enemy_cannon(*turret, turret_muzzle);
    apply_enemy_kind(*turret, enemy_kind("turret"), level_difficulty());
    return turret;
}

eng::GameObject* build_enemy_generator() {
    static const std::vector<Finish> looks =
        finishes("generator", {0.3f, 0.33f, 0.38f, 1.0f}, {0.75f, 0.55f, 0.12f, 1.0f},
                 {1.0f, 0.7f, 0.15f, 1.0f});
    eng::GameObject* generator = structure(enemy_generator_prefab);
    part("Housing", generator, {},
         {{S::box, 0, {0.0f, 0.2f, 0.0f}, {2.4f, 0.4f, 1.8f}},
          {S::box, 0, {-0.8f, 1.1f, 0.0f}, {0.6f, 1.4f, 1.4f}},
          {S::box, 0, {0.8f, 1.1f, 0.0f}, {0.6f, 1.4f, 1.4f}},
          {S::box, 1, {0.0f, 1.9f, 0.0f}, {2.4f, 0.2f, 1.6f}},
          {S::box, 1, {0.0f, 0.45f, 0.92f}, {1.6f, 0.12f, 0.04f}}},
         looks, "GeneratorHousing");
    // The core has to turn freely between the coils, whose inner faces are at x = -0.5 and 0.5.
    // The bars reach 0.45 from the axis, about 0.453 at their corners, so they clear. Set
    // crosswise at two heights, they make the turning visible, which a plain cylinder would not.
    part("Spinner", generator, {0.0f, 1.1f, 0.0f},
         {{S::cylinder, 2, {}, {0.7f, 1.3f, 0.7f}},
          {S::box, 1, {0.0f, 0.3f, 0.0f}, {0.9f, 0.08f, 0.1f}},
          {S::box, 1, {0.0f, -0.3f, 0.0f}, {0.1f, 0.08f, 0.9f}}},
         looks, "GeneratorCore");
    add_enemy_parts(*generator, {.prefab = enemy_generator_prefab,
                                 .is_snake = false,
                                 .radius = 1.1f,
                                 .height = 2.0f,
                                 .bar_height = 2.6f});
    apply_enemy_kind(*generator, enemy_kind("generator"), level_difficulty());
    return generator;
}
