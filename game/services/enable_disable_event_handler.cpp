/*
 * Runs the bound actions in list order whenever the object is enabled or disabled.
 */
#include "game/services/enable_disable_event_handler.hpp"

#include "engine/core/field_codec.hpp"

namespace {

// An action must not change the list it is in while this loop walks it.
void fire(const std::vector<std::function<void()>>& actions) {
    for (const auto& action : actions) {
        // An empty slot is skipped, since calling an empty std::function throws.
        if (action)
            action();
    }
}

}  // namespace

void EnableDisableEventHandler::on_enable() {
    fire(onEnableEvent);
}

void EnableDisableEventHandler::on_disable() {
    fire(onDisableEvent);
}

void EnableDisableEventHandler::ShowBanner(int /*index*/) {}

void EnableDisableEventHandler::HideBanner() {}

void EnableDisableEventHandler::describe(eng::ClassDescriber& d) {
    d.op("ShowBanner", &EnableDisableEventHandler::ShowBanner);
    d.op("HideBanner", &EnableDisableEventHandler::HideBanner);
}
