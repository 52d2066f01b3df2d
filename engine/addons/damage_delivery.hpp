#pragma once
// How the weapons hand out a hit: "ApplyDamage" with the damage record to whatever was hit, then
// "ReceiveDamage" with the amount to it when it carries the target tag. Neither needs a receiver.
#include <string_view>

#include "engine/core/message_arg.hpp"

namespace eng {

class Collider;
class GameObject;

// The object a hit on this collider counts against: the body it moves with, else its own object.
GameObject& hit_object(const Collider& collider);

void deliver_hit(GameObject& target, const DamageInfo& damage, std::string_view receive_tag);

// Whether `obj` is `owner` or lies below it (a weapon never hits its own carrier).
bool belongs_to(const GameObject& obj, const GameObject* owner);

}  // namespace eng
