/*
 * Turns the two advertising gates into an index into Sims as a scene wakes, and ToggleSafeArea
 * publishes the chosen entry in the static AdSafeArea::Sim, which the panels share. Sims has to be
 * filled first, because an index outside the list leaves Sim as it was.
 */
#include "game/services/ad_safe_area_manager.hpp"

#include "engine/core/field_codec.hpp"
#include "game/services/ads_gates.hpp"

void AdSafeAreaManager::describe(eng::ClassDescriber& d) {
    d.op("ToggleSafeArea", &AdSafeAreaManager::ToggleSafeArea);
    d.field("adSpaceUI", &AdSafeAreaManager::adSpaceUI);
    d.field("SimIdx", &AdSafeAreaManager::SimIdx);
}

void AdSafeAreaManager::awake() {
    PersistentSingleton<AdSafeAreaManager>::awake();
    Sims = {SimDevice::None, SimDevice::AdSpace_Bottom, SimDevice::AdSpace_Top};
    if (!AdsOn()) {
        // No banner ever comes once advertising is removed: the strip is given back.
        SimIdx = 0;
        ToggleSafeArea();
    } else if (AdsOnline()) {
        // Sims[2] is AdSpace_Top.
        SimIdx = 2;
        ToggleSafeArea();
    } else {
        SimIdx = 0;
    }
    if (eng::GameObject* ui = adSpaceUI.get())
        ui->set_active(AdsOn() && AdsOnline());
}

void AdSafeAreaManager::ToggleSafeArea() {
    if (SimIdx >= 0 && SimIdx < static_cast<int>(Sims.size()))
        AdSafeArea::Sim = Sims[static_cast<std::size_t>(SimIdx)];
}
