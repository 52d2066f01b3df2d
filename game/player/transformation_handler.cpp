/*
 * Keeps one body on show for the player and moves it between robot, car and snake. The four
 * Transform_ methods each pass a fixed row to start_change, which turns it down or starts
 * change_routine; the routine swaps the containers around a timed animation and hands the arriving
 * form to set_current. form_, transforming_ and destroyed_ decide whether a change may start,
 * while routine_ and shown_anim_ let destroyplayer cut one short. awake picks the first robot
 * before the delayed PLayerSpawnPoint moves it. The lookup helpers return null for a missing
 * reference, so callers just test the pointer.
 */
#include "game/player/transformation_handler.hpp"

#include <limits>

#include "engine/addons/minimap.hpp"
#include "engine/addons/shooter_character.hpp"
#include "engine/addons/weapon_effects.hpp"
#include "engine/animation/animator.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/platform/log.hpp"
#include "game/content/game_sounds.hpp"
#include "game/content/gameplay_prefabs.hpp"
#include "game/content/robot_transformations.hpp"
#include "game/core/animator_parameters.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/game_names.hpp"
#include "game/core/inspector_checks.hpp"
#include "game/player/game_play_manager.hpp"
#include "game/player/player_controller.hpp"
#include "game/player/third_person_character.hpp"
#include "game/player/third_person_user_control.hpp"

namespace {

constexpr std::string_view me = "Transformation_Handler";

// Serves the log line of a refused change. Robot is the default, so a form added to the enum would
// be logged as robot until it gets its own case.
const char* form_name(PlayerForm f) {
    switch (f) {
        case PlayerForm::car:
            return "car";
        case PlayerForm::snake:
            return "snake";
        default:
            return "robot";
    }
}

}  // namespace

// One row of the form changes: which transformation object plays which state, from which form
// to which.
struct Transformation_Handler::Change {
    const char* operation;
    PlayerForm from;
    PlayerForm to;
    // A pointer to member rather than a list, so a row can be a compile-time constant with no
    // handler at hand; change_routine applies it to its own object.
    std::vector<eng::Ref<eng::GameObject>> Transformation_Handler::*anims;
    // The list's name as text for the error messages; it has to name the same list as anims, or
    // the log points at the wrong one.
    const char* anims_field;
    const char* state;
};

// The strings are separate from the C++ names, so renaming a member leaves its string as it was.
// The two flags are published read-only, through their getters.
void Transformation_Handler::describe(eng::ClassDescriber& d) {
    d.op("Transform_to_car", &Transformation_Handler::Transform_to_car);
    d.op("Transform_to_Robo", &Transformation_Handler::Transform_to_Robo);
    d.op("Transform_to_Snake", &Transformation_Handler::Transform_to_Snake);
    d.op("Transform_to_Robot_From_Snake", &Transformation_Handler::Transform_to_Robot_From_Snake);
    d.op("PLayerSpawnPoint", &Transformation_Handler::PLayerSpawnPoint);
    d.op("destroyplayer", &Transformation_Handler::destroyplayer);
    d.field("Robot_to_Car_anim", &Transformation_Handler::Robot_to_Car_anim);
    d.field("Robot_to_Snake_anim", &Transformation_Handler::Robot_to_Snake_anim);
    d.field("Player_snake", &Transformation_Handler::Player_snake);
    d.field("Player_robot_components", &Transformation_Handler::Player_robot_components);
    d.field("Player_Car_components", &Transformation_Handler::Player_Car_components);
    d.field("Player_Snake_components", &Transformation_Handler::Player_Snake_components);
    d.field("CurrentPlayer", &Transformation_Handler::CurrentPlayer);
    d.field("Mini_Map", &Transformation_Handler::Mini_Map);
    d.field("GP", &Transformation_Handler::GP);
    d.field("spawnpoints", &Transformation_Handler::spawnpoints);
    d.field("ExplosionEffect", &Transformation_Handler::ExplosionEffect);
    d.readonly("transforming", &Transformation_Handler::transforming);
    d.readonly("destroyed", &Transformation_Handler::destroyed);
}

