/*
 * Watches the character's grounded flag each frame and, when it turns from airborne to grounded,
 * sends one shock with dust and a sound. isLanded is the latch: update clears it in the air and
 * sets it on landing, so a robot standing still does nothing more. Stomp sends the same shock
 * without touching the latch or the hidden controls. The shock gathers colliders first, then
 * handles each physics body and each enemy once.
 */
#include "game/player/jump_effect.hpp"

#include <algorithm>
#include <vector>

#include "engine/addons/weapon_effects.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/class_info.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/platform/log.hpp"
#include "game/camera/shake_object.hpp"
#include "game/content/gameplay_prefabs.hpp"
#include "game/core/game_names.hpp"
#include "game/player/third_person_character.hpp"

namespace {

// The enemy a collider belongs to: the outermost of its "Enemy"-tagged ancestors, so an enemy
// whose hit boxes sit on tagged child parts counts once.
eng::GameObject* enemy_of(eng::GameObject& part) {
    // The walk ends at the first ancestor without the tag, so an untagged parent between two
    // tagged ones splits them into separate enemies.
    eng::GameObject* enemy = &part;
    for (eng::Transform* t = part.transform().parent(); t && t->game_object().compare_tag("Enemy");
         t = t->parent())
        enemy = &t->game_object();
    return enemy;
}

// Lists the item and returns true unless it is already there. A car with three colliders on one
// body is found three times, but only the first find pushes it, so the throw does not grow with
// the number of colliders.
template <typename T>
bool first_time(std::vector<T*>& seen, T* item) {
    if (std::find(seen.begin(), seen.end(), item) != seen.end())
        return false;
    seen.push_back(item);
    return true;
}

}  // namespace

void JumpEffect::describe(eng::ClassDescriber& d) {
    d.field("isLanded", &JumpEffect::isLanded);
    d.field("tps_controller", &JumpEffect::tps_controller);
    d.field("jump_Hit_effect", &JumpEffect::jump_Hit_effect);
    d.field("transformButton1", &JumpEffect::transformButton1);
    d.field("transformButton2", &JumpEffect::transformButton2);
    d.field("Jump_Impact", &JumpEffect::Jump_Impact);
    d.field("stomp_effect", &JumpEffect::stomp_effect);
    d.op("Stomp", &JumpEffect::Stomp);
    d.readonly("shocks", &JumpEffect::shocks);
}

void JumpEffect::awake() {
    if (!tps_controller)
        tps_controller = game_object().get_component<ThirdPersonCharacter>();
}

void JumpEffect::update() {
    const ThirdPersonCharacter* tps = tps_controller.get();
    if (!tps)
        return;
    // Runs on every airborne frame, not just at take-off, so a control switched on in mid-air is
    // hidden again at the next update.
    if (!tps->m_IsGrounded) {
        isLanded = false;
        hide_controls();
        return;
    }
    if (isLanded)
        return;
    shock();
    isLanded = true;
    const eng::Vector3 at = transform().position();
    // Worlds without the game's effects (bare test worlds) show no dust.
    eng::spawn_effect(effect_prefab(jump_Hit_effect, ""), at,
                      eng::Quaternion(1.0f, 0.0f, 0.0f, 0.0f), nullptr, jump_Hit_effect_lifetime,
                      "JumpEffect: jump_Hit_effect");
    if (eng::AudioSource* sound = Jump_Impact.get())
        sound->play();
    show_hidden_controls();
}

void JumpEffect::Stomp() {
    // An inactive robot is refused too. A refused stomp leaves before onStomp, so no cooldown is
    // started by it.
    const ThirdPersonCharacter* tps = tps_controller.get();
    if (!tps || !tps->m_IsGrounded || !game_object().active_in_hierarchy())
        return;
    shock();
    eng::spawn_effect(effect_prefab(stomp_effect, ""), transform().position(),
                      eng::Quaternion(1.0f, 0.0f, 0.0f, 0.0f), nullptr, stomp_effect_lifetime,
                      "JumpEffect: stomp_effect");
    if (eng::AudioSource* sound = Jump_Impact.get())
        sound->play();
    if (auto* shake = eng::GameObject::find_first_component<ShakeObject>())
        shake->ShakeCamera(stompKick, 0.2f);
    onStomp.invoke();
}

void JumpEffect::shock() {
    // Counts stomps as well as landings, since both come through here.
    ++shocks_;
    const eng::Vector3 at = transform().position();
    std::vector<eng::Rigidbody*> thrown;
    std::vector<eng::GameObject*> hurt;
    // Collected first: a damage handler may destroy or move what the sphere found.
    const std::vector<eng::Collider*> found = eng::Physics::overlap_sphere(at, shock_radius);
    for (eng::Collider* c : found) {
        eng::GameObject& obj = c->game_object();
        if (obj.compare_tag("car")) {
            eng::Rigidbody* body = c->attached_rigidbody();
            if (!body) {
                eng::log::warningf("JumpEffect: car {} has no physics body; not thrown",
                                   obj.name());
                continue;
            }
            if (first_time(thrown, body))
                body->add_explosion_force(shock_force, at, shock_radius, shock_upwards,
                                          eng::ForceMode::impulse);
        } else if (obj.compare_tag("Enemy")) {
            // The tag is read from the collider's own object, but the message goes to the
            // outermost tagged one.
            eng::GameObject* enemy = enemy_of(obj);
            if (first_time(hurt, enemy))
                enemy->send_message(messages::PlayerJumpDamage);
        }
    }
}

void JumpEffect::hide_controls() {
    // The flag is set here but not cleared. On the second airborne frame the button is already
    // inactive, and clearing the flag then would lose the fact that this component hid it.
    auto hide = [](const eng::Ref<eng::GameObject>& ref, bool& hid) {
        eng::GameObject* button = ref.get();
        if (button && button->active_self()) {
            button->set_active(false);
            hid = true;
        }
    };
    hide(transformButton1, hid1_);
    hide(transformButton2, hid2_);
}

void JumpEffect::show_hidden_controls() {
    // The flag is dropped even if the button is gone, so each flight starts afresh.
    auto show = [](const eng::Ref<eng::GameObject>& ref, bool& hid) {
        if (eng::GameObject* button = ref.get(); button && hid)
            button->set_active(true);
        hid = false;
    };
    show(transformButton1, hid1_);
    show(transformButton2, hid2_);
}
