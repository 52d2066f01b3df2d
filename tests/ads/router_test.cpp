// The router and facade: gates, priorities, removal of advertising, and single instances.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/game_object.hpp"
#include "engine/platform/application.hpp"
#include "game/core/zorva_save_load.hpp"
#include "game/services/ad_settings.hpp"
#include "game/services/ads_manager.hpp"
#include "game/services/enable_disable_event_handler.hpp"
#include "game/services/zorva_ads_manager.hpp"
#include "tests/ads/ads_fixture.hpp"

using namespace eng;
using test::AdsTest;

namespace {

using RouterTest = AdsTest;

// Gives the name of the network whose ad is on screen, or "none", so a test compares a single
// string whether or not an ad came up.
std::string showing_network(const AdSdk& sdk) {
    return sdk.showing() ? std::string(network_name(sdk.showing()->network)) : "none";
}

// Each row sets which networks are ready, asks once with its priority and names the network
// expected on screen. Admob and Unity each try their own network first and the other one second.
// The remaining three priorities show nothing even when both networks are ready.
TEST_F(RouterTest, InterstitialPriorityPicksTheNetworkAndFallsBack) {
    struct Case {
        InterstitialAdPriority priority;
        bool google_ready, unity_ready;
        const char* shown;
    };
    const Case cases[] = {
        {InterstitialAdPriority::Admob, true, true, "google"},
        {InterstitialAdPriority::Admob, false, true, "unity"},
        {InterstitialAdPriority::Unity, true, true, "unity"},
        {InterstitialAdPriority::Unity, true, false, "google"},
        {InterstitialAdPriority::Unity, false, false, "none"},
        {InterstitialAdPriority::Applovin, true, true, "none"},
        {InterstitialAdPriority::Facebook, true, true, "none"},
        {InterstitialAdPriority::Chartbost, true, true, "none"},
    };
    start_controllers();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.priority));
        // The ad shown by the previous row is used up and its reload may still be on the way, so
        // the row waits once more before it insists that both networks are ready.
        if (!google->IsInterstitialLoaded() || !unity->IsInterstitialAvailable())
            run(0.6);
        ASSERT_TRUE(google->IsInterstitialLoaded() && unity->IsInterstitialAvailable());
        // A newly created ad that was never asked to load stands in for the loaded one, which
        // makes the Google controller report not ready. For Unity the placement's ready flag is
        // enough.
        if (!c.google_ready)
            google->interstitial = InterstitialAd::create("unloaded");
        sdk.unity().placements.at("video").ready = c.unity_ready;
        Zorva_AdsManager::ShowInterstitial(c.priority);
        EXPECT_EQ(showing_network(sdk), c.shown);
        sdk.close_overlay();
        // Undoes the row's change, since a network that was made unready has no load of its own
        // under way. Without this the readiness assertion of the next row would fail.
        if (!c.google_ready || !c.unity_ready) {
            google->RequestInterstitial();
            sdk.load_placement("video");
        }
        run(0.6);
    }
}

// One payment counter is shared by all the requests, so the final count of 1 also proves that the
// three refused requests before it paid nothing.
TEST_F(RouterTest, RewardedVideoOnlyForUnityPriorityWithGoogleAsFallback) {
    start_controllers();
    int paid = 0;
    for (auto priority : {RewardedVideoAdPriority::Admob, RewardedVideoAdPriority::Applovin}) {
        AdsManager::ShowRewardedVideo(priority, [&] { ++paid; });
        EXPECT_FALSE(sdk.showing());
    }
    // Unity not ready and the Google controller never asked for a video: nothing, no payment,
    // but the Google controller is asked to load one, so the fallback can serve next time.
    sdk.unity().placements.at("rewardedVideo").ready = false;
    // Moving the generation on keeps a load that is already under way from making the placement
    // ready again during the test.
    sdk.unity().placements.at("rewardedVideo").generation++;
    AdsManager::ShowRewardedVideo(RewardedVideoAdPriority::Unity, [&] { ++paid; });
    EXPECT_FALSE(sdk.showing());
    // The video object exists only because the refused request asked for it; the 0.6 s that follow
    // let that load be answered.
    ASSERT_TRUE(google->rewardBasedVideo);
    run(0.6);
    EXPECT_TRUE(google->IsRewardedVideoLoaded());
    AdsManager::ShowRewardedVideo(RewardedVideoAdPriority::Unity, [&] { ++paid; });
    EXPECT_EQ(showing_network(sdk), "google");
    sdk.end_overlay(ShowResult::Finished);
    // The payment is checked after one more frame, because the callback is delivered on the game
    // thread and not necessarily inside end_overlay.
    frame();
    EXPECT_EQ(paid, 1);
}

