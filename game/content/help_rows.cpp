/*
 * Builds the help table's rows from an authored list. The loader hands each element to the row
 * parser, which throws Malformed on a bad one; the catch inside the loop drops that element alone,
 * and the rows already read stay.
 */
#include "game/content/help_rows.hpp"

#include <algorithm>

#include "engine/platform/log.hpp"
#include "game/content/authored_json.hpp"
#include "game/content/json_reader.hpp"
#include "game/core/game_actions.hpp"

namespace {

bool is_game_action(const std::string& id) {
    const auto& actions = game_input_actions();
    return std::any_of(actions.begin(), actions.end(),
                       [&](const eng::InputAction& a) { return a.id == id; });
}

HelpRow parse_row(const nlohmann::json& entry) {
    const JsonReader r(entry, "", "row");
    HelpRow row;
    row.label = r.string("label");
    row.touch = r.string("touch");
    if (r.has("mouse"))
        row.mouse = r.string("mouse");
    const nlohmann::json& actions = r.at("actions");
    if (!actions.is_array() || actions.empty())
        r.field_fail("actions", "expected a list of action ids");
    for (const nlohmann::json& a : actions) {
        // The type test must come first: get<std::string>() on a non-string throws the JSON
        // library's own exception, which the loader's catch of Malformed would let through.
        if (!a.is_string() || !is_game_action(a.get<std::string>()))
            r.field_fail("actions", "expected action ids of the game, not " + a.dump());
        row.actions.push_back(a.get<std::string>());
    }
    return row;
}

}  // namespace

std::vector<HelpRow> load_help_rows(std::string_view resource) {
    std::vector<HelpRow> out;
    std::string damage;
    const std::optional<nlohmann::json> j = read_authored_json(resource, "rows", true, damage);
    // A refused file ends in an empty table, not an exception, so a caller sees the same result as
    // for a file without rows.
    if (!j) {
        eng::log::errorf("Help rows {} refused: {}", resource, damage);
        return out;
    }
    const nlohmann::json& rows = (*j)["rows"];
    for (std::size_t i = 0; i < rows.size(); ++i) {
        try {
            out.push_back(parse_row(rows[i]));
        } catch (const Malformed& e) {
            eng::log::errorf("Help rows {} entry {} refused: {}", resource, i, e.what());
        }
    }
    return out;
}
