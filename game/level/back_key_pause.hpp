#pragma once
// The device back key in play (the key "Escape": Escape, Android's back key, a controller's
// Back): with no dialog up it presses the pause button; on the pause menu it presses resume.
// While another dialog is up, or the pause button is hidden (a cut scene), it does nothing.
// Pressing the screen's own buttons keeps the key's effect exactly theirs (sound, ads, time).
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "game/core/inspector_checks.hpp"

namespace eng {
class Button;
}

class BackKeyPause final : public eng::Behaviour {
    ENG_COMPONENT(BackKeyPause)
    static void describe(eng::ClassDescriber& d);

    eng::Ref<eng::Button> PauseButton;
    eng::Ref<eng::Button> ResumeButton;
    eng::Ref<eng::GameObject> PauseMenu;
    // Dialogs over which the key does nothing (exit, help, results, loading).
    std::vector<eng::Ref<eng::GameObject>> Dialogs;

    void update() override;

  private:
    InspectorChecks checks_;
};
