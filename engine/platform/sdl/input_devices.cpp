/*
 * Translates SDL events into the engine's input, UI pointers and ad overlay. handle() takes one
 * event at a time: keys and pointers are passed on at once, while drags and the mouse fire state
 * gather in members. end_events() then publishes what was gathered and polls the controllers, so
 * it belongs after a frame's last event. While an ad is showing, new presses and back keys go to
 * it, and a back press it took stays hidden from the game until released.
 */
#include "engine/platform/sdl/input_devices.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/sdk/ad_sdk.hpp"
#include "engine/ui/event_system.hpp"

namespace eng {

namespace {

float stick(SDL_GameController* c, SDL_GameControllerAxis axis) {
    // SDL's axis runs from -32768 to 32767, so full negative comes out slightly beyond -1; the
    // min() below trims it.
    const float v = static_cast<float>(SDL_GameControllerGetAxis(c, axis)) / 32767.0f;
    if (std::abs(v) < InputDevices::stick_dead_zone)
        return 0.0f;
    // Rescaled so the stick starts from 0 at the edge of the dead zone.
    const float s =
        (std::abs(v) - InputDevices::stick_dead_zone) / (1.0f - InputDevices::stick_dead_zone);
    // The sign is put back after working on the size. With a dead zone of 0.2, an axis at -0.6
    // gives (0.6 - 0.2) / 0.8 = 0.5, so -0.5.
    return std::copysign(std::min(s, 1.0f), v);
}

bool pressed(SDL_GameController* c, SDL_GameControllerButton b) {
    return SDL_GameControllerGetButton(c, b) != 0;
}

// The ad SDK of the current world when it has an ad on screen.
AdSdk* ad_on_screen() {
    World* world = World::current_or_null();
    AdSdk* sdk = world ? world->find_system<AdSdk>() : nullptr;
    // A non-null result therefore means both that the SDK exists and that an ad is up.
    return sdk && sdk->showing() ? sdk : nullptr;
}

bool is_back_key(std::int32_t k) {
    return k == SDLK_ESCAPE || k == SDLK_AC_BACK;
}

}  // namespace

std::string key_name(std::int32_t k) {
    // SDL's letter codes are consecutive, so the offset from SDLK_a gives the capital letter;
    // digits work the same way and 7 becomes "Alpha7".
    if (k >= SDLK_a && k <= SDLK_z)
        return std::string(1, static_cast<char>('A' + (k - SDLK_a)));
    if (k >= SDLK_0 && k <= SDLK_9)
        return "Alpha" + std::string(1, static_cast<char>('0' + (k - SDLK_0)));
    switch (k) {
        case SDLK_SPACE:
            return "Space";
        case SDLK_ESCAPE:
            return "Escape";
        case SDLK_AC_BACK:
            return "Escape";  // a device's back key reads as Escape
        case SDLK_RETURN:
            return "Return";
        case SDLK_LEFT:
            return "LeftArrow";
        case SDLK_RIGHT:
            return "RightArrow";
        case SDLK_UP:
            return "UpArrow";
        case SDLK_DOWN:
            return "DownArrow";
        case SDLK_LSHIFT:
            return "LeftShift";
        case SDLK_RSHIFT:
            return "RightShift";
        case SDLK_LCTRL:
            return "LeftControl";
        case SDLK_RCTRL:
            return "RightControl";
        case SDLK_TAB:
            return "Tab";
        case SDLK_BACKSPACE:
            return "Backspace";
        default:
            break;
    }
    std::string name = SDL_GetKeyName(k);
    // SDL's own names may contain spaces: "Keypad 5" becomes "Keypad5".
    std::erase(name, ' ');
    return name;
}

std::int32_t key_code(std::string_view name) {
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z')
        return SDLK_a + (name[0] - 'A');
    if (name.size() == 6 && name.starts_with("Alpha") && name[5] >= '0' && name[5] <= '9')
        return SDLK_0 + (name[5] - '0');
    // Compares against key_name() so the two directions cannot drift apart. The device back key is
    // left out, so "Escape" gives SDLK_ESCAPE.
    for (std::int32_t k :
         {SDLK_SPACE, SDLK_ESCAPE, SDLK_RETURN, SDLK_LEFT, SDLK_RIGHT, SDLK_UP, SDLK_DOWN,
          SDLK_LSHIFT, SDLK_RSHIFT, SDLK_LCTRL, SDLK_RCTRL, SDLK_TAB, SDLK_BACKSPACE})
        if (key_name(k) == name)
            return k;
    return SDL_GetKeyFromName(std::string(name).c_str());
}

InputDevices::~InputDevices() {
    // The handles are owned here, so this object must be destroyed while SDL's controller support
    // is still running.
    for (auto& [id, c] : controllers_)
        SDL_GameControllerClose(c);
}

void InputDevices::set_surface(float sx, float sy, int width, int height) {
    scale_x_ = sx;
    scale_y_ = sy;
    // Kept at 1 or more because end_events() divides by the width, and a minimised window may
    // report 0.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

Vector2 InputDevices::to_screen(float x, float y) const {
    // Scales from event units to screen units and turns y over. With a height of 720 and a scale
    // of 2, an event y of 100 gives 720 - 200 = 520.
    return {x * scale_x_, static_cast<float>(height_) - y * scale_y_};
}

int InputDevices::touch_pointer(std::int64_t finger, bool create) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end())
        return it->second;
    // Only a finger going down gets an id. A move or release of an unknown finger gives -1, and
    // handle() ignores it.
    if (!create)
        return -1;
    // The lowest pointer id no finger holds.
    int id = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(),
                       [&](const auto& f) { return f.second == id; }))
        ++id;
    fingers_[finger] = id;
    return id;
}

