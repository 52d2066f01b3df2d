#pragma once
// Prepares the player's character when the gameplay scene starts: switches on the session's
// lighting and sky set-up, keeps only the chosen robot's model active (its number goes into
// currentIndex for the form switcher), and dresses the model's robot, car, snake and
// transformation objects in the chosen robot's skin by setting textures and colours on
// materials picked by name. Also the robot's and the car's weapon controls.
//
// Every renderer below a dressed object is dressed, active or not, so forms that start hidden
// wear the skin when they appear. Each list entry read is checked: one outside its list, or
// unset, is an error naming the field and index, and the materials keep what they have. A robot
// index outside the robots plays model 0, with a warning.
#include <string_view>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/color.hpp"
#include "engine/render/texture.hpp"

namespace eng {
class Material;
}

class GamePlayManager : public eng::Behaviour {
    ENG_COMPONENT(GamePlayManager)
    static void describe(eng::ClassDescriber& d);
    // Before the form switcher, which reads currentIndex when it is created.
    static constexpr int execution_order = -100;

    eng::Ref<eng::GameObject> player2_Head;
    std::vector<eng::Ref<eng::GameObject>> Player;
    std::vector<eng::Ref<eng::GameObject>> PlayerCar;
    eng::Ref<eng::GameObject> PlayerSnake;
    std::vector<eng::Ref<eng::GameObject>> Transformations1;
    std::vector<eng::Ref<eng::GameObject>> Transformations2;
    std::vector<eng::Ref<eng::GameObject>> Transformations3;
    std::vector<eng::TexturePtr> RobotTextures;
    std::vector<eng::TexturePtr> RobotTextures1;
    std::vector<eng::TexturePtr> RobotTextures2;
    std::vector<eng::TexturePtr> RobotTextures2Part2;
    std::vector<eng::TexturePtr> SnakeTextures;
    std::vector<eng::TexturePtr> SnakeTexturesGurv;
    std::vector<eng::TexturePtr> robot2_headTextures;
    std::vector<eng::Color> Carclrs;
    eng::Ref<eng::GameObject> mainCam;
    std::vector<eng::Ref<eng::GameObject>> normalCams;
    int currentIndex = 0;
    std::vector<eng::Ref<eng::Transform>> playerSpawnPoints;
    std::vector<eng::Ref<eng::GameObject>> directionalLights_skyBox;

    // The model a robot index plays: index modulo 3, or 0 for an index outside the robots.
    static int model_of(int robot_index);

    void awake() override;

    void CheckPlayer();
    void TextureSelection();
    void PlayerBullet();
    void PlayerMissile();
    void CarBullet();
    void CarMissile();

  private:
    void robot_rule(eng::GameObject* obj);
    void car_rule(eng::GameObject* obj);
    void snake_rule(eng::GameObject* obj);
    void head_rule();
    void fire(const std::vector<eng::Ref<eng::GameObject>>& forms, std::string_view field,
              bool missiles);
};
