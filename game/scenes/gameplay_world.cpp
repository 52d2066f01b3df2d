#include "game/scenes/gameplay_world.hpp"

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "engine/addons/minimap.hpp"
#include "engine/core/game_object.hpp"
#include "engine/math/rotation.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/platform/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/touch_joystick.hpp"
#include "engine/ui/touch_pad.hpp"
#include "game/camera/blob_shadow.hpp"
#include "game/camera/cam_stats.hpp"
#include "game/camera/follow_camera.hpp"
#include "game/camera/follow_current_form.hpp"
#include "game/camera/look_at_target.hpp"
#include "game/camera/occluder_fade.hpp"
#include "game/content/form_weapons.hpp"
#include "game/content/hud_icons.hpp"
#include "game/content/robot_model.hpp"
#include "game/content/sky_presets.hpp"
#include "game/content/surface_library.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/layers.hpp"
#include "game/player/game_play_manager.hpp"
#include "game/player/look_sensitivity.hpp"
#include "game/player/third_person_character.hpp"
#include "game/player/third_person_user_control.hpp"
#include "game/player/transformation_handler.hpp"
#include "game/scenes/gameplay_forms.hpp"
#include "game/scenes/gameplay_minimap.hpp"
#include "game/scenes/scene_prefab.hpp"
#include "game/scenes/ui_build.hpp"

using eng::GameObject;
using eng::Vector3;

namespace {

// Makes a fresh material on each call, so changing one (as the searchlight does with its emission)
// can't alter another object's look.
eng::MaterialPtr material(const std::string& name, const eng::Color& color) {
    auto m = std::make_shared<eng::Material>(name);
    m->set_color(color);
    return m;
}

// The materials are passed in order, one for each part of the mesh; the renderer is returned so
// that callers can go on to switch off shadows.
eng::MeshRenderer* add_look(GameObject& obj, const eng::MeshPtr& mesh,
                            std::vector<eng::MaterialPtr> materials) {
    obj.add_component<eng::MeshFilter>()->set_mesh(mesh);
    auto* r = obj.add_component<eng::MeshRenderer>();
    r->set_shared_materials(std::move(materials));
    return r;
}

// A static box standing on the ground with its base at `base`, edges bevelled.
GameObject* block(const std::string& name, const Vector3& base, const Vector3& size,
                  std::vector<eng::MaterialPtr> m, const eng::BevelledBoxOptions& shape) {
    GameObject* obj = GameObject::create(name);
    obj->set_layer(Layers::Environment);
    // Callers give the point under the box, while the box is placed by its centre: a base at y 0
    // with a height of 10 puts the centre at y 5.
    obj->transform().set_position(base + Vector3(0.0f, size.y / 2.0f, 0.0f));
    add_look(*obj, eng::make_bevelled_box(size, shape), std::move(m));
    obj->add_component<eng::BoxCollider>()->set_size(size);
    return obj;
}

// `base` is the middle of the footprint at ground level, as block() expects, and `size` is the
// full width, height and depth in metres.
struct Building {
    Vector3 base;
    Vector3 size;
    eng::Color color;
};

}  // namespace

// Lays a flat, purely visual strip with no collider, so whatever walks on it is carried by the
// ground's box underneath. `size` is width by length before `yaw` turns it, in degrees, about the
// vertical axis.
void ground_strip(const std::string& name, GameObject* parent, const Vector3& centre,
                  const eng::Vector2& size, eng::MaterialPtr m, float yaw) {
    GameObject* obj = GameObject::create(name, parent);
    obj->transform().set_position(centre);
    obj->transform().set_rotation(eng::euler(0.0f, yaw, 0.0f));
    // Cells about 25 m long, enough for fog worked out per vertex.
    auto cells = [](float metres) { return std::clamp(static_cast<int>(metres / 25.0f), 1, 64); };
    // The cell count is cut to a whole number and then held between 1 and 64: the 190 m road gets
    // 7 cells along its length, and its 6 m width, which would give 0, gets 1.
    add_look(*obj, eng::make_plane(size, cells(size.x), cells(size.y)), {std::move(m)})
        ->cast_shadows = false;
}

