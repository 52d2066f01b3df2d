/*
 * Writes and reads pictures through the stb libraries, as four bytes per pixel in both directions.
 */
#include "engine/platform/sdl/image_file.hpp"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include "engine/platform/log.hpp"

namespace eng {

bool save_png(const std::filesystem::path& path, const RgbaImage& image) {
    // The buffer must match the size exactly, because stb reads width * height * 4 bytes without
    // knowing its length.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width * image.height * 4)) {
        log::errorf("Screenshot {}: no picture to write", path.string());
        return false;
    }
    std::error_code ec;
    // A failure to make the folders is not reported here; it shows when the write fails.
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), ec);
    if (stbi_write_png(path.string().c_str(), image.width, image.height, 4, image.pixels.data(),
                       image.width * 4) == 0) {
        log::errorf("Screenshot {}: cannot write the file", path.string());
        return false;
    }
    return true;
}

RgbaImage load_png(const std::filesystem::path& path) {
    RgbaImage out;
    int w = 0, h = 0, n = 0;
    // The final 4 makes stb convert to RGBA whatever the file holds; n receives the file's own
    // channel count and is not used.
    stbi_uc* data = stbi_load(path.string().c_str(), &w, &h, &n, 4);
    if (data == nullptr)
        return out;
    out.width = w;
    out.height = h;
    out.pixels.assign(data, data + static_cast<std::size_t>(w * h * 4));
    stbi_image_free(data);
    return out;
}

}  // namespace eng
