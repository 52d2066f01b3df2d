// Advertising through the driver, spoken to the real binary.
#include <gtest/gtest.h>

#include "tests/support/temp_dir.hpp"
#include "tests/support/zorva_process.hpp"

using nlohmann::json;

namespace {

// Each test talks to its own process in its own data directory through JSON commands. ok() and
// error() check the outcome of a command and hand back what the test needs from the reply.
class AdsDriver : public testing::Test {
  protected:
    // A refused command is recorded as a failure, but the test runs on with the reply. The
    // is_object() check comes first because value() throws on anything that is not an object.
    json ok(const json& cmd) {
        json a = zorva.command(cmd);
        EXPECT_TRUE(a.is_object() && a.value("ok", false)) << cmd.dump() << " -> " << a.dump();
        return a;
    }
    // The default of true makes a reply without an "ok" field count as a failure here, so only an
    // explicit refusal passes.
    std::string error(const json& cmd) {
        json a = zorva.command(cmd);
        EXPECT_FALSE(a.value("ok", true)) << cmd.dump() << " -> " << a.dump();
        return a.value("error", "");
    }
    int rewards() {
        json a =
            ok({{"cmd", "get"}, {"path", "RewardBtn"}, {"component", "DriverTestRewardButton"}});
        return a["components"][0]["fields"]["rewards"];
    }

