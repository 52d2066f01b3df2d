#pragma once
// Decides once per scene load whether banner space is reserved at the top of the screen: only
// while the device is online and advertising is on. One is kept for the run; the copy each scene
// places still re-evaluates as it wakes, then goes.
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "game/services/ad_safe_area.hpp"
#include "game/services/persistent_singleton.hpp"

class AdSafeAreaManager : public PersistentSingleton<AdSafeAreaManager> {
    ENG_COMPONENT(AdSafeAreaManager)
    static void describe(eng::ClassDescriber& d);

    // Before the panels, so they first fit to this scene's decision.
    static constexpr int execution_order = -100;

    eng::Ref<eng::GameObject> adSpaceUI;  // optional: shown in the reserved space
    std::vector<SimDevice> Sims;
    int SimIdx = 0;

    void awake() override;

    void ToggleSafeArea();
};
