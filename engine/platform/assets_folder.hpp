#pragma once
// Where the game's authored data lives: beside an installed executable, or in the build tree it
// was built from.
#include <filesystem>

namespace eng {

// The folder at `installed` (relative to the executable's own folder, as the install lays it
// out: "../share/zorva/assets" from "<prefix>/bin") when it exists, else `build_tree`.
std::filesystem::path locate_assets(const std::filesystem::path& executable,
                                    const std::filesystem::path& installed,
                                    const std::filesystem::path& build_tree);
// The running executable's real path, links resolved; empty when the system does not tell.
std::filesystem::path running_executable();

}  // namespace eng
