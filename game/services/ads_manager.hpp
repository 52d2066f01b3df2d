#pragma once
// The advertising router: decides for each request whether an ad may be shown at all and which
// network serves it. Screens go through the facade Zorva_AdsManager.
#include <functional>

#include "engine/sdk/google_mobile_ads.hpp"

enum class InterstitialAdPriority {
    Admob = 0,
    Unity = 1,
    Applovin = 2,
    Facebook = 3,
    Chartbost = 4
};
enum class RewardedVideoAdPriority { Admob = 0, Unity = 1, Applovin = 2 };
// Not consulted: banners always come from the Google network.
enum class BannerAdPriority { Admob = 0, Applovin = 1, Facebook = 2 };
// Declared with the advertising types; no request consults it.
enum class SessionLocation { DEFAULT = 0, MENUS = 1, PLAYERSELECTION = 2, GAMEPLAY = 3 };

class AdsManager {
  public:
    AdsManager() = delete;

    static void ShowInterstitial(InterstitialAdPriority priority);
    // Nothing (and OnComplete never called) unless the priority is Unity and a network has a
    // video ready; offered even when advertising is removed. True when a video is shown.
    static bool ShowRewardedVideo(RewardedVideoAdPriority priority,
                                  std::function<void()> OnComplete);
    static bool IsRewardedVideoAvailable();
    static void ShowAdmobBanner(eng::AdPosition adPosition);
    static void DestroyAdmobBanner();
    static void ShowAdmobInterstitial();
    static void ShowUnityInterstitial();
    static void RemoveAllAds();
};
