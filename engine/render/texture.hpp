#pragma once
// An RGBA8 image in main memory. Row 0 is the bottom row (texture coordinate v = 0), as the
// samplers read it. Renderers upload it again whenever version() rises.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.hpp"

namespace eng {

// Mipmapped: bilinear within the nearest of the mipmap levels the renderer makes (blending two
// levels as well costs software rasterisers more than it shows).
enum class FilterMode { point, bilinear, mipmapped };
enum class WrapMode { repeat, clamp };

class Texture {
  public:
    // Sizes below 1 become 1.
    Texture(std::string name, int width, int height, const Color& fill = colors::white);

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // width * height * 4 bytes, rows bottom to top.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    // Outside the image: clear for reads, ignored for writes.
    Color get_pixel(int x, int y) const;
    void set_pixel(int x, int y, const Color& c);
    void fill(const Color& c);

    FilterMode filter = FilterMode::bilinear;
    WrapMode wrap = WrapMode::repeat;

    std::uint64_t version() const { return version_; }

    static std::shared_ptr<Texture> solid(std::string name, int width, int height, const Color& c);
    // Squares of `cell` pixels, `a` at the bottom-left one.
    static std::shared_ptr<Texture> checker(std::string name, int width, int height, int cell,
                                            const Color& a, const Color& b);
    // From `from` at the bottom (or left) edge to `to` at the top (or right) edge.
    static std::shared_ptr<Texture> gradient(std::string name, int width, int height,
                                             const Color& from, const Color& to,
                                             bool vertical = true);

  private:
    std::string name_;
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t version_ = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace eng
