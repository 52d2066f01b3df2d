/*
 * Converts described fields to and from JSON, with the FieldCodec specialisation picked at compile
 * time from the field's type. The getters and setters built by ClassDescriber call to_json and
 * from_json; the latter returns an empty string on success or an error text, and writes its target
 * only once the checks have passed. Vectors of values delegate to their element's codec and
 * rotations to the Vector3 one. References travel as object paths, which a live LookupRoots can
 * direct to a chosen set of roots first.
 */
#pragma once
// JSON forms of described field types. Other modules add specialisations for their own types.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/class_info.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/rotation.hpp"

namespace eng {

class GameObject;
// "Root/Child" path of an object for the inspector ("" for null); resolves the reverse too.
std::string inspector_path(const GameObject* obj);
GameObject* inspector_lookup(const std::string& path);
// While one lives, lookups try these roots before the loaded scenes: the references of objects
// just made from a file are written from the file's own roots, wherever those were placed.
class LookupRoots {
  public:
    // Takes effect at once and lasts until destruction. The roots are held as plain pointers, so
    // they must outlive every lookup made meanwhile.
    explicit LookupRoots(std::vector<GameObject*> roots);
    ~LookupRoots();
    // A copy's destructor would also reset the current scope, out of turn, so copying is off.
    LookupRoots(const LookupRoots&) = delete;
    LookupRoots& operator=(const LookupRoots&) = delete;

  private:
    friend GameObject* inspector_lookup(const std::string& path);
    std::vector<GameObject*> roots_;
    // The scope that was current before this one, null for the outermost; the destructor makes it
    // current again.
    const LookupRoots* outer_;
};
// The object a component belongs to, without including the component header here.
GameObject* owner_of(const Component* c);
// Null when `obj` is null or has no live component of exactly this class name. A component of a
// derived class carries its own name and does not match.
Component* first_component_named(GameObject* obj, std::string_view type_name);

// Whether a JSON number converts to a float without becoming infinite (1e39 does not).
inline bool fits_float(const nlohmann::json& j) {
    if (!j.is_number())
        return false;
    // Integers need no range check: the largest 64-bit one is about 1.8e19, far below the float
    // limit near 3.4e38.
    if (!j.is_number_float())
        return true;
    const double d = j.get<double>();
    return std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max();
}

template <class T>
requires std::is_arithmetic_v<T>
struct FieldCodec<T> {
    static nlohmann::json to_json(const T& v) { return v; }
    static std::string from_json(const nlohmann::json& j, T& out) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!j.is_boolean())
                return "expected a boolean";
        } else {
            if (!j.is_number())
                return "expected a number";
            if constexpr (std::is_integral_v<T>) {
                // Must come before get<T>, which converts without checking the range: 300 for an
                // 8-bit unsigned field is refused here instead of becoming 44.
                if (!fits(j))
                    return "out of range";
            } else if constexpr (std::is_same_v<T, float>) {
                if (!fits_float(j))
                    return "out of range";
            }
        }
        out = j.get<T>();
        return {};
    }

  private:
    // Whether the number converts to T without wrapping (max + 1 is exact as a double).
    static bool fits(const nlohmann::json& j) {
        using limits = std::numeric_limits<T>;
        constexpr std::uint64_t max = limits::max();
        if (j.is_number_unsigned())
            return j.get<std::uint64_t>() <= max;
        if (j.is_number_integer()) {
            const std::int64_t v = j.get<std::int64_t>();
            // Only a non-negative value may be cast to unsigned, since -1 would turn into a huge
            // number. For an unsigned T the lower limit is 0, so negatives are refused.
            return v >= 0 ? static_cast<std::uint64_t>(v) <= max : v >= std::int64_t{limits::min()};
        }
        // Fractions are accepted when the truncated value fits: for int, 2147483647.5 is below
        // 2147483648.0 and is stored as 2147483647, while 2147483648.0 is refused. NaN fails both
        // comparisons.
        const double d = j.get<double>();
        return d >= static_cast<double>(limits::min()) && d < static_cast<double>(max) + 1.0;
    }
};

