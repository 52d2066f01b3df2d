/*
 * Tracks one object's health as a number, mirrors it into an image's fill amount and runs the
 * death steps when it runs out. awake takes the starting playerHealth as the maximum, so the bar
 * shows what share of that is left. ReducePlayerHealth changes only the number, and update redraws
 * the bar on a later frame. deadOnce starts true and is cleared by the first lethal hit.
 */
#include "game/player/health_manager.hpp"

#include "engine/addons/weapon_effects.hpp"
#include "engine/animation/animator.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/platform/log.hpp"
#include "engine/ui/image.hpp"
#include "game/core/animator_parameters.hpp"
#include "game/player/player_controller.hpp"
#include "game/player/third_person_character.hpp"
#include "game/player/third_person_user_control.hpp"

eng::Ref<HealthManager> HealthManager::instance;

void HealthManager::describe(eng::ClassDescriber& d) {
    d.op("SetHealthValue", &HealthManager::SetHealthValue);
    d.op("ReducePlayerHealth", &HealthManager::ReducePlayerHealth);
    d.op("DisableAllControlles", &HealthManager::DisableAllControlles);
    d.field("playerHealth", &HealthManager::playerHealth);
    d.field("playerHealthSlider", &HealthManager::playerHealthSlider);
    d.field("blast", &HealthManager::blast);
    d.field("robot", &HealthManager::robot);
    d.field("car", &HealthManager::car);
    d.field("PlayerDead", &HealthManager::PlayerDead);
    d.field("deadOnce", &HealthManager::deadOnce);
    d.field("MaxHealth", &HealthManager::MaxHealth);
}

void HealthManager::awake() {
    instance = this;
    PlayerDead = false;
    // Replaces whatever MaxHealth was set to. It must come before SetHealthValue below, which
    // divides by it.
    MaxHealth = playerHealth;
    player = &transform();
    // A bar of health over no health at all would show nothing meaningful.
    if (MaxHealth <= 0.0f)
        eng::log::errorf(
            "HealthManager on {}: playerHealth {} must be above 0; the bar stays as it is",
            game_object().path(), playerHealth);
    SetHealthValue();
}

void HealthManager::SetHealthValue() {
    eng::log::info("HealthManager=> setHealtValue");
    // A maximum of 0 would mean dividing by zero, so the bar is left alone then. With 60 left of
    // 100 the fill is 0.6.
    if (playerHealthSlider && MaxHealth > 0.0f)
        playerHealthSlider->set_fill_amount(playerHealth / MaxHealth);
}

void HealthManager::update() {
    if (playerHealthSlider && MaxHealth > 0.0f)
        playerHealthSlider->set_fill_amount(playerHealth / MaxHealth);
}

void HealthManager::DisableAllControlles() {
    for (const auto& obj : disableControlles)
        if (obj)
            obj->set_active(false);
}

void HealthManager::explode(float lifetime) {
    eng::spawn_effect(blast, transform().position(), transform().rotation(), nullptr, lifetime,
                      "HealthManager: blast");
    for (const auto& obj : bulletParticles)
        if (obj)
            obj->set_active(false);
}

void HealthManager::ReducePlayerHealth(float damage) {
    eng::log::info("HealthManager=> reducePlayerHealth");
    playerHealth -= damage;
    // Exactly 0 counts as dead. With 10 left, a hit of 10 goes on to the death steps; a further
    // hit of 5 takes the value to -5 and returns here.
    if (playerHealth > 0.0f || !deadOnce)
        return;
    PlayerDead = true;
    deadOnce = false;
    DisableAllControlles();
    eng::GameObject& self = game_object();
    // The car wins if both flags are set. With neither, the controls still go off but nothing
    // explodes.
    if (car) {
        explode(0.5f);
    } else if (robot) {
        if (auto* a = self.get_component<eng::Animator>())
            a->set_trigger(robot_parameters::Dead);
        if (auto* c = self.get_component<ThirdPersonUserControl>())
            c->set_enabled(false);
        if (auto* c = self.get_component<ThirdPersonCharacter>())
            c->set_enabled(false);
        if (auto* c = self.get_component<PlayerController>())
            c->set_enabled(false);
        explode(2.0f);
    }
}