GameObject* build_building(const std::string& name, const Vector3& base, const Vector3& size,
                           const eng::Color& color) {
    // One roof material is shared by every building, while the facade is requested per building
    // with its own name and colour. The order in the list matters: facade first, then the caps
    // that caps_apart splits off.
    static const eng::MaterialPtr roof = surface_material("Concrete", "Roof");
    return block(name, base, size, {surface_material("Facade", name, color), roof},
                 {.bevel = 0.25f, .metric_uvs = true, .caps_apart = true});
}

// `covered` lists the rectangles where no grass is drawn. They cut only the drawn plane; the
// collider stays whole, so something must be drawn over each hole but nothing extra is needed to
// stand on it.
GameObject* build_ground(const std::vector<eng::Rect>& covered) {
    // To the fog's end in every direction, so no edge shows against the sky.
    constexpr float ground_size = 2400.0f;
    GameObject* ground = GameObject::create("Ground");
    ground->set_layer(Layers::Environment);
    // 100 m cells: per-vertex fog changes little across one, and every triangle costs a
    // software rasteriser time to set up.
    add_look(*ground, eng::make_plane_with_holes({ground_size, ground_size}, 100.0f, covered),
             {surface_material("Grass", "Ground", eng::colors::white, eng::Vector2{ground_size})})
        ->cast_shadows = false;
    // The box is 1 m thick and centred half a metre down, so its top face lies exactly at y 0,
    // level with the grass.
    auto* floor = ground->add_component<eng::BoxCollider>();
    floor->set_size({ground_size, 1.0f, ground_size});
    floor->set_center({0.0f, -0.5f, 0.0f});
    return ground;
}