void InputDevices::pointer_down(int id, const Vector2& p) {
    // The ad takes the whole press: the UI never sees it and no drag begins.
    if (AdSdk* ads = ad_on_screen()) {
        ads->overlay_pointer_down(id, p);
        return;
    }
    EventSystem& ui = EventSystem::current();
    ui.pointer_down(id, p);
    // Asked only after the UI has had the press, since the answer depends on what it caught. A
    // press the UI did not take becomes a drag for looking around.
    if (!ui.is_pointer_held_on_ui(id))
        dragging_.insert(id);
}

void InputDevices::pointer_move(int id, const Vector2& p, const Vector2& delta, bool finger) {
    EventSystem::current().pointer_move(id, p);
    // A finger looks only during its own drag; the mouse also looks while the right button is
    // held, even with no drag.
    const bool looks = dragging_.count(id) != 0 || (!finger && id == 0 && right_look_);
    // Finger and mouse movement go into separate totals, which end_events() reports through
    // different calls.
    if (looks)
        (finger ? touch_drag_ : drag_) += delta;
}

void InputDevices::pointer_up(int id, const Vector2& p) {
    // A press begun before an ad came up ends without a click (the UI is blocked meanwhile).
    EventSystem::current().pointer_up(id, p);
    dragging_.erase(id);
    // The release is passed on whether or not an ad is showing now.
    if (World* world = World::current_or_null())
        if (AdSdk* ads = world->find_system<AdSdk>())
            ads->overlay_pointer_up(id, p);
}

