/*
 * Handles a pickup's trigger contact, branching on the pickup's own tag once the other object
 * proves to be the player. Coins are credited at once, while health is used up only if the health
 * bar has room. Both paths finish in collected(), which plays the sound and schedules the removal.
 */
#include "game/player/collision_detector.hpp"

#include "engine/animation/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/platform/log.hpp"
#include "engine/ui/image.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/save_data.hpp"
#include "game/level/zorva_game_controller.hpp"

void CollisionDetector::on_trigger_enter(eng::Collider& other) {
    eng::AudioSource* sound = game_object().get_component<eng::AudioSource>();
    // Set ahead of the tag check, so the volume is already current when collected() plays the
    // sound.
    if (sound)
        sound->set_volume(GameManager::Instance().SFX_buttonVolume);
    if (!other.game_object().compare_tag("Player"))
        return;
    GameManager& session = GameManager::Instance();
    if (game_object().compare_tag("coin")) {
        // The object outlives the pickup by the destroy delay, so its collider goes off first to
        // keep a second contact from counting it again.
        if (auto* own = game_object().get_component<eng::Collider>())
            own->set_enabled(false);
        session.pick_inGameCoin();
        if (SaveData::Instance)
            SaveData::Instance->Coins += 10;
        collected();
    } else if (game_object().compare_tag("health")) {
        Zorva_GameController* c = GameManager::level_controller("health pickup");
        if (!c)
            return;
        eng::Image* bar = c->element(c->Game_Elements.PlayerHealth, "PlayerHealth");
        if (!bar)
            return;
        // A fill of 0.95 still uses up the pack; at 1.0 the collider stays on, so the pack can be
        // touched again later.
        if (bar->fill_amount() < 1.0f) {
            session.addPLayerHealth();
            if (auto* own = game_object().get_component<eng::Collider>())
                own->set_enabled(false);
            collected();
            return;
        }
        eng::GameObject* msg = c->element(c->Game_Elements.healthFullMsg, "healthFullMsg");
        if (auto* anim = msg ? msg->get_component<eng::Animator>() : nullptr)
            anim->play("healthFull_msg", 0, 0.0f);
        else if (msg)
            eng::log::errorf("CollisionDetector: healthFullMsg {} has no Animator", msg->path());
    }
}

void CollisionDetector::collected() {
    if (auto* sound = game_object().get_component<eng::AudioSource>())
        sound->play();
    // The delay keeps the object, and the audio source on it, alive for the sound to start.
    eng::destroy(&game_object(), 0.2f);
}
