/*
 * Counts a cooldown down while Robot_AI reports an attack and the player's form is in reach, and
 * sends one ApplyDamage message when it runs out. Robot_AI must have updated first, as its
 * attacking flag is rebuilt each frame.
 */
#include "game/enemies/enemy_melee.hpp"

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/math/math_util.hpp"
#include "game/content/impact_sounds.hpp"
#include "game/enemies/robot_ai.hpp"
#include "game/player/transformation_handler.hpp"

void Enemy_Melee::describe(eng::ClassDescriber& d) {
    d.field("Damage", &Enemy_Melee::Damage);
    d.field("Interval", &Enemy_Melee::Interval);
    d.field("Reach", &Enemy_Melee::Reach);
    d.field("strikes", &Enemy_Melee::strikes);
}

void Enemy_Melee::awake() {
    ai_ = game_object().get_component<Robot_AI>();
}

void Enemy_Melee::update() {
    const Robot_AI* ai = ai_.get();
    const Transformation_Handler* forms = ai ? ai->transform_handler.get() : nullptr;
    eng::GameObject* player = forms ? forms->CurrentPlayer.get() : nullptr;
    const eng::Vector3 at = transform().position();
    // A non-null player implies a non-null ai, so the test order guards the call.
    if (!player || !ai->attacking() || Interval <= 0.0f ||
        eng::distance(at, player->transform().position()) > Reach) {
        cooldown_ = Interval / 2.0f;
        return;
    }
    cooldown_ -= eng::Time::delta_time();
    if (cooldown_ > 0.0f)
        return;
    // Adding keeps the overshoot: with Interval 1, a cooldown of -0.02 becomes 0.98, so strikes
    // don't drift late.
    cooldown_ += Interval;
    ++strikes;
    const eng::Vector3 to = player->transform().position() - at;
    const float length = glm::length(to);
    play_impact(ImpactKind::blow, *player, player->transform().position());
    // A near-zero offset is passed undivided, which avoids dividing by zero.
    player->send_message(
        "ApplyDamage", eng::DamageInfo{Damage, player->transform().position(),
                                       length > 1e-4f ? to / length : to, game_object().handle()});
}
