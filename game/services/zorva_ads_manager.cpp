/*
 * Puts the AdsOn check in front of the ad router for interstitials and banners, passes rewarded
 * videos on without that check, and records the choice to remove ads.
 */
#include "game/services/zorva_ads_manager.hpp"

#include "engine/platform/log.hpp"
#include "game/core/save_data.hpp"
#include "game/core/zorva_save_load.hpp"
#include "game/services/ads_gates.hpp"

void Zorva_AdsManager::ShowInterstitial(InterstitialAdPriority priority) {
    if (AdsOn())
        AdsManager::ShowInterstitial(priority);
}

void Zorva_AdsManager::ShowRewardedVideo(RewardedVideoAdPriority priority,
                                         std::function<void()> func) {
    AdsManager::ShowRewardedVideo(priority, std::move(func));
}

void Zorva_AdsManager::ShowBanner() {
    if (AdsOn())
        AdsManager::ShowAdmobBanner(eng::AdPosition::Top);
}

void Zorva_AdsManager::HideBanner() {
    AdsManager::DestroyAdmobBanner();
}

// The banner goes first, so it disappears even when there is no save record; the flag is set
// before SaveProgress so that the written file holds it.
void Zorva_AdsManager::RemoveAdvertisements() {
    AdsManager::DestroyAdmobBanner();
    if (!SaveData::Instance) {
        eng::log::error(
            "Zorva_AdsManager.RemoveAdvertisements: no save record to keep the choice in");
        return;
    }
    SaveData::Instance->RemoveAds = true;
    Zorva_SaveLoad::SaveProgress();
}
