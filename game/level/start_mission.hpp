#pragma once
// The accept control of a marked free-mode mission. It sits on the open world's object: accepting
// hides the world's minimap markers and the world, and has the level controller set up the
// mission's level; the controller brings both back when the mission ends.
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"

namespace eng {
class GameObject;
class MinimapMarker;
}  // namespace eng

class StartMission : public eng::Behaviour {
    ENG_COMPONENT(StartMission)
    static void describe(eng::ClassDescriber& d);

    std::vector<eng::Ref<eng::MinimapMarker>> Mapitems;
    eng::Ref<eng::GameObject> gameController;  // carries the Zorva_GameController

    void AcceptMission();
};
