#pragma once
// Routes pointer and touch input to the interface. The topmost element under the pointer that
// is a raycast target takes it (canvas sort order, then hierarchy order; elements under a canvas
// group that does not block raycasts are passed through); the first pointer handler on that
// element's object or above it gets the press, the drags and the release, and a click when the
// release is over the same handler. A control that is not interactable ignores what it gets,
// but still keeps the pointer from the elements beneath it.
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/math/vector.hpp"
#include "engine/ui/pointer.hpp"

namespace eng {

class Component;
class Dropdown;
class GameObject;
class Graphic;

class EventSystem {
  public:
    // The current world's.
    static EventSystem& current();

    // Raycast targets under a screen point, topmost first.
    std::vector<Graphic*> raycast_all(const Vector2& screen_point) const;
    Graphic* raycast(const Vector2& screen_point) const;
    bool is_over_ui(const Vector2& screen_point) const;
    // Whether a pointer is held on the interface (the game ignores it then).
    bool is_pointer_held_on_ui(int pointer_id) const;

    void pointer_down(int pointer_id, const Vector2& screen_point);
    void pointer_move(int pointer_id, const Vector2& screen_point);
    void pointer_up(int pointer_id, const Vector2& screen_point);
    // A press and release at one point.
    void click(const Vector2& screen_point, int pointer_id = 0);

  private:
    struct Press {
        int pointer_id;
        Ref<Component> handler;  // may be empty: the press landed on a plain element
        Vector2 position;
    };
    // The handler for a point: an open dropdown's list first, then the raycast.
    Component* handler_at(const Vector2& p, bool& over_ui) const;
    Press* find_press(int pointer_id);
    Dropdown* open_list() const;

    std::vector<Press> presses_;
    Ref<Dropdown> open_dropdown_;
};

}  // namespace eng
