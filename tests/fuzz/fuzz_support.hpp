#pragma once
// Shared by the fuzz harnesses: a quiet log and a scratch data folder of the process's own.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/platform/data_folder.hpp"
#include "engine/platform/log.hpp"

namespace fuzz {

inline constexpr std::string_view scratch_prefix = "zorva-fuzz-";

// Scratch folders live on a memory file system where there is one: the save and preference
// harnesses write and flush files on every input, which a disk makes a hundred times slower.
inline std::filesystem::path scratch_parent() {
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0)
        return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

// Removes the scratch folders of harness processes that are gone (a crash skips the clean-up
// at exit); those of live ones, parallel workers among them, are theirs.
inline void remove_stale_scratch(const std::filesystem::path& parent) {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(parent, ec)) {
        const std::string name = e.path().filename().string();
        if (!name.starts_with(scratch_prefix))
            continue;
        const char* first = name.data() + scratch_prefix.size();
        const char* last = name.data() + name.size();
        long pid = 0;
        if (std::from_chars(first, last, pid).ptr != last || pid <= 0)
            continue;
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)
            continue;
        std::filesystem::remove_all(e.path(), ec);
    }
}

// Called at the top of every input: the first call silences the console (errors are the
// expected answer to most inputs) and makes the scratch folder the data folder, removed when
// the run ends.
inline const std::filesystem::path& scratch() {
    // Never destroyed, so the clean-up at exit can still name it.
    static const std::filesystem::path* folder = [] {
        eng::log::set_console(false);
        const std::filesystem::path parent = scratch_parent();
        remove_stale_scratch(parent);
        remove_stale_scratch(
            std::filesystem::temp_directory_path());  // runs that kept them on disk
        auto* f = new std::filesystem::path(
            parent / (std::string(scratch_prefix) + std::to_string(::getpid())));
        std::filesystem::create_directories(*f);
        eng::set_data_folder(*f);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(scratch(), ec);
        });
        return f;
    }();
    return *folder;
}

// Empties the scratch folder, so moved-aside files do not pile up over a run.
inline void clear_scratch() {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(scratch(), ec))
        std::filesystem::remove_all(e.path(), ec);
}

// Called when an input is done: lines the log's memory keeps from one input to the next look
// like a leak to libFuzzer, which then runs a leak check after every input (most of its time).
inline void forget_log() {
    eng::log::clear_memory();
}

inline std::string_view bytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
