#pragma once
// The start panel of a level: an Instruction_Panel on the controller's
// levelStart_instructionsObjective_panel fills it with the level's authored text (free mode: the
// free-roam hint) when the level starts, over a card with a button that puts it away.
class Zorva_GameController;

void build_level_intro(Zorva_GameController& controller);
