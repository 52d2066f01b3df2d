#pragma once
// Reading authored JSON entries field by field: each accessor checks the field's type (and
// range) and throws Malformed naming the field by its path within the entry
// ("Objectives[2].Instruction"), so a loader can refuse the entry with that name and go on.
#include <limits>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/math/color.hpp"
#include "engine/math/vector.hpp"

struct Malformed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class JsonReader {
  public:
    // `root` names the entry itself in messages about it as a whole.
    JsonReader(const nlohmann::json& j, std::string path, std::string root = "entry");

    const nlohmann::json& at(const char* key) const;
    bool has(const char* key) const { return j_.contains(key); }
    std::string name(const char* key) const {
        return path_.empty() ? std::string(key) : path_ + "." + key;
    }

    bool boolean(const char* key) const;
    int integer(const char* key, int min = std::numeric_limits<int>::min()) const;
    float number(const char* key, float min = -std::numeric_limits<float>::max(),
                 float max = std::numeric_limits<float>::max()) const;
    // `fallback` when the field is absent.
    float number_or(const char* key, float fallback, float min = -std::numeric_limits<float>::max(),
                    float max = std::numeric_limits<float>::max()) const {
        return has(key) ? number(key, min, max) : fallback;
    }
    std::string string(const char* key) const;
    eng::Vector3 vector(const char* key) const { return read_vector(at(key), name(key)); }
    // "#RRGGBB" or "#RRGGBBAA".
    eng::Color color(const char* key) const;
    eng::Color color_or(const char* key, const eng::Color& fallback) const {
        return has(key) ? color(key) : fallback;
    }
    // Calls fn(reader) for each element of an array of objects.
    template <class Fn>
    void each(const char* key, Fn fn) const {
        const nlohmann::json& v = at(key);
        if (!v.is_array())
            field_fail(key, "expected an array");
        for (std::size_t i = 0; i < v.size(); ++i)
            fn(JsonReader(v[i], name(key) + "[" + std::to_string(i) + "]"));
    }
    JsonReader child(const char* key) const { return JsonReader(at(key), name(key)); }

    static eng::Vector3 read_vector(const nlohmann::json& v, const std::string& where);
    [[noreturn]] void field_fail(const char* key, const std::string& what) const;

  private:
    [[noreturn]] void fail(const std::string& what) const;

    const nlohmann::json& j_;
    std::string path_;
    std::string root_;
};
