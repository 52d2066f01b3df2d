#pragma once
// Asks once for the player's agreement to the privacy policy and the terms, remembers an
// agreement in the preference "IsFirsttime", and goes on to the splash scene.
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"

class Zorva_ConsentScript : public eng::Behaviour {
    ENG_COMPONENT(Zorva_ConsentScript)
    static void describe(eng::ClassDescriber& d);

    static constexpr const char* FirstTimeKey = "IsFirsttime";

    std::string PrivacyPolicyLink;
    std::string TermConditionsLink;
    std::string SplashScreen = "SplashScreen";
    eng::Ref<eng::GameObject> dialog;  // the first child of this object, taken at start

    void start() override;

    void Yes();
    void No();
    void openPrivacyPolicy();
    void openTermPolicy();
};
