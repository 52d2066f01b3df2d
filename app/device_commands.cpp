/*
 * Turns driver requests into events on the window's queue and runs one frame so they are handled
 * before the reply goes out. Each handler checks its arguments, pushes its events in order and
 * answers with an empty object. Any failure is thrown as a DriverError.
 */
#include "app/device_commands.hpp"

#include <string>

#include "engine/driver/driver.hpp"
#include "engine/platform/sdl/window.hpp"

namespace {

using nlohmann::json;

// The first allowed entry is also the default, so the order of the list matters and it must not be
// empty: a "key" request without an action is a "press". Any other name is refused.
std::string action_arg(const json& args, std::initializer_list<const char*> allowed) {
    const std::string action = eng::has_arg(args, "action") ? eng::string_arg(args, "action")
                                                            : std::string(*allowed.begin());
    for (const char* a : allowed)
        if (action == a)
            return action;
    throw eng::DriverError("argument 'action' \"" + action + "\" is not one of this command's");
}

// The error is taken by reference because callers pass the same string to the push call in the
// first argument. It is read only here in the body, after the push has filled it.
void check(bool pushed, const std::string& error) {
    if (!pushed)
        throw eng::DriverError(error);
}

}  // namespace

// The handlers keep the raw pointer, so the window has to stay alive as long as the commands can
// be called.
void register_device_commands(eng::Window* window) {
    if (window == nullptr) {
        for (const char* name : {"pointer", "key"})
            eng::Driver::register_unavailable(name, "the game runs without a window");
        return;
    }
    // {"cmd":"pointer","x":..,"y":.., "action":"click"|"down"|"up"|"move", "button":"left"|"right"}
    // at a point in screen pixels (origin bottom-left, as the "ui" command's rectangles); one
    // frame runs so the game sees it.
    eng::Driver::register_command("pointer", [window](const json& args) {
        const eng::Vector2 p{static_cast<float>(eng::number_arg(args, "x")),
                             static_cast<float>(eng::number_arg(args, "y"))};
        const std::string action = action_arg(args, {"click", "down", "up", "move"});
        // Action and button are both checked before the first event is pushed, so a malformed
        // request leaves nothing in the window's queue.
        const std::string button =
            eng::has_arg(args, "button") ? eng::string_arg(args, "button") : std::string("left");
        if (button != "left" && button != "right")
            throw eng::DriverError("argument 'button' must be \"left\" or \"right\"");
        const bool right = button == "right";
        std::string error;
        // The pointer moves first for every action, so a press or release lands at the requested
        // point and not where the pointer was before. A "move" ends with this.
        check(window->push_mouse_motion(p, error), error);
        // A "click" passes both this test and the next, which gives a press followed by a release.
        if (action == "click" || action == "down")
            check(window->push_mouse_button(p, true, right, error), error);
        if (action == "click" || action == "up")
            check(window->push_mouse_button(p, false, right, error), error);
        eng::Driver::run_frame();
        return json::object();
    });
    // {"cmd":"key","key":"Escape","action":"press"|"down"|"up"}: a key by the game's name for it;
    // a press goes down and up within one frame.
    eng::Driver::register_command("key", [window](const json& args) {
        const std::string key = eng::string_arg(args, "key");
        const std::string action = action_arg(args, {"press", "down", "up"});
        std::string error;
        // The tests exclude the opposite action, so "press" passes both and sends down, then up.
        if (action != "up")
            check(window->push_key(key, true, error), error);
        if (action != "down")
            check(window->push_key(key, false, error), error);
        eng::Driver::run_frame();
        return json::object();
    });
}
