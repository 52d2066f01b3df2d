#pragma once
// The robot's attack vocabulary: attack kinds, the names of its attack and special clips (also
// the names of the attack states), the kinds of its melee hit boxes, and the override entries
// that put a robot's own clips and damage amounts into the shared attack states.
#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/ref.hpp"

namespace eng {
class AnimationClip;
class GameObject;
}  // namespace eng

enum class AttackType : int { Melee = 0, Shoot = 1, Sword = 2 };

enum class AnimationNameAttack : int {
    Melee1 = 0,
    Melee2 = 1,
    MeleeSpecial = 2,
    Sword1 = 3,
    Sword2 = 4,
    SwordSpecial = 5,
};

enum class AnimationName : int {
    Special1 = 0,
    Special2,
    Special3,
    Special4,
    Special5,
    Special6,
    Special7,
    Special8,
    Special9,
    Special10,
};

enum class ColliderType : int {
    RightHand = 0,
    LeftHand = 1,
    RightKick = 2,
    LeftKick = 3,
    Sword = 4,
    Base = 5
};

inline constexpr int base_attack_count = 6;
inline constexpr int special_count = 10;

// The enumerator's own text ("Melee1", "Special3", "RightKick"); empty outside the enumeration.
std::string_view name_of(AnimationNameAttack a);
std::string_view name_of(AnimationName a);
std::string_view name_of(ColliderType t);

using ClipPtr = std::shared_ptr<const eng::AnimationClip>;

struct AnimationOverrideBaseAttack {
    AnimationNameAttack ClipName = AnimationNameAttack::Melee1;
    ColliderType Type = ColliderType::RightHand;
    ClipPtr Clip;
    float Damage = 0.0f;
};

struct AnimationOverride {
    AnimationName ClipName = AnimationName::Special1;
    ColliderType Type = ColliderType::RightHand;
    ClipPtr Clip;
    float Damage = 0.0f;
    eng::Ref<eng::GameObject> Effect;
};
