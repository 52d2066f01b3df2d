#pragma once
// Authored resources by path, relative to the assets folder: "CrossPromotion/Developers/x" finds
// x, x.txt, x.xml or x.json. Paths are confined to the folder: one that climbs out (a "..", an
// absolute path, a link that leads elsewhere) is refused with an error.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class Resources {
  public:
    // The assets folder; "assets" in the working folder until set (the executable and the tests
    // set it from their build).
    static void set_root(const std::filesystem::path& folder);
    static std::filesystem::path root();

    // The file for a resource path, trying the extensions in `extensions` after the path as it
    // stands; nothing when absent or refused.
    static std::optional<std::filesystem::path> resolve(
        std::string_view path, std::initializer_list<std::string_view> extensions = {});
    // A text resource, trying .txt, .xml and .json.
    static std::optional<std::string> load_text(std::string_view path);
};

}  // namespace eng
