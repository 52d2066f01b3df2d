/*
 * Sets up the chosen robot in awake and later fires the weapons of the model in play. CheckPlayer
 * turns the session's robot number into currentIndex, which TextureSelection and the weapon
 * controls then use to pick objects. Two indexes run side by side: the model index selects objects
 * and the body texture list, while the robot number selects the skin inside a list. The rule
 * methods pick materials by parts of their names and look skins up through Lazy, so an entry that
 * no material asks for is not reported.
 */
#include "game/player/game_play_manager.hpp"

#include <string>

#include "engine/addons/weapon_controller.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/platform/log.hpp"
#include "engine/render/color_codec.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"
#include "game/content/robot_skins.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/inspector_checks.hpp"

namespace {

constexpr std::string_view component = "GamePlayManager";

template <class T>
const T* entry(const std::vector<T>& list, std::string_view field, int index) {
    return inspector_entry(list, component, field, index);
}

// An entry looked up (and complained about) only when a material needs it.
template <class T>
class Lazy {
  public:
    // Keeps a reference to the list, so a Lazy must not outlive it; here each one is a local of a
    // rule method.
    Lazy(const std::vector<T>& list, std::string_view field, int index)
        : list_(list), field_(field), index_(index) {}
    const T* get() {
        // A failed lookup is remembered too: with ten matching materials and a missing entry there
        // is one lookup, and so one complaint, not ten.
        if (!checked_) {
            value_ = entry(list_, field_, index_);
            checked_ = true;
        }
        return value_;
    }

  private:
    const std::vector<T>& list_;
    std::string_view field_;
    int index_;
    const T* value_ = nullptr;
    bool checked_ = false;
};

// Null both when the entry check fails and when the reference yields no object, so callers need a
// single test.
eng::GameObject* object_at(const std::vector<eng::Ref<eng::GameObject>>& list,
                           std::string_view field, int index) {
    const eng::Ref<eng::GameObject>* e = entry(list, field, index);
    return e ? e->get() : nullptr;
}

bool contains(const eng::Material& m, std::string_view part) {
    return m.name().find(part) != std::string::npos;
}

// The materials of every renderer below `obj`, hidden ones too, each the renderer's own.
template <class Fn>
void each_material(eng::GameObject* obj, Fn fn) {
    // Lets the rules pass on whatever object_at returned without testing it first.
    if (!obj)
        return;
    for (eng::Renderer* r : obj->get_components_in_children<eng::Renderer>(true))
        for (const eng::MaterialPtr& m : r->materials())
            fn(*m);
}

}  // namespace

void GamePlayManager::describe(eng::ClassDescriber& d) {
    d.field("player2_Head", &GamePlayManager::player2_Head);
    d.field("Player", &GamePlayManager::Player);
    d.field("PlayerCar", &GamePlayManager::PlayerCar);
    d.field("PlayerSnake", &GamePlayManager::PlayerSnake);
    d.field("Transformations1", &GamePlayManager::Transformations1);
    d.field("Transformations2", &GamePlayManager::Transformations2);
    d.field("Transformations3", &GamePlayManager::Transformations3);
    d.field("Carclrs", &GamePlayManager::Carclrs);
    d.field("mainCam", &GamePlayManager::mainCam);
    d.field("normalCams", &GamePlayManager::normalCams);
    d.field("currentIndex", &GamePlayManager::currentIndex);
    d.field("playerSpawnPoints", &GamePlayManager::playerSpawnPoints);
    d.field("directionalLights_skyBox", &GamePlayManager::directionalLights_skyBox);
    d.op("CheckPlayer", &GamePlayManager::CheckPlayer);
    d.op("TextureSelection", &GamePlayManager::TextureSelection);
    d.op("PlayerBullet", &GamePlayManager::PlayerBullet);
    d.op("PlayerMissile", &GamePlayManager::PlayerMissile);
    d.op("CarBullet", &GamePlayManager::CarBullet);
    d.op("CarMissile", &GamePlayManager::CarMissile);
}

// Robot 4 plays model 1, for example, since 4 % 3 is 1, as long as robot_count is above 4. The
// range test is needed because % on a negative number can give a negative result, which is no
// valid list index.
int GamePlayManager::model_of(int robot_index) {
    return robot_index >= 0 && robot_index < robot_count ? robot_index % robot_models : 0;
}

void GamePlayManager::awake() {
    const int sky = GameManager::Instance().skyIndex;
    if (eng::GameObject* setup =
            object_at(directionalLights_skyBox, "directionalLights_skyBox", sky))
        setup->set_active(true);
    // Must run before TextureSelection, which reads the currentIndex set here.
    CheckPlayer();
    TextureSelection();
}

void GamePlayManager::CheckPlayer() {
    const int c = GameManager::Instance().CurrentPlayer;
    if (c < 0 || c >= robot_count)
        eng::log::warningf("{}: robot index {} is not one of the robots 0 to {}; model 0 plays",
                           component, c, robot_count - 1);
    currentIndex = model_of(c);
    // Only the other models are switched off. The chosen one is not switched on here and keeps the
    // state it has in the scene.
    for (int m = 0; m < robot_models; ++m)
        if (m != currentIndex)
            if (eng::GameObject* other = object_at(Player, "Player", m))
                other->set_active(false);
}