void build_town(const std::vector<eng::Rect>& also_covered) {
    // The street from the spawn place to the levels' ground, with a pavement either side; the
    // grass is left out under it.
    constexpr float road_x = -0.75f, road_width = 6.0f, road_length = 190.0f, road_z = -31.0f;
    // The pavements widen the 6 m road to a 12 m street, so the hole in the grass runs from x
    // -6.75 to 5.25 and from z -126 to 64.
    constexpr float pavement_width = 3.0f, street_width = road_width + 2.0f * pavement_width;
    std::vector<eng::Rect> covered = {eng::Rect(
        road_x - street_width / 2.0f, road_z - road_length / 2.0f, street_width, road_length)};
    // The caller's rectangles join the street's before the ground is made, because build_ground
    // cuts all holes in one go.
    covered.insert(covered.end(), also_covered.begin(), also_covered.end());
    build_ground(covered);
    GameObject* street = GameObject::create("Street");
    ground_strip(
        "Road", street, {road_x, 0.015f, road_z}, {road_width, road_length},
        surface_material("Asphalt", "Road", eng::colors::white, {road_width, road_length}));
    // Each pavement's centre is (6 + 3) / 2 = 4.5 m from the road's, at x -5.25 on the left and
    // 3.75 on the right, so its inner edge meets the road's edge without overlapping.
    for (float side : {-1.0f, 1.0f})
        ground_strip(side < 0.0f ? "Pavement Left" : "Pavement Right", street,
                     {road_x + side * (road_width + pavement_width) / 2.0f, 0.01f, road_z},
                     {pavement_width, road_length},
                     surface_material("Concrete", "Pavement", {0.78f, 0.77f, 0.75f, 1.0f},
                                      {pavement_width, road_length}));

    // Along the street from the spawn place to the levels' ground, and a few further out.
    const Building buildings[] = {
        {{6.0f, 0.0f, -42.0f}, {6.0f, 10.0f, 6.0f}, {0.95f, 0.86f, 0.74f, 1.0f}},
        {{-9.0f, 0.0f, -36.0f}, {6.0f, 12.0f, 6.0f}, {0.74f, 0.82f, 0.92f, 1.0f}},
        {{-8.0f, 0.0f, -47.0f}, {7.0f, 16.0f, 7.0f}, {0.84f, 0.86f, 0.84f, 1.0f}},
        {{9.0f, 0.0f, -56.0f}, {8.0f, 7.0f, 8.0f}, {0.96f, 0.72f, 0.6f, 1.0f}},
        {{36.0f, 0.0f, 0.0f}, {8.0f, 20.0f, 10.0f}, {0.76f, 0.84f, 0.76f, 1.0f}},
        {{-36.0f, 0.0f, 10.0f}, {9.0f, 14.0f, 9.0f}, {0.98f, 0.92f, 0.8f, 1.0f}},
        {{0.0f, 0.0f, 72.0f}, {16.0f, 10.0f, 6.0f}, {0.84f, 0.82f, 0.94f, 1.0f}},
    };
    // The parent is left at the origin, so the buildings' positions read the same in local and
    // world terms.
    GameObject* town = GameObject::create("Buildings");
    int n = 0;
    for (const Building& b : buildings)
        build_building("Building " + std::to_string(++n), b.base, b.size, b.color)
            ->transform()
            .set_parent(&town->transform());
    // A high kerb along the right of the street, walked onto without a jump.
    GameObject* kerb = GameObject::create("Pavement");
    // The kerb is 0.3 m high with its centre at 0.15, so it rests on the ground. It is a scaled
    // unit box rather than a block(), so its collider is given no size and takes it from the
    // scale.
    kerb->set_layer(Layers::Environment);
    kerb->transform().set_position({4.0f, 0.15f, -46.0f});
    kerb->transform().set_local_scale({2.0f, 0.3f, 32.0f});
    static const eng::MeshPtr unit_box = eng::make_box();
    add_look(*kerb, unit_box,
             {surface_material("Concrete", "Pavement", {0.7f, 0.69f, 0.67f, 1.0f}, {2.0f, 32.0f})});
    kerb->add_component<eng::BoxCollider>();
    // A crate to jump onto and a gate to crouch under, beside the street.
    GameObject* props = GameObject::create("Props");
    const eng::Vector2 metre{1.0f};
    auto crate = surface_material("PaintedMetal", "Crate", {0.78f, 0.5f, 0.22f, 1.0f}, metre);
    auto steel = surface_material("PaintedMetal", "Steel", {0.5f, 0.53f, 0.58f, 1.0f}, metre);
    // Each entry is name, base, size, material and bevel. The beam's base is at 1.4 m, the height
    // of the posts, which leaves an opening 1.4 m high and 3.6 m wide between their inner faces.
    // Changing the post height means moving the beam as well.
    const std::tuple<const char*, Vector3, Vector3, eng::MaterialPtr, float> parts[] = {
        {"Crate", {-3.0f, 0.0f, -44.0f}, {1.4f, 0.8f, 1.4f}, crate, 0.08f},
        {"Gate Post 1", {-17.0f, 0.0f, -52.0f}, {0.4f, 1.4f, 0.4f}, steel, 0.05f},
        {"Gate Post 2", {-13.0f, 0.0f, -52.0f}, {0.4f, 1.4f, 0.4f}, steel, 0.05f},
        {"Gate Beam", {-15.0f, 1.4f, -52.0f}, {4.4f, 0.3f, 0.4f}, steel, 0.05f},
    };
    for (const auto& [name, base, size, m, bevel] : parts)
        block(name, base, size, {m}, {.bevel = bevel, .metric_uvs = true})
            ->transform()
            .set_parent(&props->transform());
}

