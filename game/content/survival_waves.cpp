/*
 * Turns the survival waves JSON into a SurvivalWaves, all or nothing. load_survival_waves() reads
 * the document and passes it to parse_survival_waves(), whose helpers throw Malformed at the first
 * bad field; the parser catches it and returns the text as its error. The loader logs the reason
 * and falls back to a default-made value, so its callers see no failure.
 */
#include "game/content/survival_waves.hpp"

#include "engine/platform/log.hpp"
#include "game/content/authored_json.hpp"
#include "game/content/json_reader.hpp"

using nlohmann::json;

namespace {

constexpr const char* waves_file = "levels/survival_waves";

// Reads an array through `read`, which gets each element and a label ending in its index, such as
// "[2]", for its error text. An empty array is accepted here; callers that need an element check
// for themselves.
template <class T, class Read>
std::vector<T> read_list(const JsonReader& r, const char* key, Read read) {
    const json& v = r.at(key);
    if (!v.is_array())
        r.field_fail(key, "expected an array");
    std::vector<T> out;
    for (std::size_t i = 0; i < v.size(); ++i)
        out.push_back(read(v[i], r.name(key) + "[" + std::to_string(i) + "]"));
    return out;
}

std::string prefab_name(const json& v, const std::string& at) {
    // The type is tested first because get<std::string>() on another type throws the JSON
    // library's own exception, which the parser's catch of Malformed would not take.
    if (!v.is_string() || v.get<std::string>().empty())
        throw Malformed(at + ": expected a prefab name");
    return v.get<std::string>();
}

}  // namespace

std::optional<SurvivalWaves> parse_survival_waves(const json& j, std::string& error) {
    try {
        const JsonReader r(j, "", "survival waves");
        SurvivalWaves w;
        w.levelScore = read_list<int>(r, "levelScore", [](const json& v, const std::string& at) {
            // Compared as long long before narrowing to int, so 3000000000 is refused instead of
            // turning into some other number.
            if (!v.is_number_integer() || v.get<long long>() <= 0 ||
                v.get<long long>() > std::numeric_limits<int>::max())
                throw Malformed(at + ": expected a whole number above 0");
            return v.get<int>();
        });
        w.Enemy_types = read_list<std::string>(r, "Enemy_types", prefab_name);
        const JsonReader t = r.child("Enemy_tuning");
        // Filled by position, so the order here has to follow the declaration of the tuning's
        // fields.
        w.Enemy_tuning = {t.number("Detection_Radius", 0.0f), t.number("Attack_Radius", 0.0f),
                          t.number("wanderRadius", 0.0f), t.number("wanderTimer")};
        w.spawnpoints = read_list<eng::Vector3>(r, "spawnpoints", JsonReader::read_vector);
        // An optional list: absent, it keeps its default, but once present a single bad entry
        // refuses the whole file.
        if (r.has("levelWaves"))
            w.levelWaves = read_list<std::vector<WaveStage>>(
                r, "levelWaves", [](const json& v, const std::string& at) {
                    if (!v.is_array() || v.empty())
                        throw Malformed(at + ": expected an array of stages");
                    std::vector<WaveStage> stages;
                    for (std::size_t i = 0; i < v.size(); ++i) {
                        const JsonReader s(v[i], at + "[" + std::to_string(i) + "]");
                        WaveStage stage{s.integer("from", 0), {}};
                        // Stages must start at 0 and strictly rise: 0, 30, 60 passes, 0, 30, 30
                        // fails at the third. The i == 0 case also keeps back() from being called
                        // on an empty vector.
                        if (i == 0 ? stage.from != 0 : stage.from <= stages.back().from)
                            s.field_fail("from", i == 0 ? "the first stage starts at 0"
                                                        : "expected more than the stage before");
                        stage.kinds = read_list<std::string>(s, "kinds", prefab_name);
                        if (stage.kinds.empty())
                            s.field_fail("kinds", "expected at least one prefab");
                        stages.push_back(std::move(stage));
                    }
                    return stages;
                });
        if (r.has("pickupPoints"))
            w.pickupPoints = read_list<eng::Vector3>(r, "pickupPoints", JsonReader::read_vector);
        return w;
    } catch (const Malformed& e) {
        error = e.what();
        return std::nullopt;
    }
}

SurvivalWaves load_survival_waves() {
    std::string damage;
    // Both steps get the same `damage` string, so the one log call below serves a failed read and
    // a failed parse alike.
    const std::optional<json> j = read_authored_json(waves_file, "levelScore", true, damage);
    std::optional<SurvivalWaves> w;
    if (j)
        w = parse_survival_waves(*j, damage);
    if (!w) {
        eng::log::errorf("Survival waves {}.json refused: {}", waves_file, damage);
        return {};
    }
    return *w;
}
