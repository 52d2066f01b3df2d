/*
 * Adds up horizontal movement frame by frame and plays the cue once the sum reaches the stride.
 */
#include "game/enemies/enemy_steps.hpp"

#include <glm/geometric.hpp>

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "game/content/game_sounds.hpp"

void EnemySteps::describe(eng::ClassDescriber& d) {
    d.field("stride", &EnemySteps::stride);
    d.field("cue", &EnemySteps::cue);
}

void EnemySteps::start() {
    // Without this the first update would count the distance from the world origin as travel.
    last_ = transform().position();
}

void EnemySteps::update() {
    const eng::Vector3 at = transform().position();
    // Along the ground only: a fall or a hop is no step.
    travelled_ += glm::length(eng::Vector2(at.x - last_.x, at.z - last_.z));
    last_ = at;
    if (stride <= 0.0f || travelled_ < stride)
        return;
    travelled_ = 0.0f;
    play_effect_at(cue, at);
}
