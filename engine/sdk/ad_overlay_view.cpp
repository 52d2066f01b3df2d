/*
 * Turns an overlay's state and the current time into the rectangles and texts to draw, without
 * changing the overlay. The same view then serves for testing a press against the close button.
 * Banner placement is a separate calculation that depends on screen density.
 */
#include "engine/sdk/ad_overlay_view.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/sdk/google_mobile_ads.hpp"

namespace eng {

namespace {

std::string_view network_title(AdNetworkId id) {
    return id == AdNetworkId::Google ? "Google" : "Unity";
}

std::string_view kind_title(AdOverlayKind k) {
    switch (k) {
        case AdOverlayKind::Interstitial:
            return "Interstitial";
        case AdOverlayKind::RewardedVideo:
            return "Rewarded video";
        case AdOverlayKind::ClickThrough:
            return "Advertiser's page";
    }
    return "Interstitial";
}

}  // namespace

bool can_close(const AdOverlay& overlay, double now) {
    // An unskippable ad opens up once its full length has run.
    return overlay.skippable || now - overlay.shown_at >= overlay.length;
}

AdOverlayView ad_overlay_view(const AdOverlay& overlay, double now, Vector2 screen) {
    AdOverlayView v;
    v.backdrop = Rect(0.0f, 0.0f, screen.x, screen.y);
    const float side = std::min(screen.x, screen.y);
    // On a 1920 by 1080 screen the margin is 64.8, leaving a card of 1790.4 by 950.4. The outer
    // max calls stop tiny screens from giving negative sizes.
    const float margin = std::max(12.0f, side * 0.06f);
    v.card = Rect(margin, margin, std::max(screen.x - 2.0f * margin, 0.0f),
                  std::max(screen.y - 2.0f * margin, 0.0f));
    v.closable = can_close(overlay, now);
    if (v.closable) {
        // Large enough for a thumb, in the card's top-right corner.
        const float d = std::max(44.0f, side * 0.1f);
        // Offsetting by 1.2 d leaves a gap of 0.2 d to the card's edges: 21.6 when d is 108. y
        // grows upwards here.
        v.close =
            Rect(v.card.x + v.card.width - d * 1.2f, v.card.y + v.card.height - d * 1.2f, d, d);
    }
    v.headline = overlay.kind == AdOverlayKind::ClickThrough ? "Advertiser's page"
                 : overlay.test_ad                           ? "Test Ad"
                                                             : "Advertisement";
    v.source = fmt::format("{} · {}", network_title(overlay.network), kind_title(overlay.kind));
    // Clamped so that a clock behind shown_at does not lengthen the countdown.
    const double elapsed = std::max(now - overlay.shown_at, 0.0);
    const double left = overlay.length - elapsed;
    // An ad without a length counts as fully watched, which also avoids dividing by zero.
    v.watched = overlay.length > 0.0
                    ? static_cast<float>(std::clamp(elapsed / overlay.length, 0.0, 1.0))
                    : 1.0f;
    const bool rewarded = overlay.kind == AdOverlayKind::RewardedVideo;
    // Tested first because an advertiser's page has no countdown, whatever its length.
    if (overlay.kind == AdOverlayKind::ClickThrough)
        v.countdown = "Close to go back to the game";
    else if (left > 0.0)
        v.countdown = fmt::format("{} in {} s", rewarded ? "Reward" : "Ad ends",
                                  static_cast<int>(std::ceil(left)));
    else
        v.countdown = rewarded ? "Reward earned" : "Ad finished";
    return v;
}

bool hits_close(const AdOverlayView& view, Vector2 p) {
    if (!view.closable)
        return false;
    // A little slack around the circle: fingers are wider than the mark.
    const Vector2 c = view.close.center();
    // The drawn circle's radius is half the width, so a 108 wide button accepts presses up to 81
    // from its centre instead of 54.
    return glm::length(p - c) <= view.close.width * 0.75f;
}

Rect banner_screen_rect(const BannerView& banner, Vector2 screen, float dpi) {
    // 160 dpi is scale 1, so 320 dpi doubles it; lower or zero densities stay at 1.
    const float scale = std::max(1.0f, dpi / 160.0f);
    return banner_rect(banner.position(), banner.size(), screen, scale);
}

}  // namespace eng