void InputDevices::handle(const SDL_Event& e) {
    Input& input = Input::current();
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            // Auto-repeat would otherwise look like a series of new presses.
            if (down && e.key.repeat != 0)
                break;
            const std::int32_t k = e.key.keysym.sym;
            if (down && is_back_key(k)) {
                if (AdSdk* ads = ad_on_screen()) {
                    ads->overlay_back();
                    // Remembered so that the matching release is swallowed too, even if the ad has
                    // closed by then.
                    keys_for_ad_.insert(k);
                    break;
                }
            }
            // Only a press the ad took is swallowed. A key pressed before the ad appeared still
            // reports its release, so it does not stay stuck down.
            if (!down && keys_for_ad_.erase(k) != 0)
                break;
            if (down)
                keys_.insert(e.key.keysym.sym);
            else
                keys_.erase(e.key.keysym.sym);
            input.set_key(key_name(e.key.keysym.sym), down);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL can send mouse events made from touches; the finger events below already cover
            // those.
            if (e.button.which == SDL_TOUCH_MOUSEID)
                break;
            if (e.button.button == SDL_BUTTON_RIGHT) {
                // Releasing the button always ends the look, and a press during an ad does not
                // start one.
                right_look_ = e.type == SDL_MOUSEBUTTONDOWN && !ad_on_screen();
                break;
            }
            if (e.button.button != SDL_BUTTON_LEFT)
                break;
            const Vector2 p =
                to_screen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                pointer_down(0, p);
                // Pointer 0 is in the drag set only when neither an ad nor the UI took the press,
                // so clicking a button does not also fire.
                mouse_fire_ = dragging_.count(0) != 0;
            } else {
                pointer_up(0, p);
                mouse_fire_ = false;
            }
            break;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID)
                break;
            const Vector2 p =
                to_screen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            // Screen +y is up, SDL's is down.
            pointer_move(0, p,
                         {static_cast<float>(e.motion.xrel) * scale_x_,
                          -static_cast<float>(e.motion.yrel) * scale_y_});
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions run from 0 to 1 with y downwards, so they are multiplied by the
            // surface size, not the event scale. At a height of 800, y = 0.25 gives 600.
            const Vector2 p{e.tfinger.x * static_cast<float>(width_),
                            (1.0f - e.tfinger.y) * static_cast<float>(height_)};
            const int id = touch_pointer(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0)
                break;
            if (e.type == SDL_FINGERDOWN) {
                pointer_down(id, p);
            } else if (e.type == SDL_FINGERMOTION) {
                pointer_move(id, p,
                             {e.tfinger.dx * static_cast<float>(width_),
                              -e.tfinger.dy * static_cast<float>(height_)},
                             true);
            } else {
                pointer_up(id, p);
                // Freed only after the release has been delivered, so the id cannot pass to
                // another finger before that.
                fingers_.erase(e.tfinger.fingerId);
            }
            break;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            // For an added device "which" is a device index, while a removal carries the instance
            // id. The map is therefore keyed by the instance id.
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
                const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
                // The controller may be announced twice. SDL counts opens, so closing the extra
                // one leaves the stored handle valid.
                if (controllers_.count(id) != 0)
                    SDL_GameControllerClose(c);
                else
                    controllers_[id] = c;
            }
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = controllers_.find(e.cdevice.which);
            if (it != controllers_.end()) {
                SDL_GameControllerClose(it->second);
                controllers_.erase(it);
            }
            break;
        }
        default:
            break;
    }
}

