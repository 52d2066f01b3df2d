#pragma once
// Dresses the gameplay scene's robot, car and snake renderers in whole materials of the chosen
// robot (GameManager::CurrentPlayer): each listed renderer's first material is replaced by the
// robot's variation. Runs when it starts and on ApplySelectedPlayer. A robot index outside a
// variation list, an unset variation or an unset renderer is an error naming the field (and
// index); that renderer keeps its material.
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/material.hpp"

namespace eng {
class Renderer;
}

class Selected_Player : public eng::Behaviour {
    ENG_COMPONENT(Selected_Player)
    static void describe(eng::ClassDescriber& d);

    std::vector<eng::MaterialPtr> player_car_variations;
    std::vector<eng::MaterialPtr> player_robot_variations;
    std::vector<eng::MaterialPtr> player_snake_variations;
    eng::Ref<eng::Renderer> Car_Mesh;
    eng::Ref<eng::Renderer> Robot_Mesh;
    eng::Ref<eng::Renderer> Snake_Mesh;
    std::vector<eng::Ref<eng::Renderer>> Car_robo_to_car;
    eng::Ref<eng::Renderer> Robo_robo_to_car;
    eng::Ref<eng::Renderer> snake_robo_to_snake;
    eng::Ref<eng::Renderer> Robo_robo_to_snake;

    void start() override;
    void ApplySelectedPlayer();
};
