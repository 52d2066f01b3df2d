#pragma once
// A region of a texture drawn as a 2D image (UI icons, bars), with a pivot.
#include <memory>
#include <string>

#include "engine/math/rect.hpp"
#include "engine/render/texture.hpp"

namespace eng {

class Sprite {
  public:
    // `rect` in pixels of the texture (clipped to it); `pivot` normalised in the rect.
    Sprite(std::string name, TexturePtr texture, const Rect& rect,
           const Vector2& pivot = Vector2{0.5f}, float pixels_per_unit = 100.0f);
    // The whole texture.
    static std::shared_ptr<Sprite> create(std::string name, TexturePtr texture);

    const std::string& name() const { return name_; }
    const TexturePtr& texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    const Vector2& pivot() const { return pivot_; }
    float pixels_per_unit() const { return pixels_per_unit_; }
    // The rect in texture coordinates 0..1.
    Rect uv_rect() const;

  private:
    std::string name_;
    TexturePtr texture_;
    Rect rect_;
    Vector2 pivot_;
    float pixels_per_unit_;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace eng
