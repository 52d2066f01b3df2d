/*
 * Shows one message at a time and hides it after a real-time wait. Say logs the text and passes it
 * to the toast it finds in the scene; Show puts it up and starts the wait, whose id stays in
 * hiding_ while it runs.
 */
#include "game/frontend/zorva_toast.hpp"

#include "engine/core/field_codec.hpp"
#include "engine/platform/log.hpp"
#include "engine/ui/text.hpp"

void Zorva_Toast::describe(eng::ClassDescriber& d) {
    d.op("Show", &Zorva_Toast::Show);
    d.field("Box", &Zorva_Toast::Box);
    d.field("Message", &Zorva_Toast::Message);
}

void Zorva_Toast::start() {
    // A message shown before start has already set hiding_, and its box must stay up.
    if (eng::GameObject* box = Box.get(); box && hiding_ == 0)
        box->set_active(false);
}

void Zorva_Toast::Show(std::string message) {
    eng::GameObject* box = Box.get();
    eng::Text* text = Message.get();
    if (!box || !text) {
        eng::log::error("Zorva_Toast: Box or Message is not set in the inspector !");
        return;
    }
    text->text = std::move(message);
    box->set_active(true);
    // Left running, the earlier message's wait would hide the new one too soon.
    if (hiding_ != 0)
        stop_coroutine(hiding_);
    hiding_ = start_coroutine(HideLater());
}

eng::Routine Zorva_Toast::HideLater() {
    co_await eng::wait_realtime(ShowSeconds);
    // Zero marks the wait as over, so the next Show does not try to stop a finished routine.
    hiding_ = 0;
    if (eng::GameObject* box = Box.get())
        box->set_active(false);
}

void Zorva_Toast::Say(const std::string& message) {
    eng::log::infof("Toast: {}", message);
    if (Zorva_Toast* toast = eng::GameObject::find_first_component<Zorva_Toast>())
        toast->Show(message);
    else
        eng::log::warning("Zorva_Toast: the scene has no toast to show the message");
}
