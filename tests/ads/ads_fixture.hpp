#pragma once
// A world with the ad SDKs, a fresh save record and a connected device; frames are run by time.
#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/platform/application.hpp"
#include "engine/sdk/ad_sdk.hpp"
#include "game/services/admob_ads_controller.hpp"
#include "game/services/interstitial_pacing.hpp"
#include "game/services/unity_ads_controller.hpp"
#include "tests/support/fresh_save.hpp"
#include "tests/support/log_watch.hpp"

namespace test {

class AdsTest : public testing::Test {
  protected:
    static InterstitialPacing& unpaced(eng::World& w) {
        InterstitialPacing& p = w.system<InterstitialPacing>();
        p.interval = 0.0f;
        return p;
    }
    void TearDown() override { eng::Application::set_offline(false); }

    void run(double seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60.0 + 0.5); i < n; ++i)
            world.frame(1.0 / 60.0);
    }
    void frame() { world.frame(1.0 / 60.0); }

    // Both controllers made and started, their start-up loads answered.
    void start_controllers() {
        google = AdmobAdsController::Instance();
        unity = UnityAdsController::Instance();
        run(1.5);
    }
    // A Google rewarded video loaded and the Unity rewarded placement made unready.
    void only_google_rewarded_ready() {
        google->RequestRewardBasedVideo();
        sdk.unity().placements.at("rewardedVideo").ready = false;
        sdk.unity().placements.at("rewardedVideo").generation++;  // no reload answers
        run(0.6);
    }

    FreshSave save;
    eng::World world;
    eng::AdSdk& sdk = world.system<eng::AdSdk>();
    // Routing is tried request after request; the pace between interstitials has tests of its
    // own, which set it back.
    InterstitialPacing& pacing = unpaced(world);
    AdmobAdsController* google = nullptr;
    UnityAdsController* unity = nullptr;
};

}  // namespace test
