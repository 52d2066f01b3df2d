/*
 * Lets the driver steer the advertising SDK and read back its condition. Each command acts through
 * the running world's SDK and answers with a fresh State, so the caller sees the effect in the
 * reply. Bad arguments, a refused setting or an ad that is not there surface as DriverError. State
 * gathers the SDK's own report, the two network controllers, the pacing interval and the device's
 * connection into one object.
 */
#include "game/services/ads_commands.hpp"

#include <optional>

#include "engine/driver/driver.hpp"
#include "engine/platform/application.hpp"
#include "engine/sdk/ad_sdk.hpp"
#include "game/services/admob_ads_controller.hpp"
#include "game/services/interstitial_pacing.hpp"
#include "game/services/unity_ads_controller.hpp"

namespace {

using nlohmann::json;

// Throws rather than returning null, so the commands can chain calls on the result without a check
// of their own.
eng::AdSdk& Sdk() {
    eng::AdSdk* sdk = eng::AdSdk::current();
    if (!sdk)
        throw eng::DriverError("no world is running");
    return *sdk;
}

json State() {
    eng::AdSdk& sdk = Sdk();
    json state = sdk.state_json();
    json& google = state["google"];
    // Reported as it stands when there is no live banner view, so "banner" is in every reply with
    // the same two members.
    json banner = {{"visible", false}, {"position", nullptr}};
    // InstanceIfAny keeps the query from creating a controller, as Instance would. While none
    // exists, the loaded flags and counters are not filled in here.
    if (const AdmobAdsController* c = AdmobAdsController::InstanceIfAny()) {
        google["interstitial_loaded"] = c->IsInterstitialLoaded();
        google["rewarded_loaded"] = c->IsRewardedVideoLoaded();
        google["bannerRecheckCounter"] = c->bannerRecheckCounter;
        google["interRecheckCounter"] = c->interRecheckCounter;
        if (c->bannerView && !c->bannerView->is_destroyed()) {
            banner = {{"visible", c->bannerView->is_visible()},
                      {"position", eng::ad_position_name(c->bannerView->position())}};
        }
    }
    google["banner"] = std::move(banner);
    if (const UnityAdsController* c = UnityAdsController::InstanceIfAny()) {
        state["unity"]["interstitial_ready"] = c->IsInterstitialAvailable();
        state["unity"]["rewarded_ready"] = c->IsRewardedVideoAvailable();
    }
    state["interstitial_interval"] = InterstitialPacing::current().interval;
    state["online"] =
        eng::Application::internet_reachability() != eng::NetworkReachability::NotReachable;
    return state;
}

// {"cmd":"ads", "online"?, "fill"?, "latency"?, "failure"?, "video_length"?, "network"?,
// "interstitial_interval"?}: without a network, "online" is the device's connection (and both
// networks' servers); with one, that network's. "interstitial_interval" is the seconds the router
// keeps between two interstitials.
json Ads(const json& args) {
    std::optional<eng::AdNetworkId> only;
    if (eng::has_arg(args, "network")) {
        const std::string network = eng::string_arg(args, "network");
        if (network == "google")
            only = eng::AdNetworkId::Google;
        else if (network == "unity")
            only = eng::AdNetworkId::Unity;
        else
            throw eng::DriverError("argument 'network' must be \"google\" or \"unity\", not \"" +
                                   network + "\"");
    }
    json settings = json::object();
    for (const char* key : {"online", "fill", "latency", "failure", "video_length"}) {
        if (eng::has_arg(args, key))
            settings[key] = args[key];
    }
    // An empty string means accepted. This comes before the connection is switched, so refused
    // settings leave the device's reachability as it was.
    std::string error = Sdk().apply(settings, only);
    if (!error.empty())
        throw eng::DriverError("ads: " + error);
    if (!only && settings.contains("online"))
        eng::Application::set_offline(!settings["online"].get<bool>());
    if (eng::has_arg(args, "interstitial_interval")) {
        const float seconds = eng::float_arg(args, "interstitial_interval");
        // Written as a negation so that NaN, for which >= is false, is refused along with negative
        // numbers; 0 passes and lifts the limit.
        if (!(seconds >= 0.0f))
            throw eng::DriverError("argument 'interstitial_interval' must be 0 or more seconds");
        // The time of the last interstitial is kept, so the new value counts from there: with one
        // shown 30 s ago, an interval of 20 allows the next at once, while 60 makes it wait 30 s
        // more.
        InterstitialPacing::current().interval = seconds;
    }
    return State();
}

json Finish(const json& args) {
    const std::string result = eng::string_arg(args, "result");
    eng::ShowResult r;
    if (result == "finished")
        r = eng::ShowResult::Finished;
    else if (result == "skipped")
        r = eng::ShowResult::Skipped;
    else if (result == "failed")
        r = eng::ShowResult::Failed;
    else
        throw eng::DriverError(
            "argument 'result' must be \"finished\", \"skipped\" or \"failed\", not \"" + result +
            "\"");
    if (!Sdk().end_overlay(r))
        throw eng::DriverError("no ad is showing");
    return State();
}

json Close(const json&) {
    if (!Sdk().close_overlay())
        throw eng::DriverError("no ad is showing");
    return State();
}

}  // namespace

void register_ads_commands() {
    eng::Driver::register_command("ads", Ads);
    eng::Driver::register_command("ads_state", [](const json&) { return State(); });
    eng::Driver::register_command("ad_finish", Finish);
    eng::Driver::register_command("ad_close", Close);
}
