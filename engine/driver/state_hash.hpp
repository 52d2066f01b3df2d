#pragma once
// A digest of the whole simulated state, so that two replays of the same input can be compared
// frame by frame.
#include <string>

namespace eng {

class World;

// Time, clock, then every object of the loaded scenes in hierarchy order (inactive ones
// included): path, active flag, tag, layer, local placement as exact float bits, and every
// component's type, enabled switch and described fields. SHA-256 as 64 hex digits.
std::string state_hash(World& world);

// Adds the "hash" command.
void register_hash_command();

}  // namespace eng
