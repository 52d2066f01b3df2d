/*
 * Describes a rectangle of a texture as a drawable image. The constructor clips the rectangle
 * once, and uv_rect later divides it by the texture's current size.
 */
#include "engine/render/sprite.hpp"

#include <algorithm>

namespace eng {

Sprite::Sprite(std::string name, TexturePtr texture, const Rect& rect, const Vector2& pivot,
               float pixels_per_unit)
    : name_(std::move(name)),
      texture_(std::move(texture)),
      pivot_(pivot),
      pixels_per_unit_(pixels_per_unit > 0.0f ? pixels_per_unit : 100.0f) {
    const float w = texture_ ? static_cast<float>(texture_->width()) : 0.0f;
    const float h = texture_ ? static_cast<float>(texture_->height()) : 0.0f;
    // Clamping both corners, not the size, trims only the overhang: x 48 to 80 on a 64 pixel
    // texture becomes 48 to 64. With no texture the limits are 0, so the rect is empty.
    const Vector2 lo = glm::clamp(rect.min(), Vector2{0.0f}, Vector2{w, h});
    const Vector2 hi = glm::clamp(rect.max(), Vector2{0.0f}, Vector2{w, h});
    rect_ = Rect::from_min_max(lo, hi);
}

std::shared_ptr<Sprite> Sprite::create(std::string name, TexturePtr texture) {
    // Measured before the pointer is moved away below.
    const Rect full = texture ? Rect(0.0f, 0.0f, static_cast<float>(texture->width()),
                                     static_cast<float>(texture->height()))
                              : Rect{};
    return std::make_shared<Sprite>(std::move(name), std::move(texture), full);
}

Rect Sprite::uv_rect() const {
    if (!texture_)
        return Rect{};
    // Texture keeps both sizes at 1 or more, so neither division is by zero.
    const float w = static_cast<float>(texture_->width());
    const float h = static_cast<float>(texture_->height());
    return Rect(rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h);
}

}  // namespace eng
