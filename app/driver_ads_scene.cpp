/*
 * Builds a small scene in which a test can ask for a rewarded video and see whether the reward
 * arrived. The button's Watch operation sends the request through AdsManager, and the callback
 * adds to a counter that is published as a field. The scene also holds the two network
 * controllers.
 */
#include "app/driver_ads_scene.hpp"

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "game/services/admob_ads_controller.hpp"
#include "game/services/ads_manager.hpp"
#include "game/services/unity_ads_controller.hpp"

namespace {

// Asks for a rewarded video the way the menus' reward buttons do, and counts the rewards.
class DriverTestRewardButton final : public eng::Behaviour {
    ENG_COMPONENT(DriverTestRewardButton)
    static void describe(eng::ClassDescriber& d);

    // Goes up by one for each reward callback, not for each request, so a test can tell an ad that
    // paid from one that was only asked for.
    int rewards = 0;

    void Watch() {
        // The callback may come after the button is gone, for instance once another scene has
        // loaded. It therefore holds a Ref and tests it before counting; a bare this could dangle.
        AdsManager::ShowRewardedVideo(RewardedVideoAdPriority::Unity,
                                      [self = eng::Ref<DriverTestRewardButton>(this)] {
                                          if (self)
                                              ++self->rewards;
                                      });
    }
};

// These strings are the names under which the counter and the operation are published, so renaming
// one breaks whoever uses it by name.
void DriverTestRewardButton::describe(eng::ClassDescriber& d) {
    d.field("rewards", &DriverTestRewardButton::rewards);
    d.op("Watch", &DriverTestRewardButton::Watch);
}

// The button finds neither controller itself; it goes through AdsManager, so the two objects share
// no direct link.
void build_driver_ads_test(eng::Scene&) {
    eng::GameObject* ads = eng::GameObject::create("Ads");
    ads->add_component<AdmobAdsController>();
    ads->add_component<UnityAdsController>();
    eng::GameObject::create("RewardBtn")->add_component<DriverTestRewardButton>();
}

}  // namespace

void register_driver_ads_scene(eng::World& world) {
    world.register_scene("DriverAdsTest", 110, build_driver_ads_test);
}
