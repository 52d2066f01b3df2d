#pragma once
// The splash scene's controller: keeps the screen awake, initialises the session once per
// process, shows the title card for 1.5 x WaitTime with its loading bar filling, then loads
// NextScene.
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "game/core/scenes.hpp"

namespace eng {
class Image;
}

class Zorva_SplashScreen : public eng::Behaviour {
    ENG_COMPONENT(Zorva_SplashScreen)
    static void describe(eng::ClassDescriber& d);

    Scenes NextScene = Scenes::MainMenu;
    float WaitTime = 2.0f;            // seconds; the splash lasts 1.5 x this
    eng::Ref<eng::Image> LoadingBar;  // filled from 0 to 1 over the splash's wait
    // The next scene's music, synthesised while the card shows (after its first frame), so the
    // next scene opens without that wait; empty for none.
    std::string PreparedMusic;

    void start() override;
    void update() override;

    eng::Routine StartGame();
    eng::Routine PrepareMusic();

  private:
    float elapsed_ = 0.0f;
};
