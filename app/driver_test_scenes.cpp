/*
 * Builds two small scenes out of code and registers them under fixed names and indices. The larger
 * one holds a HUD, a player and two enemies that target each other, and a panel of plain
 * clickables. Its components list their fields and methods by name in describe(), which is how
 * calls and reads from outside reach them. Each frame, input and velocity move the objects, while
 * operations such as ApplyDamage or OnPointerClick change the counters directly. LoadOther leads
 * from the first scene to the second by its registered name.
 */
#include "app/driver_test_scenes.hpp"

#include "app/driver_dummy_enemy.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/math/random.hpp"
#include "engine/platform/log.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

namespace {

// Moves its object by the "Horizontal" axis and its own velocity, counts "Jump" presses, and
// keeps a few described fields and operations for the driver to read and call.
class DriverTestMover final : public eng::Behaviour {
    ENG_COMPONENT(DriverTestMover)
    static void describe(eng::ClassDescriber& d);

    float speed = 2.0f;
    eng::Vector3 velocity{0.0f};
    int Coins = 0;
    int jumps = 0;
    float health = 100.0f;
    // The draw starts at 0, so -1 can only mean that start() has not run yet.
    int luck = -1;  // drawn from the game's random numbers at start
    std::string label = "mover";
    // Wired by build_driver_test: the player points at the first enemy, and both enemies point at
    // the player.
    eng::Ref<eng::GameObject> target;

    void start() override { luck = eng::Random::global().range(0, 1000000); }
    // Runs on enemies as well as the player, so the axis shifts them all sideways and each keeps
    // its own count of the same "Jump" presses.
    void update() override {
        eng::Input& in = eng::Input::current();
        if (in.get_button_down("Jump"))
            ++jumps;
        float dt = eng::Time::delta_time();
        eng::Vector3 move = velocity + eng::Vector3(in.get_axis("Horizontal") * speed, 0.0f, 0.0f);
        // Scaled by the frame time, which makes speed and velocity units per second: a full axis
        // at speed 2 for half a second moves the object 1 unit.
        transform().translate(move * dt, true);
    }

    void AddCoins(int n) { Coins += n; }
    void ResetCoins() { Coins = 0; }
    // Plain subtraction with no floor: 130 damage on a health of 100 leaves -30, and the object
    // stays in the scene.
    void ApplyDamage(eng::DamageInfo d) { health -= d.amount; }
    void SetLabel(std::string text) {
        label = std::move(text);
        // Logs the member, since text has been moved from by now.
        eng::log::infof("Label set to {}", label);
    }
    void KeepAcrossLoads() { eng::dont_destroy_on_load(game_object()); }
    // The name must match the one given to register_scene at the end of this file.
    void LoadOther() { eng::World::current().load_scene("DriverTestOther"); }
};

// The strings are the names callers use, so renaming one breaks its users even though the code
// still compiles.
void DriverTestMover::describe(eng::ClassDescriber& d) {
    d.field("speed", &DriverTestMover::speed);
    d.field("velocity", &DriverTestMover::velocity);
    d.field("Coins", &DriverTestMover::Coins);
    d.field("jumps", &DriverTestMover::jumps);
    d.field("health", &DriverTestMover::health);
    d.field("luck", &DriverTestMover::luck);
    d.field("label", &DriverTestMover::label);
    d.field("target", &DriverTestMover::target);
    d.op("AddCoins", &DriverTestMover::AddCoins);
    d.op("ResetCoins", &DriverTestMover::ResetCoins);
    d.op("ApplyDamage", &DriverTestMover::ApplyDamage);
    d.op("SetLabel", &DriverTestMover::SetLabel);
    d.op("KeepAcrossLoads", &DriverTestMover::KeepAcrossLoads);
    d.op("LoadOther", &DriverTestMover::LoadOther);
}

// A clickable that is no UI control (the driver clicks any "OnPointerClick"): counts presses.
class DriverTestButton final : public eng::Behaviour {
    ENG_COMPONENT(DriverTestButton)
    static void describe(eng::ClassDescriber& d);

    // OnPointerClick counts without looking at this flag, so honouring it is up to whoever sends
    // the click.
    bool interactable = true;
    int clicks = 0;

