/*
 * Copies separate images into one shared texture and keeps a named sprite for each. Packing runs
 * in two passes: the first only assigns positions and measures the total size, the second creates
 * the texture, copies pixels and registers sprites through add. Lookups are linear searches by
 * name, which add keeps unique.
 */
#include "engine/render/sprite_atlas.hpp"

#include <algorithm>

#include "engine/platform/log.hpp"

namespace eng {

std::shared_ptr<SpriteAtlas> SpriteAtlas::pack(
    std::string name, const std::vector<std::pair<std::string, TexturePtr>>& images, int padding,
    int max_width) {
    padding = std::max(padding, 0);
    // Shelf packing: place left to right, start a new row when the next image does not fit.
    struct Place {
        int x, y;
    };
    // Holds one entry per image, including null ones, because the copy pass uses the same index
    // for both lists.
    std::vector<Place> places;
    int x = padding, y = padding, row_height = 0, width = 0;
    for (const auto& [image_name, tex] : images) {
        const int w = tex ? tex->width() : 0, h = tex ? tex->height() : 0;
        // The first test keeps a row from being wrapped while still empty. With padding 1 and
        // max_width 64, two 40 pixel images go to x = 1 and, since 42 + 40 + 1 exceeds 64, to x =
        // 1 on the next row.
        if (x > padding && x + w + padding > max_width) {
            x = padding;
            y += row_height + padding;
            row_height = 0;
        }
        places.push_back({x, y});
        x += w + padding;
        // x already includes the gap after the image, so the right edge is padded too.
        width = std::max(width, x);
        row_height = std::max(row_height, h);
    }
    const int height = y + row_height + padding;

    auto atlas = std::make_shared<SpriteAtlas>(name);
    // Set before the first add, which would otherwise adopt the sprite's texture.
    atlas->texture_ = std::make_shared<Texture>(name, width, height, colors::clear);
    for (std::size_t i = 0; i < images.size(); ++i) {
        const auto& [image_name, tex] = images[i];
        if (!tex) {
            log::errorf("SpriteAtlas {}: image {} has no texture", name, image_name);
            continue;
        }
        for (int py = 0; py < tex->height(); ++py)
            for (int px = 0; px < tex->width(); ++px)
                atlas->texture_->set_pixel(places[i].x + px, places[i].y + py,
                                           tex->get_pixel(px, py));
        atlas->add(std::make_shared<Sprite>(
            image_name, atlas->texture_,
            Rect(static_cast<float>(places[i].x), static_cast<float>(places[i].y),
                 static_cast<float>(tex->width()), static_cast<float>(tex->height()))));
    }
    return atlas;
}

void SpriteAtlas::add(SpritePtr sprite) {
    if (!sprite)
        return;
    if (!texture_)
        texture_ = sprite->texture();
    // Replacing in place keeps the sprite's position in the list.
    auto same = std::find_if(sprites_.begin(), sprites_.end(),
                             [&](const SpritePtr& s) { return s->name() == sprite->name(); });
    if (same != sprites_.end())
        *same = std::move(sprite);
    else
        sprites_.push_back(std::move(sprite));
}

bool SpriteAtlas::contains(std::string_view sprite_name) const {
    return std::any_of(sprites_.begin(), sprites_.end(),
                       [&](const SpritePtr& s) { return s->name() == sprite_name; });
}

SpritePtr SpriteAtlas::get_sprite(std::string_view sprite_name) const {
    for (const SpritePtr& s : sprites_)
        if (s->name() == sprite_name)
            return s;
    log::errorf("SpriteAtlas {}: no sprite named {}", name_, sprite_name);
    return nullptr;
}

}  // namespace eng
