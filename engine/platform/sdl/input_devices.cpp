#include "engine/platform/sdl/input_devices.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/sdk/ad_sdk.hpp"
#include "engine/ui/event_system.hpp"

namespace eng {

namespace {

float stick(SDL_GameController* c, SDL_GameControllerAxis axis) {
    const float v = static_cast<float>(SDL_GameControllerGetAxis(c, axis)) / 32767.0f;
    if (std::abs(v) < InputDevices::stick_dead_zone)
        return 0.0f;
    // Rescaled so the stick starts from 0 at the edge of the dead zone.
    const float s =
        (std::abs(v) - InputDevices::stick_dead_zone) / (1.0f - InputDevices::stick_dead_zone);
    return std::copysign(std::min(s, 1.0f), v);
}

bool pressed(SDL_GameController* c, SDL_GameControllerButton b) {
    return SDL_GameControllerGetButton(c, b) != 0;
}

// The ad SDK of the current world when it has an ad on screen.
AdSdk* ad_on_screen() {
    World* world = World::current_or_null();
    AdSdk* sdk = world ? world->find_system<AdSdk>() : nullptr;
    return sdk && sdk->showing() ? sdk : nullptr;
}

bool is_back_key(std::int32_t k) {
    return k == SDLK_ESCAPE || k == SDLK_AC_BACK;
}

}  // namespace

std::string key_name(std::int32_t k) {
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
    std::erase(name, ' ');
    return name;
}

std::int32_t key_code(std::string_view name) {
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z')
        return SDLK_a + (name[0] - 'A');
    if (name.size() == 6 && name.starts_with("Alpha") && name[5] >= '0' && name[5] <= '9')
        return SDLK_0 + (name[5] - '0');
    for (std::int32_t k :
         {SDLK_SPACE, SDLK_ESCAPE, SDLK_RETURN, SDLK_LEFT, SDLK_RIGHT, SDLK_UP, SDLK_DOWN,
          SDLK_LSHIFT, SDLK_RSHIFT, SDLK_LCTRL, SDLK_RCTRL, SDLK_TAB, SDLK_BACKSPACE})
        if (key_name(k) == name)
            return k;
    return SDL_GetKeyFromName(std::string(name).c_str());
}

InputDevices::~InputDevices() {
    for (auto& [id, c] : controllers_)
        SDL_GameControllerClose(c);
}

void InputDevices::set_surface(float sx, float sy, int width, int height) {
    scale_x_ = sx;
    scale_y_ = sy;
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

Vector2 InputDevices::to_screen(float x, float y) const {
    return {x * scale_x_, static_cast<float>(height_) - y * scale_y_};
}

int InputDevices::touch_pointer(std::int64_t finger, bool create) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end())
        return it->second;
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
    if (AdSdk* ads = ad_on_screen()) {
        ads->overlay_pointer_down(id, p);
        return;
    }
    EventSystem& ui = EventSystem::current();
    ui.pointer_down(id, p);
    if (!ui.is_pointer_held_on_ui(id))
        dragging_.insert(id);
}

void InputDevices::pointer_move(int id, const Vector2& p, const Vector2& delta) {
    EventSystem::current().pointer_move(id, p);
    if (dragging_.count(id) != 0 || (id == 0 && right_look_))
        drag_ += delta;
}

void InputDevices::pointer_up(int id, const Vector2& p) {
    // A press begun before an ad came up ends without a click (the UI is blocked meanwhile).
    EventSystem::current().pointer_up(id, p);
    dragging_.erase(id);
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
            if (down && e.key.repeat != 0)
                break;
            const std::int32_t k = e.key.keysym.sym;
            if (down && is_back_key(k)) {
                if (AdSdk* ads = ad_on_screen()) {
                    ads->overlay_back();
                    keys_for_ad_.insert(k);
                    break;
                }
            }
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
            if (e.button.which == SDL_TOUCH_MOUSEID)
                break;
            if (e.button.button == SDL_BUTTON_RIGHT) {
                right_look_ = e.type == SDL_MOUSEBUTTONDOWN && !ad_on_screen();
                break;
            }
            if (e.button.button != SDL_BUTTON_LEFT)
                break;
            const Vector2 p =
                to_screen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                pointer_down(0, p);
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
                              -e.tfinger.dy * static_cast<float>(height_)});
            } else {
                pointer_up(id, p);
                fingers_.erase(e.tfinger.fingerId);
            }
            break;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
                const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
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

void InputDevices::write_axis(std::string_view name, float value) {
    auto it = written_axes_.find(name);
    if (it != written_axes_.end() && it->second == value)
        return;
    written_axes_[std::string(name)] = value;
    Input::current().set_axis(name, value);
}

void InputDevices::write_button(std::string_view name, bool down) {
    auto it = written_buttons_.find(name);
    if (it != written_buttons_.end() && it->second == down)
        return;
    written_buttons_[std::string(name)] = down;
    Input::current().set_button(name, down);
}

