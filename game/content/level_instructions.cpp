#include "game/content/level_instructions.hpp"

#include <string_view>

#include "engine/platform/log.hpp"
#include "game/content/authored_json.hpp"

namespace {
constexpr const char* instructions_file = "levels/level_instructions";
constexpr std::string_view career_title = "CAREER ";
constexpr std::string_view first_person_title = "FIRST PERSON ";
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
    for (std::string& t : texts)
        if (t.starts_with(career_title))
            t.replace(0, career_title.size(), first_person_title);
    return texts;
}