// Follows the Google interstitial through two outages. A change of the controller's interstitial
// object is the sign that a new load was asked for, so the test compares pointers before and after
// each request.
TEST_F(RouterTest, ANetworkFoundNotReadyIsAskedToReloadAtMostEveryThirtySeconds) {
    // The Google servers are down at start: the controller's own three retries run out.
    sdk.apply({{"online", false}}, AdNetworkId::Google);
    // With no fill Unity has nothing to show, so the fallback cannot serve the request and hide
    // what happens to Google.
    sdk.apply({{"fill", 0.0}}, AdNetworkId::Unity);
    start_controllers();
    run(2.0);
    ASSERT_EQ(google->interRecheckCounter, 3);
    // Nothing is in flight and the controller's retries are spent, so a new interstitial object
    // after this point can come only from the router's request.
    ASSERT_EQ(sdk.network(AdNetworkId::Google).pending(), 0u);

    sdk.apply({{"online", true}}, AdNetworkId::Google);
    // Holding the old ad keeps its memory in use, so a new ad cannot get the same address and pass
    // for the old one.
    const std::shared_ptr<InterstitialAd> dead = google->interstitial;
    // This first request finds Google not ready and starts the router's 30 s wait; the times
    // further down count from here.
    Zorva_AdsManager::ShowInterstitial(InterstitialAdPriority::Admob);
    EXPECT_FALSE(sdk.showing());
    EXPECT_NE(google->interstitial, dead);  // asked to load again
    run(0.6);
    // Loaded: the retry counter is back to zero, and the next request shows it.
    EXPECT_EQ(google->interRecheckCounter, 0);
    Zorva_AdsManager::ShowInterstitial(InterstitialAdPriority::Admob);
    EXPECT_EQ(showing_network(sdk), "google");
    sdk.close_overlay();
    frame();

    // A second outage: a failed reload is retried by the controller again, and the router
    // asks again only after 30 s of unscaled time, even with time stopped.
    sdk.apply({{"online", false}}, AdNetworkId::Google);
    // Long enough for the reload after the closed ad to fail and for the controller's three
    // retries to run out again.
    run(3.0);
    world.time().time_scale = 0.0f;
    EXPECT_EQ(google->interRecheckCounter, 3);
    const std::shared_ptr<InterstitialAd> last = google->interstitial;
    // The 0.6 s, the single frame and the 3 s above put the first of these requests about 3.6 s
    // after the router's first ask and the last about 27.6 s after it. All 25 fall inside the 30 s
    // and must leave the ad object alone.
    for (int ask = 0; ask < 25; ++ask) {
        Zorva_AdsManager::ShowInterstitial(InterstitialAdPriority::Admob);
        ASSERT_EQ(google->interstitial, last) << ask;
        run(1.0);
    }
    // The loop ends at about 28.6 s, so these 2 s bring the clock to about 30.6 s, just past the
    // limit. Scaled time has stood still since the time scale went to 0, so only unscaled time can
    // have opened the way.
    run(2.0);  // 30 s after the first ask
    Zorva_AdsManager::ShowInterstitial(InterstitialAdPriority::Admob);
    EXPECT_NE(google->interstitial, last);
}

