/*
 * Reads the town's districts from the authored levels JSON into one list kept for the life of the
 * process, and finds them by name. The first call of town_districts() runs load(), which hands
 * each entry to parse_district() and keeps the good ones in their authored order. A malformed
 * entry is skipped, while a refused document leaves the list empty.
 */
#include "game/content/districts.hpp"

#include <cmath>
#include <set>

#include "engine/platform/log.hpp"
#include "game/content/authored_json.hpp"
#include "game/content/json_reader.hpp"

using nlohmann::json;

namespace {

constexpr const char* districts_file = "levels/districts";

std::vector<AuthoredDistrict> load() {
    std::vector<AuthoredDistrict> out;
    std::string damage;
    const std::optional<json> j = read_authored_json(districts_file, "districts", true, damage);
    if (!j) {
        eng::log::errorf("Districts {}.json refused ({}): the levels play without them",
                         districts_file, damage);
        return out;
    }
    const json& list = (*j)["districts"];
    std::set<std::string> names;
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string error;
        std::optional<AuthoredDistrict> d = parse_district(list[i], error);
        // The name is claimed after a successful parse, so a malformed entry does not use it up
        // and the first good one keeps it. On a repeat `d` still holds a district, which is why
        // the next test looks at `error` as well.
        if (d && !names.insert(d->name).second)
            error = "name: \"" + d->name + "\" is given twice";
        if (!error.empty() || !d) {
            eng::log::errorf("Districts {}.json entry {} refused: {}", districts_file, i, error);
            continue;
        }
        out.push_back(std::move(*d));
    }
    return out;
}

}  // namespace

std::optional<AuthoredDistrict> parse_district(const json& entry, std::string& error) {
    try {
        const JsonReader r(entry, "", "district");
        AuthoredDistrict d;
        d.name = r.string("name");
        const json& c = r.at("centre");
        // The type and size are tested first: || stops at the first failure, so c[0] and c[1] are
        // not read from anything but a pair.
        if (!c.is_array() || c.size() != 2 || !c[0].is_number() || !c[1].is_number() ||
            !std::isfinite(c[0].get<double>()) || !std::isfinite(c[1].get<double>()))
            r.field_fail("centre", "expected [x, z]");
        d.centre = {c[0].get<float>(), c[1].get<float>()};
        r.each("parts", [&](const JsonReader& p) {
            DistrictPart part{read_prop(p)};
            if (p.has("solid"))
                part.solid = p.boolean("solid");
            d.parts.push_back(std::move(part));
        });
        return d;
    } catch (const Malformed& e) {
        error = e.what();
        return std::nullopt;
    }
}

const std::vector<AuthoredDistrict>& town_districts() {
    static const std::vector<AuthoredDistrict> districts = load();
    return districts;
}

// The pointer leads into the static list, which does not change once loaded, so it stays good
// after the call.
const AuthoredDistrict* district_named(const std::string& name) {
    for (const AuthoredDistrict& d : town_districts())
        if (d.name == name)
            return &d;
    static std::set<std::string> reported;
    if (reported.insert(name).second)
        eng::log::errorf("Districts {}.json has no district \"{}\"", districts_file, name);
    return nullptr;
}
