#pragma once
// The interface of the current world: its canvases, the order its elements are drawn in (and hit
// in reverse), and the event system that routes the pointer.
#include <vector>

#include "engine/core/system.hpp"
#include "engine/ui/event_system.hpp"

namespace eng {

class Canvas;
class Graphic;

struct DrawItem {
    Graphic* graphic;
    int sort_order;  // of its canvas
};

class UiSystem final : public System {
  public:
    static UiSystem& current();
    static UiSystem* find();

    void add_canvas(Canvas* c);
    void remove_canvas(Canvas* c);
    // Enabled canvases on active objects, in the order they were enabled.
    const std::vector<Canvas*>& canvases() const { return canvases_; }

    // Every active, enabled element under a root canvas, back to front: canvases by sort order,
    // then hierarchy order (a later sibling is drawn over an earlier one).
    std::vector<DrawItem> draw_list() const;

    EventSystem& events() { return events_; }

  private:
    std::vector<Canvas*> canvases_;
    EventSystem events_;
};

}  // namespace eng
