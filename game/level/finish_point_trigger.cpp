#include "game/level/finish_point_trigger.hpp"

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/platform/log.hpp"
#include "game/core/game_manager.hpp"

void FinishPointTrigger::describe(eng::ClassDescriber& d) {
    d.field("reached", &FinishPointTrigger::reached);
}

void FinishPointTrigger::on_trigger_enter(eng::Collider& other) {
    // A form has several colliders and may come back: the point counts its first visit only.
    if (reached || !is_active_and_enabled() || !other.game_object().compare_tag("Player"))
        return;
    reached = true;
    eng::log::infof("Finish point {} reached", game_object().name());
    GameManager::Instance().TaskComplete();
}
