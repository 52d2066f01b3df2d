#pragma once
// The offer wall: a panel, hidden when its screen opens, that offers a rewarded video; once the
// video is watched to the end the session counts its offer-wall video as done, the banner goes and
// the screen's offer control is hidden for the rest of the session.
#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"

class Zorva_OfferWall : public eng::Behaviour {
    ENG_COMPONENT(Zorva_OfferWall)
    static void describe(eng::ClassDescriber& d);

    bool EnabeOfferWall = false;  // not read
    eng::Ref<eng::GameObject> OfferWall;
    eng::Ref<eng::GameObject> OfferButton;  // the screen's control that opens the wall

    void start() override;

    // The screen's offer control.
    void ShowOfferWall();
    void HideOfferWall();
    // Plays a rewarded video through the ad router; RewardedVideoCompleted follows a finished one.
    void ShowRewardedVideo();
    void RewardedVideoCompleted();
};
