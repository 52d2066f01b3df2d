#include "game/services/ads_manager.hpp"

#include "game/core/save_data.hpp"
#include "game/services/admob_ads_controller.hpp"
#include "game/services/ads_gates.hpp"
#include "game/services/unity_ads_controller.hpp"

namespace {

bool AdsOnAndOnline() {
    return AdsOn() && AdsOnline();
}

}  // namespace

void AdsManager::ShowInterstitial(InterstitialAdPriority priority) {
    if (!AdsOnAndOnline())
        return;
    AdmobAdsController* google = AdmobAdsController::Instance();
    UnityAdsController* unity = UnityAdsController::Instance();
    switch (priority) {
        case InterstitialAdPriority::Admob:
            if (google->IsInterstitialLoaded())
                google->ShowInterstitial();
            else if (unity->IsInterstitialAvailable())
                unity->ShowInterstitial();
            break;
        case InterstitialAdPriority::Unity:
            if (unity->IsInterstitialAvailable())
                unity->ShowInterstitial();
            else if (google->IsInterstitialLoaded())
                google->ShowInterstitial();
            break;
        default:
            break;
    }
}

void AdsManager::ShowRewardedVideo(RewardedVideoAdPriority priority,
                                   std::function<void()> OnComplete) {
    if (priority != RewardedVideoAdPriority::Unity || !AdsOnline())
        return;
    UnityAdsController* unity = UnityAdsController::Instance();
    if (unity->IsRewardedVideoAvailable()) {
        unity->ShowRewardedVideo(std::move(OnComplete));
        return;
    }
    AdmobAdsController* google = AdmobAdsController::Instance();
    if (google->IsRewardedVideoLoaded())
        google->ShowRewardBasedVideo(std::move(OnComplete));
}

bool AdsManager::IsRewardedVideoAvailable() {
    return AdsOnline() && UnityAdsController::Instance()->IsRewardedVideoAvailable();
}

void AdsManager::ShowAdmobBanner(eng::AdPosition adPosition) {
    if (AdsOnAndOnline())
        AdmobAdsController::Instance()->RequestAndShowBanner(adPosition);
}

void AdsManager::DestroyAdmobBanner() {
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
    if (AdsOnAndOnline())
        AdmobAdsController::Instance()->HideBanner();
}
