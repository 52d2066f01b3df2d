/*
 * Exposes an image's sprite name and fill settings by name, and bounds what is stored as its fill
 * fraction.
 */
#include "engine/ui/image.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/field_codec.hpp"
#include "engine/render/color_codec.hpp"

namespace eng {

void Image::describe(ClassDescriber& d) {
    Graphic::describe(d);
    d.property("fillAmount", &Image::fill_amount, &Image::set_fill_amount);
    d.readonly("sprite", &Image::sprite_name);
    d.field("type", &Image::type);
    d.field("fillMethod", &Image::fill_method);
    d.field("fillOrigin", &Image::fill_origin);
}

void Image::set_fill_amount(float v) {
    // Comparisons with NaN are false, so clamp could let it through; it is stored as 0.
    fill_amount_ = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

}  // namespace eng
