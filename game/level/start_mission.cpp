/*
 * Turns an armed mission into a running one. AcceptMission takes the request that a marker left in
 * GameManager, checks that the controller can set the mission up, hides the world and then calls
 * the controller's Init, which reads the same CurrentLevel.
 */
#include "game/level/start_mission.hpp"

#include "engine//addons/minimap_marker.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/platform/log.hpp"
#include "game/core/game_manager.hpp"
#include "game/level/zorva_game_controller.hpp"

void StartMission::describe(eng::ClassDescriber& d) {
    d.op("AcceptMission", &StartMission::AcceptMission);
    d.field("gameController", &StartMission::gameController);
}

void StartMission::AcceptMission() {
    GameManager& gm = GameManager::Instance();
    // startNow is set by a marker, so pressing accept without having entered one does nothing.
    if (!gm.freeMode || !gm.startNow)
        return;
    Zorva_GameController* controller =
        gameController ? gameController->get_component<Zorva_GameController>() : nullptr;
    if (!controller) {
        eng::log::error(
            "StartMission: gameController (with a Zorva_GameController) is not set in the "
            "inspector !");
        return;
    }
    // Taken once: a second press of accept must not set the level up again.
    gm.startNow = false;
    // Hiding the world for a mission that cannot be set up would leave nothing to roam.
    const int entry = gm.CurrentLevel - 1;
    // CurrentLevel 0 gives entry -1 and is refused here. startNow is already cleared by then, so
    // after a refusal the player has to enter a marker again.
    if (entry < 0 || entry >= static_cast<int>(controller->Levels.size()) ||
        !controller->Levels[static_cast<std::size_t>(entry)].LevelObject) {
        eng::log::errorf(
            "StartMission: the controller's Levels has no mission {} ({} entries); "
            "the mission is not started",
            gm.CurrentLevel, controller->Levels.size());
        return;
    }
    Mapitems.clear();
    for (eng::MinimapMarker* marker :
         game_object().get_components_in_children<eng::MinimapMarker>())
        Mapitems.emplace_back(marker);
    for (const auto& marker : Mapitems)
        marker->Hide();
    game_object().set_active(false);
    // Called last, once every check has passed, because Init itself does not bring the world back
    // if it finds no level.
    controller->Init();
}
