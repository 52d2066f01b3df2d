/*
 * Loads authored levels into a list whose index is the level's entry number. Each file is read
 * once and its levels are parsed one by one: nested readers throw Malformed with the field's path,
 * parse_level turns that into an error text, and the entry stays empty while the next level is
 * read. Files flagged as won by places and enemies then have their objectives checked, but a fault
 * found there is only a warning and the level is kept.
 */
#include "game/content/level_content.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/platform/log.hpp"
#include "game/content/authored_json.hpp"
#include "game/content/enemy_kinds.hpp"
#include "game/content/json_reader.hpp"
#include "game/content/tutorial_content.hpp"

using nlohmann::json;

AuthoredPlace read_place(const JsonReader& r) {
    AuthoredPlace p;
    p.position = r.vector("position");
    if (r.has("rotation"))
        p.rotation = r.vector("rotation");
    return p;
}

namespace {

using Reader = JsonReader;

// The match is exact, so "Box" is refused.
bool known_shape(const std::string& s) {
    return s == "box" || s == "sphere" || s == "cylinder" || s == "capsule" || s == "plane";
}

// Stops at the first bad field and so gives up the whole level, not just the faulty part. Enemies
// must be read before Objectives, because the numbers in Destroy are checked against the enemies
// already in `level`.
AuthoredLevel read_level(const Reader& r) {
    AuthoredLevel level;
    level.name = r.string("name");
    if (r.has("district"))
        level.district = r.string("district");
    r.each("LevelObject", [&](const Reader& p) { level.LevelObject.push_back(read_prop(p)); });
    r.each("Items", [&](const Reader& i) {
        AuthoredItem item;
        item.Item = i.string("Item");
        if (item.Item != "coin" && item.Item != "health")
            throw Malformed(i.name("Item") + ": expected \"coin\" or \"health\"");
        item.SpawnPoint = read_place(i.child("SpawnPoint"));
        level.Items.push_back(std::move(item));
    });
    // Without Enemies the list stays empty, and any number in an objective's Destroy is then
    // refused, as no enemy can have it.
    if (r.has("Enemies"))
        r.each("Enemies", [&](const Reader& e) {
            AuthoredEnemy enemy;
            enemy.kind = e.string("kind");
            // The prefab lookup decides which kinds are accepted; the list in the message is
            // written by hand and has to be kept in step with it.
            if (!enemy_prefab_for(enemy.kind))
                throw Malformed(e.name("kind") +
                                ": expected \"robot\", \"grunt\", \"gunner\", \"brute\", "
                                "\"snake\", \"boss\", \"turret\" or \"generator\"");
            // An enemy's position and rotation are fields of the entry itself, so its own reader
            // is passed on; an item keeps them one level down, in SpawnPoint.
            enemy.place = read_place(e);
            enemy.Detection_Radius = e.number("Detection_Radius", 0.0f);
            enemy.Attack_Radius = e.number("Attack_Radius", 0.0f);
            enemy.wanderRadius = e.number("wanderRadius", 0.0f);
            enemy.wanderTimer = e.number("wanderTimer");
            level.Enemies.push_back(std::move(enemy));
        });
    r.each("Objectives", [&](const Reader& o) {
        AuthoredObjective objective;
        // The key itself is read unconditionally, and null is how a level says that the objective
        // has no place to reach.
        const json& finish = o.at("FinishPoint");
        if (!finish.is_null())
            objective.FinishPoint = Reader::read_vector(finish, o.name("FinishPoint"));
        objective.Instruction = o.string("Instruction");
        if (o.has("HoldOut")) {
            const Reader h = o.child("HoldOut");
            AuthoredHoldOut hold;
            hold.Seconds = h.number("Seconds", 1.0f);
            // RaidEvery and RaidPoints are read only along with Raiders. A hold-out without
            // raiders ignores both, keeps RaidEvery at 0 and is simply a wait of `Seconds`.
            if (h.has("Raiders")) {
                const json& kinds = h.at("Raiders");
                if (!kinds.is_array() || kinds.empty())
                    h.field_fail("Raiders", "expected an array of enemy kinds");
                for (std::size_t i = 0; i < kinds.size(); ++i) {
                    // The string test guards the get after it, whose type error is not a Malformed
                    // and would escape parse_level.
                    if (!kinds[i].is_string() || !enemy_prefab_for(kinds[i].get<std::string>()))
                        h.field_fail("Raiders",
                                     fmt::format("element {}: expected an enemy kind", i));
                    hold.Raiders.push_back(kinds[i].get<std::string>());
                }
                hold.RaidEvery = h.number("RaidEvery", 1.0f);
                const json& points = h.at("RaidPoints");
                if (!points.is_array() || points.empty())
                    h.field_fail("RaidPoints", "expected an array of places [x, y, z]");
                for (std::size_t i = 0; i < points.size(); ++i)
                    hold.RaidPoints.push_back(Reader::read_vector(
                        points[i], h.name("RaidPoints") + "[" + std::to_string(i) + "]"));
            }
            objective.HoldOut = std::move(hold);
        }
        if (o.has("Destroy")) {
            const json& targets = o.at("Destroy");
            if (!targets.is_array() || targets.empty())
                o.field_fail("Destroy", "expected an array of enemy numbers");
            for (std::size_t i = 0; i < targets.size(); ++i) {
                const json& t = targets[i];
                // Anything but an integer becomes 0, which the range test refuses, so "2", 2.5 and
                // null share one message with numbers out of range. With 3 enemies, 1 to 3 pass
                // while 0 and 4 do not.
                const int n = t.is_number_integer() ? t.get<int>() : 0;
                if (n < 1 || n > static_cast<int>(level.Enemies.size()))
                    o.field_fail("Destroy",
                                 fmt::format("element {}: expected an enemy number from 1 to {}", i,
                                             level.Enemies.size()));
                // An enemy may be named once in the whole level. The current objective is not in
                // level.Objectives yet, so its own list needs the second search. objective_faults
                // depends on this: it subtracts the targets from the enemies, and with 3 enemies a
                // list of [1, 1] would leave 1 other enemy instead of 2.
                const bool taken =
                    std::ranges::any_of(level.Objectives,
                                        [&](const auto& other) {
                                            return std::ranges::find(other.Destroy, n) !=
                                                   other.Destroy.end();
                                        }) ||
                    std::ranges::find(objective.Destroy, n) != objective.Destroy.end();
                if (taken)
                    o.field_fail("Destroy",
                                 fmt::format("element {}: enemy {} is named twice", i, n));
                objective.Destroy.push_back(n);
            }
            // This covers Destroy paired with either other way to win; the test after this block
            // covers the remaining pair, a finish point with a hold-out.
            if (objective.FinishPoint || objective.HoldOut)
                o.field_fail("Destroy",
                             "an objective has one way to be won: a finish point, a "
                             "hold-out or enemies to destroy");
        }
        if (objective.FinishPoint && objective.HoldOut)
            o.field_fail("HoldOut",
                         "an objective has one way to be won: a finish point, a "
                         "hold-out or enemies to destroy");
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
            // The type is authored as a name, and an unknown one refuses the level instead of
            // falling back to a default reward.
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

// Scale and color keep the struct's defaults, 1 on each axis and white, when left out; a shape
// outside the known ones throws, which refuses the level being read.
AuthoredProp read_prop(const JsonReader& p) {
    AuthoredProp prop;
    prop.name = p.string("name");
    prop.shape = p.string("shape");
    if (!known_shape(prop.shape))
        throw Malformed(p.name("shape") + ": unknown shape \"" + prop.shape + "\"");
    prop.place = read_place(p);
    if (p.has("scale"))
        prop.scale = p.vector("scale");
    if (p.has("color"))
        prop.color = p.color("color");
    return prop;
}

// The ranges must not overlap, as each file writes its own entries: career fills 0 to 19, and
// survival starts at 20 with 40 - 20 = 20 levels. Survival leaves the last field at false, so its
// objectives are not checked.
const std::vector<LevelFile>& level_files() {
    static const std::vector<LevelFile> files = {
        {"levels/career", 0, career_level_count, true},
        {"levels/survival", career_level_count, level_list_size - career_level_count}};
    return files;
}

std::vector<std::string> objective_faults(const AuthoredLevel& level, int other_tasks) {
    std::vector<std::string> faults;
    const auto count = [&](auto pred) {
        return static_cast<int>(std::ranges::count_if(level.Objectives, pred));
    };
    const int places = count([](const AuthoredObjective& o) { return o.FinishPoint.has_value(); });
    const int holds = count([](const AuthoredObjective& o) { return o.HoldOut.has_value(); });
    const int destroys = count([](const AuthoredObjective& o) { return !o.Destroy.empty(); });
    int targets = 0;
    for (const AuthoredObjective& o : level.Objectives)
        targets += static_cast<int>(o.Destroy.size());
    // A destroy objective counts as one task however many enemies it names, and those enemies drop
    // out here. For example, 5 enemies with 2 named by one destroy objective, plus one finish
    // point and the tutorial's task, give 1 + 0 + 1 + 3 + 1 = 6 tasks.
    const int enemies = static_cast<int>(level.Enemies.size()) - targets;
    const int tasks = places + holds + destroys + enemies + other_tasks;
    // The counts must be equal, so spare enemies are reported just as missing ones are.
    if (static_cast<int>(level.Objectives.size()) != tasks)
        faults.push_back(fmt::format(
            "objectives {}, but finish points {} + hold-outs {} + "
            "destroy objectives {} + other enemies {} + other tasks {} "
            "complete {}",
            level.Objectives.size(), places, holds, destroys, enemies, other_tasks, tasks));
    const auto counts_itself = [](const AuthoredObjective& o) {
        return o.FinishPoint.has_value() || o.HoldOut.has_value() || !o.Destroy.empty();
    };
    const auto first_own = std::ranges::find_if(level.Objectives, counts_itself);
    // The search starts at the first objective that completes itself; when there is none, the
    // range is empty and no fault follows. For defeat, finish point, defeat, the iterators stand
    // at 1 and 2, and the message names objectives 2 and 3.
    const auto later_task =
        std::find_if(first_own, level.Objectives.end(),
                     [&](const AuthoredObjective& o) { return !counts_itself(o); });
    if (later_task != level.Objectives.end())
        faults.push_back(fmt::format(
            "objective {} completes itself (a finish point, a hold-out or enemies to destroy) but "
            "objective {} after it is a defeat: a defeat while the first is current takes its "
            "turn and it never counts",
            first_own - level.Objectives.begin() + 1, later_task - level.Objectives.begin() + 1));
    return faults;
}

// Only Malformed becomes an error text; any other exception goes on to the caller.
std::optional<AuthoredLevel> parse_level(const json& level, std::string& error) {
    try {
        return read_level(Reader(level, "", "level"));
    } catch (const Malformed& e) {
        error = e.what();
        return std::nullopt;
    }
}

void load_level_file(const LevelFile& file, std::vector<std::optional<AuthoredLevel>>& list) {
    const std::string where = file.resource + ".json";
    std::string damage;
    const std::optional<json> j = read_authored_json(file.resource, "levels", true, damage);
    // A refused file returns before `list` is touched, so its entries stay as the caller passed
    // them. For the career file the message names entries 0 to 0 + 20 - 1 = 19.
    if (!j) {
        if (file.count > 0)
            eng::log::errorf("Level data {} refused ({}): entries {} to {} are left empty", where,
                             damage, file.first_entry, file.first_entry + file.count - 1);
        else
            eng::log::errorf("Level data {} refused ({}): it gives no levels", where, damage);
        return;
    }
    const json& levels = (*j)["levels"];
    // The tutorial is loaded at most once per file, and only when a level that needs the check has
    // parsed. If it cannot be loaded, 0 is stored, which matches no level because they are
    // numbered from 1.
    std::optional<int> tutorial_level;  // read when first needed
    const int count = file.count > 0 ? file.count : static_cast<int>(levels.size());
    // The list grows but never shrinks. The two listed files fit in 40 entries; a file starting at
    // entry 40 with count 0 and 3 levels would grow it to 43.
    if (list.size() < static_cast<std::size_t>(file.first_entry + count))
        list.resize(static_cast<std::size_t>(file.first_entry + count));
    for (int i = 0; i < count; ++i) {
        const int entry = file.first_entry + i;
        // Only a fixed count can lead here: a career file of 18 levels logs levels 19 and 20 as
        // missing and leaves entries 18 and 19 as they were.
        if (static_cast<std::size_t>(i) >= levels.size()) {
            eng::log::errorf("Level data {} level {} (entry {}) refused: missing", where, i + 1,
                             entry);
            continue;
        }
        std::string error;
        // The result is assigned even on failure, so a level already held in this entry is
        // cleared, not kept.
        list[entry] = parse_level(levels[i], error);
        if (!list[entry]) {
            eng::log::errorf("Level data {} level {} (entry {}) refused: {}", where, i + 1, entry,
                             error);
            continue;
        }
        if (!file.won_by_places_and_enemies)
            continue;
        if (!tutorial_level) {
            const std::optional<AuthoredTutorial> tutorial = load_tutorial();
            tutorial_level = tutorial ? tutorial->level : 0;
        }
        // The tutorial's own task counts as 1 extra in the level it plays in and 0 elsewhere.
        for (const std::string& fault :
             objective_faults(*list[entry], *tutorial_level == i + 1 ? 1 : 0))
            eng::log::warningf("Level data {} level {} cannot be won by play: {}", where, i + 1,
                               fault);
    }
    if (levels.size() > static_cast<std::size_t>(count))
        eng::log::warningf("Level data {} holds {} levels; only the first {} are used", where,
                           levels.size(), count);
}

// All 40 entries exist before any file is read, so a refused file leaves a gap and does not shift
// the levels after it.
std::vector<std::optional<AuthoredLevel>> load_level_list() {
    std::vector<std::optional<AuthoredLevel>> list(level_list_size);
    for (const LevelFile& file : level_files())
        load_level_file(file, list);
    return list;
}
