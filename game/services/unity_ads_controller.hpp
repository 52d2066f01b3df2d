#pragma once
// Serves interstitials and rewarded videos from the Unity ad network's named placements. One
// instance for the run; only the router calls it.
#include <functional>
#include <string>

#include "engine/sdk/unity_ads.hpp"
#include "game/services/persistent_singleton.hpp"
#include "game/services/reload_throttle.hpp"

class UnityAdsController : public PersistentSingleton<UnityAdsController> {
    ENG_COMPONENT(UnityAdsController)

    UnityAdsController();

    std::string gameId;
    std::string interstitialPlacementId;
    std::string rewardedVideoPlacementId;
    bool isTestMode = true;
    std::function<void()> onRewarded;

    void start() override;

    bool IsInterstitialAvailable() const;
    void ShowInterstitial();
    bool IsRewardedVideoAvailable() const;
    void ShowRewardedVideo();
    void ShowRewardedVideo(std::function<void()> _onRewarded);
    // The router found a placement not ready: initialise the SDK if that never happened (it
    // loads its placements by itself once initialised), at most once every 30 s.
    void Reload();
    // Finish callback of a rewarded show.
    void AdFinished(eng::ShowResult result);

    static void describe(eng::ClassDescriber& d);

  private:
    // Shows the rewarded placement, if ready, with AdFinished as its finish callback;
    // `action` becomes onRewarded.
    void ShowRewardedPlacement(std::function<void()> action);
    ReloadThrottle reloads;
};
