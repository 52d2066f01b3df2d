#pragma once
// The gameplay scene's corner map, top right beside the coin count, following the session's
// robot (the form switcher points it at whichever form is current), and the player's arrow on
// it, which follows the map's target and turns with it.
namespace eng {
class GameObject;
class Minimap;
}  // namespace eng

eng::Minimap* build_gameplay_minimap(eng::GameObject* player_forms, eng::GameObject* robot);
