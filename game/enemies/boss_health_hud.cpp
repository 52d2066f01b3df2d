/*
 * Puts the boss bar up on request and takes it down by itself: show stamps the current frame, and
 * late_update hides the panel once a frame passes without a new stamp.
 */
#include "game/enemies/boss_health_hud.hpp"

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

void Boss_HealthHUD::describe(eng::ClassDescriber& d) {
    d.field("Panel", &Boss_HealthHUD::Panel);
    d.field("Fill", &Boss_HealthHUD::Fill);
    d.field("Name", &Boss_HealthHUD::Name);
}

void Boss_HealthHUD::show(const std::string& name, float health) {
    shown_frame_ = eng::Time::frame_count();
    shown_ = true;
    if (eng::GameObject* panel = Panel.get(); panel && !panel->active_self())
        panel->set_active(true);
    if (eng::Image* fill = Fill.get())
        fill->set_fill_amount(health);
    if (eng::Text* label = Name.get())
        label->text = name;
}

void Boss_HealthHUD::late_update() {
    // A show in frame 10 keeps the panel through that frame; frame 11 without one hides it, and
    // later frames return early.
    if (!shown_ || shown_frame_ == eng::Time::frame_count())
        return;
    shown_ = false;
    if (eng::GameObject* panel = Panel.get())
        panel->set_active(false);
}
