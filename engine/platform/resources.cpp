/*
 * Turns a resource path into a real file under one process-wide assets folder. A path first passes
 * checks on its text alone, then each candidate name is tried on disk, and the first one that
 * exists is followed through its links and compared with the folder. Both tests are needed, since
 * a harmless-looking name can still be a link to somewhere else.
 */
#include "engine/platform/resources.hpp"

#include <algorithm>
#include <vector>

#include "engine/platform/file_io.hpp"
#include "engine/platform/log.hpp"

namespace eng {
namespace {

std::filesystem::path& root_folder() {
    static std::filesystem::path folder = "assets";
    return folder;
}

// Whether `inner` (canonical) lies in `outer` (canonical).
bool is_within(const std::filesystem::path& inner, const std::filesystem::path& outer) {
    // Compares whole path components, not characters: /data/assets2/x is not within /data/assets,
    // though the text begins the same way. Both paths must be canonical, or a link or ".." would
    // spoil the comparison.
    auto [end_outer, end_inner] =
        std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    return end_outer == outer.end();
}

bool refuse(std::string_view path, std::string_view why) {
    log::errorf("Resource path \"{}\" refused: {}", path, why);
    // The constant false lets acceptable() log and fail in one return statement.
    return false;
}

// Lexical checks: relative, no "..", no empty text.
bool acceptable(std::string_view path) {
    if (path.empty())
        return refuse(path, "empty");
    if (path.find('\0') != std::string_view::npos)
        return refuse(path, "contains a NUL byte");
    std::filesystem::path p(path);
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory())
        return refuse(path, "absolute paths are not allowed");
    // Only a component that is exactly ".." is refused; a name such as "a..b" passes.
    for (const auto& part : p)
        if (part == "..")
            return refuse(path, "it climbs out of the assets folder");
    return true;
}

}  // namespace

void Resources::set_root(const std::filesystem::path& folder) {
    root_folder() = folder;
}

std::filesystem::path Resources::root() {
    return root_folder();
}

std::optional<std::filesystem::path> Resources::resolve(
    std::string_view path, std::initializer_list<std::string_view> extensions) {
    if (!acceptable(path))
        return std::nullopt;
    std::error_code ec;
    std::filesystem::path base = std::filesystem::canonical(root_folder(), ec);
    if (ec) {
        log::errorf("Assets folder {} not found: {}", root_folder().string(), ec.message());
        return std::nullopt;
    }
    // The empty suffix comes first, so a file with the exact name wins over one with an added
    // extension.
    std::vector<std::string_view> suffixes{""};
    suffixes.insert(suffixes.end(), extensions);
    for (std::string_view ext : suffixes) {
        std::filesystem::path candidate = base / std::string(path);
        // Appends to the file name without a separator: "notes" becomes "notes.txt", and
        // "notes.v2" becomes "notes.v2.txt".
        candidate += std::string(ext);
        if (!file_exists(candidate))
            continue;
        // Links are followed, then the real place must still be inside the folder.
        std::filesystem::path real = std::filesystem::canonical(candidate, ec);
        if (ec)
            continue;
        if (!is_within(real, base)) {
            refuse(path, "it leads out of the assets folder");
            // An escaping link ends the search; later extensions are not tried.
            return std::nullopt;
        }
        return real;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::load_text(std::string_view path) {
    std::optional<std::filesystem::path> file = resolve(path, {".txt", ".xml", ".json"});
    if (!file)
        return std::nullopt;
    return read_text(*file);
}

}  // namespace eng
