#pragma once
// Drives the Google ad network: keeps one interstitial loaded, requests and shows the banner, and
// shows rewarded videos with a completion action. One instance for the run; only the router
// calls it.
#include <functional>
#include <memory>
#include <string>

#include "engine/sdk/google_mobile_ads.hpp"
#include "game/services/persistent_singleton.hpp"
#include "game/services/reload_throttle.hpp"

class AdmobAdsController : public PersistentSingleton<AdmobAdsController> {
    ENG_COMPONENT(AdmobAdsController)

    AdmobAdsController();

    bool isTestMode = false;
    std::string bannerAndroidID;
    std::string interstitialAndroidID;
    std::string rewardedVideoAndroidID;
    std::string bannerIosID, interstitialIosID, rewardedVideoIosID;  // not read on this platform
    eng::AdPosition bannerPosition = eng::AdPosition::Top;
    std::shared_ptr<eng::InterstitialAd> interstitial;
    std::shared_ptr<eng::BannerView> bannerView;
    std::shared_ptr<eng::RewardBasedVideoAd> rewardBasedVideo;
    std::function<void()> onRewarded;
    int bannerRecheckCounter = 0;
    int interRecheckCounter = 0;

    void start() override;

    void RequestInterstitial();
    bool IsInterstitialLoaded() const;
    void ShowInterstitial();
    void RequestAndShowBanner(eng::AdPosition bannerPos);
    void DestroyBanner();
    void HideBanner();
    void ShowHiddenBanner();
    void RequestRewardBasedVideo();
    bool IsRewardedVideoLoaded() const;
    void ShowRewardBasedVideo();
    void ShowRewardBasedVideo(std::function<void()> _onRewarded);
    // The router found the interstitial or the rewarded video not ready: load one unless a load
    // is under way or one was asked for within the last 30 s.
    void ReloadInterstitial();
    void ReloadRewardBasedVideo();

    // The SDK's events.
    void HandleOnBannerAdLoaded();
    void HandleOnBannerAdFailedToLoad(const std::string& message);
    void HandleOnBannerAdClosed();
    void HandleOnInterstitialAdLoaded();
    void HandleOnInterstitialAdFailedToLoad(const std::string& message);
    void HandleOnInterstitialAdClosed();
    void HandleOnRewardBasedVideoRewarded(const eng::Reward& reward);
    void HandleOnRewardBasedVideoClosed();

    static void describe(eng::ClassDescriber& d);

  private:
    // The unit a request uses: the configured one, or the network's sample unit in test mode.
    const std::string& UnitFor(const std::string& configured, const std::string& sample) const;
    std::string sampleBanner, sampleInterstitial, sampleRewardedVideo;
    ReloadThrottle interstitialReloads, rewardedVideoReloads;
};
