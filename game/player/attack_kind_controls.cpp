/*
 * Finds an attack kind's controls by scanning a constant table, so the returned reference stays
 * valid for the whole run.
 */
#include "game/player/attack_kind_controls.hpp"

#include <array>

namespace {

// Melee must stay first, because rows[0] is the fallback.
constexpr std::array<AttackKindControls, 3> rows = {{
    {AttackType::Melee, "Melee", true, false, true, false, false},
    {AttackType::Shoot, "Shoot", false, true, true, false, true},
    {AttackType::Sword, "Sword", true, false, false, true, false},
}};

}  // namespace

const AttackKindControls& controls_for(AttackType kind) {
    for (const AttackKindControls& row : rows)
        if (row.kind == kind)
            return row;
    return rows[0];
}
