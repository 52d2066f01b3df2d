#pragma once
// An image element: a sprite tinted by its colour (or the colour alone), drawn whole, nine-sliced,
// tiled or filled. A filled image shows the fraction fill_amount of itself, which every write
// clamps to 0..1 (health bars add and subtract freely).
#include <string>

#include "engine/render/sprite.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/image_kind.hpp"

namespace eng {

class Image final : public Graphic {
    ENG_COMPONENT(Image)
    static void describe(ClassDescriber& d);

    SpritePtr sprite;
    ImageType type = ImageType::simple;
    FillMethod fill_method = FillMethod::radial360;
    // Where filling starts: horizontal left 0 / right 1; vertical bottom 0 / top 1; radial
    // bottom 0, right 1, top 2, left 3.
    int fill_origin = 0;
    bool fill_clockwise = true;
    bool preserve_aspect = false;

    float fill_amount() const { return fill_amount_; }
    void set_fill_amount(float v);
    std::string sprite_name() const { return sprite ? sprite->name() : std::string(); }

  private:
    float fill_amount_ = 1.0f;
};

}  // namespace eng
