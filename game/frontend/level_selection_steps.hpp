#pragma once
// The level selection's three panels shown one at a time, as the player goes from the mode to
// the sky to the level and back. Free roam has no level to choose: its sky choice starts play.
#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"

class Zorva_LevelSelection;

class LevelSelectionSteps : public eng::Behaviour {
    ENG_COMPONENT(LevelSelectionSteps)
    static void describe(eng::ClassDescriber& d);

    eng::Ref<eng::GameObject> ModePanel;
    eng::Ref<eng::GameObject> SkyPanel;
    eng::Ref<eng::GameObject> LevelPanel;
    eng::Ref<Zorva_LevelSelection> Selection;

    void start() override;

    void ShowModes();
    void ShowSkies();
    void ShowLevels();
    // After a sky button: the level panel, or in free roam the way into play.
    void SkyChosen();

  private:
    void show(const eng::Ref<eng::GameObject>& panel);
};
