#include "game/enemies/hit_reaction.hpp"

#include <algorithm>

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/math/rotation.hpp"
#include "engine/navigation/navmesh_agent.hpp"
#include "engine/render/color_codec.hpp"
#include "engine/render/renderer.hpp"
#include "game/enemies/enemy_health_bar.hpp"
#include "game/enemies/robot_ai.hpp"

void HitReaction::describe(eng::ClassDescriber& d) {
    d.op("ReceiveDamage", &HitReaction::ReceiveDamage);
    d.op("ApplyDamage", &HitReaction::ApplyDamage);
    d.op("PunchDamage", &HitReaction::PunchDamage);
    d.op("SpecialAttackDamage", &HitReaction::SpecialAttackDamage);
    d.op("PlayerJumpDamage", &HitReaction::PlayerJumpDamage);
    d.field("flashSeconds", &HitReaction::flashSeconds);
    d.field("flashColor", &HitReaction::flashColor);
    d.field("staggerSeconds", &HitReaction::staggerSeconds);
    d.field("staggerTilt", &HitReaction::staggerTilt);
    d.readonly("flashing", &HitReaction::flashing);
    d.readonly("staggering", &HitReaction::staggering);
    d.readonly("hits", &HitReaction::hits);
}

void HitReaction::collect_materials() {
    collected_ = true;
    // The body, not its health bar.
    for (eng::Renderer* r : game_object().get_components_in_children<eng::Renderer>(true)) {
        if (r->game_object().get_component_in_parent<Enemy_HealthBar>())
            continue;
        for (const eng::MaterialPtr& m : r->materials())
            if (m)
                // No emission of its own reads as white; given back as none.
                materials_.push_back({m, m->color(),
                                      m->has_color("_EmissionColor")
                                          ? m->get_color("_EmissionColor")
                                          : eng::Color(0.0f, 0.0f, 0.0f, 1.0f)});
    }
}

void HitReaction::tint(bool hot) {
    for (const Tinted& t : materials_) {
        t.material->set_color(hot ? flashColor : t.color);
        t.material->set_color("_EmissionColor", hot ? flashColor * 0.7f : t.emission);
    }
}

void HitReaction::react() {
    // A hit that killed it (its health answers first) leaves nothing to show.
    if (!game_object().active_in_hierarchy())
        return;
    ++hits_;
    if (!collected_)
        collect_materials();
    if (flash_left_ <= 0.0f)
        tint(true);
    flash_left_ = flashSeconds;
    // Rocked back away from whoever hit it: the player's current form.
    if (eng::GameObject* player = eng::GameObject::find_with_tag("Player")) {
        eng::Vector3 away = transform().position() - player->transform().position();
        away.y = 0.0f;
        if (glm::length(away) > 1e-3f)
            away_ = glm::normalize(away);
    }
    stagger_left_ = staggerSeconds;
    if (!ai_paused_) {
        if (auto* ai = game_object().get_component<Robot_AI>(); ai && ai->enabled()) {
            ai->set_enabled(false);
            ai_paused_ = true;
        }
    }
    if (auto* agent = game_object().get_component<eng::NavMeshAgent>())
        agent->set_is_stopped(true);
}

void HitReaction::late_update() {
    const float dt = eng::Time::delta_time();
    if (flash_left_ > 0.0f) {
        flash_left_ -= dt;
        if (flash_left_ <= 0.0f)
            tint(false);
    }
    if (stagger_left_ <= 0.0f)
        return;
    // After the navigation agent has turned the body for this frame.
    stagger_left_ -= dt;
    // The tilt eases from its full angle back to upright over the stagger.
    const float left = std::max(stagger_left_, 0.0f) / staggerSeconds;
    const eng::Vector3 axis = glm::cross(eng::Vector3(0.0f, 1.0f, 0.0f), away_);
    const eng::Vector3 e = transform().euler_angles();
    transform().set_rotation(glm::angleAxis(glm::radians(staggerTilt * left), axis) *
                             eng::euler(0.0f, e.y, 0.0f));
    if (stagger_left_ <= 0.0f)
        end_stagger();
}

void HitReaction::end_stagger() {
    stagger_left_ = 0.0f;
    const eng::Vector3 e = transform().euler_angles();
    transform().set_rotation(eng::euler(0.0f, e.y, 0.0f));
    if (ai_paused_) {
        if (auto* ai = game_object().get_component<Robot_AI>())
            ai->set_enabled(true);
        ai_paused_ = false;
    }
}

void HitReaction::on_disable() {
    // Killed mid-flash: a body pooled or shown again comes back in its own colours.
    if (flash_left_ > 0.0f)
        tint(false);
    flash_left_ = 0.0f;
    if (stagger_left_ > 0.0f)
        end_stagger();
}
