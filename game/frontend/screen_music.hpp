#pragma once
// Names the front-end music of the screen it is on (front_end_music.hpp) while its object is
// active; an overlay's track plays over its screen's while the overlay is open.
#include <string>

#include "engine/core/behaviour.hpp"

class ScreenMusic : public eng::Behaviour {
    ENG_COMPONENT(ScreenMusic)
    static void describe(eng::ClassDescriber& d);

    std::string track;
    bool overlay = false;

    void on_enable() override;
    void on_disable() override;
};

// Gives `screen` its music.
void add_screen_music(eng::GameObject& screen, std::string track, bool overlay = false);
