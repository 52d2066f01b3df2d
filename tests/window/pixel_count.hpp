#pragma once
// Counting the pixels of a screenshot that look a certain way, to check what a picture shows.
#include <cstdint>
#include <functional>

#include "engine/platform/sdl/image_file.hpp"

namespace window_test_support {

struct Rgb {
    int r, g, b;
};

// Pixels of the rectangle [x0, x1) x [y0, y1) (top row 0) that satisfy `pred`.
inline int count(const eng::RgbaImage& img, int x0, int y0, int x1, int y1,
                 const std::function<bool(const Rgb&)>& pred) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* p = img.at(x, y);
            n += pred({p[0], p[1], p[2]}) ? 1 : 0;
        }
    return n;
}

}  // namespace window_test_support