// Asked for at each use rather than stored, so the index follows GamePlayManager if it changes.
int Transformation_Handler::model() const {
    if (GamePlayManager* gp = GP.get())
        return gp->currentIndex;
    eng::log::errorf("{}: GP is not set in the inspector ! (model 0 plays)", me);
    return 0;
}

// Null covers two cases: no entry for the index, or an entry that refers to no object.
eng::GameObject* Transformation_Handler::element(const std::vector<eng::Ref<eng::GameObject>>& list,
                                                 std::string_view field, int index) const {
    const eng::Ref<eng::GameObject>* entry = inspector_entry(list, me, field, index);
    return entry ? entry->get() : nullptr;
}

eng::GameObject* Transformation_Handler::required(const eng::Ref<eng::GameObject>& ref,
                                                  std::string_view field) const {
    eng::GameObject* obj = ref.get();
    if (!obj)
        eng::log::errorf("{}: {} is not set in the inspector !", me, field);
    return obj;
}

// Picks a form by its place among the container's children, so their order has to match the model
// index. With 3 children, 0 to 2 return an object, while 3 or -1 logs the count and gives null.
eng::GameObject* Transformation_Handler::child(const eng::Ref<eng::GameObject>& container,
                                               std::string_view field, int index) const {
    eng::GameObject* c = required(container, field);
    if (!c)
        return nullptr;
    if (index < 0 || static_cast<std::size_t>(index) >= c->transform().child_count()) {
        eng::log::errorf("{}: {} has no child {} ({} children) in the inspector !", me, field,
                         index, c->transform().child_count());
        return nullptr;
    }
    return &c->transform().child(static_cast<std::size_t>(index))->game_object();
}

// CurrentPlayer and the minimap's target change together here, so the map cannot keep following a
// form that was left. The map is optional and its absence is not logged.
void Transformation_Handler::set_current(eng::GameObject* form) {
    CurrentPlayer = form;
    if (eng::Minimap* map = Mini_Map.get())
        map->SetTarget(form);
}

void Transformation_Handler::awake() {
    set_current(child(Player_robot_components, "Player_robot_components", model()));
    form_ = PlayerForm::robot;
    // Delayed, so CurrentPlayer as set above is what gets moved.
    invoke(actions::PLayerSpawnPoint, 0.1f);
}

void Transformation_Handler::on_disable() {
    // Routines stop with their object; a change cut off must not block the next for good.
    transforming_ = false;
}

// Survival is tested first, so it wins if both mode flags are set. With neither set, level 3 gives
// element 3; the range is checked later, by the lookup in PLayerSpawnPoint.
int Transformation_Handler::spawn_index() {
    const GameManager& gm = GameManager::Instance();
    if (gm.survivalMode)
        return 1;
    // Free mode's level number is stale or a mission's: it starts at its own place.
    if (gm.freeMode)
        return 0;
    return gm.CurrentLevel;
}

// Both lookups run before the test, so one call reports both when both are missing. Only the
// position is copied; the player keeps its own rotation.
void Transformation_Handler::PLayerSpawnPoint() {
    eng::GameObject* p = element(spawnpoints, "spawnpoints", spawn_index());
    eng::GameObject* player = required(CurrentPlayer, "CurrentPlayer");
    if (p && player)
        player->transform().set_position(p->transform().position());
}

// The row is static because change_routine holds it by reference and reads it again after its
// wait, when a plain local would be gone. The same goes for the other three changes.
void Transformation_Handler::Transform_to_car() {
    static constexpr Change change{"Transform_to_car",  PlayerForm::robot,
                                   PlayerForm::car,     &Transformation_Handler::Robot_to_Car_anim,
                                   "Robot_to_Car_anim", "Robo_to_Car"};
    start_change(change);
}

// Uses the same objects as Transform_to_car, with the two forms swapped and the reverse state
// played.
void Transformation_Handler::Transform_to_Robo() {
    static constexpr Change change{"Transform_to_Robo", PlayerForm::car,
                                   PlayerForm::robot,   &Transformation_Handler::Robot_to_Car_anim,
                                   "Robot_to_Car_anim", "Car_to_Robo"};
    start_change(change);
}

