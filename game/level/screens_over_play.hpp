#pragma once
// While a screen over play is up (pause, leave, help, settings, a result, loading), the play
// display beneath it is hidden: the HUD, the touch controls and the crosshair, the corner map and
// the panels of the level. Nothing of the game's controls shows through the card or takes a press
// meant for it, and all of it comes back as it was when the last screen closes.
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"

namespace eng {
class CanvasGroup;
class Minimap;
}  // namespace eng

class ScreensOverPlay final : public eng::Behaviour {
    ENG_COMPONENT(ScreensOverPlay)
    static void describe(eng::ClassDescriber& d);
    // After whatever opened or closed a screen this frame, before the frame is drawn.
    static constexpr int execution_order = 1000;

    std::vector<eng::Ref<eng::GameObject>> Screens;
    // Each on a layer of the play display: faded out and let go of presses while covered.
    std::vector<eng::Ref<eng::CanvasGroup>> PlayLayers;
    eng::Ref<eng::Minimap> Map;

    void late_update() override;
    bool covered() const { return covered_; }

  private:
    void cover(bool on);
    bool covered_ = false;
    bool map_hidden_ = false;  // the map was on when covered, and is off for the cover
};
