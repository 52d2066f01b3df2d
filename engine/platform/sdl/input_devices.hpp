#pragma once
// The physical devices behind the virtual input store and the UI pointer: keyboard and mouse,
// game controllers (SDL's controller mapping) and touch. Every key is written under its raw name
// ("Escape" is the device back key), the left button pressed off the UI as "Mouse0", each
// controller input under its binding name ("A", "LeftStickUp", ...; a controller's Back is also
// the back key); the input store's bindings make the virtual buttons and axes of them. A drag
// that starts off the UI gives "Mouse X" and "Mouse Y".
// The right button held drags the view anywhere, over the controls too. Drags go to the look
// axes as screen widths (Input::add_drag). While a full-screen ad is up every press, the back
// key (Escape, a device's back key, a controller's Back) and a controller's B are the ad's.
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
// The key code of such a name; SDLK_UNKNOWN (0) when there is none.
std::int32_t key_code(std::string_view name);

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

    static constexpr float stick_dead_zone = 0.2f;
    static constexpr float stick_look_speed = 2.5f;

  private:
    Vector2 to_screen(float x_points, float y_points) const;
    void pointer_down(int id, const Vector2& p);
    void pointer_move(int id, const Vector2& p, const Vector2& delta, bool finger = false);
    void pointer_up(int id, const Vector2& p);
    bool key_held(std::int32_t keycode) const { return keys_.count(keycode) != 0; }
    int touch_pointer(std::int64_t finger, bool create);

    float scale_x_ = 1.0f, scale_y_ = 1.0f;
    int width_ = 1, height_ = 1;
    std::set<std::int32_t> keys_;
    bool mouse_fire_ = false;
    bool right_look_ = false;
    // Keys whose press an ad took; their release is the ad's too.
    std::set<std::int32_t> keys_for_ad_;
    // Controller buttons: last frame's state, and whether an ad took the press still held.
    bool pad_b_was_ = false, pad_back_was_ = false;
    bool pad_b_for_ad_ = false, pad_back_for_ad_ = false;
    // Pointers whose press landed off the UI: their moves drag the look axes (pixels).
    std::set<int> dragging_;
    Vector2 drag_{0.0f};
    Vector2 touch_drag_{0.0f};             // fingers' drags, which count by the touch look speed
    std::map<std::int64_t, int> fingers_;  // touch finger -> pointer id
    std::map<std::int32_t, SDL_GameController*> controllers_;
    std::map<std::string, float, std::less<>> written_pad_;
    bool mouse_fire_written_ = false;
    bool back_key_written_ = false;
};

}  // namespace eng
