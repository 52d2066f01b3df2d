#include "game/content/level_instructions.hpp"

#include <fmt/format.h>

#include "engine/platform/log.hpp"
#include "game/content/authored_json.hpp"

namespace {
constexpr const char* instructions_file = "levels/level_instructions";
// The career's levels are the first 20 entries; survival's keep their own titles.
constexpr std::size_t career_levels = 20;
}  // namespace

std::vector<std::string> load_level_instructions() {
    std::string damage;
    const auto j = read_authored_json(instructions_file, "levels", true, damage);
    if (!j) {
        eng::log::errorf("Level instructions {}.json refused ({}): levels start without one",
                         instructions_file, damage);
        return {};
    }
    std::vector<std::string> texts;
    for (const auto& entry : (*j)["levels"]) {
        if (!entry.is_string())
            eng::log::errorf("Level instructions {}.json levels[{}] refused: expected a string",
                             instructions_file, texts.size());
        texts.push_back(entry.is_string() ? entry.get<std::string>() : std::string());
    }
    return texts;
}

std::vector<std::string> first_person_titles(std::vector<std::string> texts) {
    for (std::size_t i = 0; i < texts.size() && i < career_levels; ++i)
        texts[i] = fmt::format("FIRST PERSON {}: {}", i + 1, texts[i]);
    return texts;
}
