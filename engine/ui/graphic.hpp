#pragma once
// Base of the visible interface elements (text, image): a colour, whether the pointer can hit
// it, and the rectangle and canvas it is drawn in.
#include "engine/core/behaviour.hpp"
#include "engine/math/color.hpp"

namespace eng {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
    ENG_COMPONENT(Graphic)
    static void describe(ClassDescriber& d);

    void awake() override;

    Color color = colors::white;
    bool raycast_target = true;

    // The object's rectangle (null, with an error log at awake, when it has none).
    RectTransform* rect_transform() const;
    // The nearest canvas above (or on) the object.
    Canvas* canvas() const;
    // color with the alpha of the canvas groups above.
    Color drawn_color() const;

  protected:
    Graphic() = default;
};

}  // namespace eng
