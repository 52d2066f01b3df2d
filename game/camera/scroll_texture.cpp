/*
 * Awake takes the renderer from its own object, replacing whatever the field held. Each update
 * computes the offset from total game time instead of adding steps, so rounding errors do not
 * build up.
 */
#include "game/camera/scroll_texture.hpp"

#include <cmath>

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"

void ScrollTexture::describe(eng::ClassDescriber& d) {
    d.field("scrollSpeed", &ScrollTexture::scrollSpeed);
    d.field("rend", &ScrollTexture::rend);
}

void ScrollTexture::awake() {
    rend = game_object().get_component<eng::Renderer>();
}

float ScrollTexture::offset_at(double seconds, float speed) {
    const double travelled = -(seconds * static_cast<double>(speed));
    // Subtracting the floor also wraps negative distances: 3 seconds at 0.5 travel -1.5, whose
    // floor is -2, leaving 0.5.
    double wrapped = travelled - std::floor(travelled);
    // A tiny negative distance rounds up to exactly 1, the same picture as 0.
    if (!(wrapped < 1.0))
        wrapped = 0.0;
    return static_cast<float>(wrapped);
}

void ScrollTexture::update() {
    eng::Renderer* r = rend.get();
    if (!checks_.require(r != nullptr, "ScrollTexture", "rend"))
        return;
    r->material()->set_main_texture_offset(
        {offset_at(eng::Time::time_precise(), scrollSpeed), 0.0f});
}
