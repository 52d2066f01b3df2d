/*
 * Builds an attack target from a collider, a drawn child box and a recorder component that logs
 * the damage operations called on it. The recorder publishes those operations and its log by name
 * in describe. Its type is private to this source, so C++ callers go through damage_received,
 * which gives them the count alone.
 */
#include "app/driver_dummy_enemy.hpp"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/primitives.hpp"
#include "game/enemies/hit_reaction.hpp"

namespace {

class DamageRecorder final : public eng::Behaviour {
    ENG_COMPONENT(DamageRecorder)
    static void describe(eng::ClassDescriber& d) {
        d.op("ApplyDamage", &DamageRecorder::ApplyDamage);
        d.op("ReceiveDamage", &DamageRecorder::ReceiveDamage);
        d.op("PunchDamage", &DamageRecorder::PunchDamage);
        d.op("SpecialAttackDamage", &DamageRecorder::SpecialAttackDamage);
        d.op("PlayerJumpDamage", &DamageRecorder::PlayerJumpDamage);
        d.field("received", &DamageRecorder::received);
    }
    // One entry per call, oldest first. Nothing here clears it, so a test that wants the hits of a
    // single attack compares the size before and after.
    std::vector<std::string> received;

    void ApplyDamage() { received.emplace_back("ApplyDamage"); }
    void ReceiveDamage(float amount) {
        // The amount is part of the entry: a call with 12.5 logs "ReceiveDamage 12.5", while the
        // other operations log their bare name.
        received.push_back(fmt::format("ReceiveDamage {}", amount));
    }
    void PunchDamage() { received.emplace_back("PunchDamage"); }
    void SpecialAttackDamage() { received.emplace_back("SpecialAttackDamage"); }
    void PlayerJumpDamage() { received.emplace_back("PlayerJumpDamage"); }
};

constexpr int enemy_layer = 10;

eng::GameObject* build_dummy() {
    // Made on the first build and shared by every later dummy, so a change to this material shows
    // on all of them.
    static const eng::MaterialPtr look = [] {
        auto m = std::make_shared<eng::Material>("DummyEnemy");
        m->set_color({0.8f, 0.25f, 0.2f, 1.0f});
        return m;
    }();
    eng::GameObject* dummy = eng::GameObject::create("DummyEnemy");
    dummy->set_tag("Enemy");
    dummy->set_layer(enemy_layer);
    auto* box = dummy->add_component<eng::BoxCollider>();
    box->set_size({1.0f, 2.0f, 1.0f});
    // Half the height of 2, so the box spans y 0 to 2 and the dummy's origin lies at its feet.
    box->set_center({0.0f, 1.0f, 0.0f});
    eng::GameObject* body = eng::GameObject::create("Body", dummy);
    body->transform().set_local_position({0.0f, 1.0f, 0.0f});
    body->transform().set_local_scale({1.0f, 2.0f, 1.0f});
    body->add_component<eng::MeshFilter>()->set_mesh(eng::make_box());
    body->add_component<eng::MeshRenderer>()->set_shared_material(look);
    dummy->add_component<DamageRecorder>();
    // It shows hits as the game's enemies do.
    dummy->add_component<HitReaction>();
    return dummy;
}

}  // namespace

void register_driver_dummy_enemy(eng::World& world) {
    world.register_prefab("DummyEnemy", build_dummy);
    world.register_prefab("Viewpoint", [] { return eng::GameObject::create("Viewpoint"); });
}

std::size_t damage_received(const eng::GameObject& dummy) {
    const auto* recorder = dummy.get_component<DamageRecorder>();
    // An object without the recorder counts as 0, the same answer as a dummy not yet hit.
    return recorder ? recorder->received.size() : 0;
}
