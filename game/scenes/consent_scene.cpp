/*
 * Builds the consent dialog and wires its four buttons to one Zorva_ConsentScript. The two
 * document links are loaded first and handed to that component, which the buttons then call by
 * operation name. The objects are made from the outside in, canvas, holder, then dialog, because
 * each needs its parent; the toast and the safe area come after them.
 */
#include "game/scenes/consent_scene.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/persistent_call.hpp"
#include "engine/ui/text.hpp"
#include "game/frontend/frontend_links.hpp"
#include "game/frontend/zorva_consent_script.hpp"
#include "game/scenes/ad_safe_area_ui.hpp"
#include "game/scenes/frontend_ui.hpp"

using eng::GameObject;
using eng::Vector2;

namespace {

using ui_build::centre;
const eng::Color link_blue{0.2f, 0.3f, 0.5f, 1.0f};

// Names the two documents that the link buttons below open, so the text and the button captions
// have to be changed together.
const char* const consent_text =
    "Zorva keeps your progress on this device. To stay free it shows advertisements and "
    "sends anonymous usage figures that help us make the game better.\n\n"
    "Please read our Privacy Policy and Terms & Conditions. Do you agree to them?";

}  // namespace

void build_Consent(eng::Scene&) {
    eng::Construction batch;
    const FrontendLinks links = FrontendLinks::Load();
    GameObject* canvas = frontend_ui::canvas("Canvas");
    ui_build::image("Background", canvas, frontend_ui::night, {});

    GameObject* holder = ui_build::panel("Consent", canvas, true);
    // The component sits on the holder rather than on the dialog, so it is not on the object it
    // shows.
    auto* consent = holder->add_component<Zorva_ConsentScript>();
    consent->PrivacyPolicyLink = links.privacyPolicy;
    consent->TermConditionsLink = links.termsAndConditions;
    // Child 0 of the component's object is the dialog it shows.
    GameObject* box = frontend_ui::dialog("Dialog", holder, "Before you play", {1200.0f, 720.0f});
    eng::Text* body =
        ui_build::text("Text", box, consent_text, {centre, {0.0f, 60.0f}, {1040.0f, 300.0f}}, 36);
    body->line_spacing = 1.15f;
    // The operation is given as a string, so a misspelt name still compiles; it has to match an
    // operation of Zorva_ConsentScript.
    auto bind = [&](eng::Button* b, const char* op) {
        b->on_click.add_listener(eng::persistent_call(*consent, op));
    };
    // The link buttons share a row: centres at -270 and 270 with a width of 440 leave a gap of 100
    // between them.
    bind(frontend_ui::button("PrivacyPolicyBtn", box, "Privacy Policy",
                             {centre, {-270.0f, -140.0f}, {440.0f, 80.0f}}, link_blue, 34),
         "openPrivacyPolicy");
    bind(frontend_ui::button("TermsBtn", box, "Terms & Conditions",
                             {centre, {270.0f, -140.0f}, {440.0f, 80.0f}}, link_blue, 34),
         "openTermPolicy");
    bind(frontend_ui::button("YesBtn", box, "YES", {centre, {180.0f, -270.0f}, {300.0f, 100.0f}},
                             frontend_ui::play_green),
         "Yes");
    bind(frontend_ui::button("NoBtn", box, "NO", {centre, {-180.0f, -270.0f}, {300.0f, 100.0f}},
                             {0.3f, 0.32f, 0.38f, 1.0f}),
         "No");
    frontend_ui::toast();
    // Stays last, since it works on the full-screen panels that exist by then.
    place_ad_safe_area();
}

void register_Consent(eng::World& world) {
    world.register_scene(consent_scene_name, consent_build_index, build_Consent);
}
