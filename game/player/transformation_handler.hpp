#pragma once
// The player's form in the gameplay scene: robot, car or snake, one container of forms active at
// a time. A change of form hides the form being left, shows the model's transformation object in
// its place playing the change, and 1.5 s of game time later shows the new form where that object
// stands. Also moves the player to the level's spawn point 0.1 s after creation, keeps the
// minimap on the current form, and blows the current form up when the player dies (the robot
// after its death fall).
//
// Everything that needs "the player" reads CurrentPlayer: the enemies chase it, the level
// controller hides it around its celebration, the death path destroys it.
//
// A change is ignored while another runs, while the robot aims, when it does not start from the
// current form, and after death, so two containers are never active together. Lists and indexes
// read are checked: a missing entry is an error naming the field and index, and that step is
// skipped (the player stays where the scene placed it).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"

namespace eng {
class Minimap;
}
class GamePlayManager;

enum class PlayerForm { robot, car, snake };

class Transformation_Handler : public eng::Behaviour {
    ENG_COMPONENT(Transformation_Handler)
    static void describe(eng::ClassDescriber& d);
    // After GamePlayManager has chosen the model (currentIndex), whatever the creation order.
    static constexpr int execution_order = -50;

    std::vector<eng::Ref<eng::GameObject>> Robot_to_Car_anim;
    std::vector<eng::Ref<eng::GameObject>> Robot_to_Snake_anim;
    eng::Ref<eng::GameObject> Player_snake;
    eng::Ref<eng::GameObject> Player_robot_components;
    eng::Ref<eng::GameObject> Player_Car_components;
    eng::Ref<eng::GameObject> Player_Snake_components;
    // The active form object; during a change, still the form being left.
    eng::Ref<eng::GameObject> CurrentPlayer;
    // Its followed target is kept on the current form.
    eng::Ref<eng::Minimap> Mini_Map;
    eng::Ref<GamePlayManager> GP;
    // Start places by level number: element 1 also serves survival, element 0 free mode.
    std::vector<eng::Ref<eng::GameObject>> spawnpoints;
    std::string ExplosionEffect = "Explosion";
    // How long the robot's death fall plays before it explodes (the "Death" clip's length).
    static constexpr float dying_seconds = 1.2f;

    void awake() override;
    void on_disable() override;

    void Transform_to_car();
    void Transform_to_Robo();
    void Transform_to_Snake();
    void Transform_to_Robot_From_Snake();
    void PLayerSpawnPoint();
    void destroyplayer();

    PlayerForm form() const { return form_; }
    bool transforming() const { return transforming_; }
    bool destroyed() const { return destroyed_; }
    // The spawnpoints element the session's mode and level start at.
    static int spawn_index();

  private:
    struct Change;
    void start_change(const Change& change);
    eng::Routine change_routine(const Change& change);
    // Starts the robot's death fall, its controls and movement switched off; false for a robot
    // with no "Dead" trigger.
    bool fall(eng::GameObject& robot);
    eng::Routine explode_after_fall(eng::Ref<eng::GameObject> robot);
    void explode(eng::GameObject& body);
    void set_current(eng::GameObject* form);
    // Whether the current robot form is in its aim mode.
    bool robot_aiming() const;
    int model() const;
    eng::GameObject* element(const std::vector<eng::Ref<eng::GameObject>>& list,
                             std::string_view field, int index) const;
    eng::GameObject* child(const eng::Ref<eng::GameObject>& container, std::string_view field,
                           int index) const;
    eng::GameObject* required(const eng::Ref<eng::GameObject>& ref, std::string_view field) const;

    PlayerForm form_ = PlayerForm::robot;
    bool transforming_ = false;
    bool destroyed_ = false;
    eng::Ref<eng::GameObject> shown_anim_;  // the transformation object on show
    eng::RoutineId routine_{};
};
