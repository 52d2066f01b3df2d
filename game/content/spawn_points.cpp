/*
 * Loads the player's start places into a list whose index is the level number. The list is built
 * on the first request and kept, so later edits to the JSON have no effect until a restart. Each
 * entry is parsed separately, and one bad entry costs only its own place.
 */
#include "game/content/spawn_points.hpp"

#include "engine/platform/log.hpp"
#include "game/content/authored_json.hpp"
#include "game/content/json_reader.hpp"

using nlohmann::json;

namespace {

constexpr const char* spawn_file = "levels/spawn_points";

std::vector<std::optional<SpawnPlace>> load_places() {
    std::vector<std::optional<SpawnPlace>> out;
    std::string damage;
    const std::optional<json> j = read_authored_json(spawn_file, "spawnpoints", true, damage);
    if (!j) {
        eng::log::errorf("Spawn points {}.json refused: {}", spawn_file, damage);
        return out;
    }
    const json& places = (*j)["spawnpoints"];
    for (std::size_t i = 0; i < places.size(); ++i) {
        std::string error;
        // Pushed even when empty: if entry 2 is refused, level 3 still finds its place at index 3.
        // Callers must test the optional before using it.
        out.push_back(parse_spawn_place(places[i], error));
        if (!out.back())
            eng::log::errorf("Spawn points {}.json entry {} refused: {}", spawn_file, i, error);
    }
    return out;
}

}  // namespace

std::optional<SpawnPlace> parse_spawn_place(const json& entry, std::string& error) {
    try {
        const JsonReader r(entry, "", "spawn point");
        return SpawnPlace{r.string("name"), r.vector("position")};
    } catch (const Malformed& e) {
        error = e.what();
        return std::nullopt;
    }
}

const std::vector<std::optional<SpawnPlace>>& player_spawn_places() {
    static const std::vector<std::optional<SpawnPlace>> places = load_places();
    return places;
}
