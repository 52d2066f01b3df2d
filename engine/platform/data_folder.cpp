/*
 * Chooses the per-user data folder, creates it on demand and can test whether it accepts files. An
 * override takes precedence whenever it is non-empty; otherwise the environment decides anew on
 * each call, so nothing is cached.
 */
#include "engine/platform/data_folder.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "engine/platform/log.hpp"

namespace eng {
namespace {

std::filesystem::path& override_folder() {
    static std::filesystem::path folder;
    return folder;
}

std::filesystem::path default_folder() {
    // XDG asks that a relative value be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/')
        return std::filesystem::path(xdg) / "zorva";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0')
        return std::filesystem::path(home) / ".local" / "share" / "zorva";
    // With neither variable usable, the folder is relative to the working directory.
    return std::filesystem::path(".zorva");
}

}  // namespace

std::filesystem::path data_folder() {
    std::filesystem::path folder = override_folder().empty() ? default_folder() : override_folder();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        log::errorf("Could not create the data folder {}: {}", folder.string(), ec.message());
    return folder;
}

// Reports the failure to the caller instead of logging it, unlike data_folder.
std::string data_folder_problem() {
    std::filesystem::path folder = override_folder().empty() ? default_folder() : override_folder();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        return "cannot create " + folder.string() + ": " + ec.message();
    // Creation can succeed without giving a usable folder, so the type is checked separately.
    if (!std::filesystem::is_directory(folder, ec))
        return folder.string() + " is not a folder";
    const std::filesystem::path probe = folder / (".write-probe." + std::to_string(::getpid()));
    // The process id separates probes of concurrent processes, and O_EXCL makes the open fail
    // rather than touch an existing file.
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return "cannot write in " + folder.string() + ": " + std::strerror(errno);
    ::close(fd);
    ::unlink(probe.c_str());
    return {};
}

void set_data_folder(const std::filesystem::path& folder) {
    override_folder() = folder;
}

}  // namespace eng
