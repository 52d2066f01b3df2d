/*
 * Runs placement-based ads on top of the current world's AdSdk, which holds the initialisation and
 * readiness state. Initialising records the game and asks the network until it is reached; the
 * answer then marks the state initialised and loads each known placement. Showing a placement's
 * content opens an overlay and uses up the ready ad; when the overlay ends, the result is posted
 * to the delivery queue and the placement is loaded again. Without a current AdSdk, calls do
 * nothing or return false or null.
 */
#include "engine/sdk/unity_ads.hpp"

#include <algorithm>
#include <cctype>

#include "engine/platform/log.hpp"
#include "engine/sdk/ad_sdk.hpp"

namespace eng {

namespace {

UnityAdsState::Placement* find_placement(AdSdk& sdk, std::string_view placement) {
    auto& placements = sdk.unity().placements;
    auto it = placements.find(placement);
    return it == placements.end() ? nullptr : &it->second;
}

bool is_game_id(const std::string& id) {
    // The empty check is needed because all_of is true for an empty range; the cast keeps isdigit
    // defined for negative char values.
    return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
    });
}

// Initialisation waits for a connection, asking again after every latency, as the SDK does.
void request_initialisation(AdSdk& sdk) {
    AdNetwork& network = sdk.network(AdNetworkId::Unity);
    network.request(
        sdk.now(),
        [&sdk](bool reached, const std::string&) {
            if (!reached) {
                request_initialisation(sdk);
                return;
            }
            sdk.unity().initialized = true;
            log::infof("Advertisement: initialised game {}{}", sdk.unity().game_id,
                       sdk.unity().test_mode ? " in test mode" : "");
            for (const auto& [name, placement] : sdk.unity().placements)
                sdk.load_placement(name);
        },
        false);
}

}  // namespace

bool PlacementContent::is_ready() const {
    return Advertisement::is_ready(placement_);
}

void ShowAdPlacementContent::show(std::function<void(ShowResult)> finished) {
    AdSdk* sdk = AdSdk::current();
    if (!sdk)
        return;
    // Captures finished by reference because fail is called only within show; the posted lambda
    // copies it, since the queue may run it after show has returned.
    auto fail = [sdk, &finished] {
        if (finished)
            sdk->delivery().post([finished] { finished(ShowResult::Failed); });
    };
    UnityAdsState::Placement* placement = find_placement(*sdk, placement_id());
    if (!placement || !placement->ready) {
        log::warningf("Advertisement: placement {} is not ready", placement_id());
        fail();
        return;
    }
    AdOverlay overlay;
    overlay.network = AdNetworkId::Unity;
    overlay.kind =
        placement->skippable ? AdOverlayKind::Interstitial : AdOverlayKind::RewardedVideo;
    overlay.unit = placement_id();
    overlay.test_ad = sdk->unity().test_mode;
    overlay.skippable = placement->skippable;
    overlay.length = sdk->network(AdNetworkId::Unity).settings().video_length;
    // The end callback holds the identifier by value, so it does not depend on the caller keeping
    // this content object.
    const std::string id = placement_id();
    if (!sdk->open_overlay(std::move(overlay), [sdk, id, finished](ShowResult r) {
            if (finished)
                sdk->delivery().post([finished, r] { finished(r); });
            sdk->load_placement(id);  // the next ad of the placement
        })) {
        fail();
        return;
    }
    // Cleared only once the overlay has opened: a refused open leaves the ad ready for another
    // attempt.
    placement->ready = false;
}

void Advertisement::initialize(const std::string& game_id, bool test_mode) {
    AdSdk* sdk = AdSdk::current();
    if (!sdk)
        return;
    UnityAdsState& state = sdk->unity();
    if (state.initialize_called) {
        log::info("Advertisement: already initialised");
        return;
    }
    if (!is_game_id(game_id)) {
        log::errorf("Advertisement: invalid game id \"{}\"; not initialised", game_id);
        return;
    }
    // Set before the network answers, so a second call during the wait is ignored too. An invalid
    // game id returns earlier and leaves a later call free to succeed.
    state.initialize_called = true;
    state.game_id = game_id;
    state.test_mode = test_mode;
    request_initialisation(*sdk);
}

bool Advertisement::is_initialized() {
    AdSdk* sdk = AdSdk::current();
    return sdk && sdk->unity().initialized;
}

bool Advertisement::is_ready(const std::string& placement) {
    AdSdk* sdk = AdSdk::current();
    if (!sdk || !sdk->unity().initialized)
        return false;
    const UnityAdsState::Placement* p = find_placement(*sdk, placement);
    return p && p->ready;
}

std::shared_ptr<PlacementContent> Advertisement::get_placement_content(
    const std::string& placement) {
    AdSdk* sdk = AdSdk::current();
    if (!sdk)
        return nullptr;
    const UnityAdsState::Placement* p = find_placement(*sdk, placement);
    if (!p) {
        log::errorf("Advertisement: no placement \"{}\" for this game", placement);
        return nullptr;
    }
    if (p->type == UnityAdsState::ContentType::Promo)
        return std::make_shared<PromoAdPlacementContent>(placement);
    return std::make_shared<ShowAdPlacementContent>(placement);
}

}  // namespace eng
