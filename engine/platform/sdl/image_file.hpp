#pragma once
// RGBA8 images on disk as PNG (screenshots, test pictures). Rows run top to bottom.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace eng {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4, top row first

    const std::uint8_t* at(int x, int y) const {
        return &pixels[static_cast<std::size_t>((y * width + x) * 4)];
    }
};

// False with a log line naming the file when it cannot be written.
bool save_png(const std::filesystem::path& path, const RgbaImage& image);
// Empty image (width 0) when the file is missing or not a picture.
RgbaImage load_png(const std::filesystem::path& path);

}  // namespace eng
