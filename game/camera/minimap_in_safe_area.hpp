#pragma once
// Keeps a corner map inside a panel's safe area: the map's top sits `Margin` (a fraction of the
// screen's height) below the top of `Area`, so the banner strip and cut-outs that panel avoids
// never cover the map.
#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"

namespace eng {
class Minimap;
class RectTransform;
}  // namespace eng

class MinimapInSafeArea final : public eng::Behaviour {
    ENG_COMPONENT(MinimapInSafeArea)
    static void describe(eng::ClassDescriber& d);
    // Before the map places its camera.
    static constexpr int execution_order = 290;

    eng::Ref<eng::Minimap> Map;
    eng::Ref<eng::RectTransform> Area;
    float Margin = 0.02f;

    void late_update() override;
};
