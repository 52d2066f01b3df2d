/*
 * Switches three panels so that only the requested one is active, beginning with the modes at
 * start. The button operations all end in show, except that SkyChosen in free mode hands over to
 * the selection object instead.
 */
#include "game/frontend/level_selection_steps.hpp"

#include "engine/core/field_codec.hpp"
#include "game/core/game_manager.hpp"
#include "game/frontend/zorva_level_selection.hpp"

void LevelSelectionSteps::describe(eng::ClassDescriber& d) {
    d.op("ShowModes", &LevelSelectionSteps::ShowModes);
    d.op("ShowSkies", &LevelSelectionSteps::ShowSkies);
    d.op("ShowLevels", &LevelSelectionSteps::ShowLevels);
    d.op("SkyChosen", &LevelSelectionSteps::SkyChosen);
    d.field("ModePanel", &LevelSelectionSteps::ModePanel);
    d.field("SkyPanel", &LevelSelectionSteps::SkyPanel);
    d.field("LevelPanel", &LevelSelectionSteps::LevelPanel);
    d.field("Selection", &LevelSelectionSteps::Selection);
}

void LevelSelectionSteps::start() {
    ShowModes();
}

// Picks the panel by the address of the reference, not by the object it names. The argument must
// therefore be one of the three members; a copy would match none and leave all three hidden.
void LevelSelectionSteps::show(const eng::Ref<eng::GameObject>& panel) {
    for (const eng::Ref<eng::GameObject>* p : {&ModePanel, &SkyPanel, &LevelPanel})
        if (eng::GameObject* obj = p->get())
            obj->set_active(p == &panel);
}

void LevelSelectionSteps::ShowModes() {
    show(ModePanel);
}

void LevelSelectionSteps::ShowSkies() {
    show(SkyPanel);
}

void LevelSelectionSteps::ShowLevels() {
    show(LevelPanel);
}

void LevelSelectionSteps::SkyChosen() {
    if (!GameManager::Instance().freeMode) {
        ShowLevels();
        return;
    }
    // Free roam plays outside any level: level 0.
    if (Zorva_LevelSelection* selection = Selection.get())
        selection->PlayLevel(0);
}