    void OnPointerClick() {
        ++clicks;
        eng::log::infof("{} clicked", game_object().name());
    }
};

void DriverTestButton::describe(eng::ClassDescriber& d) {
    d.field("interactable", &DriverTestButton::interactable);
    d.field("clicks", &DriverTestButton::clicks);
    d.op("OnPointerClick", &DriverTestButton::OnPointerClick);
}

// Returns the object so that the caller can go on changing it, as build_driver_test does to hide
// one.
eng::GameObject* button(const char* name, eng::GameObject* parent, bool interactable) {
    eng::GameObject* obj = eng::GameObject::create(name, parent);
    obj->add_component<DriverTestButton>()->interactable = interactable;
    return obj;
}

// A HUD as the game's scenes build them: a score text, a health bar at half and two buttons, one
// of them behind a canvas group that refuses input.
void build_driver_test_hud() {
    eng::GameObject* canvas = eng::create_ui_object("Canvas");
    canvas->add_component<eng::Canvas>();
    auto* score = eng::create_ui_object("Score", canvas)->add_component<eng::Text>();
    // Fetched, not added: create_ui_object has already given the object its RectTransform.
    score->game_object().get_component<eng::RectTransform>()->place({0.5f, 1.0f}, {0.0f, -60.0f},
                                                                    {600, 80});
    score->text = "Score: <color=#ff0000>0</color>";
    auto* health = eng::create_ui_object("Health", canvas)->add_component<eng::Image>();
    health->game_object().get_component<eng::RectTransform>()->place({0.0f, 1.0f}, {220, -60},
                                                                     {400, 40});
    health->set_fill_amount(0.5f);
    auto* add = eng::create_ui_object("AddBtn", canvas);
    add->get_component<eng::RectTransform>()->place({0.5f, 0.5f}, {0, 0}, {300, 100});
    add->add_component<eng::Image>();
    // Writes a fixed text, not a sum, so a second click still shows 10. The listener keeps a raw
    // pointer to the score, so the Text has to live as long as the button can be pressed.
    add->add_component<eng::Button>()->on_click.add_listener(
        [score] { score->text = "Score: <color=#ff0000>10</color>"; });
    eng::GameObject* locked = eng::create_ui_object("Locked", canvas);
    // Set on the parent, while StoreBtn keeps its own default state. The log line below appears
    // only if a press gets past the group.
    locked->add_component<eng::CanvasGroup>()->interactable = false;
    auto* store = eng::create_ui_object("StoreBtn", locked);
    store->add_component<eng::Image>();
    store->add_component<eng::Button>()->on_click.add_listener(
        [] { eng::log::info("StoreBtn pressed"); });
}

void build_driver_test(eng::Scene&) {
    build_driver_test_hud();
    eng::GameObject* player = eng::GameObject::create("Player");
    player->set_tag("Player");
    player->set_layer(8);
    player->transform().set_local_position({1.0f, 0.0f, 0.5f});
    auto* mover = player->add_component<DriverTestMover>();
    for (int i = 0; i < 2; ++i) {
        eng::GameObject* enemy = eng::GameObject::create("Enemy");  // two of the same name
        enemy->set_tag("Enemy");
        // Gives x = -2 for the first enemy and x = 2 for the second, both at z = 5.
        enemy->transform().set_local_position({-2.0f + 4.0f * static_cast<float>(i), 0.0f, 5.0f});
        auto* m = enemy->add_component<DriverTestMover>();
        // Walks down the z axis towards the player's z of 0.5: 4.5 units at 0.5 per second take 9
        // seconds, and nothing stops the enemy there.
        m->velocity = {0.0f, 0.0f, -0.5f};
        m->target = player;
        if (i == 0)
            mover->target = enemy;
    }
    eng::GameObject* panel = eng::GameObject::create("Panel");
    // Three cases to tell apart: a usable button, one marked not interactable, and one that is
    // interactable but inactive.
    button("PlayBtn", panel, true);
    button("LockedBtn", panel, false);
    button("HiddenBtn", panel, true)->set_active(false);
}

void build_driver_test_other(eng::Scene&) {
    eng::GameObject::create("Marker")->transform().set_local_position({0.0f, 1.0f, 0.0f});
}

}  // namespace

void register_driver_test_scenes(eng::World& world) {
    register_driver_dummy_enemy(world);
    world.register_scene("DriverTest", 100, build_driver_test);
    world.register_scene("DriverTestOther", 101, build_driver_test_other);
}
