/*
 * Keeps typed preferences in memory and stores them as one JSON file. The first get, set or save
 * loads the file; changes then stay in values_ until save writes the whole map. If the file exists
 * but cannot be read, out_of_reach_ is set and changes are recorded in changes_ and cleared_ as
 * well, so that a later save can read the file again and lay them over its entries. Entries that
 * read from a damaged file are kept, and the file itself is handed to keep_damaged_file.
 */
#include "engine/platform/prefs.hpp"

#include <cmath>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/platform/data_folder.hpp"
#include "engine/platform/file_io.hpp"
#include "engine/platform/json_nesting.hpp"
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

// Wants exactly one member whose value fits its type name: {"int": 1.5}, {"int": "1"} and an
// object with two members all give nothing.
std::optional<Prefs::Value> from_json(const nlohmann::json& j) {
    if (!j.is_object() || j.size() != 1)
        return std::nullopt;
    const std::string& type = j.begin().key();
    const nlohmann::json& v = j.begin().value();
    if (type == "int" && v.is_number_integer()) {
        constexpr auto lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
        // The parser holds non-negative integers as unsigned and negative ones as signed, so each
        // is compared in its own type. Without the check 4294967297 would narrow to 1.
        if (v.is_number_unsigned() ? v.get<std::uint64_t>() > std::uint64_t{hi}
                                   : v.get<std::int64_t>() < lo || v.get<std::int64_t>() > hi)
            return std::nullopt;
        return v.get<int>();
    }
    // Whole numbers are accepted too, so {"float": 1} reads as 1.0.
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

// Worked out at each call, so an object without a path of its own follows a later set_data_folder.
std::filesystem::path Prefs::file() const {
    return file_.empty() ? data_folder() / "prefs.json" : file_;
}

void Prefs::ensure_loaded() {
    if (!loaded_)
        load();
}

void Prefs::load() {
    // Set before anything else because the save below calls ensure_loaded, which would otherwise
    // start loading again without end.
    loaded_ = true;
    values_.clear();
    const std::filesystem::path path = file();
    remove_stale_temporaries(path);
    FileRead read = read_file(path, max_data_file_bytes);
    // From here on put, delete_key and delete_all also record what they do, for read_again to
    // replay.
    if (read.failure == ReadFailure::unreadable) {
        // Not replaced: the file may be fine and only out of reach for now.
        out_of_reach_ = true;
        log::errorf(
            "Could not read the preferences file: saving them is off until it can be read, "
            "playing on without them --> {}",
            path.string());
        return;
    }
    if (read.failure == ReadFailure::absent)
        return;
    // The known values go back into a sound file at once, so the damage is reported once.
    if (!take_entries(path, read) && !values_.empty())
        save();
}

// Adds the entries of a file already read to values_; true when nothing was wrong with it. Both
// callers empty values_ first, which matters because emplace would keep a value already there.
bool Prefs::take_entries(const std::filesystem::path& path, const FileRead& read) {
    std::string problem;
    std::size_t bad = 0;
    nlohmann::json doc;
    // Tested first because such a read comes with empty text, which would otherwise be reported as
    // invalid JSON.
    if (read.failure == ReadFailure::too_large) {
        problem = fmt::format("it is larger than {} bytes", max_data_file_bytes);
    } else if (json_nested_deeper_than(read.text)) {
        problem = fmt::format("it nests deeper than {} levels", max_json_nesting);
    } else if (doc = nlohmann::json::parse(read.text, nullptr, false); doc.is_discarded()) {
        // Parsing runs with exceptions off, so bad text, an empty file included, comes back as a
        // discarded value.
        problem = "it is not valid JSON";
    } else if (!doc.is_object()) {
        problem = "it is not a JSON object";
    } else {
        // Entries that read keep their values; each one that does not is dropped by itself.
        for (const auto& [key, j] : doc.items()) {
            std::optional<Value> v = from_json(j);
            if (!v) {
                // Only the first bad entry is named; with three of them the message ends in ", and
                // 2 more".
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
        return true;
    log::warningf("Preferences file {} is damaged ({}); keeping the {} entries that read",
                  path.string(), problem, values_.size());
    keep_damaged_file(path, "preferences file");
    return false;
}

// Rebuilds values_ from the file plus this session's changes. save needs this before it writes,
// since writing values_ alone would lose the entries that could not be read at load.
bool Prefs::read_again() {
    const std::filesystem::path path = file();
    FileRead read = read_file(path, max_data_file_bytes);
    if (read.failure == ReadFailure::unreadable)
        return false;
    out_of_reach_ = false;
    values_.clear();
    if (read.failure != ReadFailure::absent) {  // gone: nothing left to protect
        log::warningf(
            "The preferences file can be read again: this session's changes are laid over its "
            "entries --> {}",
            path.string());
        take_entries(path, read);
    }
    // Goes before the changes: delete_all empties changes_, so whatever is in it now was made
    // after the wipe.
    if (cleared_)
        values_.clear();
    // If the file holds a=1 and b=2, and the session set a to 5 and deleted b, only a=5 is left.
    for (auto& [key, change] : changes_) {
        if (change)
            values_[key] = std::move(*change);
        else
            values_.erase(key);
    }
    changes_.clear();
    cleared_ = false;
    return true;
}

// Changes not yet saved are dropped too; the next access loads the file again.
void Prefs::unload() {
    values_.clear();
    loaded_ = false;
    out_of_reach_ = false;
    changes_.clear();
    cleared_ = false;
}

// A value stored as another type counts as missing and is not converted: after set_int of 1,
// get_float returns its fallback.
template <class T>
T Prefs::get(const std::string& key, T fallback) {
    ensure_loaded();
    auto it = values_.find(key);
    if (it == values_.end())
        return fallback;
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

void Prefs::put(const std::string& key, Value value) {
    ensure_loaded();
    // Copied here first, since value is moved from on the next step.
    if (out_of_reach_)
        changes_[key] = value;
    values_[key] = std::move(value);
}

void Prefs::set_int(const std::string& key, int value) {
    put(key, value);
}

void Prefs::set_float(const std::string& key, float value) {
    // JSON cannot spell infinity or NaN. The dump would write null, and the next load would take
    // the entry for a malformed one.
    if (!std::isfinite(value)) {
        log::errorf("Preference \"{}\" not set: {} is not a finite number", key, value);
        return;
    }
    put(key, value);
}

void Prefs::set_string(const std::string& key, const std::string& value) {
    put(key, value);
}

bool Prefs::has_key(const std::string& key) {
    ensure_loaded();
    return values_.count(key) != 0;
}

void Prefs::delete_key(const std::string& key) {
    ensure_loaded();
    // An empty optional records the deletion; without it read_again would bring the key back from
    // the file.
    if (out_of_reach_)
        changes_[key] = std::nullopt;
    values_.erase(key);
}

void Prefs::delete_all() {
    ensure_loaded();
    // Earlier changes no longer matter after a wipe, and cleared_ tells read_again to drop the
    // file's entries as well.
    if (out_of_reach_) {
        changes_.clear();
        cleared_ = true;
    }
    values_.clear();
}

bool Prefs::save() {
    ensure_loaded();
    // While the file still cannot be read, nothing is written and the recorded changes wait for
    // the next save.
    if (out_of_reach_ && !read_again())
        return false;
    // Made an object explicitly: with no preferences a default value would be written as null,
    // which take_entries reports as damage.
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
