// The ad SDK stand-ins: network answers after latency, fill, failures, overlays and banners.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/application.hpp"
#include "engine/sdk/ad_sdk.hpp"
#include "engine/sdk/google_mobile_ads.hpp"
#include "engine/sdk/unity_ads.hpp"

using namespace eng;

namespace {

// Well formed, unlike the id in the failure cases. It also serves as the unit for the banner test.
constexpr const char* sample_interstitial = "ca-app-pub-3940256099942544/1033173712";

class AdSdkTest : public testing::Test {
  protected:
    // The offline switch is static and outlives the fixture's world, so it is reset even when a
    // test stops early at a failed assertion. Otherwise the tests after it would run offline.
    void TearDown() override { Application::set_offline(false); }
    // Seconds become a rounded count of 60 Hz frames: 0.45 runs 27 frames and 1.0 / 60.0 runs
    // exactly one.
    void run(double seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60.0 + 0.5); i < n; ++i)
            world.frame(1.0 / 60.0);
    }
    // An interstitial with its answers recorded.
    struct Watched {
        std::shared_ptr<InterstitialAd> ad;
        int loaded = 0;
        std::vector<std::string> failures;
        int closed = 0;
    };
    // The handlers hold a plain pointer to the Watched, so it lives on the heap, where its address
    // stays the same when the unique_ptr is moved. The caller must keep it for as long as frames
    // may deliver answers.
    std::unique_ptr<Watched> watch(const std::string& unit = sample_interstitial) {
        auto w = std::make_unique<Watched>();
        w->ad = InterstitialAd::create(unit);
        Watched* raw = w.get();
        w->ad->on_ad_loaded.add([raw] { ++raw->loaded; });
        w->ad->on_ad_failed_to_load.add(
            [raw](const std::string& m) { raw->failures.push_back(m); });
        w->ad->on_ad_closed.add([raw] { ++raw->closed; });
        return w;
    }
    World world;
    // Declared after world because its initialiser uses world; swapping the two would read a World
    // that is not yet constructed.
    AdSdk& sdk = world.system<AdSdk>();
};

TEST_F(AdSdkTest, SettingsComeFromTheAssets) {
    // The other tests lean on this half second: a wait of 0.6 is meant to be just past one answer
    // from the network.
    EXPECT_FLOAT_EQ(sdk.network(AdNetworkId::Google).settings().latency, 0.5f);
    EXPECT_EQ(sdk.unity().placements.count("video"), 1u);
    EXPECT_FALSE(sdk.unity().placements.at("rewardedVideo").skippable);
}

TEST_F(AdSdkTest, LoadAnswersAfterLatencyOnTheGameThreadNeverInsideTheCall) {
    auto w = watch();
    w->ad->load_ad(AdRequest::Builder().tag_for_child_directed_treatment(false).build());
    // A load must not answer from inside its own call, so nothing has been counted before a frame
    // runs.
    EXPECT_EQ(w->loaded, 0);
    run(0.45);
    EXPECT_FALSE(w->ad->is_loaded());
    // Together with the 0.45 above this makes 0.55 seconds, so the two checks stand on either side
    // of the 0.5 second latency.
    run(0.1);
    EXPECT_EQ(w->loaded, 1);
    EXPECT_TRUE(w->ad->is_loaded());
    EXPECT_EQ(w->ad->last_request()->tag_for_child_directed_treatment, false);
}

TEST_F(AdSdkTest, FailuresCarryTheirMessage) {
    struct Case {
        const char* name;
        nlohmann::json settings;
        bool device_offline;
        std::string unit;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"no fill",
         {{"fill", 0.0}, {"failure", "Nothing to show"}},
         false,
         sample_interstitial,
         "Nothing to show"},
        {"device offline", nlohmann::json::object(), true, sample_interstitial, "Network error"},
        {"servers down", {{"online", false}}, false, sample_interstitial, "Network error"},
        {"malformed unit", nlohmann::json::object(), false, "ca-app-pub-123/45",
         "Invalid ad unit id: ca-app-pub-123/45"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Settings stay in force from one case to the next, so online and fill are put back before
        // the case's own values are laid over them.
        ASSERT_EQ(sdk.apply({{"online", true}, {"fill", 1.0}}, std::nullopt), "");
        ASSERT_EQ(sdk.apply(c.settings, AdNetworkId::Google), "");
        // Written in every case, which also clears the offline state left by the case before.
        Application::set_offline(c.device_offline);
        auto w = watch(c.unit);
        w->ad->load_ad(AdRequest{});
        run(0.6);
        EXPECT_EQ(w->loaded, 0);
        // Exactly one failure is expected, and the test stops here otherwise because the next line
        // reads the first entry.
        ASSERT_EQ(w->failures.size(), 1u);
        EXPECT_EQ(w->failures[0], c.message);
    }
}