void build_touch_controls() {
    // Three controls share this canvas: a look pad, a movement stick and a jump button.
    GameObject* canvas = eng::create_ui_object("TouchControls");
    // Under the HUD, so its panels and buttons take presses first.
    canvas->add_component<eng::Canvas>()->sort_order = -1;
    canvas->get_component<eng::RectTransform>()->stretch_to_parent();
    // Anchors are fractions of the parent, from (0, 0) at the bottom left to (1, 1) at the top
    // right, and positions are offsets from that anchor. Each element gets an Image even when,
    // like the look pad's, it is fully transparent.
    auto element = [](const char* name, GameObject* parent, eng::Vector2 anchor,
                      eng::Vector2 position, eng::Vector2 size, eng::Color color) {
        GameObject* obj = eng::create_ui_object(name, parent);
        obj->get_component<eng::RectTransform>()->place(anchor, position, size);
        obj->add_component<eng::Image>()->color = color;
        return obj;
    };
    // Dragging on the right of the screen turns the robot ("Mouse X").
    element("LookPad", canvas, {0.75f, 0.5f}, {}, {960.0f, 1080.0f}, {1.0f, 1.0f, 1.0f, 0.0f})
        ->add_component<eng::TouchPad>();
    // The stick: a round ring with the knob inside it.
    GameObject* stick = element("Joystick", canvas, {0.0f, 0.0f}, {230.0f, 230.0f},
                                {300.0f, 300.0f}, {1.0f, 1.0f, 1.0f, 0.55f});
    stick->get_component<eng::Image>()->sprite = hud_icons::get("Ring");
    GameObject* knob =
        element("Knob", stick, {0.5f, 0.5f}, {}, {120.0f, 120.0f}, {1.0f, 1.0f, 1.0f, 0.5f});
    knob->get_component<eng::Image>()->sprite = hud_icons::get("Disc");
    // The joystick component sits on the ring, so the knob must let presses through; otherwise a
    // touch on the middle of the stick would land on the knob.
    knob->get_component<eng::Image>()->raycast_target = false;
    auto* joystick = stick->add_component<eng::TouchJoystick>();
    joystick->knob = knob->get_component<eng::RectTransform>();
    joystick->radius = 100.0f;
    ui_build::touch_icon_button("JumpButton", canvas, "Jump", "JUMP",
                                {{1.0f, 0.0f}, {-200.0f, 200.0f}, {170.0f, 170.0f}}, "Jump");
}

// Assembles one playable robot for a model index counted from 0, so model 0 is named "Robot1".
// `cam` may be null while no camera rig exists, provided that m_Cam is filled in later, as
// build_gameplay_world does.
GameObject* build_player_robot(GameObject* parent, const Vector3& position, eng::Transform* cam,
                               int model) {
    using R = RobotLocomotion;
    GameObject* robot = build_robot_model(model, "Robot" + std::to_string(model + 1), parent);
    robot->set_tag("Player");
    robot->set_layer(Layers::Player);
    robot->transform().set_position(position);
    auto* capsule = robot->add_component<eng::CapsuleCollider>();
    capsule->set_radius(R::radius);
    capsule->set_height(R::height);
    // The model's origin is at its feet, so the capsule is raised by half its height to stand on
    // that point rather than be centred on it.
    capsule->set_center({0.0f, R::height / 2.0f, 0.0f});
    robot->add_component<eng::Rigidbody>()->set_mass(1.0f);
    auto* character = robot->add_component<ThirdPersonCharacter>();
    // Only the Environment layer counts as ground, so the robot's own capsule on the Player layer
    // can't be taken for a floor.
    character->Mask = Layers::mask(Layers::Environment);
    // Longer than the default so a body resting on the contact margin still finds the ground.
    character->m_GroundCheckDistance = 0.3f;
    add_blob_shadow(*robot, 0.7f, Layers::mask(Layers::Environment));
    auto* control = robot->add_component<ThirdPersonUserControl>();
    control->m_Cam = cam;
    control->rotationSpeed = 200.0f;
    robot->add_component<LookSensitivity>();
    // A gun beside the right shoulder; the combat rig adds the shoulder missile to the same
    // weapon controller.
    const float shoulder = model == 1 ? 0.62f : 0.46f;
    // The gun's sideways offset follows the model's width: 0.62 + 0.1 = 0.72 m for model 1 and
    // 0.56 m for the others.
    add_form_weapons(*robot, {{{shoulder + 0.1f, 1.45f, 0.45f}}, {}, true});
    return robot;
}