TEST_F(RouterTest, RemovedAdsBlockInterstitialsAndBannersButNotRewardedVideos) {
    start_controllers();
    Zorva_AdsManager::ShowBanner();
    run(0.6);
    ASSERT_TRUE(google->bannerView && google->bannerView->is_visible());
    EXPECT_EQ(google->bannerView->position(), AdPosition::Top);

    Zorva_AdsManager::RemoveAdvertisements();
    EXPECT_TRUE(SaveData::Instance->RemoveAds);
    EXPECT_TRUE(sdk.banners().empty());
    // Written to the save file: a new session reads it back.
    SaveData::Instance = std::make_shared<SaveData>();
    // The record in memory was just replaced by a blank one, so a set flag can only have come from
    // the file.
    Zorva_SaveLoad::LoadProgress();
    ASSERT_TRUE(SaveData::Instance->RemoveAds);

    // Both the facade and the router's own entry points are tried, since each must respect the
    // removal. The 0.6 s afterwards give a banner that was wrongly requested the time to appear.
    Zorva_AdsManager::ShowBanner();
    AdsManager::ShowAdmobBanner(AdPosition::Bottom);
    for (auto p : {InterstitialAdPriority::Admob, InterstitialAdPriority::Unity})
        Zorva_AdsManager::ShowInterstitial(p);
    AdsManager::ShowAdmobInterstitial();
    AdsManager::ShowUnityInterstitial();
    run(0.6);
    EXPECT_FALSE(sdk.showing());
    EXPECT_TRUE(sdk.banners().empty());

    // Rewarded videos stay available after the removal: the first request is served by Unity, the
    // second by Google once Unity is made unready, and both pay.
    int paid = 0;
    Zorva_AdsManager::ShowRewardedVideo(RewardedVideoAdPriority::Unity, [&] { ++paid; });
    EXPECT_EQ(showing_network(sdk), "unity");
    sdk.end_overlay(ShowResult::Finished);
    run(0.6);
    only_google_rewarded_ready();
    AdsManager::ShowRewardedVideo(RewardedVideoAdPriority::Unity, [&] { ++paid; });
    EXPECT_EQ(showing_network(sdk), "google");
    sdk.end_overlay(ShowResult::Finished);
    frame();
    EXPECT_EQ(paid, 2);
}

// Everything is loaded and visible before the device goes offline, so each refusal below is due to
// the connection and not to a missing ad.
TEST_F(RouterTest, OfflineEveryRequestDoesNothingIncludingDestroyingTheBanner) {
    start_controllers();
    AdsManager::ShowAdmobBanner(AdPosition::Top);
    run(0.6);
    ASSERT_TRUE(google->bannerView->is_visible());
    ASSERT_TRUE(AdsManager::IsRewardedVideoAvailable());
    Application::set_offline(true);
    int paid = 0;
    EXPECT_FALSE(AdsManager::IsRewardedVideoAvailable());
    Zorva_AdsManager::ShowInterstitial(InterstitialAdPriority::Admob);
    AdsManager::ShowAdmobInterstitial();
    AdsManager::ShowUnityInterstitial();
    Zorva_AdsManager::ShowRewardedVideo(RewardedVideoAdPriority::Unity, [&] { ++paid; });
    AdsManager::RemoveAllAds();
    Zorva_AdsManager::HideBanner();
    AdsManager::DestroyAdmobBanner();
    EXPECT_FALSE(sdk.showing());
    EXPECT_TRUE(google->bannerView->is_visible());  // stays until the device is back online
    // No refused request may leave a load waiting at the network either.
    EXPECT_EQ(sdk.network(AdNetworkId::Google).pending(), 0u);
    // The offline switch is static and outlives the world; the fixture's TearDown also resets it
    // in case an assertion ends the test before this line.
    Application::set_offline(false);
    AdsManager::DestroyAdmobBanner();
    EXPECT_TRUE(google->bannerView);  // the reference stays set
    EXPECT_FALSE(google->bannerView->is_visible());
    EXPECT_EQ(paid, 0);
}

