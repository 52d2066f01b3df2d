/*
 * Turns the JSON asset of advertising settings into an AdSettings, member by member. Load parses
 * the text, picks each object with section and lets read copy one checked value into a struct that
 * already holds its defaults. A bad member therefore costs only itself: an error is logged and the
 * default stays. The caller gets a struct either way, and the log is the only sign that a value
 * was refused.
 */
#include "game/services/ad_settings.hpp"

#include <nlohmann/json.hpp>

#include "engine/platform/log.hpp"
#include "engine/platform/resources.hpp"

namespace {

constexpr const char* resource = "ads/ad_settings.json";

template <class T>
void read(const nlohmann::json& section, const char* section_name, const char* member, T& out) {
    auto it = section.find(member);
    bool ok = it != section.end();
    // T picks the check at compile time. Floats must lie from 0 to 86400, both included: 90
    // passes, while -1 or 90000 keeps the default. The test runs on the double, before narrowing
    // to float.
    if constexpr (std::is_same_v<T, bool>)
        ok = ok && it->is_boolean();
    else if constexpr (std::is_same_v<T, float>)
        ok = ok && it->is_number() && it->template get<double>() >= 0.0 &&
             it->template get<double>() <= 86400.0;
    else
        ok = ok && it->is_string();
    if (!ok) {
        eng::log::errorf("AdSettings: {}: {}.{} missing, of the wrong type or out of range",
                         resource, section_name, member);
        return;
    }
    out = it->get<T>();
}

const nlohmann::json& section(const nlohmann::json& j, const char* name) {
    // Static because the function returns a reference, which must outlive the call; each member
    // then looked up in it is reported missing too.
    static const nlohmann::json empty = nlohmann::json::object();
    auto it = j.find(name);
    if (it == j.end() || !it->is_object()) {
        eng::log::errorf("AdSettings: {}: section {} missing", resource, name);
        return empty;
    }
    return *it;
}

}  // namespace

AdSettings AdSettings::Load() {
    AdSettings s;
    std::optional<std::string> text = eng::Resources::load_text(resource);
    // With exceptions off, malformed text yields a discarded value, which is no object, so it
    // takes the same exit as a missing file.
    nlohmann::json j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!j.is_object()) {
        eng::log::errorf("AdSettings: {} {}; advertising uses no configured units", resource,
                         text ? "is not a JSON object" : "not found in the assets");
        return s;
    }
    const nlohmann::json& g = section(j, "google");
    read(g, "google", "isTestMode", s.google.isTestMode);
    read(g, "google", "bannerAndroidID", s.google.bannerAndroidID);
    read(g, "google", "interstitialAndroidID", s.google.interstitialAndroidID);
    read(g, "google", "rewardedVideoAndroidID", s.google.rewardedVideoAndroidID);
    read(g, "google", "bannerIosID", s.google.bannerIosID);
    read(g, "google", "interstitialIosID", s.google.interstitialIosID);
    read(g, "google", "rewardedVideoIosID", s.google.rewardedVideoIosID);
    const nlohmann::json& samples = section(g, "sampleUnits");
    read(samples, "sampleUnits", "banner", s.google.sampleBanner);
    read(samples, "sampleUnits", "interstitial", s.google.sampleInterstitial);
    read(samples, "sampleUnits", "rewardedVideo", s.google.sampleRewardedVideo);
    const nlohmann::json& u = section(j, "unity");
    read(u, "unity", "gameId", s.unity.gameId);
    read(u, "unity", "interstitialPlacementId", s.unity.interstitialPlacementId);
    read(u, "unity", "rewardedVideoPlacementId", s.unity.rewardedVideoPlacementId);
    read(u, "unity", "isTestMode", s.unity.isTestMode);
    const nlohmann::json& p = section(j, "pacing");
    read(p, "pacing", "interstitialMinimumInterval", s.pacing.interstitialMinimumInterval);
    return s;
}
