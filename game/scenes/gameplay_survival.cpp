#include "game/scenes/gameplay_survival.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/text.hpp"
#include "game/content/survival_waves.hpp"
#include "game/level/enemy_wave_spawner.hpp"
#include "game/player/transformation_handler.hpp"

Enemy_Wave_Spawner* build_survival_waves(Transformation_Handler* forms,
                                         eng::GameObject& survival_panel) {
    SurvivalWaves waves = load_survival_waves();
    auto* spawner =
        eng::GameObject::create("Enemy_Wave_Spawner")->add_component<Enemy_Wave_Spawner>();
    spawner->Enemy_types = std::move(waves.Enemy_types);
    spawner->levelScore = std::move(waves.levelScore);
    spawner->Enemy_tuning = waves.Enemy_tuning;
    spawner->spawnpoints = std::move(waves.spawnpoints);
    spawner->transform_handler = forms;
    if (eng::Transform* score = survival_panel.transform().find("ScoreText"))
        spawner->Objective_text = score->game_object().get_component<eng::Text>();
    return spawner;
}
