/*
 * Draws a top-down map with two extra cameras: one looks down on the target, the other only clears
 * a slightly larger rectangle behind it to make the border. Both are created in awake on objects
 * of their own, then switched and destroyed along with this component. late_update copies the
 * settings and the target's position to them each frame, so edited fields take effect without
 * further calls. Markers reach the active map through current() and take their altitude, scale and
 * default icon from it.
 */
#include "engine/addons/minimap.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/math/rotation.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/color_codec.hpp"
#include "engine/render/screen.hpp"

namespace eng {

namespace {

// One slot shared by all maps: on_enable fills it only when it is empty, and on_disable empties it
// only when this map holds it, so a second map never displaces the first.
Ref<Minimap>& current_map() {
    static Ref<Minimap> map;
    return map;
}

// A white icon of `size` texels whose coverage at (x, y), both -1..1, is `inside`, with a dark
// rim so it stands out on any ground.
template <class Fn>
SpritePtr paint_icon(const char* name, Fn inside) {
    constexpr int n = 64;
    auto tex = std::make_shared<Texture>(name, n, n, Color{1.0f, 1.0f, 1.0f, 0.0f});
    tex->wrap = WrapMode::clamp;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Samples at texel centres: with n = 64, x = 0 gives -0.984 and x = 63 gives 0.984, so
            // the icon is symmetric.
            const float u = (static_cast<float>(x) + 0.5f) / n * 2.0f - 1.0f;
            const float v = (static_cast<float>(y) + 0.5f) / n * 2.0f - 1.0f;
            const float d = inside(u, v);  // > 0 inside, about the distance to the edge
            if (d <= 0.0f)
                continue;
            // The rim is the band with d under 0.12, about four texels of the 64 where d is a true
            // distance. Alpha reaches 1 at d = 0.025, less than a texel, which softens the
            // outline.
            const float rim = d < 0.12f ? 0.25f : 1.0f;
            tex->set_pixel(x, y, {rim, rim, rim, std::clamp(d * 40.0f, 0.0f, 1.0f)});
        }
    return Sprite::create(name, tex);
}

}  // namespace

void Minimap::describe(ClassDescriber& d) {
    d.field("target", &Minimap::target);
    d.field("view_size", &Minimap::view_size);
    d.field("rotate_with_target", &Minimap::rotate_with_target);
    d.field("screen_anchor", &Minimap::screen_anchor);
    d.field("offset", &Minimap::offset);
    d.field("size", &Minimap::size);
    d.field("background", &Minimap::background);
    d.field("border", &Minimap::border);
    d.field("border_width", &Minimap::border_width);
    d.field("marker_layer", &Minimap::marker_layer);
    d.field("height", &Minimap::height);
    d.op("SetTarget", &Minimap::SetTarget);
}

Minimap* Minimap::current() {
    return current_map().get();
}

Camera* Minimap::map_camera() const {
    return camera_.get();
}

// Null clears the target; the camera then stays where it last was, while its rectangle and colours
// still update.
void Minimap::SetTarget(GameObject* obj) {
    target = obj ? &obj->transform() : nullptr;
}

void Minimap::awake() {
    GameObject* cam = GameObject::create(game_object().name() + " Camera");
    camera_ = cam->add_component<Camera>();
    camera_->orthographic = true;
    camera_->clear_flags = CameraClearFlags::solid_color;
    // Parts under two pixels (a robot's limbs, a car's wheels) would only blur into what holds
    // them; markers show what the map is for.
    camera_->cull_below_pixels = 2.0f;
    // Over the main view.
    camera_->depth = 50.0f;
    // Depth 49 draws the frame before the map at 50, so the map covers all of it but the border
    // strip.
    GameObject* frame = GameObject::create(game_object().name() + " Frame");
    frame_ = frame->add_component<Camera>();
    frame_->clear_flags = CameraClearFlags::solid_color;
    frame_->culling_mask = 0;
    frame_->depth = 49.0f;
    place_camera();
}

void Minimap::on_enable() {
    if (!current_map())
        current_map() = this;
    // The cameras sit on separate objects, so they do not follow this component's state by
    // themselves.
    for (Camera* c : {camera_.get(), frame_.get()})
        if (c)
            c->set_enabled(true);
}

void Minimap::on_disable() {
    if (current_map().get() == this)
        current_map() = nullptr;
    for (Camera* c : {camera_.get(), frame_.get()})
        if (c)
            c->set_enabled(false);
}

void Minimap::on_destroy() {
    for (Camera* c : {camera_.get(), frame_.get()})
        if (c)
            destroy(&c->game_object());
}

