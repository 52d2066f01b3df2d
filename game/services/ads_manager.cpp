/*
 * Routes ad requests to the two network controllers once the gates let them through.
 * ShowInterstitial and ShowRewardedVideo try one network, then the other, and a network found not
 * ready is asked to reload in passing, so a failed request prepares a later one. The class holds
 * no state: the gates are read afresh at each call, and the time of the last interstitial lives in
 * InterstitialPacing.
 */
#include "game/services/ads_manager.hpp"

#include "game/core/save_data.hpp"
#include "game/services/admob_ads_controller.hpp"
#include "game/services/ads_gates.hpp"
#include "game/services/interstitial_pacing.hpp"
#include "game/services/unity_ads_controller.hpp"

namespace {

bool AdsOnAndOnline() {
    return AdsOn() && AdsOnline();
}

// Readiness tests that also ask a network found not ready to load again, so ads come back after
// an outage without waiting for the network's own retries, which run out.
bool GoogleInterstitialReady(AdmobAdsController& google) {
    if (google.IsInterstitialLoaded())
        return true;
    google.ReloadInterstitial();
    return false;
}

bool UnityInterstitialReady(UnityAdsController& unity) {
    if (unity.IsInterstitialAvailable())
        return true;
    unity.Reload();
    return false;
}

bool UnityRewardedVideoReady(UnityAdsController& unity) {
    if (unity.IsRewardedVideoAvailable())
        return true;
    unity.Reload();
    return false;
}

}  // namespace

void AdsManager::ShowInterstitial(InterstitialAdPriority priority) {
    if (!AdsOnAndOnline())
        return;
    InterstitialPacing& pacing = InterstitialPacing::current();
    // Tested before the networks, so a request that comes too early triggers no reload either.
    if (!pacing.Allowed())
        return;
    AdmobAdsController& google = *AdmobAdsController::Instance();
    UnityAdsController& unity = *UnityAdsController::Instance();
    const auto show_google = [&] {
        google.ShowInterstitial();
        // Counted only along with a show, so a request that neither network could serve does not
        // start the interval.
        pacing.Shown();
    };
    const auto show_unity = [&] {
        unity.ShowInterstitial();
        pacing.Shown();
    };
    switch (priority) {
        case InterstitialAdPriority::Admob:
            if (GoogleInterstitialReady(google))
                show_google();
            else if (UnityInterstitialReady(unity))
                show_unity();
            break;
        case InterstitialAdPriority::Unity:
            if (UnityInterstitialReady(unity))
                show_unity();
            else if (GoogleInterstitialReady(google))
                show_google();
            break;
        default:
            break;
    }
}

bool AdsManager::ShowRewardedVideo(RewardedVideoAdPriority priority,
                                   std::function<void()> OnComplete) {
    if (priority != RewardedVideoAdPriority::Unity || !AdsOnline())
        return false;
    UnityAdsController& unity = *UnityAdsController::Instance();
    if (UnityRewardedVideoReady(unity)) {
        unity.ShowRewardedVideo(std::move(OnComplete));
        return true;
    }
    // Unity was not ready and has been asked to reload. OnComplete is still intact here, since it
    // is moved only on paths that return.
    AdmobAdsController& google = *AdmobAdsController::Instance();
    if (google.IsRewardedVideoLoaded()) {
        google.ShowRewardBasedVideo(std::move(OnComplete));
        return true;
    }
    google.ReloadRewardBasedVideo();
    return false;
}

bool AdsManager::IsRewardedVideoAvailable() {
    // Not a pure query: a Unity network that is not ready gets a reload request. AdsOnline is
    // tested first, so none goes out offline.
    return AdsOnline() && UnityRewardedVideoReady(*UnityAdsController::Instance());
}

void AdsManager::ShowAdmobBanner(eng::AdPosition adPosition) {
    if (AdsOnAndOnline())
        AdmobAdsController::Instance()->RequestAndShowBanner(adPosition);
}

void AdsManager::DestroyAdmobBanner() {
    // AdsOn is not asked, so a banner can still be taken down after advertising was removed.
    if (AdsOnline())
        AdmobAdsController::Instance()->DestroyBanner();
}

void AdsManager::ShowAdmobInterstitial() {
    if (AdsOnAndOnline())
        AdmobAdsController::Instance()->ShowInterstitial();
}

void AdsManager::ShowUnityInterstitial() {
    if (AdsOnAndOnline())
        UnityAdsController::Instance()->ShowInterstitial();
}

void AdsManager::RemoveAllAds() {
    // Works only while AdsOn still holds: call it before RemoveAds is set in the save data, or the
    // banner is not hidden.
    if (AdsOnAndOnline())
        AdmobAdsController::Instance()->HideBanner();
}
