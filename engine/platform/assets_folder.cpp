/*
 * Picks the game's assets folder from the executable's path, and falls back to the build tree when
 * that path is empty or no such folder exists.
 */
#include "engine/platform/assets_folder.hpp"

#include <system_error>

namespace eng {

std::filesystem::path locate_assets(const std::filesystem::path& executable,
                                    const std::filesystem::path& installed,
                                    const std::filesystem::path& build_tree) {
    if (executable.empty())
        return build_tree;
    std::error_code ec;
    // "/opt/z/bin/game" with "../share/zorva/assets" gives "/opt/z/bin/../share/zorva/assets",
    // returned below as "/opt/z/share/zorva/assets".
    std::filesystem::path candidate = executable.parent_path() / installed;
    if (std::filesystem::is_directory(candidate, ec))
        return candidate.lexically_normal();
    return build_tree;
}

std::filesystem::path running_executable() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe;
}

}  // namespace eng