// Removing all ads only hides the banner view. The object must not be destroyed, which the last
// check tells apart from mere invisibility.
TEST_F(RouterTest, RemoveAllAdsHidesTheBanner) {
    start_controllers();
    Zorva_AdsManager::ShowBanner();
    run(0.6);
    AdsManager::RemoveAllAds();
    EXPECT_FALSE(google->bannerView->is_visible());
    EXPECT_FALSE(google->bannerView->is_destroyed());
}

// A scene with both controllers placed on one object, as the menus carry them.
void PlaceControllers(Scene&) {
    GameObject* ads = GameObject::create("Ads");
    ads->add_component<AdmobAdsController>();
    ads->add_component<UnityAdsController>();
}

// Counts objects that carry a T, not the components themselves: two on the same object would count
// as one.
template <class T>
int live_count(World& world) {
    int n = 0;
    world.for_each_object([&](GameObject& o) { n += o.get_component<T>() != nullptr; }, true);
    return n;
}

// Each scene load builds another object with both controllers. The second load returns to the
// scene the first pair came from, so a copy of that pair is met as well.
TEST_F(RouterTest, ASecondCopyInALaterSceneRemovesItselfAndTheFirstKeepsServing) {
    world.register_scene("MainMenu", 1, PlaceControllers);
    world.register_scene("LevelSelection", 2, PlaceControllers);
    world.load_scene_now("MainMenu");
    run(0.6);
    AdmobAdsController* first = AdmobAdsController::Instance();
    UnityAdsController* first_unity = UnityAdsController::Instance();
    EXPECT_TRUE(first->game_object().scene()->is_persistent());
    ASSERT_TRUE(first->IsInterstitialLoaded());
    // Kept for comparison after the loads: a copy that ran its start-up would have replaced the
    // interstitial with a new request.
    auto interstitial = first->interstitial;
    for (const char* scene : {"LevelSelection", "MainMenu"}) {
        // The load is only requested here and takes place while the frames run, which also gives
        // the surplus copies time to go.
        world.load_scene(scene);
        run(0.6);
        EXPECT_EQ(live_count<AdmobAdsController>(world), 1);
        EXPECT_EQ(live_count<UnityAdsController>(world), 1);
        EXPECT_EQ(AdmobAdsController::Instance(), first);
        EXPECT_EQ(UnityAdsController::Instance(), first_unity);
    }
    // The copies never ran: no second interstitial request, no second initialisation.
    EXPECT_EQ(first->interstitial, interstitial);
    Zorva_AdsManager::ShowInterstitial(InterstitialAdPriority::Admob);
    EXPECT_EQ(showing_network(sdk), "google");
}

// Instance() prefers a controller that is already in the world. Failing that, it makes an object
// named after the class in the persistent scene, and later calls return that same one.
TEST_F(RouterTest, InstanceFindsAPlacedControllerOrMakesOne) {
    GameObject* placed = GameObject::create("Placed");
    auto* unity_placed = placed->add_component<UnityAdsController>();
    EXPECT_EQ(UnityAdsController::Instance(), unity_placed);
    AdmobAdsController* made = AdmobAdsController::Instance();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->game_object().name(), "AdmobAdsController");
    EXPECT_TRUE(made->game_object().scene()->is_persistent());
    EXPECT_EQ(AdmobAdsController::Instance(), made);
}

TEST_F(RouterTest, AControllerHandedOutBeforeItWokeStillSurvivesSceneLoads) {
    world.register_scene("Next", 2, [](Scene&) {});
    Ref<UnityAdsController> found;
    {
        // Components added while the batch is open wake only when it closes, so Instance() hands
        // out a controller whose awake has not yet run.
        Construction batch;
        GameObject::create("Ads")->add_component<UnityAdsController>();
        found = UnityAdsController::Instance();
    }
    world.load_scene("Next");
    frame();
    // The reference turns empty when its target is destroyed, so this is the check that the
    // controller outlived its scene.
    ASSERT_TRUE(found);
    EXPECT_EQ(UnityAdsController::Instance(), found.get());
    EXPECT_EQ(live_count<UnityAdsController>(world), 1);
}

