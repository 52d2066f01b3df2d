#pragma once
// How an opponent shows that a hit landed: its body flashes hot for a moment and it staggers,
// standing still and rocked back away from the player for a fraction of a second, its AI paused.
// It answers the same hit messages as the opponent's health, so every kind of hit shows; it
// deals no damage itself. The body's own materials are made once, at the first hit, and reused.
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/color.hpp"
#include "engine/math/vector.hpp"

namespace eng {
class Material;
class Renderer;
}  // namespace eng

class HitReaction : public eng::Behaviour {
    ENG_COMPONENT(HitReaction)
    static void describe(eng::ClassDescriber& d);

    float flashSeconds = 0.12f;
    eng::Color flashColor{1.0f, 0.92f, 0.82f, 1.0f};  // lit from within too, so it shows in shade
    float staggerSeconds = 0.28f;
    float staggerTilt = 9.0f;  // degrees rocked back at the start of a stagger

    void on_disable() override;
    void late_update() override;

    void ReceiveDamage() { react(); }
    void ApplyDamage() { react(); }
    void PunchDamage() { react(); }
    void SpecialAttackDamage() { react(); }
    void PlayerJumpDamage() { react(); }

    bool flashing() const { return flash_left_ > 0.0f; }
    bool staggering() const { return stagger_left_ > 0.0f; }
    int hits() const { return hits_; }

  private:
    struct Tinted {
        std::shared_ptr<eng::Material> material;
        eng::Color color, emission;
    };
    void react();
    void collect_materials();
    void tint(bool hot);
    void end_stagger();

    std::vector<Tinted> materials_;
    bool collected_ = false;
    float flash_left_ = 0.0f;
    float stagger_left_ = 0.0f;
    eng::Vector3 away_{0.0f, 0.0f, 1.0f};  // from the player, along the ground
    bool ai_paused_ = false;
    int hits_ = 0;
};
