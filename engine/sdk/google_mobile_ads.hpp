#pragma once
// Stand-in for the Google network's mobile ads SDK: requests, interstitials, banner views and the
// shared rewarded-video object, with the SDK's events. Loads go to the simulated network of the
// current world's AdSdk; every event reaches its handlers through the SDK's callback queue, on
// the game thread, never inside the call that caused it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/rect.hpp"
#include "engine/sdk/ad_overlay.hpp"
#include "engine/sdk/sdk_event.hpp"

namespace eng {

class AdSdk;

enum class AdPosition {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};
std::string_view ad_position_name(AdPosition p);  // "top", "bottom", "top_left", ...

struct AdSize {
    int width = 0;
    int height = 0;
    static const AdSize Banner;  // the standard banner, 320 x 50
};

// Where a banner of `size` at `position` lies on a screen of `screen` pixels, `scale` pixels per
// unit of the size; origin at the bottom-left corner.
Rect banner_rect(AdPosition position, AdSize size, Vector2 screen, float scale = 1.0f);

// Ad unit identifiers have the form "ca-app-pub-" + 16 digits + "/" + 10 digits.
bool is_valid_ad_unit_id(std::string_view id);

struct AdRequest {
    // Unset: the request says nothing about the audience.
    std::optional<bool> tag_for_child_directed_treatment;

    class Builder;
};

class AdRequest::Builder {
  public:
    Builder& tag_for_child_directed_treatment(bool on) {
        request_.tag_for_child_directed_treatment = on;
        return *this;
    }
    AdRequest build() const { return request_; }

  private:
    AdRequest request_;
};

struct Reward {
    std::string type;
    double amount = 0.0;
};

// What the three formats share: one ad unit, loading, and the load events.
class GoogleAd : public std::enable_shared_from_this<GoogleAd> {
  public:
    virtual ~GoogleAd() = default;
    GoogleAd(const GoogleAd&) = delete;
    GoogleAd& operator=(const GoogleAd&) = delete;

    const std::string& ad_unit_id() const { return unit_; }
    bool is_loaded() const { return loaded_; }
    bool is_loading() const { return loading_; }
    bool is_destroyed() const { return destroyed_; }
    // The request of the latest load.
    const std::optional<AdRequest>& last_request() const { return last_request_; }

    SdkEvent<> on_ad_loaded;
    SdkEvent<const std::string&> on_ad_failed_to_load;  // the SDK's message
    SdkEvent<> on_ad_opening;
    SdkEvent<> on_ad_closed;

  protected:
    GoogleAd() = default;
    // Starts a load of `unit`; a later load supersedes an unanswered one.
    void begin_load(std::string unit, const AdRequest& request);
    // Puts this ad over the game and raises on_ad_opening; false (with a warning) when another
    // ad is on screen.
    bool open_overlay(AdOverlayKind kind);
    // Shows a loaded interstitial or rewarded video once.
    void show_loaded(AdOverlayKind kind, std::string_view what);
    void mark_destroyed();
    virtual void loaded() {}
    // Raised from the overlay's end, in the SDK's context.
    virtual void overlay_ended(AdSdk& sdk, ShowResult result);
    std::string unit_;
    bool loaded_ = false;

  private:
    bool loading_ = false;
    bool destroyed_ = false;
    std::uint64_t generation_ = 0;
    std::optional<AdRequest> last_request_;
};

class InterstitialAd final : public GoogleAd {
  public:
    static std::shared_ptr<InterstitialAd> create(std::string ad_unit_id);
    void load_ad(const AdRequest& request) { begin_load(unit_, request); }
    // A loaded interstitial is shown once; it must be loaded again (or replaced) after that.
    void show();
    void destroy() { mark_destroyed(); }

  private:
    InterstitialAd() = default;
};

class BannerView final : public GoogleAd {
  public:
    // The view stays on the SDK's screen until destroyed, whether the game keeps it or not.
    static std::shared_ptr<BannerView> create(std::string ad_unit_id, AdSize size,
                                              AdPosition position);
    void load_ad(const AdRequest& request) { begin_load(unit_, request); }
    // A banner appears by itself once loaded unless hidden.
    void show() { hidden_ = false; }
    void hide() { hidden_ = true; }
    void destroy();
    bool is_visible() const { return loaded_ && !hidden_ && !is_destroyed(); }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    // The player taps the banner: the advertiser's page covers the game; closing it raises
    // on_ad_closed.
    void click();

  private:
    BannerView() = default;
    AdSize size_;
    AdPosition position_ = AdPosition::Top;
    bool hidden_ = false;
};

// One per world, shared by everyone who asks: the SDK's rewarded-video object.
class RewardBasedVideoAd final : public GoogleAd {
  public:
    static std::shared_ptr<RewardBasedVideoAd> instance();
    void load_ad(const AdRequest& request, std::string ad_unit_id) {
        begin_load(std::move(ad_unit_id), request);
    }
    void show();

    SdkEvent<> on_ad_started;
    SdkEvent<const Reward&> on_ad_rewarded;  // the video was watched to its end

  private:
    friend class AdSdk;
    RewardBasedVideoAd() = default;
    void overlay_ended(AdSdk& sdk, ShowResult result) override;
};

}  // namespace eng
