/*
 * Stores an image as a flat byte array and fills it with plain, checkered or graded colours. The
 * pattern makers start from a filled texture and then write through set_pixel, so they share its
 * bounds check and version counting. Each write that lands raises the version, which tells
 * renderers to upload again.
 */
#include "engine/render/texture.hpp"

#include <algorithm>

namespace eng {

Texture::Texture(std::string name, int width, int height, const Color& fill_color)
    : name_(std::move(name)), width_(std::max(width, 1)), height_(std::max(height, 1)) {
    // Widened before multiplying so that large sizes do not overflow int.
    pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    fill(fill_color);
}

Color Texture::get_pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return colors::clear;
    // Four bytes per pixel, row after row: with width 4, pixel (1, 2) starts at byte (2 * 4 + 1) *
    // 4 = 36.
    const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 4;
    return Color::from_bytes(pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]);
}

void Texture::set_pixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    const auto bytes = c.to_bytes();
    std::copy(bytes.begin(), bytes.end(),
              pixels_.begin() +
                  static_cast<std::ptrdiff_t>((static_cast<std::size_t>(y) * width_ + x) * 4));
    ++version_;
}

void Texture::fill(const Color& c) {
    const auto bytes = c.to_bytes();
    for (std::size_t i = 0; i < pixels_.size(); i += 4)
        std::copy(bytes.begin(), bytes.end(), pixels_.begin() + static_cast<std::ptrdiff_t>(i));
    // One step for the whole fill, where a set_pixel loop would add one per pixel.
    ++version_;
}

std::shared_ptr<Texture> Texture::solid(std::string name, int width, int height, const Color& c) {
    return std::make_shared<Texture>(std::move(name), width, height, c);
}

std::shared_ptr<Texture> Texture::checker(std::string name, int width, int height, int cell,
                                          const Color& a, const Color& b) {
    auto t = std::make_shared<Texture>(std::move(name), width, height, a);
    // Keeps the divisions below from dividing by zero.
    cell = std::max(cell, 1);
    for (int y = 0; y < t->height(); ++y)
        for (int x = 0; x < t->width(); ++x)
            if ((x / cell + y / cell) % 2 == 1)
                t->set_pixel(x, y, b);
    return t;
}

std::shared_ptr<Texture> Texture::gradient(std::string name, int width, int height,
                                           const Color& from, const Color& to, bool vertical) {
    auto t = std::make_shared<Texture>(std::move(name), width, height, from);
    // Counts the gaps between pixels so the last one reaches `to` exactly: 5 rows give k = 0,
    // 0.25, 0.5, 0.75, 1. A single row gives k = 0, hence `from`.
    const int steps = std::max((vertical ? t->height() : t->width()) - 1, 1);
    for (int y = 0; y < t->height(); ++y) {
        for (int x = 0; x < t->width(); ++x) {
            const float k = static_cast<float>(vertical ? y : x) / static_cast<float>(steps);
            t->set_pixel(x, y, lerp(from, to, k));
        }
    }
    return t;
}

}  // namespace eng
