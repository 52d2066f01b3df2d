// The two network controllers: loading, retries, rewards and test mode.
#include <gtest/gtest.h>

#include "engine/platform/application.hpp"
#include "game/services/ad_settings.hpp"
#include "tests/ads/ads_fixture.hpp"

using namespace eng;
using test::AdsTest;

namespace {

using GoogleTest = AdsTest;
using UnityTest = AdsTest;

TEST_F(GoogleTest, StartKeepsTheScreenAwakeAndLoadsOnlyAnInterstitial) {
    // A timeout other than NeverSleep is put in place first, so the check below can pass only if
    // starting the controller replaced it.
    Application::set_screen_sleep_timeout(30);
    start_controllers();
    EXPECT_EQ(Application::screen_sleep_timeout(), SleepTimeout::NeverSleep);
    ASSERT_TRUE(google->interstitial);
    EXPECT_TRUE(google->IsInterstitialLoaded());
    EXPECT_EQ(google->interstitial->last_request()->tag_for_child_directed_treatment, false);
    // The banner and the rewarded video stay null until something asks for them. Later tests rely
    // on this when they show a hidden banner or a rewarded video with nothing requested before.
    EXPECT_FALSE(google->bannerView);
    EXPECT_FALSE(google->rewardBasedVideo);
}

// Each pass builds its own World, so the controller, its ad objects and the SDK state of one mode
// do not carry over into the other. The fixture's own world is not stepped here.
TEST_F(GoogleTest, TestModeIgnoresTheConfiguredUnitsOfAllThreeFormats) {
    const AdSettings settings = AdSettings::Load();
    for (bool test_mode : {false, true}) {
        SCOPED_TRACE(test_mode);
        World w;
        AdSdk& s = w.system<AdSdk>();
        auto* c = AdmobAdsController::Instance();
        // The mode and the ids are set before any request or frame, so the ad objects made below
        // are created under them.
        c->isTestMode = test_mode;
        c->bannerAndroidID = "banner-of-another-build";
        c->interstitialAndroidID = "interstitial-of-another-build";
        c->rewardedVideoAndroidID = "rewarded-of-another-build";
        c->RequestInterstitial();
        c->RequestAndShowBanner(AdPosition::Bottom);
        c->RequestRewardBasedVideo();
        // 40 frames come to about 0.67 s, which is long enough for the loads that the test-mode
        // pass expects to be answered.
        for (int i = 0; i < 40; ++i)
            w.frame(1.0 / 60.0);
        EXPECT_EQ(c->interstitial->ad_unit_id(),
                  test_mode ? settings.google.sampleInterstitial : "interstitial-of-another-build");
        EXPECT_EQ(c->bannerView->ad_unit_id(),
                  test_mode ? settings.google.sampleBanner : "banner-of-another-build");
        EXPECT_EQ(c->rewardBasedVideo->ad_unit_id(),
                  test_mode ? settings.google.sampleRewardedVideo : "rewarded-of-another-build");
        // The configured units here are not of the network's form, so only test mode loads.
        EXPECT_EQ(c->IsInterstitialLoaded(), test_mode);
        EXPECT_EQ(c->bannerView->is_visible(), test_mode);
        EXPECT_EQ(c->IsRewardedVideoLoaded(), test_mode);
        // Requesting and loading must not open an overlay by themselves, whichever units are in
        // use.
        EXPECT_FALSE(s.showing());
    }
}

// The counter goes up by one with each failed load and stops at 3. A failure that finds it at 3 is
// logged but starts no further request, and a successful load sets it back to 0.
TEST_F(GoogleTest, ThreeBannerRetriesThenOnlyLogsAndASuccessGivesThemBack) {
    start_controllers();
    // The fill drops to zero only after the start-up run, when the interstitial has already
    // loaded, so the banner alone meets the failures.
    sdk.apply({{"fill", 0.0}, {"failure", "No fill"}}, AdNetworkId::Google);
    test::LogWatch log;
    google->RequestAndShowBanner(AdPosition::BottomLeft);
    run(0.55 * 2);  // the request and its first retry fail
    EXPECT_EQ(google->bannerRecheckCounter, 2);
    // A banner loads in between: the retries are back.
    sdk.apply({{"fill", 1.0}}, AdNetworkId::Google);
    // The retry that follows the second failure is answered here. Nobody calls the controller
    // again, so the banner that appears comes from its own retry.
    run(0.6);
    EXPECT_TRUE(google->bannerView->is_visible());
    EXPECT_EQ(google->bannerView->position(), AdPosition::BottomLeft);  // the remembered position
    EXPECT_EQ(google->bannerRecheckCounter, 0);
    sdk.apply({{"fill", 0.0}}, AdNetworkId::Google);
    google->RequestAndShowBanner(AdPosition::Top);
    // Each try takes a little over half a second at most, so 3 s leaves room for all four tries of
    // the second round and for a fifth, which must not come.
    run(3.0);
    EXPECT_EQ(google->bannerRecheckCounter, 3);
    // Each line that matches the whole text adds 1. The log has been watched since before the
    // first request, so both rounds are counted together.
    const std::size_t failures = [&] {
        std::size_t n = 0;
        for (const auto& line : log.lines())
            n += line.text == "Banner Failed to load: No fill";
        return n;
    }();
    EXPECT_EQ(failures, 6u);  // two; then the request, three retries, and one that only logs
    // Nothing is in flight any more: the chain of retries has really ended and is not just between
    // two answers.
    EXPECT_EQ(sdk.network(AdNetworkId::Google).pending(), 0u);
    EXPECT_FALSE(google->bannerView->is_visible());
}

TEST_F(GoogleTest, InterstitialRetriesThreeTimesAndReloadsAfterEveryClose) {
    // The fill is zero before the controllers start, so the start-up load itself is the first
    // failure and the three retries follow from it.
    sdk.apply({{"fill", 0.0}}, AdNetworkId::Google);
    start_controllers();
    run(3.0);
    EXPECT_EQ(google->interRecheckCounter, 3);
    EXPECT_EQ(sdk.network(AdNetworkId::Google).pending(), 0u);
    sdk.apply({{"fill", 1.0}}, AdNetworkId::Google);
    // Spent retries do not block a new request: asking to show an ad still starts a load even
    // though the counter stands at 3.
    google->ShowInterstitial();  // not loaded: a fresh request instead
    EXPECT_FALSE(sdk.showing());
    run(0.6);
    test::LogWatch log;
    google->ShowInterstitial();
    ASSERT_TRUE(sdk.showing());
    EXPECT_EQ(sdk.showing()->kind, AdOverlayKind::Interstitial);
    sdk.close_overlay();
    // The overlay is gone after close_overlay(), but the controller hears of the closing on the
    // next frame, so the log and the reload are checked after it.
    frame();
    EXPECT_TRUE(log.has(log::Level::info, {"Interstitial Closed event received."}));
    // The shown ad is used up and its replacement is not answered yet. It takes the run below to
    // have one loaded again.
    EXPECT_FALSE(google->IsInterstitialLoaded());
    run(0.6);
    EXPECT_TRUE(google->IsInterstitialLoaded());
}

// Four actions could add to the count if rewards were mixed up. Only the show that ends as
// Finished pays, so the count goes from 0 to 1 and stays there.
TEST_F(GoogleTest, RewardInvokesTheActionOnceThenReloadsAndClosingReloadsAgain) {
    start_controllers();
    int paid = 0;
    test::LogWatch log;
    google->ShowRewardBasedVideo([&] { ++paid; });  // nothing loaded yet: a first request
    EXPECT_TRUE(log.has(log::Level::info, {"Rewarded video not ready yet."}));
    ASSERT_TRUE(google->rewardBasedVideo);
    EXPECT_FALSE(google->rewardBasedVideo->last_request()->tag_for_child_directed_treatment);
    run(0.6);
    ASSERT_TRUE(google->IsRewardedVideoLoaded());
    google->ShowRewardBasedVideo([&] { ++paid; });
    ASSERT_TRUE(sdk.showing());
    EXPECT_EQ(sdk.showing()->kind, AdOverlayKind::RewardedVideo);
    sdk.end_overlay(ShowResult::Finished);
    // Ending the overlay only queues the outcome; this frame delivers the reward and the closing
    // to the controller.
    frame();
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(log.has(log::Level::info, {"awarded"}));
    EXPECT_TRUE(google->rewardBasedVideo->is_loading());
    // The reload's answer arrives in this run. A loaded video must not be taken for an earned
    // reward, so the count is read again.
    run(0.6);
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(google->IsRewardedVideoLoaded());
    // Closing without a reward requests again and pays nothing.
    google->ShowRewardBasedVideo([&] { ++paid; });
    sdk.end_overlay(ShowResult::Skipped);
    frame();
    EXPECT_TRUE(google->rewardBasedVideo->is_loading());
    run(0.6);
    EXPECT_EQ(paid, 1);
    // Several requests have gone by, yet one handler is attached. If each request added its own, a
    // single finished video would be rewarded more than once.
    EXPECT_EQ(google->rewardBasedVideo->on_ad_rewarded.handler_count(), 1u);
}

TEST_F(GoogleTest, RewardedVideoShownWithoutAnActionPaysNothing) {
    start_controllers();
    int paid = 0;
    // An action is planted as if left over from an earlier show. Showing without an argument has
    // to clear it, or this finished video would pay for the old one.
    google->onRewarded = [&] { ++paid; };
    google->RequestRewardBasedVideo();
    run(0.6);
    google->ShowRewardBasedVideo();
    EXPECT_FALSE(google->onRewarded);
    sdk.end_overlay(ShowResult::Finished);
    run(0.1);
    EXPECT_EQ(paid, 0);
}

TEST_F(GoogleTest, ANewBannerRequestRetiresTheEarlierView) {
    start_controllers();
    google->RequestAndShowBanner(AdPosition::Top);
    run(0.6);
    // The shared pointer keeps the first view alive after the controller has let go of it, so its
    // destroyed state can still be read.
    auto first = google->bannerView;
    google->RequestAndShowBanner(AdPosition::Top);
    run(0.6);
    EXPECT_NE(google->bannerView, first);
    EXPECT_TRUE(first->is_destroyed());
    // Exactly one banner remains on screen. Without retiring the first view, two would lie on top
    // of each other at the same position.
    ASSERT_EQ(sdk.banners().size(), 1u);
    EXPECT_EQ(sdk.banners()[0], google->bannerView);
    google->DestroyBanner();
    EXPECT_TRUE(sdk.banners().empty());
}

TEST_F(GoogleTest, HiddenBannerComesBackAndBannerClosedIsLogged) {
    start_controllers();
    google->ShowHiddenBanner();  // no view yet: one is requested at the remembered position
    run(0.6);
    ASSERT_TRUE(google->bannerView);
    EXPECT_EQ(google->bannerView->position(), AdPosition::Top);
    // Hiding and showing again take effect at once on the same view, with no new load and no frame
    // in between.
    google->HideBanner();
    EXPECT_FALSE(google->bannerView->is_visible());
    google->ShowHiddenBanner();
    EXPECT_TRUE(google->bannerView->is_visible());
    test::LogWatch log;
    // A click opens an overlay over the game. Closing that overlay is what raises the banner's
    // closed event, again delivered on the next frame.
    google->bannerView->click();
    EXPECT_TRUE(sdk.blocks_input());
    sdk.close_overlay();
    frame();
    EXPECT_TRUE(log.has(log::Level::info, {"Banner Closed event received."}));
}

TEST_F(UnityTest, RewardedResultsLogAndOnlyFinishedPays) {
    start_controllers();
    struct Case {
        ShowResult result;
        const char* line;
        int paid;
    };
    const Case cases[] = {{ShowResult::Skipped, "Rewarded ad skipped by the user", 0},
                          {ShowResult::Failed, "Rewarded ad failed to show", 0},
                          {ShowResult::Finished, "Rewarded ad finished successfully", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The same placement serves all three cases, so each round depends on the run at the end
        // of the one before to load its next ad.
        ASSERT_TRUE(unity->IsRewardedVideoAvailable());
        int paid = 0;
        test::LogWatch log;
        unity->ShowRewardedVideo([&] { ++paid; });
        ASSERT_TRUE(sdk.showing());
        EXPECT_EQ(sdk.showing()->unit, "rewardedVideo");
        EXPECT_TRUE(sdk.showing()->test_ad);
        sdk.end_overlay(c.result);
        run(0.6);  // the callback, then the placement's next ad
        EXPECT_EQ(paid, c.paid);
        EXPECT_TRUE(log.has(log::Level::info, {c.line}));
    }
}

TEST_F(UnityTest, ShowWithoutActionClearsTheStoredOneAndInterstitialsHaveNoCallback) {
    start_controllers();
    int paid = 0;
    unity->onRewarded = [&] { ++paid; };
    unity->ShowRewardedVideo();
    EXPECT_FALSE(unity->onRewarded);
    sdk.end_overlay(ShowResult::Finished);
    run(0.6);
    EXPECT_EQ(paid, 0);
    // The watch starts after the rewarded video has ended, so that video's own result line is not
    // caught by the check below.
    test::LogWatch log;
    unity->ShowInterstitial();
    ASSERT_TRUE(sdk.showing());
    EXPECT_EQ(sdk.showing()->unit, "video");
    sdk.end_overlay(ShowResult::Finished);
    run(0.1);
    // The three result lines share this beginning, so one search covers skipped, failed and
    // finished alike.
    EXPECT_FALSE(log.has(log::Level::info, {"Rewarded ad"}));
}

TEST_F(UnityTest, UnreadyOrOtherContentShowsNothing) {
    start_controllers();
    // The placement stays ready and only its content type changes, so readiness alone is not
    // enough to show it.
    sdk.unity().placements.at("video").type = UnityAdsState::ContentType::Promo;
    unity->ShowInterstitial();
    EXPECT_FALSE(sdk.showing());
    // An id that no placement has must count as not available and open nothing.
    unity->rewardedVideoPlacementId = "missing";
    unity->ShowRewardedVideo([] {});
    EXPECT_FALSE(sdk.showing());
}

TEST_F(UnityTest, StartedOfflineNeverInitialisesInThatRun) {
    // The device has to be offline before the controllers start, because the connection is looked
    // at then. Coming back online afterwards triggers no second attempt, even after 3 s.
    Application::set_offline(true);
    start_controllers();
    Application::set_offline(false);
    run(3.0);
    EXPECT_FALSE(Advertisement::is_initialized());
    EXPECT_FALSE(unity->IsRewardedVideoAvailable());
    EXPECT_FALSE(unity->IsInterstitialAvailable());
    // The Google controller made no request offline either.
    EXPECT_FALSE(google->interstitial);
}

}  // namespace