TEST(EnableDisableEventHandlerTest, FiresItsActionsWhenTheObjectIsSwitched) {
    std::vector<std::string> seen;  // outlives the world, which switches the panel off at its end
    World world;
    GameObject* obj = GameObject::create("Panel");
    // The panel is switched off before the handler is added, so the first recorded entry belongs
    // to the switch-on below and not to the adding.
    obj->set_active(false);
    auto* handler = obj->add_component<EnableDisableEventHandler>();
    handler->onEnableEvent = {[&] { seen.push_back("on"); }, [&] { seen.push_back("on 2"); }};
    handler->onDisableEvent = {[&] { seen.push_back("off"); }};
    obj->set_active(true);
    obj->set_active(false);
    obj->set_active(true);
    EXPECT_EQ(seen, (std::vector<std::string>{"on", "on 2", "off", "on", "on 2"}));
    EXPECT_EQ(obj->send_message("ShowBanner", 3) + obj->send_message("HideBanner"), 2);
}

}  // namespace

TEST_F(RouterTest, InterstitialsKeepTheIntervalOfTheSettingsWhateverSceneAsks) {
    const AdSettings settings = AdSettings::Load();
    EXPECT_EQ(settings.pacing.interstitialMinimumInterval, 90.0f);
    EXPECT_EQ(InterstitialPacing().interval, 90.0f) << "a fresh pace takes the setting";
    // The fixture sets the interval to 0 for the other tests; this one puts the real setting back.
    pacing.interval = settings.pacing.interstitialMinimumInterval;
    world.register_scene("First", 1, [](Scene&) {});
    world.register_scene("Second", 2, [](Scene&) {});
    world.load_scene_now("First");
    start_controllers();
    struct Step {
        double at;  // seconds from the first request
        const char* scene;
        bool shown;
    };
    // The wait runs from the last ad shown, not from the last request: the refusal at 89.0 does
    // not delay the ad at 90.5. That ad starts a new wait, so 120.0 is 29.5 s into it and refused,
    // while 181.0 is 90.5 s after it and allowed.
    const Step steps[] = {
        {0.0, "First", true},                              // the first of the run
        {1.6, "Second", false},                            // the next screen asks at once
        {89.0, "First", false},   {90.5, "Second", true},  // 90 s after the first
        {120.0, "Second", false}, {181.0, "First", true},
        {181.6, "First", false},  // the same screen asking again
    };
    double clock = 0.0;
    for (const Step& s : steps) {
        SCOPED_TRACE(::testing::Message() << s.scene << " at " << s.at << " s");
        // Runs only the time still missing, as the clock already includes the 0.6 s spent at the
        // end of each step. For the step at 1.6 that is 1.0 s, and for the one at 181.6 nothing.
        run(s.at - clock);
        clock = s.at;
        world.load_scene_now(s.scene);
        // An ad must be ready, or a refusal would say nothing about the pacing.
        ASSERT_TRUE(google->IsInterstitialLoaded() || unity->IsInterstitialAvailable());
        Zorva_AdsManager::ShowInterstitial(InterstitialAdPriority::Admob);
        EXPECT_EQ(sdk.showing().has_value(), s.shown);
        sdk.close_overlay();
        run(0.6);  // the next one loads
        clock += 0.6;
    }
}

// Relies on the interval of 0 set by the fixture. The 0.6 s between requests are for the next ad
// to load, not for the pacing.
TEST_F(RouterTest, AnIntervalOfZeroShowsEveryInterstitialAsked) {
    start_controllers();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Zorva_AdsManager::ShowInterstitial(InterstitialAdPriority::Admob);
        EXPECT_TRUE(sdk.showing().has_value());
        sdk.close_overlay();
        run(0.6);
    }
}
