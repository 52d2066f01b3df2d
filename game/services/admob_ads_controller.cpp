/*
 * Loads and shows ads of three formats through the Google SDK. Each request picks a unit with
 * UnitFor and starts a load; the SDK's events come back through Bind to the handlers, which reset
 * retry counters, retry failed loads or fetch the next ad. Interstitials and banners get a new SDK
 * object per request, while rewarded video reuses one shared object and so is wired up once. An
 * interstitial or rewarded show that finds nothing loaded requests an ad instead.
 */
#include "game/services/admob_ads_controller.hpp"

#include "engine/core/field_codec.hpp"
#include "engine/platform/log.hpp"
#include "game/services/ad_settings.hpp"
#include "game/services/ads_gates.hpp"

namespace {

// Banner and interstitial requests: the audience is not treated as children.
eng::AdRequest ChildDirectedRequest() {
    return eng::AdRequest::Builder().tag_for_child_directed_treatment(false).build();
}

// An SDK event handler that reaches the controller only while it lives.
template <class... Args>
auto Bind(AdmobAdsController* controller, void (AdmobAdsController::*handler)(Args...)) {
    // Args is deduced from the handler, so the lambda's parameters match its signature, references
    // included. A plain pointer would dangle if the SDK object outlived the controller.
    return [self = eng::Ref<AdmobAdsController>(controller), handler](Args... args) {
        if (AdmobAdsController* c = self.get())
            (c->*handler)(args...);
    };
}

}  // namespace

AdmobAdsController::AdmobAdsController() {
    const AdSettings::Google s = AdSettings::Load().google;
    isTestMode = s.isTestMode;
    bannerAndroidID = s.bannerAndroidID;
    interstitialAndroidID = s.interstitialAndroidID;
    rewardedVideoAndroidID = s.rewardedVideoAndroidID;
    bannerIosID = s.bannerIosID;
    interstitialIosID = s.interstitialIosID;
    rewardedVideoIosID = s.rewardedVideoIosID;
    sampleBanner = s.sampleBanner;
    sampleInterstitial = s.sampleInterstitial;
    sampleRewardedVideo = s.sampleRewardedVideo;
}

void AdmobAdsController::start() {
    eng::Application::set_screen_sleep_timeout(eng::SleepTimeout::NeverSleep);
    if (AdsOnline())
        RequestInterstitial();
}

// Returns a reference to one of its arguments, so a result that is kept must not come from a
// temporary.
const std::string& AdmobAdsController::UnitFor(const std::string& configured,
                                               const std::string& sample) const {
    return isTestMode ? sample : configured;
}

// ---------------------------------------------------------------------------------------------
// Interstitial

void AdmobAdsController::RequestInterstitial() {
    // Replaces the earlier ad object, loaded or not, so the handlers have to be attached again
    // each time, and before load_ad so that no event of this load is missed.
    interstitial = eng::InterstitialAd::create(UnitFor(interstitialAndroidID, sampleInterstitial));
    interstitial->on_ad_loaded.add(Bind(this, &AdmobAdsController::HandleOnInterstitialAdLoaded));
    interstitial->on_ad_failed_to_load.add(
        Bind(this, &AdmobAdsController::HandleOnInterstitialAdFailedToLoad));
    interstitial->on_ad_closed.add(Bind(this, &AdmobAdsController::HandleOnInterstitialAdClosed));
    interstitial->load_ad(ChildDirectedRequest());
}

bool AdmobAdsController::IsInterstitialLoaded() const {
    return interstitial && interstitial->is_loaded();
}

// With nothing loaded this only starts a load; the ad is not shown once it arrives, as
// HandleOnInterstitialAdLoaded merely resets the counter. The request is not throttled, unlike
// ReloadInterstitial.
void AdmobAdsController::ShowInterstitial() {
    if (IsInterstitialLoaded())
        interstitial->show();
    else
        RequestInterstitial();
}

// ---------------------------------------------------------------------------------------------
// Banner

