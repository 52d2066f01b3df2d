#pragma once
// Reads the log lines written since the watch was made, to check what a step reported.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/platform/log.hpp"

namespace test {

class LogWatch {
  public:
    LogWatch() : start_(eng::log::last_seq()) {}

    std::vector<eng::log::Line> lines() const { return eng::log::lines_since(start_); }
    // Whether a line of this level contains every one of the given pieces of text.
    bool has(eng::log::Level level, std::initializer_list<std::string_view> pieces) const;
    std::size_t count(eng::log::Level level) const;

  private:
    std::uint64_t start_;
};

}  // namespace test
