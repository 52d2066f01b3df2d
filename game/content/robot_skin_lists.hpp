#pragma once
// The per-robot texture and colour lists that the components dressing robots keep under the
// same field names (RobotTextures ... Carclrs), filled for every robot from the authored skins.
// Every list holds an entry for each robot index, the group lists included.
#include "game/content/robot_skins.hpp"
#include "game/content/skin_textures.hpp"

template <class Dresser>
void fill_robot_skin_lists(Dresser& d) {
    for (int c = 0; c < static_cast<int>(robot_skins().size()); ++c) {
        const SkinTextures& t = skin_textures(c);
        d.RobotTextures.push_back(t.robot);
        d.RobotTextures1.push_back(t.robot);
        d.RobotTextures2.push_back(t.robot);
        d.RobotTextures2Part2.push_back(t.robot_part2);
        d.SnakeTextures.push_back(t.snake);
        d.SnakeTexturesGurv.push_back(t.gurv);
        d.Carclrs.push_back(robot_skins()[static_cast<std::size_t>(c)].car);
    }
}
