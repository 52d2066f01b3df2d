/*
 * Answers the projectile's hit message, registered in describe, by playing the bullet impact for
 * the struck object at this object's own position; a null object makes no sound.
 */
#include "game/content/bullet_impact_sound.hpp"

#include "engine/addons/projectile.hpp"
#include "engine/core/game_object.hpp"
#include "game/content/impact_sounds.hpp"

void BulletImpactSound::describe(eng::ClassDescriber& d) {
    d.op(eng::Projectile::hit_message, &BulletImpactSound::ProjectileHit);
}

void BulletImpactSound::ProjectileHit(eng::GameObject* struck) {
    if (struck)
        play_impact(ImpactKind::bullet, *struck, transform().position());
}
