/*
 * Keeps no record of the current step: whichever of the three panels is active is the state, and
 * show() changes it by activating one and deactivating the other two. start() opens the mode
 * panel, and the Show methods and SkyChosen() move on from there. update() polls the back key each
 * frame and hands it to Back(), which offers the press to the store first and then to the active
 * panel.
 */
#include "game/frontend/level_selection_steps.hpp"

#include "engine/core/field_codec.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/log.hpp"
#include "engine/ui/button.hpp"
#include "game/content/game_sounds.hpp"
#include "game/core/game_manager.hpp"
#include "game/frontend/zorva_level_selection.hpp"
#include "game/frontend/zorva_store_manager.hpp"

void LevelSelectionSteps::describe(eng::ClassDescriber& d) {
    d.op("ShowModes", &LevelSelectionSteps::ShowModes);
    d.op("ShowSkies", &LevelSelectionSteps::ShowSkies);
    d.op("ShowLevels", &LevelSelectionSteps::ShowLevels);
    d.op("SkyChosen", &LevelSelectionSteps::SkyChosen);
    d.op("Back", &LevelSelectionSteps::Back);
    d.field("ModePanel", &LevelSelectionSteps::ModePanel);
    d.field("SkyPanel", &LevelSelectionSteps::SkyPanel);
    d.field("LevelPanel", &LevelSelectionSteps::LevelPanel);
    d.field("Selection", &LevelSelectionSteps::Selection);
    d.field("Store", &LevelSelectionSteps::Store);
}

void LevelSelectionSteps::start() {
    ShowModes();
}

void LevelSelectionSteps::update() {
    // Escape is the device back key on every platform this build runs on.
    if (eng::Input::current().get_key_down("Escape"))
        Back();
}

void LevelSelectionSteps::Back() {
    Zorva_LevelSelection* selection = Selection.get();
    // While the selection reports that it is loading, the press is dropped before the sound and
    // before any panel can change.
    if (selection && selection->Loading())
        return;
    play_interface_sound("Back");
    // A true result means the store used up the press; without the return, one press would close
    // it and also step a panel back.
    if (Zorva_StoreManager* store = Store.get(); store && store->Back())
        return;
    for (const eng::Ref<eng::GameObject>* p : {&ModePanel, &SkyPanel, &LevelPanel}) {
        eng::GameObject* panel = p->get();
        if (!panel || !panel->active_self())
            continue;
        // Pressing the arrow itself, instead of calling a Show method, leaves the destination to
        // the button's own action, so key and arrow cannot drift apart.
        eng::Transform* arrow = panel->transform().find("BackBtn");
        if (eng::Button* back = arrow ? arrow->game_object().get_component<eng::Button>() : nullptr)
            back->press();
        else
            eng::log::errorf("LevelSelectionSteps: {} has no BackBtn in the inspector !",
                             panel->name());
        // One press serves one panel: the loop ends here because the arrow's action may just have
        // activated another one.
        return;
    }
}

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
