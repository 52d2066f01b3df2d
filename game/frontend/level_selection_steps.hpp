#pragma once
// The level selection's three panels shown one at a time, as the player goes from the mode to
// the sky to the level and back. Free roam has no level to choose: its sky choice starts play.
// The device back key does what the screen's back arrow does: the store or its dialog closes,
// else the shown panel's back arrow is pressed.
#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"

class Zorva_LevelSelection;
class Zorva_StoreManager;

class LevelSelectionSteps : public eng::Behaviour {
    ENG_COMPONENT(LevelSelectionSteps)
    static void describe(eng::ClassDescriber& d);

    eng::Ref<eng::GameObject> ModePanel;
    eng::Ref<eng::GameObject> SkyPanel;
    eng::Ref<eng::GameObject> LevelPanel;
    eng::Ref<Zorva_LevelSelection> Selection;
    eng::Ref<Zorva_StoreManager> Store;

    void start() override;
    void update() override;

    void ShowModes();
    void ShowSkies();
    void ShowLevels();
    // After a sky button: the level panel, or in free roam the way into play.
    void SkyChosen();
    // The device back key.
    void Back();

  private:
    void show(const eng::Ref<eng::GameObject>& panel);
};
