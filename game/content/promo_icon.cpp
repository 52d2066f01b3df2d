/*
 * Draws a promotion icon in memory from a small JSON description. The text is loaded and parsed,
 * its three colours and its glyph are looked up, and then each pixel is coloured by gradient,
 * glyph and rounded outline in that order. A failure along the way logs a warning and ends in
 * null, before a texture is made.
 */
#include "game/content/promo_icon.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/log.hpp"
#include "engine/platform/resources.hpp"
#include "engine/render/color_codec.hpp"
#include "game/content/hud_icons.hpp"

namespace {

constexpr int tile_pixels = 128;
constexpr float corner = 0.2f;  // of the tile's side

// An empty error string means success, both here and from the codec. The caller chains its calls
// with ||, so reading stops at the first bad colour.
bool read_colour(const nlohmann::json& j, const char* member, eng::Color& out,
                 std::string_view resource) {
    auto it = j.find(member);
    const std::string err =
        it == j.end() ? std::string("missing") : eng::FieldCodec<eng::Color>::from_json(*it, out);
    if (!err.empty())
        eng::log::warningf("Zorva_CrossPromotion: icon {}: {}: {}", resource, member, err);
    return err.empty();
}

// Coverage of the rounded square at a pixel centre, with one pixel of soft edge.
float tile_coverage(float x, float y) {
    const float half = 0.5f, r = corner;
    const float dx = std::max(std::abs(x - half) - (half - r), 0.0f);
    const float dy = std::max(std::abs(y - half) - (half - r), 0.0f);
    // Negative inside the outline. The leftmost pixel half way up has dx = 0.496 - 0.3 = 0.196, so
    // d is about -0.004, half a pixel, and the coverage is 0.5 + 0.5 = 1.
    const float d = std::sqrt(dx * dx + dy * dy) - r;
    return std::clamp(0.5f - d * tile_pixels, 0.0f, 1.0f);
}

// The glyph's alpha at a point of the tile (0..1 both ways), from its atlas region; the glyph
// covers the middle 70 % of the tile.
float glyph_alpha(const eng::Sprite& glyph, float u, float v) {
    const float g = 0.15f, span = 0.7f;
    const float gu = (u - g) / span, gv = (v - g) / span;
    // The upper bounds are exclusive because 1.0 would sample the column or row just past the
    // glyph's region in the atlas.
    if (gu < 0.0f || gu >= 1.0f || gv < 0.0f || gv >= 1.0f)
        return 0.0f;
    const eng::Rect& r = glyph.rect();
    const int x = static_cast<int>(r.x + gu * r.width);
    const int y = static_cast<int>(r.y + gv * r.height);
    return glyph.texture()->get_pixel(x, y).a;
}

}  // namespace

const eng::SpritePtr& promo_icon_placeholder() {
    // Made on the first call and shared by later ones.
    static const eng::SpritePtr tile = eng::Sprite::create(
        "PromoIconPlaceholder",
        eng::Texture::solid("PromoIconPlaceholder", 4, 4, {0.3f, 0.34f, 0.42f, 1.0f}));
    return tile;
}

eng::SpritePtr load_promo_icon(std::string_view resource) {
    const std::optional<std::string> text = eng::Resources::load_text(resource);
    if (!text) {
        eng::log::warningf("Zorva_CrossPromotion: icon {} not found in the assets", resource);
        return nullptr;
    }
    // The false turns exceptions off: malformed text gives a discarded value, which the object
    // test below rejects.
    const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object()) {
        eng::log::warningf("Zorva_CrossPromotion: icon {} is not a JSON object", resource);
        return nullptr;
    }
    eng::Color top, bottom, mark;
    if (!read_colour(j, "top", top, resource) || !read_colour(j, "bottom", bottom, resource) ||
        !read_colour(j, "mark", mark, resource))
        return nullptr;
    auto it = j.find("glyph");
    const eng::SpritePtr glyph =
        it != j.end() && it->is_string() ? hud_icons::get(it->get<std::string>()) : nullptr;
    if (!glyph) {
        eng::log::warningf("Zorva_CrossPromotion: icon {}: glyph missing or unknown", resource);
        return nullptr;
    }

    auto tex = std::make_shared<eng::Texture>(std::string(resource), tile_pixels, tile_pixels,
                                              eng::colors::clear);
    tex->wrap = eng::WrapMode::clamp;
    const float px = static_cast<float>(tile_pixels);
    for (int y = 0; y < tile_pixels; ++y)
        for (int x = 0; x < tile_pixels; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / px;
            const float v = (static_cast<float>(y) + 0.5f) / px;
            const float cover = tile_coverage(u, v);
            if (cover <= 0.0f)
                continue;
            // Row 0 is the lower edge of the tile: v is near 0 there and gives the bottom colour.
            eng::Color c = eng::lerp(bottom, top, v);
            c = eng::lerp(c, mark, glyph_alpha(*glyph, u, v) * mark.a);
            // Replaces whatever alpha the gradient and mark blended to, so the outline alone
            // decides transparency.
            c.a = cover;
            tex->set_pixel(x, y, c);
        }
    return eng::Sprite::create(std::string(resource), tex);
}
