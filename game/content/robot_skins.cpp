/*
 * Turns the authored robot JSON into a list of exactly robot_count skins. The readers parse one
 * entry and report a bad field by throwing; parse_robot_skin turns that into an empty result with
 * a message, and load_skins decides what takes the entry's place. robot_skins runs the load on
 * first use and hands out the same list from then on, so a damaged entry costs its robot looks and
 * figures but never shifts an index.
 */
#include "game/content/robot_skins.hpp"

#include <array>
#include <utility>

#include "engine/platform/log.hpp"
#include "game/content/authored_json.hpp"
#include "game/content/json_reader.hpp"

using nlohmann::json;

namespace {

constexpr const char* robots_file = "robots/robots";

// The match is exact, case included. No return follows field_fail, so this relies on it throwing.
SkinPattern read_pattern(const JsonReader& r, const char* key) {
    static const std::array<std::pair<const char*, SkinPattern>, 4> kinds = {{
        {"panels", SkinPattern::panels},
        {"stripes", SkinPattern::stripes},
        {"camouflage", SkinPattern::camouflage},
        {"hazard", SkinPattern::hazard},
    }};
    const std::string kind = r.string(key);
    for (const auto& [name, pattern] : kinds)
        if (kind == name)
            return pattern;
    r.field_fail(key, "expected panels, stripes, camouflage or hazard");
}

// Only the upper limit is tested here: 100 passes, 101 fails.
int percent(const JsonReader& r, const char* key) {
    const int v = r.integer(key, 0);
    if (v > 100)
        r.field_fail(key, "expected a whole number from 0 to 100");
    return v;
}

RobotSkin read_skin(const JsonReader& r) {
    RobotSkin s;
    s.name = r.string("name");
    s.info = r.string("info");
    const JsonReader colors = r.child("colors");
    s.primary = colors.color("primary");
    s.secondary = colors.color("secondary");
    s.accent = colors.color("accent");
    s.frame = colors.color("frame");
    const JsonReader pattern = r.child("pattern");
    s.pattern = read_pattern(pattern, "kind");
    s.pattern_scale = pattern.integer("scale", 1);
    if (s.pattern_scale > 8)
        pattern.field_fail("scale", "expected a whole number from 1 to 8");
    s.car = r.color("car");
    s.Speed = percent(r, "Speed");
    s.Handling = percent(r, "Handling");
    s.Acceleration = percent(r, "Acceleration");
    s.Price_Coins = r.integer("Price_Coins", 0);
    return s;
}

// The pattern stays at its defaults, panels at scale 3, with the info empty and the figures and
// price 0. Names count from one, so index 0 becomes "Robot 1".
RobotSkin plain_skin(int index) {
    RobotSkin s;
    s.name = "Robot " + std::to_string(index + 1);
    s.primary = {0.55f, 0.57f, 0.6f, 1.0f};
    s.secondary = {0.35f, 0.36f, 0.38f, 1.0f};
    s.accent = {0.9f, 0.9f, 0.9f, 1.0f};
    s.frame = {0.2f, 0.2f, 0.22f, 1.0f};
    s.car = s.primary;
    return s;
}

std::vector<RobotSkin> load_skins() {
    std::vector<RobotSkin> out;
    std::string damage;
    const std::optional<json> j = read_authored_json(robots_file, "robots", true, damage);
    const json empty = json::array();
    const json& robots = j ? (*j)["robots"] : empty;
    if (!j)
        eng::log::errorf("Robots {}.json refused: {}", robots_file, damage);
    else if (robots.size() != robot_count)
        eng::log::errorf("Robots {}.json: expected {} robots, found {}", robots_file, robot_count,
                         robots.size());
    // Runs over the robot indexes, not the entries: with 10 entries, indexes 10 and 11 get plain
    // skins, and a thirteenth entry would be ignored. A refused file leaves the array empty, so
    // all twelve come out plain.
    for (int i = 0; i < robot_count; ++i) {
        std::string error = "missing";
        std::optional<RobotSkin> s;
        if (static_cast<std::size_t>(i) < robots.size())
            s = parse_robot_skin(robots[static_cast<std::size_t>(i)], error);
        if (!s) {
            // An index past the end is already covered by the file or count error above, so only a
            // present but malformed entry is logged here.
            if (static_cast<std::size_t>(i) < robots.size())
                eng::log::errorf("Robots {}.json entry {} refused: {}", robots_file, i, error);
            s = plain_skin(i);
        }
        out.push_back(std::move(*s));
    }
    return out;
}

}  // namespace

std::optional<RobotSkin> parse_robot_skin(const json& entry, std::string& error) {
    try {
        return read_skin(JsonReader(entry, "", "robot"));
    } catch (const Malformed& e) {
        error = e.what();
        return std::nullopt;
    }
}

const std::vector<RobotSkin>& robot_skins() {
    static const std::vector<RobotSkin> skins = load_skins();
    return skins;
}
