/*
 * Runs the ad side of a world: two networks answer load requests, and one full-screen overlay at a
 * time takes the player's input until it ends. Each frame poll_input steps the networks and then
 * drains the callback queue they were handed. An ad goes up through open_overlay, which blocks the
 * game's input. A press, the back key or an unloading scene leads to close_overlay, which picks
 * the result and passes it to end_overlay, where the overlay is cleared, input is unblocked and
 * the handler runs. Settings read at construction shape the networks, the reward and the
 * placements.
 */
#include "engine/sdk/ad_sdk.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/log.hpp"
#include "engine/platform/resources.hpp"
#include "engine/render/screen.hpp"

namespace eng {

namespace {

constexpr const char* settings_resource = "ads/ad_networks.json";

// A bad entry is logged and skipped by itself, so the placements after it still load.
void read_placements(const nlohmann::json& j, UnityAdsState& state) {
    if (!j.is_object()) {
        log::errorf("AdSdk: {}: unity.placements: expected an object", settings_resource);
        return;
    }
    for (const auto& [name, p] : j.items()) {
        UnityAdsState::Placement placement;
        if (!p.is_object()) {
            log::errorf("AdSdk: {}: unity.placements.{}: expected an object", settings_resource,
                        name);
            continue;
        }
        // A missing type counts as show_ad, so an empty object is a valid placement that keeps the
        // defaults.
        const std::string type = p.value("type", std::string("show_ad"));
        if (type == "promo") {
            placement.type = UnityAdsState::ContentType::Promo;
        } else if (type != "show_ad") {
            log::errorf("AdSdk: {}: unity.placements.{}.type: expected \"show_ad\" or \"promo\"",
                        settings_resource, name);
            continue;
        }
        if (auto it = p.find("skippable"); it != p.end() && it->is_boolean())
            placement.skippable = it->get<bool>();
        state.placements[name] = placement;
    }
}

}  // namespace

// Both networks get the default seed first, so there is something to fall back on when the
// settings cannot be read.
AdSdk::AdSdk()
    : google_(AdNetworkId::Google, Random::default_seed),
      unity_(AdNetworkId::Unity, Random::default_seed) {
    load_settings();
}

AdSdk::~AdSdk() = default;

// The pointer is to a system of the current world, so code that runs later, such as an overlay's
// end handler, asks again instead of keeping it.
AdSdk* AdSdk::current() {
    World* world = World::current_or_null();
    return world ? &world->system<AdSdk>() : nullptr;
}

void AdSdk::load_settings() {
    std::optional<std::string> text = Resources::load_text(settings_resource);
    if (!text) {
        log::errorf("AdSdk: {} not found in the assets; using the built-in network behaviour",
                    settings_resource);
        return;
    }
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so takes the same exit as valid JSON of another kind.
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object()) {
        log::errorf("AdSdk: {} is not a JSON object; using the built-in network behaviour",
                    settings_resource);
        return;
    }
    if (auto it = j.find("seed"); it != j.end()) {
        // A seed of 7 is taken; -7, 7.5 or a quoted "7" is logged and the default seed stays.
        if (it->is_number_unsigned()) {
            const auto seed = it->get<std::uint64_t>();
            // Replacing a network discards its settings, so the seed has to be handled before the
            // settings are applied below.
            google_ = AdNetwork(AdNetworkId::Google, seed);
            unity_ = AdNetwork(AdNetworkId::Unity, seed);
        } else {
            log::errorf("AdSdk: {}: seed: expected a whole number", settings_resource);
        }
    }
    for (AdNetwork* n : {&google_, &unity_}) {
        auto it = j.find(network_name(n->id()));
        if (it == j.end())
            continue;
        std::string err = apply_settings(*it, n->settings());
        if (!err.empty())
            log::errorf("AdSdk: {}: {}: {}", settings_resource, network_name(n->id()), err);
    }
    if (auto g = j.find("google"); g != j.end() && g->is_object()) {
        if (auto it = g->find("reward"); it != g->end()) {
            // The null default makes a missing member fail its type test, so a reward without an
            // amount is reported and the built-in one stays.
            const bool ok = it->is_object() && it->value("type", nlohmann::json()).is_string() &&
                            it->value("amount", nlohmann::json()).is_number();
            if (ok)
                reward_ = Reward{(*it)["type"].get<std::string>(), (*it)["amount"].get<double>()};
            else
                log::errorf("AdSdk: {}: google.reward: expected a type text and an amount",
                            settings_resource);
        }
    }
    if (auto u = j.find("unity"); u != j.end() && u->is_object() && u->contains("placements"))
        read_placements((*u)["placements"], unity_state_);
}

