/*
 * Builds free mode's world from an OpenWorldLayout: streets, buildings, parks and parked cars
 * first, then the mission markers and the box they open. The scenery stands in the scene from the
 * start, while the markers hang under one OpenWorld object that is left switched off and handed to
 * the controller. Data runs one way, from the layout into game objects, and the layout itself is
 * only read. The order in the entry function matters: the accept component must exist before the
 * box can bind to it, and the box must exist before the markers can point at it.
 */
#include "game/scenes/gameplay_open_world.hpp"

#include <algorithm>
#include <map>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/math/rotation.hpp"
#include "engine/platform/log.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/primitives.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/persistent_call.hpp"
#include "engine/ui/text.hpp"
#include "game/content/fish.hpp"
#include "game/content/mission_marker.hpp"
#include "game/content/open_world.hpp"
#include "game/content/park_tree.hpp"
#include "game/content/surface_library.hpp"
#include "game/content/traffic_car.hpp"
#include "game/content/water_surface.hpp"
#include "game/core/game_names.hpp"
#include "game/level/instruction_panel.hpp"
#include "game/level/level_start_point.hpp"
#include "game/level/start_mission.hpp"
#include "game/level/zorva_game_controller.hpp"
#include "game/scenes/gameplay_world.hpp"
#include "game/scenes/ui_build.hpp"

using eng::GameObject;
using eng::Vector2;
using eng::Vector3;

