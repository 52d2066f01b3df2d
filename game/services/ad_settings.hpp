#pragma once
// The build's advertising settings, read from "ads/ad_settings.json" in the assets: the Google
// network's ad units (configured and the network's published sample units), the Unity network's
// game identifier and placements, both test-mode switches, and the pace of interstitials. The
// network controllers take their field defaults from here; a scene may still override them.
#include <string>

struct AdSettings {
    struct Google {
        bool isTestMode = false;
        std::string bannerAndroidID, interstitialAndroidID, rewardedVideoAndroidID;
        std::string bannerIosID, interstitialIosID, rewardedVideoIosID;
        // Used for every request in test mode.
        std::string sampleBanner, sampleInterstitial, sampleRewardedVideo;
    } google;
    struct Unity {
        std::string gameId;
        std::string interstitialPlacementId = "video";
        std::string rewardedVideoPlacementId = "rewardedVideo";
        bool isTestMode = true;
    } unity;
    struct Pacing {
        // Seconds at least between two interstitials, whatever screen asks (0: no limit).
        float interstitialMinimumInterval = 90.0f;
    } pacing;

    // Missing file or members keep the defaults above, each reported as an error.
    static AdSettings Load();
};
