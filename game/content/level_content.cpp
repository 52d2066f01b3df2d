#include "game/content/level_content.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "engine/platform/log.hpp"
#include "game/content/authored_json.hpp"

using nlohmann::json;

namespace {

// A malformed field, named by its path within the entry ("Objectives[2].Instruction").
struct Malformed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Reader {
  public:
    Reader(const json& j, std::string path) : j_(j), path_(std::move(path)) {
        if (!j_.is_object())
            fail("expected an object");
    }

    const json& at(const char* key) const {
        auto it = j_.find(key);
        if (it == j_.end())
            throw Malformed("missing field " + name(key));
        return *it;
    }
    bool has(const char* key) const { return j_.contains(key); }
    std::string name(const char* key) const {
        return path_.empty() ? std::string(key) : path_ + "." + key;
    }

    bool boolean(const char* key) const {
        const json& v = at(key);
        if (!v.is_boolean())
            field_fail(key, "expected true or false");
        return v.get<bool>();
    }
    int integer(const char* key, int min = std::numeric_limits<int>::min()) const {
        const json& v = at(key);
        if (!v.is_number_integer() ||
            (v.is_number_unsigned() ? v.get<std::uint64_t>() > std::numeric_limits<int>::max()
                                    : v.get<std::int64_t>() < min ||
                                          v.get<std::int64_t>() > std::numeric_limits<int>::max()))
            field_fail(key,
                       min == 0 ? "expected a whole number of 0 or more" : "expected an integer");
        return v.get<int>();
    }
    std::string string(const char* key) const {
        const json& v = at(key);
        if (!v.is_string())
            field_fail(key, "expected a string");
        return v.get<std::string>();
    }
    eng::Vector3 vector(const char* key) const { return read_vector(at(key), name(key)); }
    // Calls fn(reader, index) for each element of an array of objects.
    template <class Fn>
    void each(const char* key, Fn fn) const {
        const json& v = at(key);
        if (!v.is_array())
            field_fail(key, "expected an array");
        for (std::size_t i = 0; i < v.size(); ++i)
            fn(Reader(v[i], name(key) + "[" + std::to_string(i) + "]"));
    }
    Reader child(const char* key) const { return Reader(at(key), name(key)); }

    static eng::Vector3 read_vector(const json& v, const std::string& where) {
        if (!v.is_array() || v.size() != 3 ||
            !std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_number(); }))
            throw Malformed(where + ": expected an array of 3 numbers");
        return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    }

  private:
    [[noreturn]] void fail(const std::string& what) const {
        throw Malformed((path_.empty() ? std::string("level") : path_) + ": " + what);
    }
    [[noreturn]] void field_fail(const char* key, const std::string& what) const {
        throw Malformed(name(key) + ": " + what);
    }
    const json& j_;
    std::string path_;
};

AuthoredPlace read_place(const Reader& r) {
    AuthoredPlace p;
    p.position = r.vector("position");
    if (r.has("rotation"))
        p.rotation = r.vector("rotation");
    return p;
}

bool known_shape(const std::string& s) {
    return s == "box" || s == "sphere" || s == "cylinder" || s == "capsule" || s == "plane";
}

AuthoredLevel read_level(const Reader& r) {
    AuthoredLevel level;
    level.name = r.string("name");
    r.each("LevelObject", [&](const Reader& p) {
        AuthoredProp prop;
        prop.name = p.string("name");
        prop.shape = p.string("shape");
        if (!known_shape(prop.shape))
            throw Malformed(p.name("shape") + ": unknown shape \"" + prop.shape + "\"");
        prop.place = read_place(p);
        if (p.has("scale"))
            prop.scale = p.vector("scale");
        if (p.has("color")) {
            std::optional<eng::Color> c = eng::Color::from_hex(p.string("color"));
            if (!c)
                throw Malformed(p.name("color") + ": expected \"#RRGGBB\" or \"#RRGGBBAA\"");
            prop.color = *c;
        }
        level.LevelObject.push_back(std::move(prop));
    });
    r.each("Items", [&](const Reader& i) {
        AuthoredItem item;
        item.Item = i.string("Item");
        if (item.Item != "coin" && item.Item != "health")
            throw Malformed(i.name("Item") + ": expected \"coin\" or \"health\"");
        item.SpawnPoint = read_place(i.child("SpawnPoint"));
        level.Items.push_back(std::move(item));
    });
    r.each("Objectives", [&](const Reader& o) {
        AuthoredObjective objective;
        const json& finish = o.at("FinishPoint");
        if (!finish.is_null())
            objective.FinishPoint = Reader::read_vector(finish, o.name("FinishPoint"));
        objective.Instruction = o.string("Instruction");
        level.Objectives.push_back(std::move(objective));
    });
    level.isTimeBased = r.boolean("isTimeBased");
    level.Minutes = r.integer("Minutes", 0);
    level.Seconds = r.integer("Seconds", 0);
    level.GiveReward = r.boolean("GiveReward");
    r.each("RewardLevels", [&](const Reader& b) {
        Reward_Data band;
        band.MinTime = b.integer("MinTime");
        band.MaxTime = b.integer("MaxTime");
        b.each("RewardInfo", [&](const Reader& e) {
            Reward_Info info;
            std::string type = e.string("RewardType");
            if (type == "Coins")
                info.RewardType = RewardTypes::Coins;
            else if (type == "Other")
                info.RewardType = RewardTypes::Other;
            else
                throw Malformed(e.name("RewardType") + ": expected \"Coins\" or \"Other\"");
            info.RewardAmount = e.integer("RewardAmount");
            band.RewardInfo.push_back(info);
        });
        level.RewardLevels.push_back(std::move(band));
    });
    return level;
}

}  // namespace

const std::vector<LevelFile>& level_files() {
    static const std::vector<LevelFile> files = {{"levels/career", 0, 20},
                                                 {"levels/survival", 20, 20}};
    return files;
}

std::optional<AuthoredLevel> parse_level(const json& level, std::string& error) {
    try {
        return read_level(Reader(level, ""));
    } catch (const Malformed& e) {
        error = e.what();
        return std::nullopt;
    }
}

std::vector<std::optional<AuthoredLevel>> load_level_list() {
    std::vector<std::optional<AuthoredLevel>> list(level_list_size);
    for (const LevelFile& file : level_files()) {
        const std::string where = file.resource + ".json";
        std::string damage;
        const std::optional<json> j = read_authored_json(file.resource, "levels", true, damage);
        if (!j) {
            eng::log::errorf("Level data {} refused ({}): entries {} to {} are left empty", where,
                             damage, file.first_entry, file.first_entry + file.count - 1);
            continue;
        }
        const json& levels = (*j)["levels"];
        for (int i = 0; i < file.count; ++i) {
            const int entry = file.first_entry + i;
            if (static_cast<std::size_t>(i) >= levels.size()) {
                eng::log::errorf("Level data {} level {} (entry {}) refused: missing", where, i + 1,
                                 entry);
                continue;
            }
            std::string error;
            list[entry] = parse_level(levels[i], error);
            if (!list[entry])
                eng::log::errorf("Level data {} level {} (entry {}) refused: {}", where, i + 1,
                                 entry, error);
        }
        if (levels.size() > static_cast<std::size_t>(file.count))
            eng::log::warningf("Level data {} holds {} levels; only the first {} are used", where,
                               levels.size(), file.count);
    }
    return list;
}