TEST_F(AdSdkTest, PartialFillIsDeterministicForTheSeed) {
    auto sequence = [](World& w, AdSdk& s) {
        // With no latency a single frame settles each load, so every pass of the loop adds one
        // digit: 1 for filled, 0 for not.
        s.apply({{"fill", 0.5}, {"latency", 0.0}}, AdNetworkId::Google);
        std::string out;
        for (int i = 0; i < 32; ++i) {
            auto ad = InterstitialAd::create(sample_interstitial);
            ad->load_ad(AdRequest{});
            w.frame(1.0 / 60.0);
            out += ad->is_loaded() ? '1' : '0';
        }
        return out;
    };
    const std::string first = sequence(world, sdk);
    // Both outcomes have to occur. A run of all ones or all zeros would repeat perfectly and prove
    // nothing about the random draw.
    EXPECT_NE(first.find('1'), std::string::npos);
    EXPECT_NE(first.find('0'), std::string::npos);
    // A second world brings an AdSdk that has drawn nothing yet, so its sequence starts from the
    // beginning, as the first one did.
    World again;
    EXPECT_EQ(sequence(again, again.system<AdSdk>()), first);
}

TEST_F(AdSdkTest, BadDriverSettingsChangeNothing) {
    // The fill here is valid and the latency is not. The whole object must be refused, so the fill
    // checked next is still 1 and not 0.2.
    EXPECT_NE(sdk.apply({{"fill", 0.2}, {"latency", -1}}, std::nullopt), "");
    EXPECT_FLOAT_EQ(sdk.network(AdNetworkId::Unity).settings().fill, 1.0f);
    // The error text has to name the setting that was at fault.
    EXPECT_NE(sdk.apply({{"fill", "all"}}, std::nullopt).find("fill"), std::string::npos);
}

TEST_F(AdSdkTest, InterstitialOverlayBlocksInputUntilClosedAndIsSpent) {
    auto w = watch();
    w->ad->load_ad(AdRequest{});
    run(0.6);
    Input& input = Input::current();
    // Both inputs are held before the ad opens, so that the checks can tell hiding them from
    // clearing them.
    input.set_button("Jump", true);
    input.set_axis("Horizontal", 1.0f);
    w->ad->show();
    ASSERT_TRUE(sdk.showing());
    EXPECT_TRUE(sdk.blocks_input());
    run(0.1);
    EXPECT_FALSE(input.get_button("Jump"));
    EXPECT_EQ(input.get_axis("Horizontal"), 0.0f);
    EXPECT_EQ(sdk.showing()->kind, AdOverlayKind::Interstitial);
    // Showing uses the ad up at once, not when it is closed.
    EXPECT_FALSE(w->ad->is_loaded());
    // A second ad cannot cover the first.
    auto other = watch();
    other->ad->load_ad(AdRequest{});
    // Loading carries on under an open overlay, so the second ad is ready by the time it tries to
    // show.
    run(0.6);
    other->ad->show();
    EXPECT_EQ(sdk.showing()->unit, w->ad->ad_unit_id());
    // A refused show does not spend the ad; it stays loaded for a later attempt.
    EXPECT_TRUE(other->ad->is_loaded());
    EXPECT_TRUE(sdk.close_overlay());
    EXPECT_FALSE(sdk.blocks_input());
    // The held values come back without being set again, so blocking masks the input and leaves
    // its state alone.
    EXPECT_TRUE(input.get_button("Jump"));
    EXPECT_EQ(input.get_axis("Horizontal"), 1.0f);
    EXPECT_EQ(w->closed, 0);  // delivered in the frame
    run(1.0 / 60.0);
    EXPECT_EQ(w->closed, 1);
}

TEST_F(AdSdkTest, RewardedVideoRewardsOnlyWhenFinished) {
    auto video = RewardBasedVideoAd::instance();
    // Every caller gets the same object, which is why the handlers are added once and serve all
    // three rounds below.
    EXPECT_EQ(video, RewardBasedVideoAd::instance());
    int rewards = 0, closes = 0;
    video->on_ad_rewarded.add([&](const Reward& r) {
        EXPECT_EQ(r.type, "Reward");
        ++rewards;
    });
    video->on_ad_closed.add([&] { ++closes; });
    for (ShowResult result : {ShowResult::Skipped, ShowResult::Failed, ShowResult::Finished}) {
        // Each showing spends the video, so every round has to load it again.
        video->load_ad(AdRequest{}, "ca-app-pub-3940256099942544/5224354917");
        run(0.6);
        video->show();
        ASSERT_TRUE(sdk.showing());
        // Ends the overlay with a chosen result, whatever time has passed. The frame after it
        // delivers the events to the handlers.
        sdk.end_overlay(result);
        run(1.0 / 60.0);
    }
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(closes, 3);
}

