/*
 * Writes RGBA pictures as PNG and reads picture files back into the same layout, with stb doing
 * the encoding and decoding. Saving builds the whole file in memory before any of it goes to disk.
 */
#include "engine/platform/sdl/image_file.hpp"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include "engine/platform/file_io.hpp"
#include "engine/platform/log.hpp"

namespace eng {

bool save_png(const std::filesystem::path& path, const RgbaImage& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width * image.height * 4)) {
        log::errorf("Screenshot {}: no picture to write", path.string());
        return false;
    }
    // With an error code to fill, a folder that cannot be made does not throw.
    std::error_code ec;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), ec);
    // Encoded in memory and written by the platform's writer, which refuses a link in the
    // picture's place (stb would follow it).
    std::string png;
    // stb passes its context pointer back as `out`, which is the string `png` here.
    const auto append = [](void* out, void* data, int size) {
        static_cast<std::string*>(out)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
    };
    if (stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.pixels.data(),
                               image.width * 4) == 0) {
        log::errorf("Screenshot {}: cannot encode the picture", path.string());
        return false;
    }
    return write_text_atomic(path, png);
}

RgbaImage load_png(const std::filesystem::path& path) {
    RgbaImage out;
    int w = 0, h = 0, n = 0;
    // The final 4 asks for four channels whatever the file holds; `n` receives the file's own
    // count and is not used.
    stbi_uc* data = stbi_load(path.string().c_str(), &w, &h, &n, 4);
    if (data == nullptr)
        return out;
    out.width = w;
    out.height = h;
    out.pixels.assign(data, data + static_cast<std::size_t>(w * h * 4));
    // The pixels have been copied by now, and stb's buffer is the caller's to free.
    stbi_image_free(data);
    return out;
}

}  // namespace eng