void GamePlayManager::robot_rule(eng::GameObject* obj) {
    const int c = GameManager::Instance().CurrentPlayer;
    const std::vector<eng::TexturePtr>* lists[] = {&RobotTextures, &RobotTextures1,
                                                   &RobotTextures2};
    const char* names[] = {"RobotTextures", "RobotTextures1", "RobotTextures2"};
    // CheckPlayer stores 0 to 2 here, which fits the two arrays above. Their entries must stay in
    // the same order, or errors would name the wrong list.
    const auto m = static_cast<std::size_t>(currentIndex);
    // Robot 4 as model 1 reads RobotTextures1[4]: the list goes by model, the place in it by robot
    // number.
    Lazy body(*lists[m], names[m], c);
    // Asked for only under model 2, so robots of the other models need no entry in this list.
    Lazy part2(RobotTextures2Part2, "RobotTextures2Part2", c);
    each_material(obj, [&](eng::Material& mat) {
        if (!contains(mat, "_robot"))
            return;
        // Model 2's second part takes its own texture in place of the body's; without one it
        // keeps what it has.
        if (m == 2 && contains(mat, "_robot2")) {
            if (part2.get())
                mat.set_main_texture(*part2.get());
        } else if (body.get()) {
            // Under models 0 and 1 a "_robot2" material lands here as well, because its name also
            // contains "_robot".
            mat.set_main_texture(*body.get());
        }
    });
}

// Changes the material's colour and leaves its texture alone, unlike the other rules.
void GamePlayManager::car_rule(eng::GameObject* obj) {
    Lazy color(Carclrs, "Carclrs", GameManager::Instance().CurrentPlayer);
    each_material(obj, [&](eng::Material& mat) {
        if (contains(mat, "_car") && color.get())
            mat.set_color(*color.get());
    });
}

void GamePlayManager::snake_rule(eng::GameObject* obj) {
    const int c = GameManager::Instance().CurrentPlayer;
    Lazy scales(SnakeTextures, "SnakeTextures", c);
    Lazy gurv(SnakeTexturesGurv, "SnakeTexturesGurv", c);
    each_material(obj, [&](eng::Material& mat) {
        if (contains(mat, "_snake") && scales.get())
            mat.set_main_texture(*scales.get());
        // Tested separately and not as an else, so a material whose name has both parts ends up
        // with the SnakeTexturesGurv texture, the later of the two.
        if (contains(mat, "_gurv") && gurv.get())
            mat.set_main_texture(*gurv.get());
    });
}

void GamePlayManager::head_rule() {
    Lazy head(robot2_headTextures, "robot2_headTextures", GameManager::Instance().CurrentPlayer);
    each_material(player2_Head.get(), [&](eng::Material& mat) {
        if (contains(mat, "Head") && head.get())
            mat.set_main_texture(*head.get());
    });
}

void GamePlayManager::TextureSelection() {
    const int m = currentIndex;
    robot_rule(object_at(Player, "Player", m));
    // For the other models the head list is not consulted, so their robots need no entry in it.
    if (m == 1)
        head_rule();
    car_rule(object_at(PlayerCar, "PlayerCar", m));
    snake_rule(PlayerSnake.get());
    const std::vector<eng::Ref<eng::GameObject>>* lists[] = {&Transformations1, &Transformations2,
                                                             &Transformations3};
    const char* names[] = {"Transformations1", "Transformations2", "Transformations3"};
    // In the list of the model in play, entry 0 is the change to the car and entry 1 the change to
    // the snake.
    const auto& t = *lists[static_cast<std::size_t>(m)];
    eng::GameObject* to_car = object_at(t, names[m], 0);
    eng::GameObject* to_snake = object_at(t, names[m], 1);
    // Each transformation object gets the rules of both its forms. This works because a rule
    // touches only materials whose names carry its mark and passes over the rest.
    car_rule(to_car);
    robot_rule(to_car);
    snake_rule(to_snake);
    robot_rule(to_snake);
}

// The model in play picks the form, so the robot and car lists must hold their models in the same
// order. A missing form or weapon controller ends the call without a shot, after an error naming
// the entry.
void GamePlayManager::fire(const std::vector<eng::Ref<eng::GameObject>>& forms,
                           std::string_view field, bool missiles) {
    eng::GameObject* form = object_at(forms, field, currentIndex);
    if (!form)
        return;
    auto* weapons = form->get_component<eng::WeaponController>();
    if (!weapons) {
        eng::log::errorf("{}: {}[{}] has no WeaponController", component, field, currentIndex);
        return;
    }
    if (missiles)
        weapons->fire_missile_launchers();
    else
        weapons->fire_player_launchers();
}

void GamePlayManager::PlayerBullet() {
    fire(Player, "Player", false);
}
void GamePlayManager::PlayerMissile() {
    fire(Player, "Player", true);
}
void GamePlayManager::CarBullet() {
    fire(PlayerCar, "PlayerCar", false);
}
void GamePlayManager::CarMissile() {
    fire(PlayerCar, "PlayerCar", true);
}
