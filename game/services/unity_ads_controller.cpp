/*
 * Drives the Unity ads SDK for one interstitial and one rewarded placement. The constructor fills
 * the ids and the test flag from AdSettings, start initialises the SDK when the device is online,
 * and Reload can do so later. Each show checks readiness, then fetches the placement's content and
 * plays it. A rewarded show also stores its action in onRewarded, which AdFinished calls when the
 * video was watched through.
 */
#include "game/services/unity_ads_controller.hpp"

#include "engine/core/field_codec.hpp"
#include "engine/platform/log.hpp"
#include "game/services/ad_settings.hpp"
#include "game/services/ads_gates.hpp"

namespace {

// The cast gives null when the placement holds content of another kind or none, so callers test
// the result before showing.
std::shared_ptr<eng::ShowAdPlacementContent> ShowAdContent(const std::string& placement) {
    return std::dynamic_pointer_cast<eng::ShowAdPlacementContent>(
        eng::Advertisement::get_placement_content(placement));
}

}  // namespace

UnityAdsController::UnityAdsController() {
    const AdSettings::Unity s = AdSettings::Load().unity;
    gameId = s.gameId;
    interstitialPlacementId = s.interstitialPlacementId;
    rewardedVideoPlacementId = s.rewardedVideoPlacementId;
    isTestMode = s.isTestMode;
}

void UnityAdsController::start() {
    // Offline now means no initialisation in this run.
    if (AdsOnline())
        eng::Advertisement::initialize(gameId, isTestMode);
}

void UnityAdsController::Reload() {
    // Due comes last because a granted call starts the 30 s wait; asked while offline or already
    // initialised, it would use up the interval for nothing.
    if (!eng::Advertisement::is_initialized() && AdsOnline() && reloads.Due())
        eng::Advertisement::initialize(gameId, isTestMode);
}

bool UnityAdsController::IsInterstitialAvailable() const {
    return eng::Advertisement::is_ready(interstitialPlacementId);
}

void UnityAdsController::ShowInterstitial() {
    if (!IsInterstitialAvailable())
        return;
    if (auto content = ShowAdContent(interstitialPlacementId))
        content->show();
}

bool UnityAdsController::IsRewardedVideoAvailable() const {
    return eng::Advertisement::is_ready(rewardedVideoPlacementId);
}

void UnityAdsController::ShowRewardedVideo() {
    ShowRewardedPlacement(nullptr);
}

void UnityAdsController::ShowRewardedVideo(std::function<void()> _onRewarded) {
    ShowRewardedPlacement(std::move(_onRewarded));
}

void UnityAdsController::ShowRewardedPlacement(std::function<void()> action) {
    if (!IsRewardedVideoAvailable())
        return;
    // Set for each show, so the null action of the plain overload clears one left by an earlier
    // show. It is in place before show, as AdFinished reads it.
    onRewarded = std::move(action);
    auto content = ShowAdContent(rewardedVideoPlacementId);
    if (!content)
        return;
    // The callback holds a Ref, so a result arriving after the controller is gone is dropped.
    content->show([self = eng::Ref<UnityAdsController>(this)](eng::ShowResult result) {
        if (UnityAdsController* c = self.get())
            c->AdFinished(result);
    });
}

void UnityAdsController::AdFinished(eng::ShowResult result) {
    switch (result) {
        case eng::ShowResult::Failed:
            eng::log::info("Rewarded ad failed to show");
            break;
        case eng::ShowResult::Skipped:
            eng::log::info("Rewarded ad skipped by the user");
            break;
        case eng::ShowResult::Finished:
            eng::log::info("Rewarded ad finished successfully");
            // The action may be empty, and calling an empty std::function throws.
            if (onRewarded)
                onRewarded();
            break;
    }
}

void UnityAdsController::describe(eng::ClassDescriber& d) {
    d.field("gameId", &UnityAdsController::gameId);
    d.field("interstitialPlacementId", &UnityAdsController::interstitialPlacementId);
    d.field("rewardedVideoPlacementId", &UnityAdsController::rewardedVideoPlacementId);
    d.field("isTestMode", &UnityAdsController::isTestMode);
    d.readonly("IsInterstitialAvailable", &UnityAdsController::IsInterstitialAvailable);
    d.readonly("IsRewardedVideoAvailable", &UnityAdsController::IsRewardedVideoAvailable);
    d.op("ShowInterstitial", &UnityAdsController::ShowInterstitial);
    // The cast picks the overload without parameters; the bare name would be ambiguous.
    d.op("ShowRewardedVideo",
         static_cast<void (UnityAdsController::*)()>(&UnityAdsController::ShowRewardedVideo));
}
