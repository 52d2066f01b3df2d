#pragma once
// Shared by the fuzz harnesses: a quiet log and a scratch data folder of the process's own.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/platform/data_folder.hpp"
#include "engine/platform/log.hpp"

namespace fuzz {

// Called at the top of every input: the first call silences the console (errors are the
// expected answer to most inputs) and makes the scratch folder the data folder.
inline const std::filesystem::path& scratch() {
    static const std::filesystem::path folder = [] {
        eng::log::set_console(false);
        auto f =
            std::filesystem::temp_directory_path() / ("zorva-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(f);
        eng::set_data_folder(f);
        return f;
    }();
    return folder;
}

// Empties the scratch folder, so moved-aside files do not pile up over a run.
inline void clear_scratch() {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(scratch(), ec))
        std::filesystem::remove_all(e.path(), ec);
}

inline std::string_view bytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