template <class T>
requires std::is_enum_v<T>
struct FieldCodec<T> {
    static nlohmann::json to_json(const T& v) { return static_cast<int>(v); }
    static std::string from_json(const nlohmann::json& j, T& out) {
        int value = 0;
        // Stricter than the plain number codec: 2.0 counts as a float in JSON and is refused here,
        // although an int field would take it.
        if (!j.is_number_integer())
            return "expected an integer";
        if (!FieldCodec<int>::from_json(j, value).empty())
            return "out of range";
        out = static_cast<T>(value);
        return {};
    }
};

template <>
struct FieldCodec<std::string> {
    static nlohmann::json to_json(const std::string& v) { return v; }
    static std::string from_json(const nlohmann::json& j, std::string& out) {
        if (!j.is_string())
            return "expected a string";
        out = j.get<std::string>();
        return {};
    }
};

// Shared by the vector types; V only needs operator[] over N floats.
template <int N>
struct FloatArrayCodec {
    template <class V>
    static nlohmann::json to_json(const V& v) {
        nlohmann::json a = nlohmann::json::array();
        for (int i = 0; i < N; ++i)
            a.push_back(v[i]);
        return a;
    }
    template <class V>
    static std::string from_json(const nlohmann::json& j, V& out) {
        if (!j.is_array() || j.size() != N)
            return "expected an array of " + std::to_string(N);
        // Checks every element before the second loop writes any, so a bad third number leaves the
        // first two of the target unchanged.
        for (int i = 0; i < N; ++i) {
            if (!j[i].is_number())
                return "expected numbers";
            if (!fits_float(j[i]))
                return "element " + std::to_string(i) + " out of range";
        }
        for (int i = 0; i < N; ++i)
            out[i] = j[i].get<float>();
        return {};
    }
};

template <>
struct FieldCodec<Vector2> : FloatArrayCodec<2> {};
template <>
struct FieldCodec<Vector3> : FloatArrayCodec<3> {};
template <>
struct FieldCodec<Vector4> : FloatArrayCodec<4> {};

// Rotations read and write as Euler angles in degrees.
template <>
struct FieldCodec<Quaternion> {
    static nlohmann::json to_json(const Quaternion& q) {
        return FieldCodec<Vector3>::to_json(to_euler(q));
    }
    static std::string from_json(const nlohmann::json& j, Quaternion& out) {
        Vector3 e;
        std::string err = FieldCodec<Vector3>::from_json(j, e);
        // A bad array leaves the old rotation in place; the error text is the one from the Vector3
        // codec.
        if (err.empty())
            out = euler(e);
        return err;
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static nlohmann::json to_json(const std::vector<T>& v) {
        nlohmann::json a = nlohmann::json::array();
        for (const T& x : v)
            a.push_back(FieldCodec<T>::to_json(x));
        return a;
    }
    static std::string from_json(const nlohmann::json& j, std::vector<T>& out) {
        if (!j.is_array())
            return "expected an array";
        // Parsing into a separate list keeps the old one whole if an element fails. Error texts
        // nest: a string at index 2 of a list of ints gives "element 2: expected a number".
        std::vector<T> parsed(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            std::string err = FieldCodec<T>::from_json(j[i], parsed[i]);
            if (!err.empty())
                return "element " + std::to_string(i) + ": " + err;
        }
        out = std::move(parsed);
        return {};
    }
};

// References read as the path of the object (null when empty) and are set from a path.
template <class T>
struct FieldCodec<Ref<T>> {
    static nlohmann::json to_json(const Ref<T>& r) {
        T* t = r.get();
        if (!t)
            return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            return inspector_path(t);
        } else {
            // A component is written as its owner's path alone. Its class is not stored; reading
            // recovers it from T.
            return inspector_path(owner_of(t));
        }
    }
    static std::string from_json(const nlohmann::json& j, Ref<T>& out) {
        if (j.is_null()) {
            out.reset();
            return {};
        }
        if (!j.is_string())
            return "expected an object path or null";
        GameObject* obj = inspector_lookup(j.get<std::string>());
        if (!obj)
            return "no object at " + j.get<std::string>();
        if constexpr (std::is_same_v<T, GameObject>) {
            out = obj;
        } else {
            Component* c = first_component_named(obj, T::type_name);
            if (!c)
                return "no " + std::string(T::type_name) + " on " + j.get<std::string>();
            // No runtime cast is needed, because the component was matched by T's own type_name.
            out = static_cast<T*>(c);
        }
        return {};
    }
};

}  // namespace eng