void Transformation_Handler::Transform_to_Snake() {
    static constexpr Change change{
        "Transform_to_Snake",  PlayerForm::robot,
        PlayerForm::snake,     &Transformation_Handler::Robot_to_Snake_anim,
        "Robot_to_Snake_anim", "Robo_to_Snake"};
    start_change(change);
}

// Each of the four rows has the robot at one end, so going from car to snake takes two changes.
void Transformation_Handler::Transform_to_Robot_From_Snake() {
    static constexpr Change change{"Transform_to_Robot_From_Snake",
                                   PlayerForm::snake,
                                   PlayerForm::robot,
                                   &Transformation_Handler::Robot_to_Snake_anim,
                                   "Robot_to_Snake_anim",
                                   "Snake_to_Robo"};
    start_change(change);
}

// A missing player or one without a PlayerController counts as not aiming, so it does not block a
// change.
bool Transformation_Handler::robot_aiming() const {
    eng::GameObject* player = CurrentPlayer.get();
    const PlayerController* pc = player ? player->get_component<PlayerController>() : nullptr;
    return form_ == PlayerForm::robot && pc && pc->shootingMode;
}

void Transformation_Handler::start_change(const Change& change) {
    // The tests form a chain, so only the first reason that holds is logged. Asking for the car
    // while already a car gives "it does not start from the current form (car)".
    const char* refusal = nullptr;
    if (destroyed_)
        refusal = "the player is destroyed";
    else if (transforming_)
        refusal = "another transformation runs";
    else if (form_ != change.from)
        refusal = "it does not start from the current form";
    else if (robot_aiming())
        refusal = "the robot is aiming";
    if (refusal) {
        eng::log::infof("{}: {} ignored: {} ({})", me, change.operation, refusal, form_name(form_));
        return;
    }
    if (const eng::GameObject* form = CurrentPlayer.get())
        play_effect_at("Transform", form->transform().position());
    // The id is kept so that destroyplayer can stop the change halfway.
    routine_ = start_coroutine(change_routine(change));
}

eng::Routine Transformation_Handler::change_routine(const Change& change) {
    // The return type is spelled out as a reference; left to deduction, the lambda would return a
    // copy of the Ref.
    const auto container = [this](PlayerForm f) -> const eng::Ref<eng::GameObject>& {
        return f == PlayerForm::robot ? Player_robot_components
               : f == PlayerForm::car ? Player_Car_components
                                      : Player_Snake_components;
    };
    const auto container_field = [](PlayerForm f) {
        return f == PlayerForm::robot ? "Player_robot_components"
               : f == PlayerForm::car ? "Player_Car_components"
                                      : "Player_Snake_components";
    };
    // There is one snake object whatever the model, while robots and cars are looked up as the
    // model's child of their container.
    const auto form_object = [&](PlayerForm f, int m) {
        return f == PlayerForm::snake ? required(Player_snake, "Player_snake")
                                      : child(container(f), container_field(f), m);
    };

    const int m = model();
    // Everything the first half needs is looked up before anything is switched, so a missing entry
    // ends the change with the old form still on show and transforming_ still false.
    eng::GameObject* a = element(this->*change.anims, change.anims_field, m);
    eng::GameObject* left = form_object(change.from, m);
    eng::GameObject* from_box = required(container(change.from), container_field(change.from));
    eng::GameObject* to_box = required(container(change.to), container_field(change.to));
    if (!a || !left || !from_box || !to_box)
        co_return;
    transforming_ = true;
    // Placed before it is switched on, so the animation object appears where the form being left
    // stood.
    a->transform().set_position(left->transform().position());
    a->transform().set_rotation(left->transform().rotation());
    from_box->set_active(false);
    a->set_active(true);
    shown_anim_ = a;
    // Without an Animator the change still goes on: the object just stands there for the wait, and
    // the new form follows.
    if (auto* animator = a->get_component<eng::Animator>())
        animator->play(change.state, 0, 0.0f);
    else
        eng::log::errorf("{}: {}[{}] has no Animator to play \"{}\" !", me, change.anims_field, m,
                         change.state);
    // The routine is suspended here for the length of the animation. If destroyplayer stops it
    // now, nothing below runs and the new form does not appear.
    co_await eng::wait_seconds(transformation_seconds);

    a->set_active(false);
    shown_anim_.reset();
    transforming_ = false;
    to_box->set_active(true);
    // The model is asked for again, so the form that arrives is the one for the index at this
    // moment, not at the start.
    eng::GameObject* g = form_object(change.to, model());
    if (!g)
        co_return;
    // Taken from the animation object, not from the old form, so any movement during the animation
    // carries over.
    g->transform().set_position(a->transform().position());
    g->transform().set_rotation(a->transform().rotation());
    // The robot comes back with its container; a car or the snake is switched on itself.
    if (change.to != PlayerForm::robot)
        g->set_active(true);
    // form_ and CurrentPlayer move on only now, at the end, so both name the form being left for
    // as long as the animation runs.
    form_ = change.to;
    set_current(g);
}