    // The directory is declared before the process: its path is needed for the arguments, and
    // members are destroyed in reverse order, so the process goes before its directory does.
    test::TempDir data;
    test::ZorvaProcess zorva{{"--headless", "--drive", "--data-dir", data.path().string()}};
};

TEST_F(AdsDriver, RewardedVideoShownAsOverlayFinishedAndPaidOnce) {
    ASSERT_TRUE(zorva.started());
    ok({{"cmd", "load"}, {"scene", "DriverAdsTest"}});
    ok({{"cmd", "step"}, {"seconds", 1.5}});  // initialisation, then the placements load
    json state = ok({{"cmd", "ads_state"}});
    ASSERT_TRUE(state["unity"]["rewarded_ready"].get<bool>()) << state.dump();
    EXPECT_TRUE(state["google"]["interstitial_loaded"].get<bool>());
    EXPECT_TRUE(state["showing"].is_null());

    ok({{"cmd", "call"},
        {"path", "RewardBtn"},
        {"component", "DriverTestRewardButton"},
        {"op", "Watch"}});
    // No step lies between the call and this query, so the overlay must open within the call
    // itself.
    state = ok({{"cmd", "ads_state"}});
    ASSERT_TRUE(state["showing"].is_object()) << state.dump();
    EXPECT_EQ(state["showing"]["kind"], "rewarded");
    EXPECT_EQ(state["showing"]["network"], "unity");
    EXPECT_EQ(state["showing"]["unit"], "rewardedVideo");
    EXPECT_TRUE(state["input_blocked"].get<bool>());

    state = ok({{"cmd", "ad_finish"}, {"result", "finished"}});
    EXPECT_TRUE(state["showing"].is_null());
    EXPECT_FALSE(state["input_blocked"].get<bool>());
    // The overlay is already gone, but the reward reaches the button only when frames run.
    ok({{"cmd", "step"}, {"frames", 2}});
    EXPECT_EQ(rewards(), 1);
    // With nothing showing, a second finish is refused, so the same video cannot be paid twice.
    // The count is read once more after another second.
    EXPECT_NE(error({{"cmd", "ad_finish"}, {"result", "finished"}}).find("no ad is showing"),
              std::string::npos);
    ok({{"cmd", "step"}, {"seconds", 1.0}});
    EXPECT_EQ(rewards(), 1);
}

TEST_F(AdsDriver, NetworkSettingsAndOfflineThroughTheDriver) {
    ASSERT_TRUE(zorva.started());
    ok({{"cmd", "load"}, {"scene", "DriverAdsTest"}});
    EXPECT_NE(error({{"cmd", "ads"}, {"fill", 2}}).find("fill"), std::string::npos);
    EXPECT_NE(error({{"cmd", "ads"}, {"network", "other"}}).find("network"), std::string::npos);
    // No ad is showing here either, yet the complaint is about the result: the value is checked
    // before the state of the overlay.
    EXPECT_NE(error({{"cmd", "ad_finish"}, {"result", "maybe"}}).find("result"), std::string::npos);
    json state = ok({{"cmd", "ads"}, {"network", "unity"}, {"fill", 0.0}, {"latency", 0.25}});
    EXPECT_EQ(state["unity"]["fill"], 0.0);
    EXPECT_EQ(state["google"]["fill"], 1.0);  // the other network is left alone
    ok({{"cmd", "step"}, {"seconds", 2.0}});
    state = ok({{"cmd", "ads_state"}});
    EXPECT_FALSE(state["unity"]["rewarded_ready"].get<bool>());
    // Offline: the reward button does nothing.
    state = ok({{"cmd", "ads"}, {"online", false}});
    EXPECT_FALSE(state["online"].get<bool>());
    // The fill is raised again while the device is offline, so an empty supply no longer accounts
    // for the button doing nothing.
    ok({{"cmd", "ads"}, {"network", "unity"}, {"fill", 1.0}});
    ok({{"cmd", "step"}, {"seconds", 1.0}});
    ok({{"cmd", "call"},
        {"path", "RewardBtn"},
        {"component", "DriverTestRewardButton"},
        {"op", "Watch"}});
    EXPECT_TRUE(ok({{"cmd", "ads_state"}})["showing"].is_null());
    EXPECT_NE(error({{"cmd", "ad_close"}}).find("no ad is showing"), std::string::npos);
}

TEST_F(AdsDriver, AfterAnOutageAtStartTheInterstitialComesBackWhenThePlayerPauses) {
    ASSERT_TRUE(zorva.started());
    // The Google servers are down while the game starts; the other network has nothing to give.
    ok({{"cmd", "ads"}, {"network", "google"}, {"online", false}});
    ok({{"cmd", "ads"}, {"network", "unity"}, {"fill", 0.0}});
    ok({{"cmd", "load"}, {"scene", "GamePlay"}});
    // Three seconds cover the start-up load and its three retries, which leaves the controller
    // with no request of its own to come.
    ok({{"cmd", "step"}, {"seconds", 3.0}});
    json state = ok({{"cmd", "ads_state"}});
    ASSERT_EQ(state["google"]["interRecheckCounter"], 3) << state.dump();
    ASSERT_FALSE(state["google"]["interstitial_loaded"].get<bool>());

    ok({{"cmd", "ads"}, {"network", "google"}, {"online", true}});
    // The player pauses and resumes every few seconds; each pause asks for an interstitial.
    double waited = 0.0;
    bool shown = false;
    // A round without an ad adds 5 s, so the loop gives up after 12 rounds. The limit of 10 s
    // checked below means that the ad has to be up by the third pause at the latest.
    while (!shown && waited < 60.0) {
        ok({{"cmd", "click"}, {"path", "Canvas/HUD/PauseBtn"}});
        state = ok({{"cmd", "ads_state"}});
        shown = state["showing"].is_object();
        if (!shown) {
            // Resuming happens only when no ad came up, as an overlay would keep the click from
            // reaching the button.
            ok({{"cmd", "click"}, {"path", "Canvas/PauseMenu/ResumeBtn"}});
            ok({{"cmd", "step"}, {"seconds", 5.0}});
            waited += 5.0;
        }
    }
    ASSERT_TRUE(shown) << state.dump();
    EXPECT_EQ(state["showing"]["kind"], "interstitial");
    EXPECT_EQ(state["showing"]["network"], "google");
    EXPECT_LE(waited, 10.0);
    // The load that succeeded after the outage has given the controller its retries back.
    EXPECT_EQ(state["google"]["interRecheckCounter"], 0);
}

}  // namespace