void AdmobAdsController::RequestAndShowBanner(eng::AdPosition bannerPos) {
    // Kept for the calls that have no position of their own: the retry after a failed load and
    // ShowHiddenBanner.
    bannerPosition = bannerPos;
    // The earlier view goes first: once replaced it could no longer be hidden or destroyed and
    // would stay on screen for the rest of the run, even after advertising is removed.
    if (bannerView)
        bannerView->destroy();
    bannerView = eng::BannerView::create(UnitFor(bannerAndroidID, sampleBanner),
                                         eng::AdSize::Banner, bannerPos);
    bannerView->on_ad_loaded.add(Bind(this, &AdmobAdsController::HandleOnBannerAdLoaded));
    bannerView->on_ad_failed_to_load.add(
        Bind(this, &AdmobAdsController::HandleOnBannerAdFailedToLoad));
    bannerView->on_ad_closed.add(Bind(this, &AdmobAdsController::HandleOnBannerAdClosed));
    bannerView->load_ad(ChildDirectedRequest());
}

void AdmobAdsController::DestroyBanner() {
    if (bannerView)
        bannerView->destroy();
}

// Keeps the view, so ShowHiddenBanner can show it again without a new request.
void AdmobAdsController::HideBanner() {
    if (bannerView)
        bannerView->hide();
}

void AdmobAdsController::ShowHiddenBanner() {
    if (bannerView)
        bannerView->show();
    else
        RequestAndShowBanner(bannerPosition);
}

// ---------------------------------------------------------------------------------------------
// Rewarded video

void AdmobAdsController::RequestRewardBasedVideo() {
    // Read before the assignment below. instance() hands out one shared object, so adding the
    // handlers on each request would run them several times per event and pay a reward more than
    // once. If it returns null, the next call counts as the first again.
    const bool first = !rewardBasedVideo;
    rewardBasedVideo = eng::RewardBasedVideoAd::instance();
    if (!rewardBasedVideo)
        return;
    if (first) {
        rewardBasedVideo->on_ad_rewarded.add(
            Bind(this, &AdmobAdsController::HandleOnRewardBasedVideoRewarded));
        rewardBasedVideo->on_ad_closed.add(
            Bind(this, &AdmobAdsController::HandleOnRewardBasedVideoClosed));
    }
    // Sent as a default request, without the child-directed setting the other formats use. No
    // failure handler is attached above, so after a failed load it takes another show or
    // ReloadRewardBasedVideo to ask again.
    rewardBasedVideo->load_ad(eng::AdRequest{},
                              UnitFor(rewardedVideoAndroidID, sampleRewardedVideo));
}

bool AdmobAdsController::IsRewardedVideoLoaded() const {
    return rewardBasedVideo && rewardBasedVideo->is_loaded();
}

void AdmobAdsController::ShowRewardBasedVideo() {
    if (IsRewardedVideoLoaded()) {
        rewardBasedVideo->show();
        onRewarded = nullptr;  // a reward from this show pays nothing
    } else {
        eng::log::info("Rewarded video not ready yet.");
        RequestRewardBasedVideo();
    }
}

// If no video is loaded the action is dropped, neither called nor kept for the video being
// requested, so a caller that needs it tests IsRewardedVideoLoaded first.
void AdmobAdsController::ShowRewardBasedVideo(std::function<void()> _onRewarded) {
    if (IsRewardedVideoLoaded()) {
        // Stored before show() so that it is in place whenever the reward event comes.
        onRewarded = std::move(_onRewarded);
        rewardBasedVideo->show();
    } else {
        eng::log::info("Rewarded video not ready yet.");
        RequestRewardBasedVideo();
    }
}

// A request would replace the ad object and lose the load in progress, so that is tested before
// the throttle is asked. Retries and the reload after closing call RequestInterstitial directly
// and are not held back by it.
void AdmobAdsController::ReloadInterstitial() {
    if (interstitial && interstitial->is_loading())
        return;
    if (interstitialReloads.Due())
        RequestInterstitial();
}