void InputDevices::end_events() {
    auto held = [&](std::int32_t a, std::int32_t b) { return key_held(a) || key_held(b); };
    float h = (held(SDLK_d, SDLK_RIGHT) ? 1.0f : 0.0f) - (held(SDLK_a, SDLK_LEFT) ? 1.0f : 0.0f);
    float v = (held(SDLK_w, SDLK_UP) ? 1.0f : 0.0f) - (held(SDLK_s, SDLK_DOWN) ? 1.0f : 0.0f);
    // Drags in screen widths, both ways, so a drag's length means the same along either axis.
    if (drag_ != Vector2{0.0f}) {
        Input::current().add_drag("Mouse X", drag_.x / static_cast<float>(width_));
        Input::current().add_drag("Mouse Y", drag_.y / static_cast<float>(width_));
    }
    drag_ = Vector2{0.0f};
    Vector2 look{0.0f};
    bool jump = key_held(SDLK_SPACE);
    bool fire = key_held(SDLK_j) || mouse_fire_;
    bool crouch_pad = false;
    bool back_pad = false;
    for (const auto& [id, c] : controllers_) {
        h += stick(c, SDL_CONTROLLER_AXIS_LEFTX);
        v -= stick(c, SDL_CONTROLLER_AXIS_LEFTY);  // the stick's y grows downwards
        look.x += stick(c, SDL_CONTROLLER_AXIS_RIGHTX) * stick_look_speed;
        look.y -= stick(c, SDL_CONTROLLER_AXIS_RIGHTY) * stick_look_speed;
        jump = jump || pressed(c, SDL_CONTROLLER_BUTTON_A);
        fire = fire || pressed(c, SDL_CONTROLLER_BUTTON_X) ||
               SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > 16000;
        crouch_pad = crouch_pad || pressed(c, SDL_CONTROLLER_BUTTON_B);
        back_pad = back_pad || pressed(c, SDL_CONTROLLER_BUTTON_BACK);
    }
    // A press of B or Back while an ad is up is the ad's until it is let go.
    const bool b_pressed = crouch_pad && !pad_b_was_, back_pressed = back_pad && !pad_back_was_;
    pad_b_was_ = crouch_pad;
    pad_back_was_ = back_pad;
    if (b_pressed || back_pressed) {
        if (AdSdk* ads = ad_on_screen()) {
            ads->overlay_back();
            pad_b_for_ad_ = pad_b_for_ad_ || b_pressed;
            pad_back_for_ad_ = pad_back_for_ad_ || back_pressed;
        }
    }
    pad_b_for_ad_ = pad_b_for_ad_ && crouch_pad;
    pad_back_for_ad_ = pad_back_for_ad_ && back_pad;
    crouch_pad = crouch_pad && !pad_b_for_ad_;
    back_pad = back_pad && !pad_back_for_ad_;
    write_axis("Horizontal", std::clamp(h, -1.0f, 1.0f));
    write_axis("Vertical", std::clamp(v, -1.0f, 1.0f));
    write_axis("Mouse X", look.x);
    write_axis("Mouse Y", look.y);
    write_button("Jump", jump);
    write_button("FireBullets", fire);
    write_button("Fire1", fire);
    // Controller buttons that stand for keys; the keyboard writes its own key directly.
    if (!controllers_.empty()) {
        Input::current().set_key("C", crouch_pad || key_held(SDLK_c));
        Input::current().set_key("Escape", back_pad || key_held(SDLK_ESCAPE));
        // The fighting controls' keys: Y aims, the shoulders throw a special and the energy
        // ball, the pad's cross the missile, the attack kind, the car and the snake, the left
        // stick's press stomps.
        struct PadKey {
            SDL_GameControllerButton button;
            std::int32_t key;
            const char* name;
        };
        static constexpr PadKey pad_keys[] = {
            {SDL_CONTROLLER_BUTTON_Y, SDLK_f, "F"},
            {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDLK_q, "Q"},
            {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDLK_e, "E"},
            {SDL_CONTROLLER_BUTTON_DPAD_UP, SDLK_r, "R"},
            {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDLK_t, "T"},
            {SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDLK_v, "V"},
            {SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDLK_n, "N"},
            {SDL_CONTROLLER_BUTTON_LEFTSTICK, SDLK_g, "G"},
        };
        for (const PadKey& p : pad_keys) {
            bool down = key_held(p.key);
            for (const auto& [id, c] : controllers_)
                down = down || pressed(c, p.button);
            Input::current().set_key(p.name, down);
        }
    }
}

void InputDevices::release_all() {
    keys_.clear();
    mouse_fire_ = false;
    right_look_ = false;
    keys_for_ad_.clear();
    dragging_.clear();
    drag_ = Vector2{0.0f};
    written_axes_.clear();
    written_buttons_.clear();
    Input::current().reset();
}

}  // namespace eng
