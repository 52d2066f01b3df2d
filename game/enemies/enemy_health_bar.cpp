/*
 * Builds an enemy's floating health bar from two boxes and keeps it readable from the camera.
 * Setting the fill resizes the front box and decides whether the bar is shown at all; the late
 * update then hides it behind the camera, turns it to the view and limits its size up close. Both
 * reasons for hiding meet in one place, which switches the child pieces while the root stays
 * active.
 */
#include "game/enemies/enemy_health_bar.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/primitives.hpp"
#include "game/camera/in_camera_view.hpp"

void Enemy_HealthBar::describe(eng::ClassDescriber& d) {
    d.field("Fill", &Enemy_HealthBar::Fill);
    d.field("width", &Enemy_HealthBar::width);
    d.field("hidden_while_full", &Enemy_HealthBar::hidden_while_full);
    d.field("maxScreenWidth", &Enemy_HealthBar::maxScreenWidth);
    // Registered through the setter, so a value written by name is clamped and redraws the bar as
    // well.
    d.property("fillAmount", &Enemy_HealthBar::fill_amount, &Enemy_HealthBar::set_fill_amount);
}

void Enemy_HealthBar::set_fill_amount(float v) {
    fill_amount_ = std::clamp(v, 0.0f, 1.0f);
    if (eng::Transform* fill = Fill.get()) {
        fill->set_local_scale({fill_amount_, 1.0f, 1.0f});
        // Anchored at the bar's left end.
        fill->set_local_position({-(1.0f - fill_amount_) * width / 2.0f, 0.0f, -0.01f});
    }
    // `hidden_while_full` is read only here, so a change to it shows at the next call.
    shown_ = !hidden_while_full || fill_amount_ < 1.0f;
    show_pieces();
}

void Enemy_HealthBar::show_pieces() {
    const bool drawn = shown_ && !behind_camera_;
    // Only the children are switched: the root must stay active for its late update to bring them
    // back.
    for (eng::Transform* piece : transform().children())
        if (piece->game_object().active_self() != drawn)
            piece->game_object().set_active(drawn);
}

void Enemy_HealthBar::late_update() {
    eng::Camera* cam = shown_ ? eng::Camera::main() : nullptr;
    if (!cam)
        return;
    const eng::Transform& view = cam->transform();
    // Depth is measured along the view direction, not as a straight distance, so it turns negative
    // behind the camera.
    const float depth = glm::dot(transform().position() - view.position(), view.forward());
    // Behind the camera, or closer than what it draws: nothing of the bar belongs on the screen.
    const bool behind = depth <= cam->near_clip_plane;
    if (behind != behind_camera_) {
        behind_camera_ = behind;
        show_pieces();
    }
    // A bar out of view is turned once it comes in, before it is drawn.
    if (behind || !in_camera_view(*cam, transform().position(), 0.1f))
        return;
    transform().set_rotation(view.rotation());
    // The bar's width as seen: width / (2 d tan(fov/2)) screen heights at depth d.
    const float seen_height =
        2.0f * std::max(depth, 0.01f) * std::tan(glm::radians(cam->field_of_view) / 2.0f);
    // At a 60 degree field of view and 2 m depth the view is about 2.31 m high, giving a scale of
    // 0.18 * 2.31 / 1.2, or about 0.35. From about 5.8 m on the bar keeps its full size.
    const float scale = std::min(1.0f, maxScreenWidth * seen_height / width);
    transform().set_local_scale(eng::Vector3(scale));
}

namespace {

eng::GameObject* bar_piece(const char* name, eng::GameObject* parent, const eng::Vector3& size,
                           const eng::Color& color) {
    static const eng::MeshPtr box = eng::make_box();
    eng::GameObject* obj = eng::GameObject::create(name, parent);
    // The size goes on a child, leaving the outer object's scale free for the fill fraction.
    eng::GameObject* look = eng::GameObject::create("Look", obj);
    look->transform().set_local_scale(size);
    look->add_component<eng::MeshFilter>()->set_mesh(box);
    auto m = std::make_shared<eng::Material>(std::string("HealthBar ") + name);
    m->set_color(color);
    // Lit from within, so the bar reads from any side and at night.
    m->set_color("_EmissionColor", color * 0.8f);
    auto* r = look->add_component<eng::MeshRenderer>();
    r->set_shared_material(std::move(m));
    r->cast_shadows = false;
    return obj;
}

}  // namespace

Enemy_HealthBar* add_enemy_health_bar(eng::GameObject& enemy, float height) {
    eng::GameObject* root = eng::GameObject::create("HealthBar", &enemy);
    root->transform().set_local_position({0.0f, height, 0.0f});
    auto* bar = root->add_component<Enemy_HealthBar>();
    bar_piece("Back", root, {bar->width + 0.08f, 0.2f, 0.02f}, {0.08f, 0.08f, 0.1f, 1.0f});
    // `Fill` must be set before the first fill call, which moves the box through it.
    bar->Fill = &bar_piece("Fill", root, {bar->width, 0.13f, 0.02f}, {0.9f, 0.12f, 0.1f, 1.0f})
                     ->transform();
    bar->set_fill_amount(1.0f);
    return bar;
}
