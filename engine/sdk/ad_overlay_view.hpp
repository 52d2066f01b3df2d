#pragma once
// How a full-screen ad looks on a screen of a given size: the dimmed backdrop, the ad's card with
// its network and kind, the countdown of its length and the close control. The renderer draws
// this and the devices hit-test the same rectangles, so what the player sees is what a press hits.
#include <string>

#include "engine/math/rect.hpp"
#include "engine/sdk/ad_overlay.hpp"

namespace eng {

class BannerView;

// A skippable ad can be closed at once; any ad once its length has passed.
bool can_close(const AdOverlay& overlay, double now);

struct AdOverlayView {
    Rect backdrop;          // the whole screen
    Rect card;              // the ad itself
    Rect close;             // the close control; empty while the ad cannot be closed
    std::string headline;   // "Test Ad" or the advertiser's line
    std::string source;     // "Google · Interstitial"
    std::string countdown;  // "Ad ends in 12 s", "Reward in 12 s", "Reward earned", ...
    float watched = 0.0f;   // 0..1 of the length
    bool closable = false;
};

// Screen pixels, origin at the bottom-left.
AdOverlayView ad_overlay_view(const AdOverlay& overlay, double now, Vector2 screen);
bool hits_close(const AdOverlayView& view, Vector2 point);

// Where a visible banner lies on the screen: the SDK's place for it at the screen's density
// (banner units are 160-dpi points; never smaller than one pixel each).
Rect banner_screen_rect(const BannerView& banner, Vector2 screen, float dpi);

}  // namespace eng
