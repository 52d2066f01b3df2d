/*
 * Loads the level selection's settings from a JSON resource on top of the struct's defaults. Load
 * parses the text and hands each member to the read overload that fits its field, which writes the
 * field once the value has passed its checks.
 */
#include "game/content/level_selection_settings.hpp"

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/log.hpp"
#include "engine/platform/resources.hpp"

namespace {

constexpr const char* resource = "frontend/level_selection.json";

void read(const nlohmann::json& j, const char* member, bool& out) {
    auto it = j.find(member);
    if (it == j.end() || !it->is_boolean()) {
        eng::log::errorf("LevelSelectionSettings: {}: {} missing or not true/false", resource,
                         member);
        return;
    }
    out = it->get<bool>();
}

// Accepts 0 to 1000. The range is tested as long long because get<int> would narrow silently:
// 4294967302 would come out as 6.
void read(const nlohmann::json& j, const char* member, int& out) {
    auto it = j.find(member);
    if (it == j.end() || !it->is_number_integer() || it->get<long long>() < 0 ||
        it->get<long long>() > 1000) {
        eng::log::errorf("LevelSelectionSettings: {}: {} missing or not a count of levels",
                         resource, member);
        return;
    }
    out = it->get<int>();
}

}  // namespace

LevelSelectionSettings LevelSelectionSettings::Load() {
    LevelSelectionSettings s;
    const std::optional<std::string> text = eng::Resources::load_text(resource);
    // The false argument turns parse exceptions off: broken JSON gives a discarded value and a
    // missing file a null one, so the is_object test below catches both.
    const nlohmann::json j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!j.is_object()) {
        eng::log::errorf("LevelSelectionSettings: {} {}; the defaults are used", resource,
                         text ? "is not a JSON object" : "not found in the assets");
        return s;
    }
    read(j, "Locked", s.Locked);
    read(j, "PlayableLevels", s.PlayableLevels);
    read(j, "PlayableLevelsSurvival", s.PlayableLevelsSurvival);
    read(j, "PlayableLevelsFPS", s.PlayableLevelsFPS);
    return s;
}
