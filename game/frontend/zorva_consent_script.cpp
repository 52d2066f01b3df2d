/*
 * Decides at start whether the consent dialog is needed: a stored agreement goes straight on to
 * the next scene, otherwise the dialog opens and waits for a button. Yes() and No() both leave by
 * the same path, and only Yes() writes the preference first. The two link methods leave the dialog
 * as it is.
 */
#include "game/frontend/zorva_consent_script.hpp"

#include "engine/core/field_codec.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/application.hpp"
#include "engine/platform/log.hpp"
#include "engine/platform/prefs.hpp"
#include "game/frontend/open_link.hpp"

void Zorva_ConsentScript::describe(eng::ClassDescriber& d) {
    d.op("Yes", &Zorva_ConsentScript::Yes);
    d.op("No", &Zorva_ConsentScript::No);
    d.op("openPrivacyPolicy", &Zorva_ConsentScript::openPrivacyPolicy);
    d.op("openTermPolicy", &Zorva_ConsentScript::openTermPolicy);
    d.field("PrivacyPolicyLink", &Zorva_ConsentScript::PrivacyPolicyLink);
    d.field("TermConditionsLink", &Zorva_ConsentScript::TermConditionsLink);
    d.field("SplashScreen", &Zorva_ConsentScript::SplashScreen);
    d.field("dialog", &Zorva_ConsentScript::dialog);
}

void Zorva_ConsentScript::start() {
    eng::Transform& self = game_object().transform();
    // Replaces whatever the described field held; with no child it becomes null and the error
    // below is logged.
    dialog = self.child_count() > 0 ? &self.child(0)->game_object() : nullptr;
    // Any value but 0 counts as agreed, and a missing preference reads as 0.
    if (eng::Prefs::global().get_int(FirstTimeKey, 0) != 0) {
        No();
        return;
    }
    if (eng::GameObject* d = dialog.get())
        d->set_active(true);
    else
        eng::log::error("Zorva_ConsentScript: dialog is not set in the inspector !");
}

void Zorva_ConsentScript::Yes() {
    eng::Prefs& prefs = eng::Prefs::global();
    prefs.set_int(FirstTimeKey, 1);
    // Saved before No() starts the scene change, so the agreement is already stored when this
    // scene goes.
    prefs.save();
    No();
}

// Also the common exit for Yes() and for a remembered agreement. It stores nothing itself, so
// after a plain No the question comes up again at the next start.
void Zorva_ConsentScript::No() {
    if (eng::GameObject* d = dialog.get())
        d->set_active(false);
    eng::World::current().load_scene(SplashScreen);
}

void Zorva_ConsentScript::openPrivacyPolicy() {
    OpenLink(PrivacyPolicyLink);
}

void Zorva_ConsentScript::openTermPolicy() {
    OpenLink(TermConditionsLink);
}