TEST_F(AdSdkTest, ClosingAVideoCountsAsFinishedOnlyAfterItsLength) {
    sdk.apply({{"video_length", 2.0}}, AdNetworkId::Google);
    auto video = RewardBasedVideoAd::instance();
    int rewards = 0;
    video->on_ad_rewarded.add([&](const Reward&) { ++rewards; });
    video->load_ad(AdRequest{}, "ca-app-pub-3940256099942544/5224354917");
    run(0.6);
    video->show();
    // One second of a two-second video, so closing it here must not earn a reward.
    run(1.0);
    sdk.close_overlay();
    video->load_ad(AdRequest{}, "ca-app-pub-3940256099942544/5224354917");
    run(0.6);
    video->show();
    // Now the full length has passed, and the same close call counts as finished. Of the two
    // showings this is the one that is rewarded.
    run(2.1);
    sdk.close_overlay();
    run(1.0 / 60.0);
    EXPECT_EQ(rewards, 1);
}

// The player's devices on an open overlay: what closes it and what does not.
TEST_F(AdSdkTest, PlayerClosesAnAdByItsCloseControlOrTheBackKeyOnceAllowed) {
    sdk.apply({{"video_length", 2.0}}, std::nullopt);
    std::vector<ShowResult> results;
    // Opens an overlay directly on the SDK with no ad behind it, so the result callback can be
    // watched by itself.
    auto open = [&](bool skippable) {
        AdOverlay o;
        o.skippable = skippable;
        o.length = 2.0;
        ASSERT_TRUE(sdk.open_overlay(o, [&](ShowResult r) { results.push_back(r); }));
    };
    // Reads the control's rectangle from the reported state and returns its middle. It may be
    // called just while a skippable overlay is open, since otherwise there is no rectangle to
    // read.
    auto close_centre = [&] {
        const nlohmann::json state = sdk.state_json()["showing"]["close"];
        return Vector2{state["x"].get<float>() + state["width"].get<float>() / 2.0f,
                       state["y"].get<float>() + state["height"].get<float>() / 2.0f};
    };
    const Vector2 elsewhere{960.0f, 540.0f};

    open(true);
    // Kept for the later part of the test, where the overlay has no close control to ask for a
    // position.
    const Vector2 close = close_centre();
    // A press that begins or ends off the control is no click; every press is the ad's.
    EXPECT_TRUE(sdk.overlay_pointer_down(0, close));
    // The press began on the control but ended elsewhere, so the ad stays open. It still returns
    // true, which keeps the press from the game.
    EXPECT_TRUE(sdk.overlay_pointer_up(0, elsewhere));
    EXPECT_TRUE(sdk.overlay_pointer_down(1, elsewhere));
    EXPECT_TRUE(sdk.overlay_pointer_up(1, close));
    EXPECT_TRUE(sdk.showing());
    // Down and up with the same pointer, both on the control, make the click that closes the ad.
    sdk.overlay_pointer_down(0, close);
    sdk.overlay_pointer_up(0, close);
    EXPECT_FALSE(sdk.showing());
    EXPECT_FALSE(sdk.overlay_pointer_down(0, close)) << "no ad: the press is the game's";

    open(true);
    EXPECT_TRUE(sdk.overlay_back());
    EXPECT_FALSE(sdk.showing());

    // Not skippable: no close control, the back key and presses do nothing, until its end.
    open(false);
    EXPECT_TRUE(sdk.state_json()["showing"]["close"].is_null());
    // True means the key was taken, not that the ad closed: the overlay is still showing below.
    EXPECT_TRUE(sdk.overlay_back());
    sdk.overlay_pointer_down(0, close);
    sdk.overlay_pointer_up(0, close);
    run(1.0);
    EXPECT_TRUE(sdk.showing());
    // The total is now 2.1 seconds, past the overlay's length of 2.
    run(1.1);
    EXPECT_EQ(sdk.state_json()["showing"]["countdown"], "Ad finished");
    // The same key that did nothing before the end now closes the ad, and the result is Finished
    // instead of Skipped.
    sdk.overlay_back();
    EXPECT_FALSE(sdk.showing());
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Skipped, ShowResult::Skipped,
                                                ShowResult::Finished}));
}

