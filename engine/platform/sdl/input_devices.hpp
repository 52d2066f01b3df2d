#pragma once
// The physical devices behind the virtual input store and the UI pointer: keyboard and mouse,
// game controllers (SDL's controller mapping) and touch. Keyboard: WASD and the arrows give
// "Horizontal" and "Vertical", space "Jump", J (and the left button off the UI) "FireBullets"
// and "Fire1", every key its raw name ("C" crouches, "Escape" is the device back key). A drag
// that starts off the UI gives "Mouse X" and "Mouse Y". Controllers: left stick moves, right
// stick looks, A jumps, X and the right trigger fire, B crouches, Back is the back key.
// Each source writes a value only when its own contribution changes, so on-screen controls
// writing the same names are not overwritten by an idle keyboard.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/math/vector.hpp"

union SDL_Event;
typedef struct _SDL_GameController SDL_GameController;

namespace eng {

// Key names as the game reads them: "A".."Z", "Alpha0".."Alpha9", "Space", "Escape",
// "Return", "LeftArrow", "F12", ... (others: SDL's name without spaces).
std::string key_name(std::int32_t sdl_keycode);

class InputDevices {
  public:
    InputDevices() = default;
    ~InputDevices();
    InputDevices(const InputDevices&) = delete;
    InputDevices& operator=(const InputDevices&) = delete;

    // Window points to drawable pixels, and the drawable size (for flipping y).
    void set_surface(float pixels_per_point_x, float pixels_per_point_y, int width, int height);
    void handle(const SDL_Event& e);
    // After the frame's events: the combined axes and buttons into the store.
    void end_events();
    // Focus lost: everything released.
    void release_all();

    // Degrees-ish per pixel of drag, as a look axis expects.
    static constexpr float drag_sensitivity = 0.1f;
    static constexpr float stick_dead_zone = 0.2f;
    static constexpr float stick_look_speed = 2.5f;

  private:
    Vector2 to_screen(float x_points, float y_points) const;
    void pointer_down(int id, const Vector2& p);
    void pointer_move(int id, const Vector2& p, const Vector2& delta);
    void pointer_up(int id, const Vector2& p);
    void write_axis(std::string_view name, float value);
    void write_button(std::string_view name, bool down);
    bool key_held(std::int32_t keycode) const { return keys_.count(keycode) != 0; }
    int touch_pointer(std::int64_t finger, bool create);

    float scale_x_ = 1.0f, scale_y_ = 1.0f;
    int width_ = 1, height_ = 1;
    std::set<std::int32_t> keys_;
    bool mouse_fire_ = false;
    // Pointers whose press landed off the UI: their moves drag the look axes.
    std::set<int> dragging_;
    Vector2 drag_{0.0f};
    std::map<std::int64_t, int> fingers_;  // touch finger -> pointer id
    std::map<std::int32_t, SDL_GameController*> controllers_;
    std::map<std::string, float, std::less<>> written_axes_;
    std::map<std::string, bool, std::less<>> written_buttons_;
};

}  // namespace eng
