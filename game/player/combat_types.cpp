/*
 * Turns attack, special and collider enumerators into their text through one shared,
 * bounds-checked table lookup.
 */
#include "game/player/combat_types.hpp"

#include <array>

namespace {

// Entries follow the enumerator values, so a reordering must be made in both places: Sword1 is 3
// and reads the fourth name.
constexpr std::array<std::string_view, base_attack_count> attack_names = {
    "Melee1", "Melee2", "MeleeSpecial", "Sword1", "Sword2", "SwordSpecial"};
constexpr std::array<std::string_view, special_count> special_names = {
    "Special1", "Special2", "Special3", "Special4", "Special5",
    "Special6", "Special7", "Special8", "Special9", "Special10"};
constexpr std::array<std::string_view, 6> collider_names = {"RightHand", "LeftHand", "RightKick",
                                                            "LeftKick",  "Sword",    "Base"};

template <class E, std::size_t N>
std::string_view lookup(const std::array<std::string_view, N>& names, E e) {
    // A negative value wraps to a huge one here, so the single comparison rejects both ends.
    const auto i = static_cast<std::size_t>(e);
    return i < N ? names[i] : std::string_view{};
}

}  // namespace

std::string_view name_of(AnimationNameAttack a) {
    return lookup(attack_names, a);
}

std::string_view name_of(AnimationName a) {
    return lookup(special_names, a);
}

std::string_view name_of(ColliderType t) {
    return lookup(collider_names, t);
}
