#pragma once
// The per-user folder where the game keeps what must outlive the process (save file, prefs).
#include <filesystem>
#include <string>

namespace eng {

// $XDG_DATA_HOME/zorva, else ~/.local/share/zorva, unless set_data_folder chose another. The
// folder is created when first asked for; a failure is logged and the path returned anyway, so
// the writes that follow fail with errors naming it.
std::filesystem::path data_folder();
// Why the folder cannot hold the game's files (not a folder, cannot be created, not writable);
// empty when it can. Probes by creating and removing a file in it.
std::string data_folder_problem();
// Overrides the folder (the command line's --data-dir); an empty path returns to the default.
void set_data_folder(const std::filesystem::path& folder);

}  // namespace eng
