/*
 * Loads the start-panel texts from JSON and can prefix the career ones for first-person play; both
 * work by position, so no step may drop or reorder an entry.
 */
#include "game/content/level_instructions.hpp"

#include <fmt/format.h>

#include "engine/platform/log.hpp"
#include "game/content/authored_json.hpp"
#include "game/content/level_content.hpp"

namespace {
constexpr const char* instructions_file = "levels/level_instructions";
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
        // One text is pushed per entry, good or bad, so texts.size() is the index of the entry
        // being read and later texts keep their places.
        if (!entry.is_string())
            eng::log::errorf("Level instructions {}.json levels[{}] refused: expected a string",
                             instructions_file, texts.size());
        texts.push_back(entry.is_string() ? entry.get<std::string>() : std::string());
    }
    return texts;
}

std::vector<std::string> first_person_titles(std::vector<std::string> texts) {
    // A short list ends the loop early, and texts past the career levels are returned unchanged.
    for (std::size_t i = 0; i < texts.size() && i < static_cast<std::size_t>(career_level_count);
         ++i)
        texts[i] = fmt::format("FIRST PERSON {}: {}", i + 1, texts[i]);
    return texts;
}
