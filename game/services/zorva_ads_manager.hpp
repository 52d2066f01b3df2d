#pragma once
// The advertising facade the screens call.
#include <functional>

#include "game/services/ads_manager.hpp"

class Zorva_AdsManager {
  public:
    Zorva_AdsManager() = delete;

    static inline bool MMAdsSkip = false;
    static inline bool SSAdsSkip = false;

    static void ShowInterstitial(InterstitialAdPriority priority);
    static void ShowRewardedVideo(RewardedVideoAdPriority priority, std::function<void()> func);
    static void ShowBanner();
    static void HideBanner();
    // Advertising stays off from now on, across sessions (the save file is written).
    static void RemoveAdvertisements();
};
