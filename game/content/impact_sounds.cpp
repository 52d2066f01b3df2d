/*
 * Finds the cue for a hit and plays it at the place of the hit. The table is read on first use and
 * shared by later calls; the struck object's surface is looked up first, then that surface's cue
 * for the kind of hit, and an empty cue ends in silence. Parsing is strict: the first fault
 * refuses the whole table, unlike a loader that skips bad entries.
 */
#include "game/content/impact_sounds.hpp"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.hpp"
#include "engine/platform/log.hpp"
#include "game/content/authored_json.hpp"
#include "game/content/game_sounds.hpp"
#include "game/core/layers.hpp"

using nlohmann::json;

namespace {

constexpr std::pair<std::string_view, int> layer_names[] = {
    {"Default", Layers::Default},
    {"Player", Layers::Player},
    {"Environment", Layers::Environment},
    {"Enemy", Layers::Enemy},
};

// A kind's enum value is also its index into a surface's cue array, so a new kind needs its
// ImpactKind entry and a larger impact_kind_count as well as its name here.
constexpr std::pair<std::string_view, ImpactKind> kind_names[] = {
    {"blow", ImpactKind::blow},
    {"bullet", ImpactKind::bullet},
};

// Returns true both for a field read and for one left out, which leaves `out` untouched; false
// comes with `error` set. Since an empty name is refused, an `out` that began empty and is still
// empty means the field was absent.
bool text_field(const json& entry, const char* field, std::string& out, std::string& error) {
    if (!entry.contains(field))
        return true;
    if (!entry[field].is_string() || entry[field].get<std::string>().empty()) {
        error = std::string(field) + ": expected a name";
        return false;
    }
    out = entry[field].get<std::string>();
    return true;
}

std::optional<SurfaceRule> parse_rule(const json& entry, std::string& error) {
    if (!entry.is_object()) {
        error = "expected an object";
        return std::nullopt;
    }
    // A misspelled condition must not pass unnoticed: with "tags" for "tag", the rule would lose
    // that condition and match more objects than its author wrote.
    for (const auto& [field, value] : entry.items())
        if (field != "tag" && field != "layer" && field != "component" && field != "surface") {
            error = field + ": not a field of a rule";
            return std::nullopt;
        }
    SurfaceRule rule;
    std::string layer;
    if (!text_field(entry, "tag", rule.tag, error) ||
        !text_field(entry, "component", rule.component, error) ||
        !text_field(entry, "layer", layer, error) ||
        !text_field(entry, "surface", rule.surface, error))
        return std::nullopt;
    if (!layer.empty()) {
        for (const auto& [name, number] : layer_names)
            if (name == layer)
                rule.layer = number;
        // The layer began at -1, so a negative number here means that no listed name matched. This
        // relies on the game's layer numbers not being negative.
        if (rule.layer < 0) {
            error = "layer: '" + layer + "' is not a layer of the game";
            return std::nullopt;
        }
    }
    if (rule.surface.empty()) {
        error = "surface: missing";
        return std::nullopt;
    }
    // A rule without conditions would match every object, so no later rule and no `otherwise`
    // could be reached.
    if (rule.tag.empty() && rule.layer < 0 && rule.component.empty()) {
        error = "a rule needs a tag, a layer or a component";
        return std::nullopt;
    }
    return rule;
}

bool matches(const SurfaceRule& rule, const eng::GameObject& obj) {
    return (rule.tag.empty() || obj.tag() == rule.tag) &&
           (rule.layer < 0 || obj.layer() == rule.layer) &&
           (rule.component.empty() || obj.component_named(rule.component));
}

}  // namespace

std::string_view ImpactTable::surface_of(const eng::GameObject& struck) const {
    // Parents are the outer loop, so nearness beats rule order: if rule 1 matches only the parent
    // and rule 2 the struck object itself, rule 2 names the surface.
    for (const eng::Transform* t = &struck.transform(); t; t = t->parent())
        for (const SurfaceRule& rule : rules)
            if (matches(rule, t->game_object()))
                return rule.surface;
    return otherwise;
}

