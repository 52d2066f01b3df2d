#include "game/services/zorva_offer_wall.hpp"

#include "engine/core/field_codec.hpp"
#include "game/core/game_manager.hpp"
#include "game/frontend/rewarded_video_offer.hpp"
#include "game/services/ads_manager.hpp"

void Zorva_OfferWall::describe(eng::ClassDescriber& d) {
    d.op("ShowOfferWall", &Zorva_OfferWall::ShowOfferWall);
    d.op("HideOfferWall", &Zorva_OfferWall::HideOfferWall);
    d.op("ShowRewardedVideo", &Zorva_OfferWall::ShowRewardedVideo);
    d.op("RewardedVideoCompleted", &Zorva_OfferWall::RewardedVideoCompleted);
    d.field("EnabeOfferWall", &Zorva_OfferWall::EnabeOfferWall);
    d.field("OfferWall", &Zorva_OfferWall::OfferWall);
    d.field("OfferButton", &Zorva_OfferWall::OfferButton);
}

void Zorva_OfferWall::start() {
    HideOfferWall();
    // Watched once, the offer is not made again this session.
    if (GameManager::Instance().SessionAd)
        if (eng::GameObject* offer = OfferButton.get())
            offer->set_active(false);
}

void Zorva_OfferWall::ShowOfferWall() {
    if (eng::GameObject* panel = OfferWall.get())
        panel->set_active(true);
}

void Zorva_OfferWall::HideOfferWall() {
    if (eng::GameObject* panel = OfferWall.get())
        panel->set_active(false);
}

void Zorva_OfferWall::ShowRewardedVideo() {
    // The router calls back only for a video watched to the end, on the game thread; the wall
    // may be gone by then.
    eng::Ref<Zorva_OfferWall> self = this;
    OfferRewardedVideo([self] {
        if (Zorva_OfferWall* wall = self.get())
            wall->RewardedVideoCompleted();
    });
}

void Zorva_OfferWall::RewardedVideoCompleted() {
    GameManager::Instance().SessionAd = true;
    AdsManager::DestroyAdmobBanner();
    HideOfferWall();
    if (eng::GameObject* offer = OfferButton.get())
        offer->set_active(false);
}
