#pragma once
// The rectangle of a user interface object, placed inside its parent's rectangle: anchors are
// fractions of the parent (min bottom-left, max top-right), the pivot a fraction of its own size,
// the anchored position the pivot's offset from the anchor point and the size delta what is
// added to the anchors' span. It sits beside the object's Transform, whose local scale (x, y)
// scales the rectangle about its pivot. Screen rectangles are in pixels, origin bottom-left.
#include <array>
#include <string>

#include "engine/core/component.hpp"
#include "engine/math/rect.hpp"

namespace eng {

class GameObject;

class RectTransform final : public Component {
    ENG_COMPONENT(RectTransform)
    static void describe(ClassDescriber& d);

    Vector2 anchor_min{0.5f, 0.5f};
    Vector2 anchor_max{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchored_position{0.0f};
    Vector2 size_delta{100.0f, 100.0f};

    // Anchors on the parent's corners and no margins.
    void stretch_to_parent();
    // Anchors and pivot at one point of the parent with a fixed size.
    void place(const Vector2& anchor, const Vector2& position, const Vector2& size);

    // Own rectangle in reference units, relative to the pivot.
    Rect rect() const;
    // On the screen, in pixels, through the chain of parents up to the canvas.
    Rect screen_rect() const;
    // Corners on the screen: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector2, 4> screen_corners() const;
    bool contains_screen_point(const Vector2& p) const { return screen_rect().contains(p); }

    // The rectangle of the parent, or null at a root.
    RectTransform* parent_rect() const;

    struct Frame {
        Vector2 origin{0.0f};  // the pivot on the screen
        Vector2 scale{1.0f};   // reference units to pixels
        Rect rect;             // own rectangle relative to the pivot, in reference units
    };
    Frame frame() const;
};

// A new object with a RectTransform (the way user interface objects are made).
GameObject* create_ui_object(std::string name, GameObject* parent = nullptr);

}  // namespace eng