// Ends the player once: later calls return at the first test. What blows up depends on the moment:
// the animation object during a change, otherwise the current form, with the robot falling first
// if it can.
void Transformation_Handler::destroyplayer() {
    if (destroyed_)
        return;
    eng::GameObject* player = required(CurrentPlayer, "CurrentPlayer");
    if (!player)
        return;
    // Set only after the player was found, so a call that failed for want of CurrentPlayer does
    // not use up the one death.
    destroyed_ = true;
    // Dying halfway through a change: the body on show explodes and no form comes back.
    eng::GameObject* shown = player;
    if (transforming_) {
        // Stopped before anything is hidden, otherwise the routine would wake later and switch on
        // the new form after the explosion.
        stop_coroutine(routine_);
        transforming_ = false;
        if (eng::GameObject* a = shown_anim_.get())
            shown = a;
    }
    // A form with a ShooterCharacter is not hidden here; its health is set instead. A
    // playerHealthfillAmount of 0.5 gives it 50.
    if (auto* shooter = player->get_component<eng::ShooterCharacter>()) {
        explode(*shown);
        shooter->set_current_health(100.0f * GameManager::Instance().playerHealthfillAmount);
        return;
    }
    // The robot falls first, so the player sees it go down before it blows up.
    if (shown == player && form_ == PlayerForm::robot && fall(*player)) {
        // The robot stays on show until the routine hides it. fall comes last in the condition
        // because it switches components off, which must not happen to a body caught halfway
        // through a change.
        start_coroutine(explode_after_fall(eng::Ref<eng::GameObject>(player)));
        return;
    }
    explode(*shown);
    shown->set_active(false);
}

// Returns false before touching anything when the robot has no Animator or no such parameter, so
// the caller can go straight to the explosion.
bool Transformation_Handler::fall(eng::GameObject& robot) {
    auto* animator = robot.get_component<eng::Animator>();
    if (!animator || !animator->has_parameter("Dead"))
        return false;
    // Its controller first, by itself: leaving aim mode hands the camera back to the follow
    // mount before the robot (and a camera on its shoulder) is switched off.
    if (auto* pc = robot.get_component<PlayerController>()) {
        pc->DisableAllControlles();
        pc->set_enabled(false);
    }
    if (auto* control = robot.get_component<ThirdPersonUserControl>())
        control->set_enabled(false);
    if (auto* character = robot.get_component<ThirdPersonCharacter>())
        character->set_enabled(false);
    // Triggered after the controls are off, so they are no longer steering the robot as the fall
    // begins.
    animator->set_trigger(robot_parameters::Dead);
    return true;
}

// The Ref is taken by value, so the routine keeps its own across the wait instead of pointing into
// the caller's finished call.
eng::Routine Transformation_Handler::explode_after_fall(eng::Ref<eng::GameObject> robot) {
    co_await eng::wait_seconds(dying_seconds);
    // Asked for again after the wait, as the robot may have gone in the meantime; then nothing
    // explodes.
    if (eng::GameObject* r = robot.get()) {
        explode(*r);
        r->set_active(false);
    }
}

// Position and rotation are read from the body at the time of the call, so the robot explodes
// where its fall left it, not where it was hit.
void Transformation_Handler::explode(eng::GameObject& body) {
    eng::spawn_effect(effect_prefab(ExplosionEffect, eng::plain_explosion),
                      body.transform().position(), body.transform().rotation(), nullptr, 3.0f,
                      "Transformation_Handler: ExplosionEffect");
}
