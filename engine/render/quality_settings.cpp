/*
 * Resolves one quality level for the whole process from three optional sources kept in a
 * function-local static, and maps a level to a fixed profile. Readers call level() again whenever
 * they need it, so a change takes effect at their next call and nothing is pushed to them. The
 * preferences are read lazily, by the first level() call that no override answers, and the result
 * is cached. The shared state has no lock, so calls must not race.
 */
#include "engine/render/quality_settings.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "engine/platform/log.hpp"
#include "engine/platform/prefs.hpp"

namespace eng {
namespace {

constexpr const char* pref_key = "QualityLevel";

struct State {
    std::optional<QualityLevel> override_level;
    std::optional<QualityLevel> renderer_default;
    std::optional<QualityLevel> stored;
    // Tells "not read yet" from "read, but absent or out of range": both leave stored empty, and
    // without the flag each fallback to the default would read the preferences again and repeat
    // the warning.
    bool stored_read = false;
};

State& state() {
    static State s;
    return s;
}

std::optional<QualityLevel> read_stored() {
    Prefs& prefs = Prefs::global();
    if (!prefs.has_key(pref_key))
        return std::nullopt;
    const int v = prefs.get_int(pref_key, -1);
    if (v < 0 || v > 2) {
        log::warningf(
            "Preferences: {} is {}, not 0 (low), 1 (medium) or 2 (high); using the "
            "default",
            pref_key, v);
        return std::nullopt;
    }
    // The range check above matters beyond this cast: profile() and current_name() index
    // three-element tables with the level unchecked.
    return static_cast<QualityLevel>(v);
}

}  // namespace

QualityLevel QualitySettings::level() {
    State& s = state();
    if (s.override_level)
        return *s.override_level;
    if (!s.stored_read) {
        s.stored = read_stored();
        s.stored_read = true;
    }
    if (s.stored)
        return *s.stored;
    return s.renderer_default.value_or(QualityLevel::medium);
}

void QualitySettings::set_level(QualityLevel level) {
    State& s = state();
    s.stored = level;
    // Counts as a read, so level() does not replace the new choice with a fetched one. Dropping
    // the override then lets the choice win even in a run that began with one.
    s.stored_read = true;
    s.override_level.reset();
    Prefs::global().set_int(pref_key, static_cast<int>(level));
    Prefs::global().save();
}

void QualitySettings::override_level(std::optional<QualityLevel> level) {
    state().override_level = level;
}

bool QualitySettings::is_software_renderer(std::string_view gl_renderer) {
    std::string lower(gl_renderer);
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char may hold.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (std::string_view soft : {"llvmpipe", "softpipe", "swrast", "swiftshader", "software"})
        if (lower.find(soft) != std::string::npos)
            return true;
    return false;
}

void QualitySettings::set_default_for_renderer(std::string_view gl_renderer) {
    state().renderer_default =
        is_software_renderer(gl_renderer) ? QualityLevel::low : QualityLevel::high;
}

const QualityProfile& QualitySettings::profile(QualityLevel level) {
    // Rows follow the enum's values, so medium (1) picks the second: shadow map on, 1024 texels
    // over 30 metres, no multisampling.
    static const std::array<QualityProfile, 3> profiles = {{
        {false, false, 0, 0.0f, 0, true},
        {false, true, 1024, 30.0f, 0, false},
        {true, true, 2048, 50.0f, 4, false},
    }};
    return profiles[static_cast<std::size_t>(level)];
}

std::optional<QualityLevel> QualitySettings::parse(std::string_view name) {
    // Matching is case-sensitive: "low" parses, while the display form "Low" gives nullopt.
    for (QualityLevel l : {QualityLevel::low, QualityLevel::medium, QualityLevel::high})
        if (name == QualitySettings::name(l))
            return l;
    return std::nullopt;
}

std::string_view QualitySettings::name(QualityLevel level) {
    switch (level) {
        case QualityLevel::low:
            return "low";
        case QualityLevel::medium:
            return "medium";
        case QualityLevel::high:
            return "high";
    }
    // Reached only by a value outside the enumerators.
    return "medium";
}

const std::vector<std::string>& QualitySettings::names() {
    static const std::vector<std::string> levels = {"Low", "Medium", "High"};
    return levels;
}

const std::string& QualitySettings::current_name() {
    return names()[static_cast<std::size_t>(level())];
}

void QualitySettings::reset() {
    state() = {};
}

}  // namespace eng
