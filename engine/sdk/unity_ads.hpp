#pragma once
// Stand-in for the second network's monetization SDK: initialisation with the game's identifier
// and test mode, named placements that the SDK loads by itself once initialised and reloads after
// every show, readiness, placement content, and show with a finish callback. Callbacks reach the
// game through the SDK's callback queue, on the game thread.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/sdk/ad_overlay.hpp"

namespace eng {

class PlacementContent {
  public:
    virtual ~PlacementContent() = default;
    const std::string& placement_id() const { return placement_; }
    bool is_ready() const;

  protected:
    explicit PlacementContent(std::string placement) : placement_(std::move(placement)) {}

  private:
    std::string placement_;
};

// A placement that shows a video ad.
class ShowAdPlacementContent final : public PlacementContent {
  public:
    explicit ShowAdPlacementContent(std::string placement)
        : PlacementContent(std::move(placement)) {}
    void show() { show(nullptr); }
    // `finished` hears how the ad ended; Failed when the placement was not ready or another ad
    // was already on screen.
    void show(std::function<void(ShowResult)> finished);
};

// A placement that carries the network's own promotion; games that show only ads ignore it.
class PromoAdPlacementContent final : public PlacementContent {
  public:
    explicit PromoAdPlacementContent(std::string placement)
        : PlacementContent(std::move(placement)) {}
};

class Advertisement {
  public:
    // Once per run; later calls are ignored. An empty or non-numeric game identifier is refused
    // with an error. Initialisation answers after the network's latency once it can be reached.
    static void initialize(const std::string& game_id, bool test_mode);
    static bool is_initialized();
    static bool is_ready(const std::string& placement);
    // Null (with an error) for a placement the game's account does not have.
    static std::shared_ptr<PlacementContent> get_placement_content(const std::string& placement);
};

// Per-world state of the SDK, kept by AdSdk.
struct UnityAdsState {
    enum class ContentType { ShowAd, Promo };
    struct Placement {
        ContentType type = ContentType::ShowAd;
        bool skippable = true;
        bool ready = false;
        std::uint64_t generation = 0;  // drops answers of superseded loads
    };
    bool initialize_called = false;
    bool initialized = false;
    std::string game_id;
    bool test_mode = false;
    std::map<std::string, Placement, std::less<>> placements;
};

}  // namespace eng
