#pragma once
// What each attack kind puts on the screen: the attack control it fights with, whether the aim
// control, the sword and the gun (with its crosshair) show, and the attack-kind list's caption.
// The one source of the robot's attack controls, whatever order kinds and aim mode change in.
#include <string_view>

#include "game/player/combat_types.hpp"

struct AttackKindControls {
    AttackType kind;
    std::string_view label;
    bool punch;  // the held melee control
    bool fire;   // the gun's fire control
    bool aim;    // the aim-mode control
    bool sword;
    bool gun;  // the gun model and the crosshair it fires at
};

// The row of `kind`; Melee's for a value outside the enumeration.
const AttackKindControls& controls_for(AttackType kind);
