#pragma once
// Draws what the ad SDKs put on the screen over the game: the banner strips where the SDK placed
// them and the full-screen ad (see ad_overlay_view.hpp for its layout).
namespace eng {

namespace gl {
class UiPainter;
}

// The current world's banners and overlay, if any; nothing when no ad SDK is in use.
void paint_ads(gl::UiPainter& ui);

}  // namespace eng
