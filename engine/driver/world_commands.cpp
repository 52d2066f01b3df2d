/*
 * Handlers for driver commands that steer and report on the running game, each taking JSON
 * arguments and answering with JSON. They share no state of their own: they work on the current
 * world, the clock, the input store, the preferences and the log. Only `load` and `step` run
 * frames here, so a change made by `input`, `clock` or `instantiate` is followed by a frame when
 * one of those is called. A bad argument is refused with a DriverError, which the checks here
 * raise before the change is made.
 */
#include "engine/driver/world_commands.hpp"

#include <cmath>

#include "engine/core/clock.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/driver/driver.hpp"
#include "engine/driver/object_commands.hpp"
#include "engine/input/input.hpp"
#include "engine/math/rotation.hpp"
#include "engine/platform/application.hpp"
#include "engine/platform/log.hpp"
#include "engine/platform/prefs.hpp"

namespace eng {
namespace {

using nlohmann::json;

// Shared by `time` and `step`, so the answer to a step already holds the time after its last
// frame.
json time_answer() {
    return {{"frame", Time::frame_count()},
            {"time", Time::time()},
            {"unscaled_time", Time::unscaled_time()},
            {"time_scale", Time::time_scale()}};
}

json scene_answer() {
    Scene& s = World::current().active_scene();
    return {{"scene", s.name()}, {"build_index", s.build_index()}};
}

// The answer is read after one frame has run in the new scene, so it names whichever scene is
// active by then, even if that frame switched scenes.
json load(const json& args) {
    World& world = World::current();
    std::string name;
    // An integer is taken as a build index, where an empty name means no such scene; anything
    // else, a missing argument included, goes to string_arg as a name.
    if (has_arg(args, "scene") && args["scene"].is_number_integer()) {
        name = world.scene_name_for_index(args["scene"].get<int>());
        if (name.empty())
            throw DriverError("no scene has build index " + args["scene"].dump());
    } else {
        name = string_arg(args, "scene");
        if (!world.has_scene(name))
            throw DriverError("unknown scene '" + name + "'");
    }
    world.load_scene_now(name);
    Driver::run_frame();
    return scene_answer();
}

// Frame counts as large as an integer argument may be (exact in a double).
constexpr double max_step_frames = 9.0e15;

// With neither argument the answer is one frame; an explicit zero gives none.
std::int64_t frames_to_step(const json& args) {
    bool frames = has_arg(args, "frames"), seconds = has_arg(args, "seconds");
    if (frames && seconds)
        throw DriverError("give either 'frames' or 'seconds', not both");
    if (seconds) {
        double s = number_arg(args, "seconds");
        // The range is tested on the quotient before rounding, because llround has no defined
        // result for a value its return type cannot hold.
        if (!std::isfinite(s) || s < 0.0 || s / TimeState::fixed_delta > max_step_frames)
            throw DriverError("argument 'seconds' must be zero or more and fit a frame count");
        // Rounds to the nearest whole frame: a quotient of 2.6 gives 3 frames, and 0.4 gives none.
        return std::llround(s / TimeState::fixed_delta);
    }
    if (!frames)
        return 1;
    std::int64_t n = int_arg(args, "frames");
    if (n < 0)
        throw DriverError("argument 'frames' must be zero or more");
    return n;
}

json step(const json& args) {
    std::int64_t n = frames_to_step(args);
    // The quit request is tested before each frame, so a long step ends early once the game asks
    // to quit, and the answer shows the frame reached.
    for (std::int64_t i = 0; i < n && !Application::quit_requested(); ++i)
        Driver::run_frame();
    return time_answer();
}

// With no argument this only reads the clock; `now` wins when both are given.
json clock(const json& args) {
    if (has_arg(args, "now")) {
        std::string text = string_arg(args, "now");
        auto when = DateTime::parse_iso(text);
        if (!when)
            throw DriverError(
                "argument 'now' must be a local date-time like 2026-01-01T12:00:00, "
                "not '" +
                text + "'");
        Clock::set(*when);
    } else if (has_arg(args, "advance_seconds")) {
        double s = number_arg(args, "advance_seconds");
        // The target is worked out first, so a refused advance leaves the clock untouched. A
        // negative advance is accepted while the target stays in range. NaN would pass both
        // comparisons, hence the isfinite test.
        const double target = static_cast<double>(Clock::now().seconds()) + s;
        if (!std::isfinite(s) || target < 0.0 ||
            target > static_cast<double>(DateTime::latest().seconds()))
            throw DriverError(
                "argument 'advance_seconds' must keep the clock within years 1 to "
                "9999");
        // Pins a clock that is not yet virtual to its present reading, so the advance counts from
        // there.
        if (!Clock::is_virtual())
            Clock::use_virtual(Clock::now());
        Clock::advance(s);
    }
    return {{"now", Clock::now().to_iso()}};
}

// Sets one control per call, the first found of axis, button and key. The value stays until
// another call changes it, so letting go of a button takes a second call with `down` false.
json input(const json& args) {
    Input& in = Input::current();
    if (has_arg(args, "axis")) {
        in.set_axis(string_arg(args, "axis"), float_arg(args, "value"));
    } else if (has_arg(args, "button")) {
        in.set_button(string_arg(args, "button"), bool_arg(args, "down"));
    } else if (has_arg(args, "key")) {
        in.set_key(string_arg(args, "key"), bool_arg(args, "down"));
    } else {
        throw DriverError("give 'axis' and 'value', 'button' and 'down', or 'key' and 'down'");
    }
    return {};
}

json prefs(const json&) {
    json out = json::object();
    // The generic visitor stores each value under its own JSON type instead of turning them all
    // into text.
    for (const Prefs::Entry& e : Prefs::global().entries())
        std::visit([&](const auto& v) { out[e.key] = v; }, e.value);
    return {{"prefs", std::move(out)}};
}

json logs(const json& args) {
    std::int64_t since = has_arg(args, "since") ? int_arg(args, "since") : 0;
    // Must come before the cast below, where -1 would wrap to the largest unsigned value.
    if (since < 0)
        throw DriverError("argument 'since' must be zero or more");
    json lines = json::array();
    for (const log::Line& l : log::lines_since(static_cast<std::uint64_t>(since)))
        lines.push_back({{"seq", l.seq}, {"level", log::level_name(l.level)}, {"text", l.text}});
    return {{"lines", std::move(lines)}};
}

// A registered template placed in the active scene (for a test's props: a target, a pickup).
json instantiate_prefab(const json& args) {
    const std::string prefab = string_arg(args, "prefab");
    World& world = World::current();
    if (!world.has_prefab(prefab))
        throw DriverError("no prefab named '" + prefab + "'");
    // A malformed position or rotation throws while the arguments are built, before anything is
    // placed.
    GameObject* obj = world.instantiate(prefab, vector3_arg(args, "position"),
                                        euler(vector3_arg(args, "rotation")));
    if (!obj)
        throw DriverError("prefab '" + prefab + "' built nothing");
    return {{"object", object_summary(*obj)}};
}

}  // namespace

void register_world_commands() {
    Driver::register_command("instantiate", instantiate_prefab);
    Driver::register_command("load", load);
    Driver::register_command("scene", [](const json&) { return scene_answer(); });
    Driver::register_command("step", step);
    Driver::register_command("time", [](const json&) { return time_answer(); });
    Driver::register_command("clock", clock);
    Driver::register_command("input", input);
    Driver::register_command("prefs", prefs);
    Driver::register_command("logs", logs);
    Driver::register_command("quit", [](const json&) {
        Application::quit();
        return json::object();
    });
}

}  // namespace eng
