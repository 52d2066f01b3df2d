/*
 * Turns the open world's JSON into plain layout structs. load_open_world reads the document and
 * passes it to parse_open_world, which runs each top-level list through read_entries with a reader
 * function for that element type. Errors travel as Malformed exceptions up to the nearest
 * read_entries, which logs them and goes on with the next element. street_footprints works on
 * streets already parsed, and the free missions go through load_level_file instead.
 */
#include "game/content/open_world.hpp"

#include <cmath>

#include "engine/platform/log.hpp"
#include "game/content/authored_json.hpp"
#include "game/content/json_reader.hpp"

using nlohmann::json;
using Reader = JsonReader;

namespace {

constexpr const char* open_world_file = "levels/open_world";
constexpr const char* free_missions_file = "levels/free_missions";

// The second number is a z, although it is stored as the vector's y. The indexing at the end
// relies on field_fail not returning, since it is only valid for an array of two numbers.
eng::Vector2 pair(const Reader& r, const char* key) {
    const json& v = r.at(key);
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        r.field_fail(key, "expected [x, z]");
    return {v[0].get<float>(), v[1].get<float>()};
}

OpenWorldStrip read_strip(const Reader& r) {
    OpenWorldStrip s;
    s.name = r.has("name") ? r.string("name") : "";
    s.centre = pair(r, "centre");
    s.length = r.number("length", 0.1f);
    s.width = r.number("width", 0.1f);
    s.yaw = r.number_or("yaw", 0.0f);
    return s;
}

OpenWorldBuilding read_building(const Reader& r) {
    return {r.vector("base"), r.vector("size"), r.color("color")};
}

OpenWorldWater read_water(const Reader& r) {
    OpenWorldWater w;
    w.centre = r.vector("centre");
    w.size = pair(r, "size");
    w.fish = r.integer("fish", 0);
    return w;
}

// Every element of list `key` read by `read`; a malformed one is logged and left out.
template <class T, class Read>
std::vector<T> read_entries(const Reader& r, const char* key, const std::string& where, Read read) {
    std::vector<T> out;
    // An absent list counts as an empty one and is not logged, unlike a list of the wrong type.
    if (!r.has(key))
        return out;
    const json& v = r.at(key);
    if (!v.is_array()) {
        eng::log::errorf("Open world {} refused {}: expected an array", where, r.name(key));
        return out;
    }
    for (std::size_t i = 0; i < v.size(); ++i) {
        // The index is the position in the file, which can differ from the one in the result: with
        // entry 1 refused, entry 2 ends up in out[1].
        const std::string entry = r.name(key) + "[" + std::to_string(i) + "]";
        try {
            out.push_back(read(Reader(v[i], entry)));
        } catch (const Malformed& e) {
            eng::log::errorf("Open world {} refused {}: {}", where, entry, e.what());
        }
    }
    return out;
}

// The nested lists catch their own bad elements, so a malformed tree costs the park one tree. The
// name, centre and size are read outside such a guard, and a fault in one of them drops the whole
// park.
OpenWorldPark read_park(const Reader& r, const std::string& where) {
    OpenWorldPark p;
    p.name = r.string("name");
    p.centre = pair(r, "centre");
    p.size = pair(r, "size");
    p.trees = read_entries<OpenWorldTree>(r, "trees", where, [](const Reader& t) {
        return OpenWorldTree{t.vector("position"), t.number("height", 1.0f, 40.0f)};
    });
    p.paths = read_entries<OpenWorldStrip>(r, "paths", where, read_strip);
    p.benches = read_entries<AuthoredPlace>(r, "benches", where, read_place);
    p.water = read_entries<OpenWorldWater>(r, "water", where, read_water);
    return p;
}

}  // namespace

OpenWorldLayout parse_open_world(const json& j, const std::string& where) {
    OpenWorldLayout w;
    if (!j.is_object()) {
        eng::log::errorf("Open world {} refused: expected an object", where);
        return w;
    }
    const Reader r(j, "", "open world");
    // Optional: an absent or non-string value leaves the text empty without a log line.
    if (r.has("freeModeIns") && r.at("freeModeIns").is_string())
        w.freeModeIns = r.at("freeModeIns").get<std::string>();
    w.streets = read_entries<OpenWorldStrip>(r, "streets", where, read_strip);
    w.buildings = read_entries<OpenWorldBuilding>(r, "buildings", where, read_building);
    // read_entries passes its callback just a Reader, so the lambda supplies where for the park's
    // own lists.
    w.parks = read_entries<OpenWorldPark>(r, "parks", where,
                                          [&](const Reader& p) { return read_park(p, where); });
    w.traffic = read_entries<OpenWorldCar>(r, "traffic", where, [](const Reader& c) {
        const int model = c.integer("model", 0);
        // The integer call above sets the lower bound alone, so the upper one is checked here.
        if (model > 2)
            c.field_fail("model", "expected 0, 1 or 2");
        return OpenWorldCar{model, c.vector("position"), c.number_or("yaw", 0.0f)};
    });
    w.markers = read_entries<OpenWorldMarker>(r, "markers", where, [](const Reader& m) {
        return OpenWorldMarker{m.integer("LevelNum", 1), m.vector("position"), m.string("text")};
    });
    return w;
}

std::vector<eng::Rect> street_footprints(const std::vector<OpenWorldStrip>& streets) {
    std::vector<eng::Rect> out;
    for (const OpenWorldStrip& street : streets) {
        // Road plus both pavements: a street 8 wide covers 8 + 2 * 3 = 14.
        const float across = street.width + 2.0f * open_world_pavement_width;
        // Half a turn leaves a strip's footprint unchanged, so yaw is folded into 0 to 180: -90
        // and 270 both become 90.
        const float turn = std::fmod(std::fabs(street.yaw), 180.0f);
        eng::Vector2 size;
        // Both ends of the range mean "along z", because a yaw just short of a half or full turn,
        // such as 359.995, folds to just under 180.
        if (turn < 0.01f || turn > 179.99f)
            size = {across, street.length};
        else if (std::fabs(turn - 90.0f) < 0.01f)
            size = {street.length, across};
        else
            continue;
        // Half the size goes either side of the centre: length 100 and width 8 at the origin with
        // yaw 90 cover x -50 to 50 and z -7 to 7.
        out.push_back(
            eng::Rect::from_min_max(street.centre - size / 2.0f, street.centre + size / 2.0f));
    }
    return out;
}

// An unreadable file gives the same empty layout as a file without entries; the log tells the two
// apart.
OpenWorldLayout load_open_world() {
    const std::string where = std::string(open_world_file) + ".json";
    std::string damage;
    const std::optional<json> j = read_authored_json(open_world_file, "markers", true, damage);
    if (!j) {
        eng::log::errorf("Open world {} refused ({}): free mode has no open world", where, damage);
        return {};
    }
    return parse_open_world(*j, where);
}

std::vector<std::optional<AuthoredLevel>> load_free_missions() {
    std::vector<std::optional<AuthoredLevel>> list;
    load_level_file({free_missions_file, 0, 0}, list);
    return list;
}