void AdmobAdsController::ReloadRewardBasedVideo() {
    if (rewardBasedVideo && rewardBasedVideo->is_loading())
        return;
    if (rewardedVideoReloads.Due())
        RequestRewardBasedVideo();
}

// ---------------------------------------------------------------------------------------------
// Events

// A load that succeeds gives the format its automatic retries back, so a later outage is
// retried again instead of leaving the format dead for the rest of the run.
void AdmobAdsController::HandleOnBannerAdLoaded() {
    bannerRecheckCounter = 0;
}

void AdmobAdsController::HandleOnInterstitialAdLoaded() {
    interRecheckCounter = 0;
}

void AdmobAdsController::HandleOnBannerAdFailedToLoad(const std::string& message) {
    eng::log::info("Banner Failed to load: " + message);
    // Allows three retries in a row: failures at 0, 1 and 2 request again and leave the counter at
    // 3, so a fourth failure ends the automatic retries until a load succeeds.
    if (bannerRecheckCounter <= 2) {
        RequestAndShowBanner(bannerPosition);
        ++bannerRecheckCounter;
    }
}

void AdmobAdsController::HandleOnBannerAdClosed() {
    eng::log::info("Banner Closed event received.");
}

void AdmobAdsController::HandleOnInterstitialAdFailedToLoad(const std::string& message) {
    eng::log::info("Interstitial Failed to load: " + message);
    if (interRecheckCounter <= 2) {
        RequestInterstitial();
        ++interRecheckCounter;
    }
}

void AdmobAdsController::HandleOnInterstitialAdClosed() {
    eng::log::info("Interstitial Closed event received.");
    RequestInterstitial();
}

void AdmobAdsController::HandleOnRewardBasedVideoRewarded(const eng::Reward& /*reward*/) {
    if (onRewarded)
        onRewarded();
    eng::log::info("awarded");
    RequestRewardBasedVideo();
}

void AdmobAdsController::HandleOnRewardBasedVideoClosed() {
    // Also reached when the video is closed before a reward is earned, the case in which the
    // reward handler does not load the next one.
    RequestRewardBasedVideo();
}

void AdmobAdsController::describe(eng::ClassDescriber& d) {
    d.field("isTestMode", &AdmobAdsController::isTestMode);
    d.field("bannerAndroidID", &AdmobAdsController::bannerAndroidID);
    d.field("interstitialAndroidID", &AdmobAdsController::interstitialAndroidID);
    d.field("rewardedVideoAndroidID", &AdmobAdsController::rewardedVideoAndroidID);
    d.field("bannerIosID", &AdmobAdsController::bannerIosID);
    d.field("interstitialIosID", &AdmobAdsController::interstitialIosID);
    d.field("rewardedVideoIosID", &AdmobAdsController::rewardedVideoIosID);
    d.field("bannerPosition", &AdmobAdsController::bannerPosition);
    d.field("bannerRecheckCounter", &AdmobAdsController::bannerRecheckCounter);
    d.field("interRecheckCounter", &AdmobAdsController::interRecheckCounter);
    d.readonly("IsInterstitialLoaded", &AdmobAdsController::IsInterstitialLoaded);
    d.readonly("IsRewardedVideoLoaded", &AdmobAdsController::IsRewardedVideoLoaded);
    d.op("RequestInterstitial", &AdmobAdsController::RequestInterstitial);
    d.op("ShowInterstitial", &AdmobAdsController::ShowInterstitial);
    d.op("DestroyBanner", &AdmobAdsController::DestroyBanner);
    d.op("HideBanner", &AdmobAdsController::HideBanner);
    d.op("ShowHiddenBanner", &AdmobAdsController::ShowHiddenBanner);
    d.op("RequestRewardBasedVideo", &AdmobAdsController::RequestRewardBasedVideo);
    // The cast picks the overload without an action, since the bare name is ambiguous.
    d.op("ShowRewardBasedVideo",
         static_cast<void (AdmobAdsController::*)()>(&AdmobAdsController::ShowRewardBasedVideo));
}