// The view points into the table's own strings, so it lasts only as long as the table stays alive
// and unchanged. A surface with no cue for this kind gives an empty view, just as an unknown
// surface does.
std::string_view ImpactTable::cue_for(ImpactKind kind, const eng::GameObject& struck) const {
    const auto it = cues.find(surface_of(struck));
    return it == cues.end() ? std::string_view() : it->second[static_cast<std::size_t>(kind)];
}

std::optional<ImpactTable> parse_impacts(const json& j, std::string& error) {
    ImpactTable table;
    if (!j.is_object() || !j.contains("impacts") || !j["impacts"].is_object()) {
        error = "impacts: expected an object of surfaces";
        return std::nullopt;
    }
    for (const auto& [surface, kinds] : j["impacts"].items()) {
        if (!kinds.is_object()) {
            error = "impacts." + surface + ": expected an object";
            return std::nullopt;
        }
        // This creates the surface even when it lists no cues, so rules may name a surface
        // authored as {} to make its hits silent.
        auto& cues = table.cues[surface];
        for (const auto& [kind_name, cue] : kinds.items()) {
            const std::string& kind = kind_name;  // a binding a lambda can capture
            const auto* named = std::find_if(std::begin(kind_names), std::end(kind_names),
                                             [&](const auto& k) { return k.first == kind; });
            if (named == std::end(kind_names)) {
                error = "impacts." + surface + "." + kind + ": not a kind of hit (blow, bullet)";
                return std::nullopt;
            }
            if (!cue.is_string()) {
                error = "impacts." + surface + "." + kind + ": expected a sound's name";
                return std::nullopt;
            }
            cues[static_cast<std::size_t>(named->second)] = cue.get<std::string>();
        }
    }
    if (!j.contains("surfaces") || !j["surfaces"].is_array()) {
        error = "surfaces: expected an array of rules";
        return std::nullopt;
    }
    for (std::size_t i = 0; i < j["surfaces"].size(); ++i) {
        std::string why;
        std::optional<SurfaceRule> rule = parse_rule(j["surfaces"][i], why);
        // The impacts are parsed before the rules so that this lookup can work. parse_rule fills
        // `why` whenever it returns nothing, so an empty `why` below also means that `rule` holds
        // a value.
        if (rule && !table.cues.contains(rule->surface))
            why = "surface: '" + rule->surface + "' is not one of the impacts";
        if (!why.empty()) {
            error = "surfaces[" + std::to_string(i) + "]: " + why;
            return std::nullopt;
        }
        table.rules.push_back(std::move(*rule));
    }
    if (!text_field(j, "otherwise", table.otherwise, error))
        return std::nullopt;
    // text_field accepts an absent field, so this lookup is what catches a missing `otherwise`.
    if (!table.cues.contains(table.otherwise)) {
        error = "otherwise: expected one of the impacts' surfaces";
        return std::nullopt;
    }
    return table;
}

const ImpactTable& impact_table() {
    // The outcome is kept for the whole run, failure included: a refused file is logged once and
    // not tried again. Reading and parsing share `damage`, so the log gives the reason of
    // whichever step failed.
    static const ImpactTable table = [] {
        std::string damage;
        const std::optional<json> j = read_authored_json("audio/impacts", "impacts", false, damage);
        std::optional<ImpactTable> t = j ? parse_impacts(*j, damage) : std::nullopt;
        if (!t) {
            eng::log::errorf("Sound data audio/impacts.json refused ({}): hits sound of nothing",
                             damage);
            return ImpactTable{};
        }
        return std::move(*t);
    }();
    return table;
}

void play_impact(ImpactKind kind, const eng::GameObject& struck, const eng::Vector3& at) {
    const std::string_view cue = impact_table().cue_for(kind, struck);
    if (!cue.empty())
        play_effect_at(cue, at);
}
