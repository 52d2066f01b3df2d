/*
 * Paints the ad SDK's banners and full-screen ad as plain rectangles, text and a close button.
 * Each call to paint_ads() reads the state of the current world's SDK afresh and keeps nothing but
 * two cached triangle lists. Later fills cover earlier ones, so the order of the calls is the
 * stacking order. Sizes are fractions of the banner or card, and y grows upwards.
 */
#include "engine/platform/sdl/ad_overlay_painter.hpp"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/render/gl/ui_painter.hpp"
#include "engine/render/screen.hpp"
#include "engine/sdk/ad_overlay_view.hpp"
#include "engine/sdk/ad_sdk.hpp"

namespace eng {

namespace {

constexpr Color backdrop{0.0f, 0.0f, 0.0f, 0.8f};
constexpr Color card_colour{0.13f, 0.15f, 0.24f, 1.0f};
constexpr Color band_colour{0.2f, 0.45f, 0.85f, 1.0f};
constexpr Color track_colour{1.0f, 1.0f, 1.0f, 0.25f};
constexpr Color progress_colour{0.98f, 0.76f, 0.18f, 1.0f};
constexpr Color close_disc{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color close_mark{0.1f, 0.1f, 0.12f, 1.0f};
constexpr Color banner_colour{0.95f, 0.95f, 0.93f, 1.0f};
constexpr Color banner_text{0.15f, 0.15f, 0.2f, 1.0f};

// A disc filling the unit square, as triangles.
const std::vector<Vector2>& unit_disc() {
    // Built on the first call and shared afterwards, so a frame pays nothing for the trigonometry.
    static const std::vector<Vector2> triangles = [] {
        constexpr int segments = 40;
        std::vector<Vector2> t;
        for (int i = 0; i < segments; ++i) {
            const float a0 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / segments;
            const float a1 =
                2.0f * std::numbers::pi_v<float> * static_cast<float>(i + 1) / segments;
            // Each segment is one triangle from the centre to two neighbouring rim points, 120
            // points in all.
            t.push_back({0.5f, 0.5f});
            t.push_back({0.5f + 0.5f * std::cos(a0), 0.5f + 0.5f * std::sin(a0)});
            t.push_back({0.5f + 0.5f * std::cos(a1), 0.5f + 0.5f * std::sin(a1)});
        }
        return t;
    }();
    return triangles;
}

// The two strokes of an X across the middle of the unit square.
const std::vector<Vector2>& unit_cross() {
    static const std::vector<Vector2> triangles = [] {
        std::vector<Vector2> t;
        const float half_width = 0.06f;
        for (const auto& [a, b] : {std::pair{Vector2{0.3f, 0.3f}, Vector2{0.7f, 0.7f}},
                                   std::pair{Vector2{0.3f, 0.7f}, Vector2{0.7f, 0.3f}}}) {
            const Vector2 d = glm::normalize(b - a);
            // The direction turned by 90 degrees and scaled to half the stroke's width. For the
            // first stroke d is about (0.71, 0.71) and n about (-0.042, 0.042), so the stroke is
            // 0.12 wide in the unit square.
            const Vector2 n{-d.y * half_width, d.x * half_width};
            const Vector2 p0 = a + n, p1 = b + n, p2 = b - n, p3 = a - n;
            // The four corners go round the stroke; the two triangles share the diagonal p0 to p2.
            t.insert(t.end(), {p0, p1, p2, p0, p2, p3});
        }
        return t;
    }();
    return triangles;
}

void label(gl::UiPainter& ui, const std::string& text, const Rect& box, float pixels,
           TextAnchor anchor, const Color& colour, bool bold = false) {
    gl::TextStyle style;
    // Rounded to whole pixels and never below 8, so text on a small card does not shrink away.
    style.pixel_size = std::max(8, static_cast<int>(std::lround(pixels)));
    style.alignment = anchor;
    style.wrap = false;
    style.font_style = bold ? FontStyle::bold : FontStyle::normal;
    ui.text({TextRun{text, colour, false, false, 0}}, box, style);
}

void paint_banners(gl::UiPainter& ui, const AdSdk& sdk, Vector2 screen) {
    for (const auto& banner : sdk.banners()) {
        if (!banner->is_visible())
            continue;
        const Rect r = banner_screen_rect(*banner, screen, Screen::dpi());
        ui.fill(r, banner_colour);
        // A square at the left end, as wide as the strip is high, stands in for an icon.
        ui.fill(Rect(r.x, r.y, r.height, r.height), band_colour);
        // The text starts 0.2 heights after the square and stops 0.2 heights before the right
        // edge. On a 320 by 50 strip that is from 60 to 310.
        label(ui, "Test Ad  ·  Banner",
              Rect(r.x + r.height * 1.2f, r.y, r.width - r.height * 1.4f, r.height),
              r.height * 0.36f, TextAnchor::middle_left, banner_text);
    }
}

void paint_overlay(gl::UiPainter& ui, const AdOverlay& overlay, double now, Vector2 screen) {
    const AdOverlayView v = ad_overlay_view(overlay, now, screen);
    const Rect& c = v.card;
    // Text and margins follow the card's shorter side, so they keep their proportions in portrait
    // and landscape.
    const float unit = std::min(c.width, c.height);
    ui.fill(v.backdrop, backdrop);
    ui.fill(c, card_colour);
    // A coloured band across the middle stands in for the advertiser's picture.
    const Rect band(c.x, c.y + c.height * 0.36f, c.width, c.height * 0.3f);
    ui.fill(band, band_colour);
    label(ui, v.headline, band, unit * 0.13f, TextAnchor::middle_center, colors::white, true);
    label(ui, v.source, Rect(c.x, c.y + c.height * 0.2f, c.width, c.height * 0.14f), unit * 0.065f,
          TextAnchor::middle_center, colors::white);
    const float pad = unit * 0.05f;
    // Sits in the card's upper left corner, since y grows upwards.
    label(ui, v.countdown,
          Rect(c.x + pad, c.y + c.height - pad - unit * 0.1f, c.width * 0.6f, unit * 0.1f),
          unit * 0.06f, TextAnchor::middle_left, colors::white);
    // How much of the ad has run, along the card's foot.
    const Rect track(c.x + pad, c.y + pad, c.width - 2.0f * pad, std::max(4.0f, unit * 0.02f));
    ui.fill(track, track_colour);
    // The watched share scales the width: 0.5 of a 360 pixel track fills 180.
    ui.fill(Rect(track.x, track.y, track.width * v.watched, track.height), progress_colour);
    if (v.closable) {
        // The disc goes first, or it would hide the cross; both shapes are stretched to the same
        // rectangle.
        ui.fill_shape(v.close, unit_disc(), close_disc);
        ui.fill_shape(v.close, unit_cross(), close_mark);
    }
}

}  // namespace

void paint_ads(gl::UiPainter& ui) {
    World* world = World::current_or_null();
    // No world, or a world without the SDK, means there is nothing to draw.
    const AdSdk* sdk = world ? world->find_system<AdSdk>() : nullptr;
    if (sdk == nullptr)
        return;
    const Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    paint_banners(ui, *sdk, screen);
    // Painted after the banners so that the full-screen ad covers them.
    if (const auto& overlay = sdk->showing())
        paint_overlay(ui, *overlay, sdk->now(), screen);
}

}  // namespace eng