namespace {

// Identity with w written first, used to place markers without turning them.
const eng::Quaternion no_turn{1.0f, 0.0f, 0.0f, 0.0f};

// A road with a pavement either side; the lane paint runs along it.
void build_street(const OpenWorldStrip& s, GameObject* parent) {
    GameObject* street = GameObject::create(s.name.empty() ? "Street" : s.name, parent);
    // The flat ground pieces differ by small steps in height, so that no two kinds share a plane
    // and flicker where they overlap: lawn 0.005, pavement 0.01, park path 0.012, road 0.015, pond
    // bed 0.02. A new kind of ground needs a height of its own.
    const Vector3 centre{s.centre.x, 0.015f, s.centre.y};
    ground_strip(
        "Road", street, centre, {s.width, s.length},
        surface_material("Asphalt", s.name + " Road", eng::colors::white, {s.width, s.length}),
        s.yaw);
    // The street's own x axis after the yaw, so the pavements stay beside the road whichever way
    // it runs.
    const Vector3 across = eng::euler(0.0f, s.yaw, 0.0f) * Vector3(1.0f, 0.0f, 0.0f);
    // Each pavement's centre lies half the road plus half the pavement from the middle, so their
    // edges meet. For a road 8 wide and a pavement of 2, the offset is (8 + 2) / 2 = 5 and the
    // pavement covers 4 to 6.
    for (float side : {-1.0f, 1.0f})
        ground_strip(side < 0.0f ? "Pavement Left" : "Pavement Right", street,
                     centre + across * (side * (s.width + open_world_pavement_width) / 2.0f) -
                         Vector3(0, 0.005f, 0),
                     {open_world_pavement_width, s.length},
                     surface_material("Concrete", "Pavement", {0.78f, 0.77f, 0.75f, 1.0f},
                                      {open_world_pavement_width, s.length}),
                     s.yaw);
}

// Meshes and materials are function statics, made on the first call and shared by all benches, so
// a change to one of them shows on every bench.
GameObject* build_bench(GameObject* parent, const AuthoredPlace& place) {
    static const eng::MaterialPtr wood =
        surface_material("PaintedMetal", "Bench Wood", {0.62f, 0.42f, 0.24f, 1.0f});
    static const eng::MaterialPtr iron =
        surface_material("PaintedMetal", "Bench Iron", {0.22f, 0.24f, 0.26f, 1.0f});
    GameObject* bench = GameObject::create("Bench", parent);
    bench->transform().set_position_and_rotation(place.position, eng::euler(place.rotation));
    static const eng::MeshPtr plank = eng::make_bevelled_box({1.8f, 0.08f, 0.5f}, {.bevel = 0.02f});
    static const eng::MeshPtr back = eng::make_bevelled_box({1.8f, 0.4f, 0.06f}, {.bevel = 0.02f});
    static const eng::MeshPtr leg = eng::make_bevelled_box({0.08f, 0.45f, 0.45f}, {.bevel = 0.02f});
    // Refers to the static meshes and materials instead of copying their pointers; they outlive
    // this local table.
    struct Part {
        const char* name;
        Vector3 at;
        const eng::MeshPtr& mesh;
        const eng::MaterialPtr& m;
    };
    // Positions are part centres measured from the bench's origin. The seat spans 0.41 to 0.49 in
    // height and the legs, 0.45 high and centred at 0.22, end at 0.445 inside it, so no gap shows
    // between them.
    const Part parts[] = {
        {"Seat", {0.0f, 0.45f, 0.0f}, plank, wood},
        {"Back", {0.0f, 0.8f, -0.24f}, back, wood},
        {"Leg Left", {-0.8f, 0.22f, 0.0f}, leg, iron},
        {"Leg Right", {0.8f, 0.22f, 0.0f}, leg, iron},
    };
    for (const Part& p : parts) {
        GameObject* obj = GameObject::create(p.name, bench);
        obj->transform().set_local_position(p.at);
        obj->add_component<eng::MeshFilter>()->set_mesh(p.mesh);
        obj->add_component<eng::MeshRenderer>()->set_shared_material(p.m);
    }
    return bench;
}

// Layout positions are scene positions, not offsets from the park: neither the park object nor the
// city above it is moved from where it was created.
void build_park(const OpenWorldPark& p, GameObject* parent) {
    GameObject* park = GameObject::create(p.name.empty() ? "Park" : p.name, parent);
    // A lawn a shade fresher than the fields around, mown in its own pattern.
    ground_strip("Lawn", park, {p.centre.x, 0.005f, p.centre.y}, p.size,
                 surface_material("Grass", p.name + " Lawn", {0.85f, 1.0f, 0.8f, 1.0f}, p.size));
    for (const OpenWorldStrip& path : p.paths)
        ground_strip("Path", park, {path.centre.x, 0.012f, path.centre.y},
                     {path.width, path.length},
                     surface_material("Concrete", "Park Path", {0.86f, 0.8f, 0.68f, 1.0f},
                                      {path.width, path.length}),
                     path.yaw);
    int n = 0;
    for (const OpenWorldTree& t : p.trees) {
        GameObject* tree = build_park_tree(t.height);
        tree->set_name("Tree " + std::to_string(++n));
        // Parented before it is positioned, so the layout's position is the last one applied.
        tree->transform().set_parent(&park->transform());
        tree->transform().set_position(t.position);
    }
    for (const AuthoredPlace& b : p.benches)
        build_bench(park, b);
    for (const OpenWorldWater& w : p.water) {
        // A dark bed under the see-through surface, so the pond reads as deep water.
        ground_strip("Pond Bed", park, {w.centre.x, 0.02f, w.centre.z}, w.size,
                     surface_material("Concrete", "Pond Bed", {0.16f, 0.3f, 0.34f, 1.0f}, w.size));
        GameObject* pond = build_water_surface(w.centre, w.size);
        pond->transform().set_parent(&park->transform());
        // Each fish gets 0.6, 0.8 or 1.0 of this radius in turn. A pond of 10 by 6 gives 6 * 0.3 =
        // 1.8, so 1.08, 1.44 and 1.8, all short of the nearer bank at 3. The floor of 0.5 takes
        // over when the shorter side is under about 1.67.
        const float radius = std::max(0.5f, std::min(w.size.x, w.size.y) * 0.3f);
        for (int f = 0; f < w.fish; ++f) {
            GameObject* fish =
                build_fish("Fish " + std::to_string(f + 1), pond,
                           {radius * (0.6f + 0.2f * static_cast<float>(f % 3)), 16.0f, f % 2 == 1});
            fish->transform().set_position(w.centre + Vector3(0.0f, 0.06f, 0.0f));
        }
    }
}

// Buildings and cars go under the scene's existing "Buildings" and "Traffic" objects when these
// can be found, so whatever makes them should run before this; otherwise new ones are created
// here.
void build_city(const OpenWorldLayout& layout) {
    GameObject* city = GameObject::create("OpenWorldCity");
    for (const OpenWorldStrip& s : layout.streets)
        build_street(s, city);
    // With the town's own, so the navigation bake keeps robots off every roof.
    GameObject* buildings = GameObject::find("Buildings");
    if (!buildings)
        buildings = GameObject::create("Buildings");
    int n = 0;
    for (const OpenWorldBuilding& b : layout.buildings)
        build_building("City Building " + std::to_string(++n), b.base, b.size, b.color)
            ->transform()
            .set_parent(&buildings->transform());
    for (const OpenWorldPark& p : layout.parks)
        build_park(p, city);
    GameObject* traffic = GameObject::find("Traffic");
    if (!traffic)
        traffic = GameObject::create("Traffic");
    for (const OpenWorldCar& car : layout.traffic)
        park_traffic_car(car.model, car.position, car.yaw, *traffic);
}

// The box a marker opens: the mission's text, accept and close. Hidden until a marker shows it.
GameObject* build_mission_box(GameObject& canvas, StartMission& accept,
                              const OpenWorldLayout& layout) {
    // Parented to the canvas and not to OpenWorld, whose children are counted by mission number.
    GameObject* box = ui_build::panel("MissionBox", &canvas, true,
                                      {{0.5f, 0.5f}, {0.0f, -20.0f}, {860.0f, 400.0f}});
    ui_build::image("Card", box, {0.05f, 0.09f, 0.07f, 0.86f}, {});
    ui_build::image("Stripe", box, {0.25f, 0.95f, 0.35f, 1.0f},
                    {{0.5f, 1.0f}, {0.0f, -6.0f}, {860.0f, 12.0f}})
        ->raycast_target = false;
    eng::Text* title = ui_build::text("Title", box, "MISSION",
                                      {{0.5f, 1.0f}, {0.0f, -60.0f}, {800.0f, 70.0f}}, 52);
    title->color = {0.45f, 1.0f, 0.5f, 1.0f};
    title->alignment = eng::TextAnchor::middle_center;
    eng::Text* text =
        ui_build::text("InstructionText", box, "", {{0.5f, 0.5f}, {0.0f, 15.0f}, {800.0f, 200.0f}});
    text->alignment = eng::TextAnchor::middle_center;

    auto* panel = box->add_component<Instruction_Panel>();
    panel->Instruction_Text_Box = text;
    panel->freeModeIns = layout.freeModeIns;
    for (const OpenWorldMarker& m : layout.markers) {
        // Texts are stored at the mission number itself, not one below it, so markers 1 and 3 give
        // four slots with 0 and 2 left empty. The clamp keeps a negative number from turning into
        // a huge index.
        const auto at = static_cast<std::size_t>(std::max(m.LevelNum, 0));
        if (panel->Level_Instruction_Text.size() <= at)
            panel->Level_Instruction_Text.resize(at + 1);
        panel->Level_Instruction_Text[at] = m.text;
    }

    eng::Button* go = ui_build::button("AcceptBtn", box, "ACCEPT",
                                       {{0.5f, 0.0f}, {150.0f, 80.0f}, {260.0f, 90.0f}});
    go->target_graphic->color = {0.2f, 0.7f, 0.3f, 1.0f};
    // Accepting comes first and closing the box second; LATER has only the closing step.
    go->on_click.add_listener(eng::persistent_call(accept, actions::AcceptMission));
    go->on_click.add_listener(eng::set_active_call(*box, false));
    eng::Button* close = ui_build::button("CloseBtn", box, "LATER",
                                          {{0.5f, 0.0f}, {-150.0f, 80.0f}, {260.0f, 90.0f}});
    close->on_click.add_listener(eng::set_active_call(*box, false));
    box->set_active(false);
    return box;
}

// Markers by mission number: child n - 1 of the world offers mission n, as the level controller
// expects when it takes a finished mission's marker away.
void place_markers(GameObject& world, GameObject& box, const OpenWorldLayout& layout) {
    // Holds pointers into layout.markers, which stay valid because the layout does not change
    // here.
    std::map<int, const OpenWorldMarker*> by_mission;
    for (const OpenWorldMarker& m : layout.markers) {
        // The range test runs first, so a number below 1 never enters the map. emplace keeps the
        // first marker of a number and reports false for a repeat.
        if (m.LevelNum < 1 || !by_mission.emplace(m.LevelNum, &m).second)
            eng::log::errorf(
                "Open world: marker for mission {} left out (numbers start at 1 and "
                "each mission has one marker)",
                m.LevelNum);
    }
    const int last = by_mission.empty() ? 0 : by_mission.rbegin()->first;
    // Walks every number up to the highest, not just those present, to keep child positions in
    // step. With markers 1 and 3, child 0 is mission 1, child 1 an inactive empty object and child
    // 2 mission 3.
    for (int n = 1; n <= last; ++n) {
        auto it = by_mission.find(n);
        if (it == by_mission.end()) {
            eng::log::errorf("Open world: mission {} has no marker", n);
            GameObject::create("Mission " + std::to_string(n) + " (none)", &world)
                ->set_active(false);
            continue;
        }
        GameObject* marker = eng::instantiate(mission_marker_prefab, it->second->position, no_turn,
                                              &world.transform());
        if (!marker)
            continue;
        marker->set_name("Mission " + std::to_string(n));
        auto* start = marker->get_component<LevelStartPoint>();
        // All markers share one box, so this number is what tells them apart.
        start->LevelNum = n;
        start->insBox = &box;
    }
}

}  // namespace

void build_open_world(Zorva_GameController& controller, GameObject& canvas,
                      const OpenWorldLayout& layout) {
    build_city(layout);
    GameObject* world = GameObject::create("OpenWorld");
    auto* accept = world->add_component<StartMission>();
    accept->gameController = &controller.game_object();
    GameObject* box = build_mission_box(canvas, *accept, layout);
    place_markers(*world, *box, layout);
    // Switching off the parent hides all the markers at once, while the city has its own root and
    // stays visible. Switching openWorldObj on brings the markers back, but not the empty places,
    // which are inactive themselves.
    world->set_active(false);
    controller.openWorldObj = world;
}