namespace {

// A controller's inputs by the names the bindings use, 0..1.
void read_pad(SDL_GameController* c, std::map<std::string, float, std::less<>>& into) {
    auto button = [&](const char* name, SDL_GameControllerButton b) {
        float& v = into[name];
        // The largest value wins, so several controllers act as one: a button counts as down while
        // it is down on any of them.
        v = std::max(v, pressed(c, b) ? 1.0f : 0.0f);
    };
    auto half = [&](const char* name, float value) {
        float& v = into[name];
        // Negative values become 0, which splits an axis into two one-way inputs. A ly of -0.5
        // gives LeftStickUp 0.5 and LeftStickDown 0.
        v = std::max(v, std::max(value, 0.0f));
    };
    button("A", SDL_CONTROLLER_BUTTON_A);
    button("B", SDL_CONTROLLER_BUTTON_B);
    button("X", SDL_CONTROLLER_BUTTON_X);
    button("Y", SDL_CONTROLLER_BUTTON_Y);
    button("Back", SDL_CONTROLLER_BUTTON_BACK);
    button("Start", SDL_CONTROLLER_BUTTON_START);
    button("LeftStick", SDL_CONTROLLER_BUTTON_LEFTSTICK);
    button("RightStick", SDL_CONTROLLER_BUTTON_RIGHTSTICK);
    button("LeftShoulder", SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    button("RightShoulder", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    button("DPadUp", SDL_CONTROLLER_BUTTON_DPAD_UP);
    button("DPadDown", SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    button("DPadLeft", SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    button("DPadRight", SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    auto trigger = [&](SDL_GameControllerAxis a) {
        // Triggers rest at 0 and only go up, so no dead zone is applied.
        return static_cast<float>(SDL_GameControllerGetAxis(c, a)) / 32767.0f;
    };
    half("LeftTrigger", trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT));
    half("RightTrigger", trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
    // The sticks' y grows downwards.
    const float lx = stick(c, SDL_CONTROLLER_AXIS_LEFTX), ly = stick(c, SDL_CONTROLLER_AXIS_LEFTY);
    const float rx = stick(c, SDL_CONTROLLER_AXIS_RIGHTX),
                ry = stick(c, SDL_CONTROLLER_AXIS_RIGHTY);
    half("LeftStickUp", -ly);
    half("LeftStickDown", ly);
    half("LeftStickLeft", -lx);
    half("LeftStickRight", lx);
    half("RightStickUp", -ry);
    half("RightStickDown", ry);
    half("RightStickLeft", -rx);
    half("RightStickRight", rx);
}

}  // namespace

void InputDevices::end_events() {
    Input& input = Input::current();
    // Drags in screen widths, both ways, so a drag's length means the same along either axis.
    if (drag_ != Vector2{0.0f}) {
        // On a surface 1000 wide, a drag of 100 gives 0.1 in either direction.
        input.add_drag("Mouse X", drag_.x / static_cast<float>(width_));
        input.add_drag("Mouse Y", drag_.y / static_cast<float>(width_));
    }
    // Totals start again from zero, so each movement is reported once.
    drag_ = Vector2{0.0f};
    if (touch_drag_ != Vector2{0.0f}) {
        input.add_touch_drag("Mouse X", touch_drag_.x / static_cast<float>(width_));
        input.add_touch_drag("Mouse Y", touch_drag_.y / static_cast<float>(width_));
    }
    touch_drag_ = Vector2{0.0f};
    // Sent only on a change. A press and release between two calls leave both flags equal, so
    // nothing is sent.
    if (mouse_fire_ != mouse_fire_written_) {
        mouse_fire_written_ = mouse_fire_;
        input.set_key("Mouse0", mouse_fire_);
    }
    // Starts empty each time, so with no controller connected every input reads 0 and held ones
    // are let go.
    std::map<std::string, float, std::less<>> pad;
    for (const auto& [id, c] : controllers_)
        read_pad(c, pad);
    // A press of B or Back while an ad is up is the ad's until it is let go.
    const bool b_down = pad["B"] > 0.5f, back_down = pad["Back"] > 0.5f;
    // Compares with the previous call, so holding the button sends the ad one back, not one per
    // frame.
    const bool b_pressed = b_down && !pad_b_was_, back_pressed = back_down && !pad_back_was_;
    pad_b_was_ = b_down;
    pad_back_was_ = back_down;
    if (b_pressed || back_pressed) {
        if (AdSdk* ads = ad_on_screen()) {
            ads->overlay_back();
            pad_b_for_ad_ = pad_b_for_ad_ || b_pressed;
            pad_back_for_ad_ = pad_back_for_ad_ || back_pressed;
        }
    }
    // The claim lasts only while the button is down. It outlives the ad, so the press that closed
    // it does not reach the game afterwards.
    pad_b_for_ad_ = pad_b_for_ad_ && b_down;
    pad_back_for_ad_ = pad_back_for_ad_ && back_down;
    // Zeroed before the values are written below, which is what hides the button from the
    // bindings.
    if (pad_b_for_ad_)
        pad["B"] = 0.0f;
    if (pad_back_for_ad_)
        pad["Back"] = 0.0f;
    for (const std::string& name : pad_input_names()) {
        const float v = pad[name];
        auto it = written_pad_.find(name);
        // Unchanged values are skipped; the first pass writes every name, since the map is still
        // empty.
        if (it != written_pad_.end() && it->second == v)
            continue;
        written_pad_[name] = v;
        input.set_pad_input(name, v);
    }
    // A controller's Back is the device back key.
    if (!controllers_.empty()) {
        // The keyboard's Escape is counted in, so letting go of the pad's Back does not report
        // Escape as up while the key is still held.
        const bool back_key = pad["Back"] > 0.5f || key_held(SDLK_ESCAPE);
        if (back_key != back_key_written_) {
            back_key_written_ = back_key;
            input.set_key("Escape", back_key);
        }
    }
}

void InputDevices::release_all() {
    // Forgets held state and pending drags on this side, to match the reset of Input at the end.
    // Open controllers and finger ids are kept, because the devices are still there.
    keys_.clear();
    mouse_fire_ = false;
    right_look_ = false;
    keys_for_ad_.clear();
    dragging_.clear();
    drag_ = Vector2{0.0f};
    touch_drag_ = Vector2{0.0f};
    // Emptied so that the next end_events() writes every pad input again; otherwise a stick held
    // still would look unchanged and stay at its reset value.
    written_pad_.clear();
    mouse_fire_written_ = false;
    back_key_written_ = false;
    Input::current().reset();
}

}  // namespace eng
