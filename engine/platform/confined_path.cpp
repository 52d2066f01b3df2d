/*
 * Resolves a requested path against a root folder and accepts it only if the result lies strictly
 * below that root.
 */
#include "engine/platform/confined_path.hpp"

#include <algorithm>

namespace eng {

std::optional<std::filesystem::path> confined_path(const std::filesystem::path& root,
                                                   const std::filesystem::path& requested,
                                                   std::string& error) {
    // C file calls stop at a NUL, so they would open a shorter path than the one checked.
    if (requested.empty() || requested.native().find('\0') != std::string::npos) {
        error = "the path is empty or holds a NUL byte";
        return std::nullopt;
    }
    std::error_code ec;
    const std::filesystem::path base =
        std::filesystem::weakly_canonical(std::filesystem::absolute(root, ec), ec);
    const std::filesystem::path target = std::filesystem::weakly_canonical(
        std::filesystem::absolute(requested.is_absolute() ? requested : root / requested, ec), ec);
    if (ec) {
        error = "the path cannot be resolved: " + ec.message();
        return std::nullopt;
    }
    // Comparing whole path parts, not characters, keeps "/data2/x" from passing as inside "/data".
    // The base must be used up with at least one target part left over.
    auto [end_base, end_target] =
        std::mismatch(base.begin(), base.end(), target.begin(), target.end());
    // weakly_canonical may keep a trailing empty part for a folder ("dir/"), which is no file.
    if (end_base != base.end() || end_target == target.end() || target.filename().empty()) {
        error = requested.string() + " is not a file inside " + base.string();
        return std::nullopt;
    }
    return target;
}

}  // namespace eng
