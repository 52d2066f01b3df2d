#pragma once
// Paths from outside input (a driver command) that must stay inside one folder.
#include <filesystem>
#include <optional>
#include <string>

namespace eng {

// The file `requested` names inside `root` (a relative path is taken from `root`), made
// absolute and free of "." and ".."; nothing, with `error` saying why, when it would lie outside
// `root` or be `root` itself. Links among the parts that exist are followed before the check.
std::optional<std::filesystem::path> confined_path(const std::filesystem::path& root,
                                                   const std::filesystem::path& requested,
                                                   std::string& error);

}  // namespace eng
