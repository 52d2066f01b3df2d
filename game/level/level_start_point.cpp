/*
 * Reacts to the player entering the trigger by opening the instruction box and then recording the
 * mission in GameManager. StartMission later reads CurrentLevel and startNow from there, so the
 * two components never call each other.
 */
#include "game/level/level_start_point.hpp"

#include "engine//core/game_object.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/physics/collider.hpp"
#include "engine/platform/log.hpp"
#include "game/core/game_manager.hpp"
#include "game/level/instruction_panel.hpp"

void LevelStartPoint::describe(eng::ClassDescriber& d) {
    d.field("LevelNum", &LevelStartPoint::LevelNum);
    d.field("insBox", &LevelStartPoint::insBox);
}

void LevelStartPoint::on_trigger_enter(eng::Collider& other) {
    if (other.game_object().tag() != "Player")
        return;
    eng::GameObject* box = insBox.get();
    if (!box) {
        eng::log::errorf("LevelStartPoint {}: insBox is not set in the inspector !",
                         game_object().name());
        return;
    }
    box->set_active(true);
    // The panel's list is indexed by LevelNum itself: mission 2 shows text entry 2 but plays
    // Levels[1].
    if (auto* panel = box->get_component_in_children<Instruction_Panel>(true))
        panel->ShowInstruction(LevelNum, "LevelStartPoint");
    else
        eng::log::errorf("LevelStartPoint {}: insBox {} has no Instruction_Panel !",
                         game_object().name(), box->name());
    GameManager& gm = GameManager::Instance();
    // Reached even when the box has no panel or no text, so the mission can still be accepted.
    gm.CurrentLevel = LevelNum;
    gm.startNow = true;
}
