#pragma once
// The per-user folder where the game keeps what must outlive the process (save file, prefs).
#include <filesystem>

namespace eng {

// $XDG_DATA_HOME/zorva, else ~/.local/share/zorva, unless set_data_folder chose another. The
// folder is created when first asked for; a failure is logged and the path returned anyway, so
// the writes that follow fail with errors naming it.
std::filesystem::path data_folder();
// Overrides the folder (the command line's --data-dir); an empty path returns to the default.
void set_data_folder(const std::filesystem::path& folder);

}  // namespace eng
