/*
 * Turns one line of JSON into one line of answer through a map from command names to handlers that
 * the whole process shares. handle_line parses the line, calls the handler with the parsed object
 * and wraps what it returns, or the error it throws, with the caller's id. The engine's own
 * commands are put in when the map is first used through Driver. The argument readers throw
 * DriverError, which handle_line turns into the error answer.
 */
#include "engine/driver/driver.hpp"

#include <charconv>
#include <cmath>
#include <map>

#include "engine/core/field_codec.hpp"
#include "engine/core/world.hpp"
#include "engine/driver/object_commands.hpp"
#include "engine/driver/state_hash.hpp"
#include "engine/driver/ui_commands.hpp"
#include "engine/driver/world_commands.hpp"
#include "engine/platform/json_nesting.hpp"

namespace eng {
namespace {

using nlohmann::json;

std::map<std::string, Driver::Handler, std::less<>>& registry() {
    static std::map<std::string, Driver::Handler, std::less<>> r;
    return r;
}

// The engine's own commands are there before anyone adds or replaces one.
void ensure_engine_commands() {
    static bool done = false;
    if (done)
        return;
    // Set before the calls, because register_object_commands comes back here through
    // register_command and would otherwise recurse without end.
    done = true;
    register_world_commands();
    register_object_commands();
    register_ui_commands();
    register_hash_command();
}

Driver::FrameRunner& frame_runner() {
    static Driver::FrameRunner runner;
    return runner;
}

// An indent of -1 keeps the answer on one line, and replace puts a substitute character for
// invalid UTF-8 where dump would otherwise throw.
std::string dump(const json& j) {
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string error_answer(const std::string& error, const json* id) {
    json body = {{"error", error}};
    if (id)
        body["id"] = *id;
    // Cutting the opening brace lets ok stand first: {"error":"x"} becomes
    // {"ok":false,"error":"x"}.
    return "{\"ok\":false," + dump(body).substr(1);
}

std::string ok_answer(json body, const json* id) {
    if (body.is_null())
        body = json::object();
    if (!body.is_object())
        body = {{"result", std::move(body)}};
    // ok is written by hand in front, so one from the handler would give the key twice.
    body.erase("ok");
    if (id)
        body["id"] = *id;
    tidy_floats(body);
    std::string rest = dump(body);
    // An empty object needs its own form, since the joined text would end in a comma and a brace.
    return rest == "{}" ? "{\"ok\":true}" : "{\"ok\":true," + rest.substr(1);
}

const json& require(const json& args, const char* key) {
    auto it = args.find(key);
    if (it == args.end())
        throw DriverError(std::string("missing argument '") + key + "'");
    return *it;
}

[[noreturn]] void wrong_type(const char* key, const char* expected) {
    throw DriverError(std::string("argument '") + key + "' must be " + expected);
}

}  // namespace

// The engine's commands go in first, so that a handler given here replaces one of them instead of
// being replaced.
void Driver::register_command(std::string name, Handler handler) {
    ensure_engine_commands();
    registry()[std::move(name)] = std::move(handler);
}

void Driver::register_unavailable(std::string name, std::string reason) {
    register_command(std::move(name), [reason = std::move(reason)](const json&) -> json {
        throw DriverError(reason);
    });
}

bool Driver::has_command(std::string_view name) {
    ensure_engine_commands();
    return registry().find(name) != registry().end();
}

std::vector<std::string> Driver::command_names() {
    ensure_engine_commands();
    std::vector<std::string> names;
    for (const auto& [name, handler] : registry())
        names.push_back(name);
    return names;
}

void Driver::set_frame_runner(FrameRunner runner) {
    frame_runner() = std::move(runner);
}

void Driver::run_frame() {
    // An empty runner counts as none, so setting one brings back the default frame.
    if (frame_runner())
        frame_runner()();
    else
        World::current().frame(TimeState::fixed_delta);
}

std::string Driver::handle_line(std::string_view line) {
    ensure_engine_commands();
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.remove_suffix(1);
    if (json_nested_deeper_than(line))
        return error_answer(
            "malformed JSON: nested deeper than " + std::to_string(max_json_nesting) + " levels",
            nullptr);
    json command;
    try {
        command = json::parse(line);
    } catch (const json::exception& ex) {  // syntax errors and numbers out of range alike
        return error_answer(std::string("malformed JSON: ") + ex.what(), nullptr);
    }
    if (!command.is_object())
        return error_answer("a command must be a JSON object", nullptr);
    // Points into command, which outlives the answers below. Errors before this line carry no id.
    const json* id = command.contains("id") ? &command["id"] : nullptr;
    auto name_it = command.find("cmd");
    if (name_it == command.end() || !name_it->is_string())
        return error_answer("missing command name 'cmd'", id);
    const std::string& name = name_it->get_ref<const std::string&>();
    auto it = registry().find(name);
    if (it == registry().end())
        return error_answer("unknown command '" + name + "'", id);
    // The order of the catches matters: DriverError and json::exception both derive from
    // std::exception, so the general one must come last.
    try {
        return ok_answer(it->second(command), id);
    } catch (const DriverError& ex) {
        return error_answer(ex.what(), id);
    } catch (const json::exception& ex) {
        return error_answer(name + ": bad argument: " + ex.what(), id);
    } catch (const std::exception& ex) {
        return error_answer(name + " failed: " + ex.what(), id);
    }
}

// An explicit null counts as absent here, while string_arg, for one, rejects it as the wrong type.
bool has_arg(const json& args, const char* key) {
    auto it = args.find(key);
    return it != args.end() && !it->is_null();
}

std::string string_arg(const json& args, const char* key) {
    const json& v = require(args, key);
    if (!v.is_string())
        wrong_type(key, "a string");
    return v.get<std::string>();
}

std::int64_t int_arg(const json& args, const char* key) {
    const json& v = require(args, key);
    if (v.is_number_integer())
        return v.get<std::int64_t>();
    if (v.is_number_float()) {
        double d = v.get<double>();
        // A whole float such as 3.0 is taken as 3, and 3.5 is refused. The bound lies below 2^53,
        // up to which a double holds each integer exactly.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15)
            return static_cast<std::int64_t>(d);
    }
    wrong_type(key, "an integer");
}

double number_arg(const json& args, const char* key) {
    const json& v = require(args, key);
    if (!v.is_number())
        wrong_type(key, "a number");
    return v.get<double>();
}

float float_arg(const json& args, const char* key) {
    const json& v = require(args, key);
    if (!fits_float(v))
        wrong_type(key, "a finite number within the range of a float");
    return v.get<float>();
}

bool bool_arg(const json& args, const char* key) {
    const json& v = require(args, key);
    if (!v.is_boolean())
        wrong_type(key, "true or false");
    return v.get<bool>();
}

const json& object_arg(const json& args, const char* key) {
    const json& v = require(args, key);
    if (!v.is_object())
        wrong_type(key, "an object");
    return v;
}

void tidy_floats(json& j) {
    if (j.is_structured()) {
        for (json& child : j)
            tidy_floats(child);
        return;
    }
    if (!j.is_number_float())
        return;
    double d = j.get<double>();
    if (d == 0.0) {
        j = 0.0;  // no "-0.0" in answers
        return;
    }
    // The float 0.1f arrives as 0.10000000149011612, survives the round trip through float, prints
    // as 0.1 and is stored as the double nearest to 0.1. The double 0.1 itself differs from its
    // float and is left alone.
    auto f = static_cast<float>(d);
    if (!std::isfinite(d) || static_cast<double>(f) != d)
        return;  // not a float value: keep it as it is
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    if (ec == std::errc())
        j = std::strtod(std::string(buf, end).c_str(), nullptr);
}

}  // namespace eng
