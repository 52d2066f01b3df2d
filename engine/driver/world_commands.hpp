#pragma once

namespace eng {

// Scene, time, clock, input, preference, log and quit commands, and the commands of parts of the
// game that are not built yet (they answer an error saying so until their module replaces them).
void register_world_commands();

}  // namespace eng
