#pragma once
// The ad SDKs' side of the current world: both simulated networks, the queue through which the
// SDKs' callbacks reach the game, the full-screen overlay on screen, the banner views, the shared
// rewarded-video object and the second network's placements. Settings come from
// "ads/ad_networks.json" in the assets when the world first uses an SDK.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/system.hpp"
#include "engine/sdk/ad_network.hpp"
#include "engine/sdk/ad_overlay.hpp"
#include "engine/sdk/ad_overlay_view.hpp"
#include "engine/sdk/callback_queue.hpp"
#include "engine/sdk/google_mobile_ads.hpp"
#include "engine/sdk/unity_ads.hpp"

namespace eng {

class AdSdk final : public System {
  public:
    AdSdk();
    ~AdSdk() override;

    // The current world's (made on first use); null when there is no world.
    static AdSdk* current();

    // Steps the networks and delivers the queued callbacks: the SDKs' events reach the game at the
    // start of each frame.
    void poll_input() override;

    AdNetwork& network(AdNetworkId id) { return id == AdNetworkId::Google ? google_ : unity_; }
    CallbackQueue& delivery() { return delivery_; }
    double now() const;

    // The full-screen overlay, if one is up. Only one at a time.
    const std::optional<AdOverlay>& showing() const { return showing_; }
    bool blocks_input() const { return showing_.has_value(); }
    // Opens an overlay; `ended` runs (in the SDK's context) when it ends. False when one is
    // already up.
    bool open_overlay(AdOverlay overlay, std::function<void(ShowResult)> ended);
    // Ends the overlay with the given result; false when none is up.
    bool end_overlay(ShowResult result);
    // The player closes it: a video watched to its length counts as finished, earlier as skipped.
    bool close_overlay();

    // The player's devices while an overlay is up. A click (press and release) on the close
    // control, the back key or a controller's B close it when it can be closed (see
    // can_close); every press is the overlay's, so none reaches the game. Each answers whether
    // the overlay took the event.
    bool overlay_pointer_down(int pointer_id, Vector2 screen_point);
    bool overlay_pointer_up(int pointer_id, Vector2 screen_point);
    bool overlay_back();

    // The scene under an overlay goes: the overlay ends as if closed, and input flows again.
    void scene_unloading() override;

    // Banner views live here from creation until destroyed.
    void add_banner(std::shared_ptr<BannerView> banner);
    void remove_banner(const BannerView* banner);
    const std::vector<std::shared_ptr<BannerView>>& banners() const { return banners_; }

    std::shared_ptr<RewardBasedVideoAd> reward_based_video();
    Reward reward() const { return reward_; }

    UnityAdsState& unity() { return unity_state_; }
    // Starts (or restarts) the load of a placement of the second network.
    void load_placement(const std::string& placement);

    // What is loaded and showing, for the driver.
    nlohmann::json state_json() const;
    // Applies driver settings to one network or both (see apply_settings).
    std::string apply(const nlohmann::json& settings, std::optional<AdNetworkId> only);

  private:
    void load_settings();
    AdOverlayView overlay_view() const;  // of the overlay up, on the current screen

    AdNetwork google_;
    AdNetwork unity_;
    CallbackQueue delivery_;
    std::optional<AdOverlay> showing_;
    std::function<void(ShowResult)> on_overlay_end_;
    std::uint64_t next_overlay_id_ = 1;
    // Pointers pressed while the overlay was up, and whether each press began on its close control.
    std::map<int, bool> overlay_presses_;
    std::vector<std::shared_ptr<BannerView>> banners_;
    std::shared_ptr<RewardBasedVideoAd> reward_based_video_;
    Reward reward_{"Reward", 1.0};
    UnityAdsState unity_state_;
};

}  // namespace eng
