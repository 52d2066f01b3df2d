/*
 * Builds a lit world of boxes and particles, and for one of the two scenes a UI panel on top. Both
 * scenes go through build_world, where a flag changes only the number of boxes and particle
 * systems, so camera, light, sky, fog and ground stay the same between them. The UI takes its
 * rectangles and colours from the window_test constants in the header, which lets other code know
 * where each part lies on the screen.
 */
#include "app/window_test_scenes.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/world.hpp"
#include "engine/math/rotation.hpp"
#include "engine/platform/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

namespace {

using namespace eng;

void build_world(bool stress) {
    GameObject* cam = GameObject::create("Main Camera");
    cam->set_tag("MainCamera");
    cam->transform().set_position_and_rotation({0.0f, 4.0f, -9.0f}, euler(20.0f, 0.0f, 0.0f));
    cam->add_component<Camera>()->field_of_view = 60.0f;

    GameObject* sun = GameObject::create("Sun");
    sun->transform().set_rotation(euler(40.0f, -30.0f, 0.0f));
    auto* light = sun->add_component<Light>();
    light->intensity = 1.1f;
    RenderSettings& rs = RenderSettings::current();
    rs.sun = Ref<Light>(light);
    rs.ambient_light = Color{0.35f, 0.38f, 0.45f};
    rs.skybox = std::make_shared<Material>("Sky", "Skybox/Procedural");
    rs.fog = true;
    // Linear fog grows evenly between the two distances: nothing up to 40, half at 95, full from
    // 150 on.
    rs.fog_mode = FogMode::linear;
    rs.fog_start_distance = 40.0f;
    rs.fog_end_distance = 150.0f;
    rs.fog_color = Color{0.75f, 0.83f, 0.92f};

    GameObject* ground = GameObject::create("Ground");
    ground->add_component<MeshFilter>()->set_mesh(make_plane(Vector2{60.0f}, 4));
    auto ground_mat = std::make_shared<Material>("Ground");
    ground_mat->set_main_texture(Texture::checker("Checker", 64, 64, 8, Color{0.3f, 0.55f, 0.3f},
                                                  Color{0.22f, 0.42f, 0.22f}));
    ground_mat->set_main_texture_scale(Vector2{12.0f});
    ground->add_component<MeshRenderer>()->set_shared_material(ground_mat);

    // One mesh and one material serve all the boxes, so changing the colour of box_mat recolours
    // every box.
    const MeshPtr box = make_box();
    auto box_mat = std::make_shared<Material>("Box");
    box_mat->set_color(Color{0.85f, 0.2f, 0.15f});
    auto spark_mat = std::make_shared<Material>("Sparks", "Particles/Additive");
    spark_mat->set_color(Color{1.0f, 0.6f, 0.2f});
    auto add_box = [&](const Vector3& p, float yaw) {
        GameObject* b = GameObject::create("Box");
        b->transform().set_position_and_rotation(p, euler(0.0f, yaw, 0.0f));
        b->add_component<MeshFilter>()->set_mesh(box);
        b->add_component<MeshRenderer>()->set_shared_material(box_mat);
    };
    auto add_sparks = [&](const Vector3& p, bool burst) {
        GameObject* fx = GameObject::create("Sparks");
        // Turns the forward axis upwards, so the sparks rise before gravity pulls them back.
        fx->transform().set_position_and_rotation(p, euler(-90.0f, 0.0f, 0.0f));
        auto* ps = fx->add_component<ParticleSystem>();
        ps->material = spark_mat;
        ps->start_lifetime = 1.5f;
        ps->start_speed = 3.0f;
        ps->start_size = 0.25f;
        ps->gravity_modifier = 0.5f;
        ps->duration = 2.0f;
        // A burst releases its 80 particles at time 0 and nothing after. The steady kind emits 40
        // a second for a lifetime of 1.5 seconds, about 60 alive per system, or some 3000 across
        // the 50 systems of the stress scene.
        if (burst) {
            ps->rate_over_time = 0.0f;
            ps->bursts = {ParticleBurst{0.0f, 80}};
        } else {
            ps->rate_over_time = 40.0f;
        }
    };
    if (!stress) {
        add_box({-1.5f, 1.0f, 0.0f}, 30.0f);
        add_sparks({2.5f, 0.5f, 0.0f}, true);
        return;
    }
    // Fills 25 columns, 5 rows and 4 layers. Box 137, for example, is in column 12, row 0 and
    // layer 1, so it stands at x = 0, y = 1.5, z = 0 with a yaw of 959 % 90 = 59 degrees.
    for (int i = 0; i < 500; ++i)
        add_box({static_cast<float>(i % 25 - 12) * 1.6f, 0.5f + static_cast<float>(i / 125),
                 static_cast<float>((i / 25) % 5) * 2.5f},
                static_cast<float>(i * 7 % 90));
    // Ten across and five deep: x runs from -15 to 12 and z from -3 to 9.
    for (int i = 0; i < 50; ++i)
        add_sparks({static_cast<float>(i % 10 - 5) * 3.0f, 0.5f,
                    -3.0f + static_cast<float>(i / 10) * 3.0f},
                   false);
}

// Both rectangles are in canvas coordinates, and the subtraction makes the position local. The
// title at (60, 610) in the panel at (40, 420) ends up at (20, 190). Pass the rectangle of the
// actual parent, or the box lands elsewhere.
GameObject* ui_box(const char* name, GameObject* parent, const Rect& r, const Rect& parent_rect) {
    GameObject* obj = create_ui_object(name, parent);
    // Placed by the bottom-left corner, relative to the parent's bottom-left corner.
    auto* rt = obj->get_component<RectTransform>();
    // With both anchors on one point, size_delta is the size itself and not a margin around the
    // parent.
    rt->anchor_min = rt->anchor_max = rt->pivot = Vector2{0.0f};
    rt->anchored_position = Vector2{r.x - parent_rect.x, r.y - parent_rect.y};
    rt->size_delta = Vector2{r.width, r.height};
    return obj;
}

void build_ui() {
    namespace wt = window_test;
    GameObject* canvas_obj = create_ui_object("Canvas");
    auto* canvas = canvas_obj->add_component<Canvas>();
    // Must agree with the size the window_test rectangles were laid out for. At 1280 x 720 the
    // scale is 1, so layout units equal screen pixels.
    canvas->reference_resolution = Vector2{1280.0f, 720.0f};
    canvas->match_width_or_height = 0.5f;
    canvas_obj->get_component<RectTransform>()->stretch_to_parent();
    const Rect screen{0.0f, 0.0f, 1280.0f, 720.0f};

    GameObject* panel = ui_box("Panel", canvas_obj, wt::panel, screen);
    panel->add_component<Image>()->color = wt::panel_color;

    GameObject* title = ui_box("Title", panel, wt::title, wt::panel);
    auto* text = title->add_component<Text>();
    text->text = "Zorva <color=#ffcc00>window</color> test";
    text->font_size = 28;
    text->color = wt::title_color;
    text->raycast_target = false;

    GameObject* bar = ui_box("Fill", panel, wt::fill_image, wt::panel);
    auto* img = bar->add_component<Image>();
    img->color = wt::fill_color;
    // The fill amount below only shows with this type: at 0.5, 150 of the bar's 300 pixels are
    // drawn.
    img->type = ImageType::filled;
    img->fill_method = FillMethod::horizontal;
    img->set_fill_amount(wt::fill_amount);

    GameObject* button_obj = ui_box("Button", panel, wt::button, wt::panel);
    auto* button_img = button_obj->add_component<Image>();
    button_img->color = wt::button_color;
    auto* button = button_obj->add_component<Button>();
    button->target_graphic = Ref<Graphic>(button_img);
    GameObject* label_obj = create_ui_object("Label", button_obj);
    // Covers the whole button, so that the centred alignment centres the text on it.
    label_obj->get_component<RectTransform>()->stretch_to_parent();
    auto* label = label_obj->add_component<Text>();
    label->text = "Press";
    label->font_size = 24;
    label->alignment = TextAnchor::middle_center;
    // The label lies over the button, so it must let clicks through to the image below.
    label->raycast_target = false;
    // A press shows both on the screen and in the log. The raw pointer holds because the label is
    // a child of the button that calls this.
    button->on_click.add_listener([label] {
        label->text = "Pressed";
        log::info("WindowTest: button pressed");
    });
}

}  // namespace

void register_window_test_scenes(World& world) {
    world.register_scene("WindowTest", 110, [](Scene&) {
        build_world(false);
        build_ui();
    });
    world.register_scene("WindowStress", 111, [](Scene&) { build_world(true); });
}