// Load steps and overlay ages are measured on this one clock; without a world it reads 0.
double AdSdk::now() const {
    World* world = World::current_or_null();
    return world ? world->time().unscaled_time : 0.0;
}

void AdSdk::poll_input() {
    const double t = now();
    // Stepping comes before the drain, so whatever the networks post in this step reaches the game
    // in the same frame.
    google_.step(t, delivery_);
    unity_.step(t, delivery_);
    delivery_.drain();
}

// The id and start time are set here, over anything the caller put there. A refusal leaves the
// running ad and its handler alone, and the `ended` passed in is not run.
bool AdSdk::open_overlay(AdOverlay overlay, std::function<void(ShowResult)> ended) {
    if (showing_) {
        log::warningf("AdSdk: an ad of {} is already on screen; {} not shown",
                      network_name(showing_->network), overlay.unit);
        return false;
    }
    overlay.id = next_overlay_id_++;
    overlay.shown_at = now();
    log::infof("AdSdk: showing {} {} of {}", overlay_kind_name(overlay.kind), overlay.unit,
               network_name(overlay.network));
    showing_ = std::move(overlay);
    on_overlay_end_ = std::move(ended);
    Input::current().set_blocked(true);
    return true;
}

// The handler runs inside this call, after the overlay is cleared and input unblocked, so it sees
// no ad up.
bool AdSdk::end_overlay(ShowResult result) {
    if (!showing_)
        return false;
    log::infof("AdSdk: {} {} ended: {}", overlay_kind_name(showing_->kind), showing_->unit,
               show_result_name(result));
    showing_.reset();
    // A press still held is forgotten, so its release cannot count as a click on the next
    // overlay's close control.
    overlay_presses_.clear();
    Input::current().set_blocked(false);
    // The handler may open the next overlay, so it is taken out first.
    auto ended = std::move(on_overlay_end_);
    // A moved-from std::function is in an unspecified state, so it is emptied by hand. Doing this
    // after the call would wipe the handler of an overlay opened meanwhile.
    on_overlay_end_ = nullptr;
    if (ended)
        ended(result);
    return true;
}

bool AdSdk::close_overlay() {
    if (!showing_)
        return false;
    // With a length of 15, closing at 14.9 s is Skipped and at 15 s Finished. A length of 0 is
    // Finished from the start.
    const bool watched = now() - showing_->shown_at >= showing_->length;
    return end_overlay(watched ? ShowResult::Finished : ShowResult::Skipped);
}

