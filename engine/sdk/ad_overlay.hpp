#pragma once
// What an ad SDK puts over the game: a full-screen interstitial, rewarded video or advertiser's
// page. While one is up the game's input is blocked; it ends when it is closed, finished,
// skipped or fails. Headless runs keep it as state for tests and the driver; the renderer draws it.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/sdk/ad_network.hpp"

namespace eng {

// How a full-screen ad ended (the values are the second network's).
enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };
std::string_view show_result_name(ShowResult r);  // "failed", "skipped", "finished"

enum class AdOverlayKind { Interstitial, RewardedVideo, ClickThrough };
std::string_view overlay_kind_name(AdOverlayKind k);  // "interstitial", "rewarded", "click_through"

struct AdOverlay {
    std::uint64_t id = 0;  // 1, 2, ... per world
    AdNetworkId network = AdNetworkId::Google;
    AdOverlayKind kind = AdOverlayKind::Interstitial;
    std::string unit;      // ad unit or placement
    bool test_ad = false;  // served in the network's test mode
    bool skippable = true;
    double shown_at = 0.0;  // unscaled time
    double length = 0.0;    // seconds of video; closing after that counts as finished
};

}  // namespace eng
