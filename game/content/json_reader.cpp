/*
 * Checks and converts the fields of one JSON object. Accessors fetch a field through at(), test
 * its type and range, and throw Malformed with the field's path on the first mismatch. Nested
 * readers extend that path, so a message deep in an entry still says where it arose.
 */
#include "game/content/json_reader.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <fmt/format.h>

using nlohmann::json;

// Keeps a reference to the JSON, not a copy, so the document must outlive the reader and all
// readers made from it.
JsonReader::JsonReader(const json& j, std::string path, std::string root)
    : j_(j), path_(std::move(path)), root_(std::move(root)) {
    if (!j_.is_object())
        fail("expected an object");
}

// A field holding null counts as present and is returned; only an absent key throws.
const json& JsonReader::at(const char* key) const {
    auto it = j_.find(key);
    if (it == j_.end())
        throw Malformed("missing field " + name(key));
    return *it;
}

bool JsonReader::boolean(const char* key) const {
    const json& v = at(key);
    if (!v.is_boolean())
        field_fail(key, "expected true or false");
    return v.get<bool>();
}

// A number written with a fraction, such as 2.0, is refused. Unsigned values are compared with the
// int maximum before the signed cast, so 5000000000 is refused by the first test and the cast
// cannot overflow.
int JsonReader::integer(const char* key, int min) const {
    const json& v = at(key);
    // Non-negative numbers read as unsigned: their lower bound matters too when `min` is above 0.
    if (!v.is_number_integer() ||
        (v.is_number_unsigned() ? v.get<std::uint64_t>() > std::numeric_limits<int>::max() ||
                                      static_cast<std::int64_t>(v.get<std::uint64_t>()) < min
                                : v.get<std::int64_t>() < min ||
                                      v.get<std::int64_t>() > std::numeric_limits<int>::max()))
        field_fail(key, min == std::numeric_limits<int>::min()
                            ? std::string("expected an integer")
                            : "expected a whole number of " + std::to_string(min) + " or more");
    return v.get<int>();
}

float JsonReader::number(const char* key, float min, float max) const {
    const json& v = at(key);
    if (!v.is_number())
        field_fail(key, "expected a number");
    // Compared as a double before narrowing, so 1e39 is refused instead of becoming infinity as a
    // float. Both bounds are inclusive.
    const double d = v.get<double>();
    if (!std::isfinite(d) || d < min || d > max)
        field_fail(key, fmt::format("expected a number from {} to {}", min, max));
    return static_cast<float>(d);
}

std::string JsonReader::string(const char* key) const {
    const json& v = at(key);
    if (!v.is_string())
        field_fail(key, "expected a string");
    return v.get<std::string>();
}

eng::Color JsonReader::color(const char* key) const {
    std::optional<eng::Color> c = eng::Color::from_hex(string(key));
    if (!c)
        field_fail(key, "expected \"#RRGGBB\" or \"#RRGGBBAA\"");
    return *c;
}

eng::Vector3 JsonReader::read_vector(const json& v, const std::string& where) {
    if (!v.is_array() || v.size() != 3 ||
        !std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_number(); }))
        throw Malformed(where + ": expected an array of 3 numbers");
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

void JsonReader::fail(const std::string& what) const {
    throw Malformed((path_.empty() ? root_ : path_) + ": " + what);
}

void JsonReader::field_fail(const char* key, const std::string& what) const {
    throw Malformed(name(key) + ": " + what);
}