// Callers must check showing_ first, as it is dereferenced untested. The view is rebuilt on each
// call, so it follows the time and the screen size.
AdOverlayView AdSdk::overlay_view() const {
    return ad_overlay_view(
        *showing_, now(),
        {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
}

bool AdSdk::overlay_pointer_down(int pointer_id, Vector2 p) {
    if (!showing_)
        return false;
    overlay_presses_[pointer_id] = hits_close(overlay_view(), p);
    return true;
}

// A click needs both ends on the close control: sliding off it cancels, and sliding onto it from
// elsewhere does nothing.
bool AdSdk::overlay_pointer_up(int pointer_id, Vector2 p) {
    auto it = overlay_presses_.find(pointer_id);
    // A release without a recorded press began before this overlay was up; it is taken only while
    // an ad is showing.
    if (it == overlay_presses_.end())
        return showing_.has_value();
    const bool began_on_close = it->second;
    // Erased before close_overlay, because end_overlay clears the map and would invalidate the
    // iterator.
    overlay_presses_.erase(it);
    if (showing_ && began_on_close && hits_close(overlay_view(), p))
        close_overlay();
    return true;
}

// Back is taken even while the ad cannot be closed yet, so it does not act on the game underneath.
bool AdSdk::overlay_back() {
    if (!showing_)
        return false;
    if (can_close(*showing_, now()))
        close_overlay();
    return true;
}

// can_close is not asked here: an ad cut short ends as Skipped, so a rewarded video then grants
// nothing.
void AdSdk::scene_unloading() {
    if (!showing_)
        return;
    log::infof("AdSdk: the scene under {} {} is unloading; the ad is closed",
               overlay_kind_name(showing_->kind), showing_->unit);
    close_overlay();
}

// The list shares ownership, so a banner lives on after the game drops its own pointer, until
// remove_banner.
void AdSdk::add_banner(std::shared_ptr<BannerView> banner) {
    banners_.push_back(std::move(banner));
}

void AdSdk::remove_banner(const BannerView* banner) {
    std::erase_if(banners_, [banner](const auto& b) { return b.get() == banner; });
}

std::shared_ptr<RewardBasedVideoAd> AdSdk::reward_based_video() {
    if (!reward_based_video_)
        reward_based_video_ = std::shared_ptr<RewardBasedVideoAd>(new RewardBasedVideoAd());
    return reward_based_video_;
}

// An unknown name is ignored. Each call raises the generation, so only the latest request counts:
// two calls from generation 3 make 4 and 5, and the answer carrying 4 is dropped.
void AdSdk::load_placement(const std::string& placement) {
    auto it = unity_state_.placements.find(placement);
    if (it == unity_state_.placements.end())
        return;
    it->second.ready = false;
    const std::uint64_t generation = ++it->second.generation;
    // The name is captured and looked up again on the answer, since the entry may have been
    // replaced or removed by then.
    unity_.request(now(), [this, placement, generation](bool filled, const std::string&) {
        auto p = unity_state_.placements.find(placement);
        if (p == unity_state_.placements.end() || p->second.generation != generation)
            return;
        if (filled)
            p->second.ready = true;
        else
            load_placement(placement);  // the SDK keeps trying by itself
    });
}

nlohmann::json AdSdk::state_json() const {
    nlohmann::json showing = nullptr;
    if (showing_) {
        showing = {{"id", showing_->id},
                   {"network", network_name(showing_->network)},
                   {"kind", overlay_kind_name(showing_->kind)},
                   {"unit", showing_->unit},
                   {"test_ad", showing_->test_ad},
                   {"skippable", showing_->skippable},
                   {"seconds", now() - showing_->shown_at},
                   {"length", showing_->length}};
        const AdOverlayView view = overlay_view();
        showing["can_close"] = view.closable;
        showing["close"] = view.closable ? nlohmann::json{{"x", view.close.x},
                                                          {"y", view.close.y},
                                                          {"width", view.close.width},
                                                          {"height", view.close.height}}
                                         : nlohmann::json(nullptr);
        showing["countdown"] = view.countdown;
    }
    nlohmann::json banners = nlohmann::json::array();
    for (const auto& b : banners_) {
        banners.push_back({{"unit", b->ad_unit_id()},
                           {"position", ad_position_name(b->position())},
                           {"width", b->size().width},
                           {"height", b->size().height},
                           {"loaded", b->is_loaded()},
                           {"visible", b->is_visible()}});
    }
    nlohmann::json google = settings_json(google_.settings());
    google["banners"] = std::move(banners);
    // Reads the member directly, because reward_based_video() would create the object just to
    // report on it.
    google["rewarded_loaded"] = reward_based_video_ && reward_based_video_->is_loaded();
    nlohmann::json unity = settings_json(unity_.settings());
    unity["initialized"] = unity_state_.initialized;
    unity["test_mode"] = unity_state_.test_mode;
    nlohmann::json ready = nlohmann::json::object();
    for (const auto& [name, p] : unity_state_.placements)
        ready[name] = p.ready;
    unity["ready"] = std::move(ready);
    return {{"showing", std::move(showing)},
            {"input_blocked", blocks_input()},
            {"google", std::move(google)},
            {"unity", std::move(unity)}};
}

// Returns an empty string on success. Both copies are tried even when `only` names one network, so
// an error from either stops the call before anything is written.
std::string AdSdk::apply(const nlohmann::json& settings, std::optional<AdNetworkId> only) {
    // All or nothing: a bad member leaves both networks as they were.
    AdNetworkSettings g = google_.settings(), u = unity_.settings();
    std::string err = apply_settings(settings, g);
    if (err.empty())
        err = apply_settings(settings, u);
    if (!err.empty())
        return err;
    if (!only || *only == AdNetworkId::Google)
        google_.settings() = g;
    if (!only || *only == AdNetworkId::Unity)
        unity_.settings() = u;
    return {};
}

std::string_view show_result_name(ShowResult r) {
    switch (r) {
        case ShowResult::Failed:
            return "failed";
        case ShowResult::Skipped:
            return "skipped";
        case ShowResult::Finished:
            return "finished";
    }
    return "failed";
}

std::string_view overlay_kind_name(AdOverlayKind k) {
    switch (k) {
        case AdOverlayKind::Interstitial:
            return "interstitial";
        case AdOverlayKind::RewardedVideo:
            return "rewarded";
        case AdOverlayKind::ClickThrough:
            return "click_through";
    }
    return "interstitial";
}

}  // namespace eng
