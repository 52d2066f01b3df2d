#include "engine/addons/damage_delivery.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"

namespace eng {

GameObject& hit_object(const Collider& collider) {
    if (const Rigidbody* body = collider.attached_rigidbody())
        return body->game_object();
    return collider.game_object();
}

void deliver_hit(GameObject& target, const DamageInfo& damage, std::string_view receive_tag) {
    // A target destroyed or deactivated by the first message gets no second one: it is gone.
    target.send_message("ApplyDamage", damage);
    if (!receive_tag.empty() && target.compare_tag(receive_tag))
        target.send_message("ReceiveDamage", damage.amount);
}

bool belongs_to(const GameObject& obj, const GameObject* owner) {
    return owner && obj.transform().is_child_of(owner->transform());
}

}  // namespace eng