TEST_F(AdSdkTest, TheScenesGoingEndsItsOverlayAndUnblocksInput) {
    int built = 0;
    world.register_scene("First", 1, [&](Scene&) { ++built; });
    world.register_scene("Second", 2, [&](Scene&) { ++built; });
    world.load_scene_now("First");
    std::vector<ShowResult> results;
    AdOverlay o;
    o.skippable = false;
    // Long and not skippable, so within this test's tenth of a second nothing but the scene change
    // can end it.
    o.length = 15.0;
    ASSERT_TRUE(sdk.open_overlay(o, [&](ShowResult r) { results.push_back(r); }));
    Input::current().set_button("Jump", true);
    run(0.1);
    EXPECT_FALSE(Input::current().get_button("Jump"));
    // The new scene is built inside this call. No frame runs before the checks below, so the
    // overlay must end, give its result and free the input within it too.
    world.load_scene_now("Second");
    EXPECT_EQ(built, 2);
    EXPECT_FALSE(sdk.showing());
    EXPECT_FALSE(Input::current().blocked());
    EXPECT_TRUE(Input::current().get_button("Jump"));
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Skipped});
}

TEST_F(AdSdkTest, BannerIsA320By50StripAtItsPositionUntilDestroyed) {
    auto banner = BannerView::create(sample_interstitial, AdSize::Banner, AdPosition::Top);
    // Hidden before loading, to show that a finished load does not make the banner visible by
    // itself.
    banner->hide();
    banner->load_ad(AdRequest{});
    run(0.6);
    EXPECT_TRUE(banner->is_loaded());
    EXPECT_FALSE(banner->is_visible());
    banner->show();
    EXPECT_TRUE(banner->is_visible());
    // Centred across, x is (1920 - 320) / 2 = 800. The y axis counts up from the bottom, so a
    // strip at the top starts at 1080 - 50 = 1030.
    EXPECT_EQ(banner_rect(banner->position(), banner->size(), {1920, 1080}),
              Rect(800, 1030, 320, 50));
    // A scale of 2 doubles the strip to 640 by 100, so its left edge is at 1920 - 640 = 1280, and
    // the bottom is y = 0.
    EXPECT_EQ(banner_rect(AdPosition::BottomRight, AdSize::Banner, {1920, 1080}, 2.0f),
              Rect(1280, 0, 640, 100));
    EXPECT_EQ(sdk.banners().size(), 1u);
    // Destroying the banner takes it off the SDK's list. The shared pointer still holds the
    // object, so it can be asked about its visibility.
    banner->destroy();
    EXPECT_FALSE(banner->is_visible());
    EXPECT_TRUE(sdk.banners().empty());
}

TEST_F(AdSdkTest, UnityPlacementsLoadAfterInitialisationAndReloadAfterShow) {
    Advertisement::initialize("", true);
    EXPECT_FALSE(sdk.unity().initialize_called);
    Advertisement::initialize("1486550", true);
    EXPECT_FALSE(Advertisement::is_ready("video"));
    // Initialising and loading wait one after the other: 0.6 seconds is enough for the first, and
    // the further 0.5 brings the second.
    run(0.6);
    EXPECT_TRUE(Advertisement::is_initialized());
    EXPECT_FALSE(Advertisement::is_ready("video"));  // initialised, content still loading
    run(0.5);
    ASSERT_TRUE(Advertisement::is_ready("rewardedVideo"));
    // The lookup returns a more general content type. The cast gives null if this placement holds
    // another kind, hence the assertion after it.
    auto content = std::dynamic_pointer_cast<ShowAdPlacementContent>(
        Advertisement::get_placement_content("rewardedVideo"));
    ASSERT_TRUE(content);
    std::vector<ShowResult> results;
    content->show([&](ShowResult r) { results.push_back(r); });
    // The flag comes from the second argument of initialize, which asked for test ads.
    EXPECT_TRUE(sdk.showing()->test_ad);
    EXPECT_FALSE(sdk.showing()->skippable);
    // The placement is spent as soon as its ad opens, so the second show below has nothing to
    // present.
    EXPECT_FALSE(Advertisement::is_ready("rewardedVideo"));
    content->show([&](ShowResult r) { results.push_back(r); });  // not ready: fails
    sdk.end_overlay(ShowResult::Skipped);
    run(0.6);
    // The refused second show reports first, while the first show answers once its overlay has
    // ended.
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Failed, ShowResult::Skipped}));
    EXPECT_TRUE(Advertisement::is_ready("rewardedVideo"));
    EXPECT_EQ(Advertisement::get_placement_content("nowhere"), nullptr);
}

TEST_F(AdSdkTest, UnityInitialisationWaitsForAConnection) {
    Application::set_offline(true);
    Advertisement::initialize("1486550", false);
    // Far longer than the waits needed when online, so it is the missing connection that holds the
    // initialisation back.
    run(2.0);
    EXPECT_FALSE(Advertisement::is_initialized());
    Application::set_offline(false);
    // Nobody calls initialize again: the earlier request completes once the device is back online,
    // and the placements then load within the same 1.1 seconds.
    run(1.1);
    EXPECT_TRUE(Advertisement::is_initialized());
    EXPECT_TRUE(Advertisement::is_ready("video"));
}

}  // namespace