GameObject* build_camera_rig(GameObject* target) {
    // The rig's objects and its view's tuning are the prefab's; the target and the layer masks
    // come from the scene.
    constexpr const char* rig_file = "prefabs/camera_rig";
    GameObject* rig = &place_prefab(rig_file, "CameraRig");
    auto& follow = prefab_component<FollowCamera>(*rig, rig_file);
    follow.Target = target;
    follow.lineOfSightMask = Layers::mask(Layers::Environment);
    // Enemies and cars between the camera and the player fade; scenery is kept out of the way by
    // the arm.
    prefab_component<OccluderFade>(*rig, rig_file).fadingLayers =
        Layers::mask(Layers::Enemy) | Layers::mask(Layers::Default);
    auto& stats = prefab_component<CamStats>(*rig, rig_file);
    stats.distance = follow.distance;
    stats.height = follow.height;
    stats.rotationDamping = follow.smooth;
    if (!rig->transform().find("Pivot/Main Camera")) {
        eng::log::errorf("prefab {}: no CameraRig/Pivot/Main Camera; a bare camera stands in",
                         rig_file);
        GameObject* camera = GameObject::create("Main Camera", GameObject::create("Pivot", rig));
        camera->set_tag("MainCamera");
        camera->add_component<eng::Camera>();
    }
    return rig;
}

GameplayWorld build_gameplay_world(const std::vector<eng::Rect>& also_covered) {
    GameplayWorld w;
    build_town(also_covered);
    build_touch_controls();
    GameObject* sun = GameObject::create("Directional Light");
    sun->transform().set_rotation(eng::euler(50.0f, -30.0f, 0.0f));
    eng::RenderSettings::current().sun = sun->add_component<eng::Light>();
    // The first sky until the level controller applies the session's.
    if (!sky_presets().empty())
        apply_sky_preset(sky_presets().front());

    GameObject* forms = GameObject::create("Player_robot_components");
    for (int m = 0; m < 3; ++m)
        w.robots[static_cast<std::size_t>(m)] =
            build_player_robot(forms, player_spawn_position, nullptr, m);
    w.forms = build_gameplay_forms(forms, w.robots, player_spawn_position);
    // The session's robot is the one left standing once the manager has picked the model.
    w.robot = w.robots[static_cast<std::size_t>(
        GamePlayManager::model_of(GameManager::Instance().CurrentPlayer))];
    w.camera_rig = build_camera_rig(w.robot);
    auto* views = w.camera_rig->add_component<FollowCurrentForm>();
    views->forms = w.forms.switcher;
    // The robot's and the car's views are the rig's own.
    if (const auto* follow = w.camera_rig->get_component<FollowCamera>())
        views->robotView = views->carView = {follow->distance, follow->height, follow->Angle};
    w.camera = &w.camera_rig->transform().find("Pivot/Main Camera")->game_object();
    for (GameObject* robot : w.robots)
        robot->get_component<ThirdPersonUserControl>()->m_Cam = &w.camera_rig->transform();
    w.forms.switcher->Mini_Map = build_gameplay_minimap(&w.forms.switcher->game_object(), w.robot);

    // A searchlight on the first building keeps turning towards the robot.
    GameObject* lamp = GameObject::create("Searchlight");
    lamp->transform().set_position({6.0f, 10.6f, -42.0f});
    auto lamp_glass = material("Lamp", {1.0f, 0.9f, 0.5f, 1.0f});
    lamp_glass->set_color("_EmissionColor", {0.6f, 0.5f, 0.25f, 1.0f});
    add_look(*lamp, eng::make_bevelled_box({0.5f, 0.5f, 1.2f}, {.bevel = 0.06f}), {lamp_glass});
    auto* look = lamp->add_component<LookAtTarget>();
    look->_target = &w.robot->transform();
    look->_lookAtTarget = player_spawn_position;
    return w;
}
