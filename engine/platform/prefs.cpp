/*
 * Keeps typed preferences in a map that is filled from a JSON file on first use and written back
 * as a whole. Every access by key passes through ensure_loaded(), which reads the file once until
 * unload() is called. Loading checks each entry by itself, sets a damaged file aside and saves
 * what could be read. Setters and deletions touch only the map, so their changes reach the disk
 * with the next save().
 */
#include "engine/platform/prefs.hpp"

#include <cmath>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/platform/data_folder.hpp"
#include "engine/platform/file_io.hpp"
#include "engine/platform/log.hpp"

namespace eng {
namespace {

// File form: {"key": {"int": 1}, "other": {"float": 0.5}, "name": {"string": "x"}}. The type is
// spelled out because JSON numbers do not say whether 1 was an int or a float.
nlohmann::json to_json(const Prefs::Value& v) {
    if (const int* i = std::get_if<int>(&v))
        return {{"int", *i}};
    if (const float* f = std::get_if<float>(&v))
        return {{"float", *f}};
    return {{"string", std::get<std::string>(v)}};
}

std::optional<Prefs::Value> from_json(const nlohmann::json& j) {
    // Exactly one type tag is allowed, so {"int": 1, "float": 1.0} is malformed instead of
    // ambiguous.
    if (!j.is_object() || j.size() != 1)
        return std::nullopt;
    const std::string& type = j.begin().key();
    const nlohmann::json& v = j.begin().value();
    if (type == "int" && v.is_number_integer()) {
        constexpr auto lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
        // The parser stores non-negative integers as unsigned and negative ones as signed, so each
        // kind is compared in its own type. With a 32-bit int, 3000000000 is refused on the
        // unsigned side and -3000000000 on the signed side; neither wraps.
        if (v.is_number_unsigned() ? v.get<std::uint64_t>() > std::uint64_t{hi}
                                   : v.get<std::int64_t>() < lo || v.get<std::int64_t>() > hi)
            return std::nullopt;
        return v.get<int>();
    }
    if (type == "float" && v.is_number()) {
        // Checked before narrowing: a double beyond the float range does not convert.
        const double d = v.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
            return std::nullopt;
        return static_cast<float>(d);
    }
    if (type == "string" && v.is_string())
        return v.get<std::string>();
    return std::nullopt;
}

}  // namespace

Prefs::Prefs(std::filesystem::path file) : file_(std::move(file)) {}

Prefs& Prefs::global() {
    static Prefs prefs;
    return prefs;
}

std::filesystem::path Prefs::file() const {
    // Worked out on each call when no file was given, so a default store follows the data folder
    // as it is at that moment.
    return file_.empty() ? data_folder() / "prefs.json" : file_;
}

void Prefs::ensure_loaded() {
    if (!loaded_)
        load();
}

void Prefs::load() {
    // Set before any work, because the save() at the end calls ensure_loaded() again and would
    // otherwise start a second load.
    loaded_ = true;
    values_.clear();
    std::filesystem::path path = file();
    std::optional<std::string> text = read_text(path);
    // A missing or unreadable file leaves an empty store that counts as loaded; it is not tried
    // again until unload().
    if (!text)
        return;
    // The last argument turns exceptions off: bad text gives a discarded value, which is tested
    // below.
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    std::string problem;
    std::size_t bad = 0;
    if (doc.is_discarded()) {
        problem = "it is not valid JSON";
    } else if (!doc.is_object()) {
        problem = "it is not a JSON object";
    } else {
        // Entries that read keep their values; each one that does not is dropped by itself.
        for (const auto& [key, j] : doc.items()) {
            std::optional<Value> v = from_json(j);
            if (!v) {
                // Only the first bad entry is named; the rest are counted. Three bad entries read
                // as the first one's name followed by ", and 2 more".
                if (bad++ == 0)
                    problem = "the entry \"" + key + "\" is malformed";
                continue;
            }
            values_.emplace(key, std::move(*v));
        }
        if (bad > 1)
            problem += fmt::format(", and {} more", bad - 1);
    }
    if (problem.empty())
        return;
    log::warningf("Preferences file {} is damaged ({}); keeping the {} entries that read",
                  path.string(), problem, values_.size());
    // Must come before the save, which writes to the same path: the other order would move the
    // fresh file away and lose the damaged one.
    keep_damaged_file(path, "preferences file");
    // The known values go back into a sound file at once, so the damage is reported once.
    if (!values_.empty())
        save();
}

void Prefs::unload() {
    values_.clear();
    loaded_ = false;
}

template <class T>
T Prefs::get(const std::string& key, T fallback) {
    ensure_loaded();
    auto it = values_.find(key);
    if (it == values_.end())
        return fallback;
    // The stored type must match exactly: get_float() on an entry saved as an int gives the
    // fallback, not a converted number.
    const T* v = std::get_if<T>(&it->second);
    return v ? *v : fallback;
}

int Prefs::get_int(const std::string& key, int fallback) {
    return get(key, fallback);
}

float Prefs::get_float(const std::string& key, float fallback) {
    return get(key, fallback);
}

std::string Prefs::get_string(const std::string& key, const std::string& fallback) {
    return get(key, fallback);
}

void Prefs::set_int(const std::string& key, int value) {
    ensure_loaded();
    // Assigning replaces the type as well as the value, so a key that held a string becomes an
    // int.
    values_[key] = value;
}

void Prefs::set_float(const std::string& key, float value) {
    // JSON has no form for infinity or NaN, so such a value could not be read back.
    if (!std::isfinite(value)) {
        log::errorf("Preference \"{}\" not set: {} is not a finite number", key, value);
        return;
    }
    ensure_loaded();
    values_[key] = value;
}

void Prefs::set_string(const std::string& key, const std::string& value) {
    ensure_loaded();
    values_[key] = value;
}

bool Prefs::has_key(const std::string& key) {
    ensure_loaded();
    return values_.count(key) != 0;
}

void Prefs::delete_key(const std::string& key) {
    ensure_loaded();
    values_.erase(key);
}

void Prefs::delete_all() {
    // Loading first matters even though everything is cleared: otherwise the next access would
    // read the file and bring the old entries back.
    ensure_loaded();
    values_.clear();
}

bool Prefs::save() {
    // Without this, saving an unused store would replace the file with an empty object.
    ensure_loaded();
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, v] : values_)
        doc[key] = to_json(v);
    // Invalid UTF-8 in a key or string is replaced rather than making the dump throw.
    return write_text_atomic(
        file(), doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

std::vector<Prefs::Entry> Prefs::entries() {
    ensure_loaded();
    std::vector<Entry> out;
    out.reserve(values_.size());
    for (const auto& [key, v] : values_)
        out.push_back({key, v});
    return out;
}

}  // namespace eng