void Minimap::late_update() {
    // Whatever camera is the main one now (a first-person view may have taken over) leaves the
    // markers to the map.
    const std::uint32_t bit = 1u << std::clamp(marker_layer, 0, 31);
    // The map's own camera is skipped, or it would lose sight of the markers if it ever became the
    // main one. This runs every frame because the main camera may change.
    if (Camera* main = Camera::main(); main && main != camera_.get())
        main->culling_mask &= ~bit;
    place_camera();
}

Rect Minimap::screen_rect() const {
    const float w = static_cast<float>(std::max(Screen::width(), 1));
    const float h = static_cast<float>(std::max(Screen::height(), 1));
    const float side = size * h;
    const float ax = screen_anchor.x * w, ay = screen_anchor.y * h;
    // An anchor in the right or upper half pushes the square back inwards. On a 1920 x 1080 screen
    // with the defaults, side is 280.8 and x is 1920 - 21.6 - 280.8 = 1617.6 pixels, returned as
    // 0.8425 of the width.
    const float x = screen_anchor.x >= 0.5f ? ax - offset.x * h - side : ax + offset.x * h;
    const float y = screen_anchor.y >= 0.5f ? ay - offset.y * h - side : ay + offset.y * h;
    return {x / w, y / h, side / w, side / h};
}

void Minimap::place_camera() {
    Camera* cam = camera_.get();
    if (!cam)
        return;
    // The orthographic size is half the visible height, so a view_size of 80 needs 40.
    cam->orthographic_size = view_size / 2.0f;
    cam->rect = screen_rect();
    cam->background_color = background;
    cam->far_clip_plane = height + 200.0f;
    if (Camera* frame = frame_.get()) {
        const float bw = border_width * static_cast<float>(std::max(Screen::height(), 1));
        const float w = static_cast<float>(std::max(Screen::width(), 1));
        const float h = static_cast<float>(std::max(Screen::height(), 1));
        const Rect r = cam->rect;
        // The border is equally thick in pixels on all sides, so it is divided by width and height
        // separately: 0.006 of 1080 is 6.48 pixels, added once before the square and twice to its
        // extent.
        frame->rect = {r.x - bw / w, r.y - bw / h, r.width + 2.0f * bw / w,
                       r.height + 2.0f * bw / h};
        frame->background_color = border;
        // on_enable switches both cameras on, so a border of zero width has to switch the frame
        // off again here.
        frame->set_enabled(enabled() && border_width > 0.0f);
    }
    const Transform* t = target.get();
    if (!t)
        return;
    const float yaw = rotate_with_target ? t->euler_angles().y : 0.0f;
    cam->transform().set_position_and_rotation(t->position() + Vector3(0.0f, height, 0.0f),
                                               euler(90.0f, yaw, 0.0f));
}

Vector2 Minimap::map_point(const Vector3& world) const {
    const Transform* t = target.get();
    const Vector3 centre = t ? t->position() : Vector3(0.0f);
    Vector3 rel = world - centre;
    // Undoes the target's yaw, so that its forward direction points up the map. Height plays no
    // part in the result: with view_size 80, a point 20 metres to the right of the centre lands at
    // x = 0.75.
    if (t && rotate_with_target)
        rel = glm::inverse(euler(0.0f, t->euler_angles().y, 0.0f)) * rel;
    return {0.5f + rel.x / view_size, 0.5f + rel.z / view_size};
}

float Minimap::marker_altitude() const {
    const Transform* t = target.get();
    // Ten metres under the camera: with height 200 and the target at altitude 5, markers lie at
    // 195.
    return (t ? t->position().y : 0.0f) + height - 10.0f;
}

const SpritePtr& Minimap::disc_icon() {
    static const SpritePtr icon =
        paint_icon("Minimap Disc", [](float u, float v) { return 0.9f - std::hypot(u, v); });
    return icon;
}

const SpritePtr& Minimap::arrow_icon() {
    // A head pointing up (+v) with a notched tail: inside when within all three edges.
    static const SpritePtr icon = paint_icon("Minimap Arrow", [](float u, float v) {
        const float left = (v - 0.9f) * -0.45f - u * 0.9f;   // edge from tip to lower left
        const float right = (v - 0.9f) * -0.45f + u * 0.9f;  // edge from tip to lower right
        const float tail = v + 0.75f - 0.6f * std::abs(u);   // the notch
        return std::min({left, right, tail}) * 0.9f;
    });
    return icon;
}

}  // namespace eng
