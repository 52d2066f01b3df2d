#pragma once
// Fires editor-bound actions when its object is switched on or off.
#include <functional>
#include <vector>

#include "engine/core/behaviour.hpp"

class EnableDisableEventHandler : public eng::Behaviour {
    ENG_COMPONENT(EnableDisableEventHandler)

    std::vector<std::function<void()>> onEnableEvent;
    std::vector<std::function<void()>> onDisableEvent;

    void on_enable() override;
    void on_disable() override;

    // Targets for the two events; they do nothing by themselves.
    void ShowBanner(int index);
    void HideBanner();

    static void describe(eng::ClassDescriber& d);
};
