#pragma once
// The HUD's pointer to the current objective (ObjectiveArrow): the arrow and distance the HUD's
// layout places beside the objective's text ("ObjectiveArrow" with "Arrow" and "Distance"), and the objective's pin on the rim of the corner map when the map cannot show
// the objective itself.
namespace eng {
class GameObject;
}
class Zorva_GameController;

void build_objective_arrow(Zorva_GameController& level, eng::GameObject& hud);
