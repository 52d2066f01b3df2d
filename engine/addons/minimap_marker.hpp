#pragma once
// An object's sign on the minimap: an icon in a colour, lying flat above the object where only
// the map's camera sees it, following the object (or, for the player, the map's target, so it
// moves to whichever form is current). Adding the component adds the marker; Hide / Show /
// DestroyItem take it off, put it back, or remove it for good, either fading over
// `fade_seconds` or at once. A marker of an inactive object is not drawn.
#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/color.hpp"
#include "engine/render/sprite.hpp"

namespace eng {

class Minimap;

class MinimapMarker : public Behaviour {
    ENG_COMPONENT(MinimapMarker)
    static void describe(ClassDescriber& d);
    // After the map has moved its camera.
    static constexpr int execution_order = 310;

    SpritePtr icon;  // null: the map's disc; a change shows from the next drawn frame
    Color color = colors::white;
    float icon_size = 0.07f;  // fraction of the map's width
    bool turns_with_object = false;
    bool follow_map_target = false;  // the player's marker
    float fade_seconds = 0.3f;

    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;
    void late_update() override;

    void show();
    void hide(bool immediate = false);
    // Removes the marker and this component.
    void destroy_item(bool immediate = false);
    void Show() { show(); }
    void Hide() { hide(false); }
    void HideNow() { hide(true); }
    void DestroyItem() { destroy_item(false); }
    void DestroyItemNow() { destroy_item(true); }

    bool shown() const { return shown_; }
    // Drawn on the map this frame (shown, or still fading out, and its object active).
    bool drawn() const;
    // The flat icon object the map's camera draws (none before the first frame).
    GameObject* icon_object() const { return quad_.get(); }

  private:
    void make_icon(const Minimap& map);
    void apply_icon();
    void finish();
    Ref<GameObject> quad_;
    SpritePtr drawn_icon_;
    bool shown_ = true;
    bool removing_ = false;
    float alpha_ = 1.0f;
};

}  // namespace eng
