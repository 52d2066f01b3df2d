/*
 * Polls the targets while its objective is the current one, rewrites the instruction when the
 * count changes, and reports one completed task when none stands.
 */
#include "game/level/destroy_objective.hpp"

#include <algorithm>

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/text.hpp"
#include "game/core/game_manager.hpp"
#include "game/level/zorva_game_controller.hpp"

void DestroyObjective::describe(eng::ClassDescriber& d) {
    d.field("ObjectiveIndex", &DestroyObjective::ObjectiveIndex);
    d.field("Targets", &DestroyObjective::Targets);
    d.field("Instruction", &DestroyObjective::Instruction);
    d.field("done", &DestroyObjective::done);
}

// An unset reference counts as fallen, as does an object switched off, so an empty Targets list
// gives 0.
int DestroyObjective::standing() const {
    return static_cast<int>(std::ranges::count_if(
        Targets, [](const eng::Ref<eng::GameObject>& t) { return t && t->active_self(); }));
}

void DestroyObjective::update() {
    Zorva_GameController* c = Zorva_GameController::instance.get();
    if (done || !c || !c->is_current_objective(ObjectiveIndex))
        return;
    const int left = standing();
    // shown_ starts at -1, which no count equals, so the first pass always writes the text.
    if (left != shown_) {
        shown_ = left;
        if (eng::Text* text = c->Game_Elements.InstructionText.get())
            text->text = Instruction + " (" + std::to_string(left) + " left)";
    }
    if (left == 0) {
        // Set before the report, so later updates return early and the task is reported once.
        done = true;
        GameManager::Instance().TaskComplete();
    }
}
