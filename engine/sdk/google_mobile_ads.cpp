/*
 * Carries ads from load to show to close. begin_load asks the network, whose answer marks the ad
 * loaded or failed and raises the matching event; show_loaded puts a loaded ad on screen through
 * AdSdk and spends it. Events around an overlay are posted to the SDK's queue, so the game gets
 * them at a later drain in posting order. begin_load and mark_destroyed both raise a generation
 * counter, which voids answers to earlier loads.
 */
#include "engine/sdk/google_mobile_ads.hpp"

#include <cctype>

#include "engine/platform/log.hpp"
#include "engine/sdk/ad_sdk.hpp"

namespace eng {

const AdSize AdSize::Banner{320, 50};

std::string_view ad_position_name(AdPosition p) {
    switch (p) {
        case AdPosition::Top:
            return "top";
        case AdPosition::Bottom:
            return "bottom";
        case AdPosition::TopLeft:
            return "top_left";
        case AdPosition::TopRight:
            return "top_right";
        case AdPosition::BottomLeft:
            return "bottom_left";
        case AdPosition::BottomRight:
            return "bottom_right";
        case AdPosition::Center:
            return "center";
    }
    return "top";
}

// The origin is at the bottom-left, so top is screen.y - h. A 320x50 banner at scale 2 on a
// 1080x1920 screen is 640x100, and at Top it lies at x 220, y 1820.
Rect banner_rect(AdPosition position, AdSize size, Vector2 screen, float scale) {
    const float w = static_cast<float>(size.width) * scale;
    const float h = static_cast<float>(size.height) * scale;
    const float left = 0.0f, centre = (screen.x - w) * 0.5f, right = screen.x - w;
    const float bottom = 0.0f, middle = (screen.y - h) * 0.5f, top = screen.y - h;
    switch (position) {
        case AdPosition::Top:
            return {centre, top, w, h};
        case AdPosition::Bottom:
            return {centre, bottom, w, h};
        case AdPosition::TopLeft:
            return {left, top, w, h};
        case AdPosition::TopRight:
            return {right, top, w, h};
        case AdPosition::BottomLeft:
            return {left, bottom, w, h};
        case AdPosition::BottomRight:
            return {right, bottom, w, h};
        case AdPosition::Center:
            return {centre, middle, w, h};
    }
    return {centre, top, w, h};
}

// The length must be 11 + 16 + 1 + 10 = 38 characters, with the slash at index 27.
bool is_valid_ad_unit_id(std::string_view id) {
    constexpr std::string_view prefix = "ca-app-pub-";
    constexpr std::size_t publisher_digits = 16, unit_digits = 10;
    if (id.size() != prefix.size() + publisher_digits + 1 + unit_digits || !id.starts_with(prefix))
        return false;
    for (std::size_t i = prefix.size(); i < id.size(); ++i) {
        const bool slash_place = i == prefix.size() + publisher_digits;
        // isdigit is undefined for negative values, hence the cast.
        const bool ok =
            slash_place ? id[i] == '/' : std::isdigit(static_cast<unsigned char>(id[i])) != 0;
        if (!ok)
            return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Loading and showing, shared by the formats

void GoogleAd::begin_load(std::string unit, const AdRequest& request) {
    if (destroyed_) {
        log::warningf("Google ads: load of destroyed ad {} ignored", unit_);
        return;
    }
    AdSdk* sdk = AdSdk::current();
    if (!sdk)
        return;
    unit_ = std::move(unit);
    last_request_ = request;
    // A reload gives up the ad in hand at once; showing is refused until the new answer arrives.
    loaded_ = false;
    loading_ = true;
    const std::uint64_t generation = ++generation_;
    // A weak pointer, so a pending load does not keep a dropped ad alive.
    std::weak_ptr<GoogleAd> weak = weak_from_this();
    auto answer = [weak, generation](bool filled, const std::string& message) {
        std::shared_ptr<GoogleAd> self = weak.lock();
        // Ads dropped by the game, destroyed or loaded again since hear nothing of this load.
        if (!self || self->destroyed_ || self->generation_ != generation)
            return;
        self->loading_ = false;
        if (filled) {
            self->loaded_ = true;
            self->on_ad_loaded.raise();
        } else {
            self->on_ad_failed_to_load.raise(message);
        }
    };
    if (!is_valid_ad_unit_id(unit_)) {
        // Even this immediate failure is queued, so the caller does not get the event inside its
        // own load call.
        sdk->delivery().post(
            [answer, message = "Invalid ad unit id: " + unit_] { answer(false, message); });
        return;
    }
    sdk->network(AdNetworkId::Google).request(sdk->now(), std::move(answer));
}

bool GoogleAd::open_overlay(AdOverlayKind kind) {
    AdSdk* sdk = AdSdk::current();
    if (!sdk)
        return false;
    AdOverlay overlay;
    overlay.network = AdNetworkId::Google;
    overlay.kind = kind;
    overlay.unit = unit_;
    overlay.length = kind == AdOverlayKind::ClickThrough
                         ? 0.0
                         : sdk->network(AdNetworkId::Google).settings().video_length;
    // The end handler holds a strong pointer, which keeps the ad alive while its overlay is up.
    std::shared_ptr<GoogleAd> self = shared_from_this();
    if (!sdk->open_overlay(std::move(overlay), [self](ShowResult r) {
            if (AdSdk* s = AdSdk::current())
                self->overlay_ended(*s, r);
        }))
        return false;
    sdk->delivery().post([self] { self->on_ad_opening.raise(); });
    return true;
}

void GoogleAd::show_loaded(AdOverlayKind kind, std::string_view what) {
    if (!loaded_ || destroyed_) {
        log::warningf("Google ads: {} {} is not loaded", what, unit_);
        return;
    }
    // When another overlay is already up, the ad stays loaded and can be shown later.
    if (open_overlay(kind))
        loaded_ = false;  // a shown ad is spent
}

// The result is ignored here, so a skipped and a finished ad both raise on_ad_closed.
void GoogleAd::overlay_ended(AdSdk& sdk, ShowResult) {
    std::shared_ptr<GoogleAd> self = shared_from_this();
    sdk.delivery().post([self] { self->on_ad_closed.raise(); });
}

void GoogleAd::mark_destroyed() {
    destroyed_ = true;
    loaded_ = false;
    loading_ = false;
    // Voids the answer of a load still under way.
    ++generation_;
}

// ---------------------------------------------------------------------------------------------
// Formats

std::shared_ptr<InterstitialAd> InterstitialAd::create(std::string ad_unit_id) {
    std::shared_ptr<InterstitialAd> ad(new InterstitialAd());
    ad->unit_ = std::move(ad_unit_id);
    return ad;
}

void InterstitialAd::show() {
    show_loaded(AdOverlayKind::Interstitial, "interstitial");
}

std::shared_ptr<BannerView> BannerView::create(std::string ad_unit_id, AdSize size,
                                               AdPosition position) {
    std::shared_ptr<BannerView> view(new BannerView());
    view->unit_ = std::move(ad_unit_id);
    view->size_ = size;
    view->position_ = position;
    // Without a world the banner is still returned, but no SDK lists it.
    if (AdSdk* sdk = AdSdk::current())
        sdk->add_banner(view);
    return view;
}

void BannerView::destroy() {
    if (is_destroyed())
        return;
    mark_destroyed();
    // This can release the last reference to the banner, so no member may be touched after it.
    if (AdSdk* sdk = AdSdk::current())
        sdk->remove_banner(this);
}

// Goes round show_loaded, so a click does not spend the banner and it stays loaded.
void BannerView::click() {
    if (is_visible())
        open_overlay(AdOverlayKind::ClickThrough);
}

std::shared_ptr<RewardBasedVideoAd> RewardBasedVideoAd::instance() {
    AdSdk* sdk = AdSdk::current();
    return sdk ? sdk->reward_based_video() : nullptr;
}

void RewardBasedVideoAd::show() {
    const bool was_loaded = is_loaded();
    show_loaded(AdOverlayKind::RewardedVideo, "rewarded video");
    // show_loaded returns nothing, so going from loaded to not loaded is the sign that the ad went
    // up. The opening event is already queued, so handlers hear opening, then started.
    if (was_loaded && !is_loaded()) {
        std::shared_ptr<GoogleAd> self = shared_from_this();
        if (AdSdk* sdk = AdSdk::current())
            sdk->delivery().post(
                [self] { static_cast<RewardBasedVideoAd&>(*self).on_ad_started.raise(); });
    }
}

void RewardBasedVideoAd::overlay_ended(AdSdk& sdk, ShowResult result) {
    // Queued before the base class queues the closed event, so the game hears of the reward first.
    // A skipped video raises only the closed event.
    if (result == ShowResult::Finished) {
        std::shared_ptr<GoogleAd> self = shared_from_this();
        sdk.delivery().post([self, reward = sdk.reward()] {
            static_cast<RewardBasedVideoAd&>(*self).on_ad_rewarded.raise(reward);
        });
    }
    GoogleAd::overlay_ended(sdk, result);
}

}  // namespace eng
